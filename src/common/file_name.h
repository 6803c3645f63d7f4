// Whether a text can be used as the name of a file inside a directory.
#pragma once

#include <string_view>

namespace olv {

// True for a name that stays inside the directory it is joined to: not
// empty, not "." or "..", and without a path separator ("/" or "\"), a
// control character or DEL.
bool isPlainFileName(std::string_view name);

} // namespace olv
