// Forming directory patterns and file paths.
#pragma once

#include <string>
#include <string_view>

namespace olv {

inline constexpr char pathSeparator = '/';

// The directory, one separator and the name. No separator is tested for or
// removed, so "/" joined with "MAIL.MSG" gives "//MAIL.MSG".
std::string joinPath(std::string_view directory, std::string_view name);

} // namespace olv
