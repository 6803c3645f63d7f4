// Finding an entry of one directory, or a whole path, whatever the letter
// case of its names, as the board's file systems did; and creating a path
// level by level.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace olv {

// Which entries a search may find.
enum class EntryFilter {
    anyEntry,           // files, directories and whatever else is there
    visibleRegularFile, // regular files whose name does not begin with "."
    regularFile,        // regular files, hidden ones too
};

// A regular file whose name does not begin with ".": what the scans list.
bool isVisibleRegularFile(const std::filesystem::directory_entry& entry);

// The name, spelled as on disk, of the first entry of `directory` (in the
// order the directory delivers them) that equals `name` ignoring the letter
// case of A to Z and that `filter` lets through. Nothing when there is none
// or the directory cannot be read.
std::optional<std::string> findEntryIgnoringCase(const std::filesystem::path& directory,
                                                 std::string_view name,
                                                 EntryFilter filter = EntryFilter::anyEntry);

// The path of the regular file that `path` names in whatever letter case it
// has on disk: the exact name when it is there, otherwise the first entry of
// its directory that equals the last component ignoring case. Nothing when
// no such file exists. Hidden files are found only when `filter` lets them
// through.
std::optional<std::string> resolveFilePath(std::string_view path,
                                           EntryFilter filter = EntryFilter::visibleRegularFile);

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
