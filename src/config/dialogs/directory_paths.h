// The file-system side of the directories dialog: whether a typed path
// names an existing entry, and creating a path level by level.
#pragma once

#include <string_view>

namespace olv {

// True when the path names an existing directory or file. Each component is
// matched without regard to letter case, as the board's file systems did, so
// a path typed in other letter case finds the entry that is there.
bool pathEntryExists(std::string_view path);

// Creates every prefix of the path from its first component on, then the
// whole path; absolute and relative paths alike. A level that exists already,
// or cannot be made, is passed over: the dialog stores the path as typed.
void createPath(std::string_view path);

} // namespace olv
