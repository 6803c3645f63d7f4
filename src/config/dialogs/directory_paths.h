// The file-system side of the directories dialog: whether a typed path
// names an existing entry, and creating a path level by level.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace olv {

// The path of the existing directory or file that `path` names. A path that
// exists as typed comes back as typed; otherwise each component is matched
// without regard to letter case, as on the board's file systems, and the
// path comes back spelled as on disk, so that it works as it is stored.
// Nothing when no such entry exists.
std::optional<std::string> findPathEntry(std::string_view path);

// Creates every prefix of the path from its first component on, then the
// whole path; absolute and relative paths alike. A level that exists already,
// or cannot be made, is passed over: the dialog stores the path as typed.
void createPath(std::string_view path);

} // namespace olv
