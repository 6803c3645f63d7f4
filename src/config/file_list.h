// Directory file lists: the wildcard scan behind every list of packets,
// message files and configurations, the existence test, and name lookup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace olv {

// One file found by a scan. Only the name is kept, whole, however long it is.
struct FileEntry {
    std::string name;
};

// The entries of one scan in the order the directory delivered them. An empty
// list is the "no list" of a count of 0.
using FileList = std::vector<FileEntry>;

// True when `name` matches `pattern`, where "*" stands for any run of
// characters and "?" for any one; letter case is ignored.
bool matchesWildcard(std::string_view pattern, std::string_view name);

// Counts the regular files matching the last component of `pattern` in the
// directory the rest names (the current directory when there is none);
// directories and names beginning with "." are not found. With `fill` set the
// entries are returned too. `count` always equals the size of a filled list,
// also when the directory changed between counting and filling; it stops at
// 65535. A missing directory or no match gives 0 and an empty list.
FileList scanFiles(std::string_view pattern, bool fill, std::uint16_t& count);

// The index of the first of `count` entries whose name equals `name`
// ignoring letter case, or -1.
int findFileEntry(const FileList& list, std::uint16_t count, std::string_view name);

} // namespace olv
