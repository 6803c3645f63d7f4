// The regular files of the work directory by their names folded to one
// letter case, read once per unpack and kept current as the unpack writes,
// so that finding the file an entry replaces reads the directory no more.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace olv {

class WorkDirectoryNames {
public:
    // The names in `dir`, or nothing with the errno in `error` when it cannot
    // be read. A link to a regular file counts as one; hidden files count.
    static std::optional<WorkDirectoryNames> read(const std::string& dir, int& error);

    // The name the file of an entry named `base` takes: an existing file of
    // exactly that name, else the first (in byte order) of those equal to it
    // ignoring letter case, else `base` itself.
    std::string nameFor(std::string_view base) const;

    // The other files whose names equal `name` ignoring letter case: stale
    // twins that a later open could find instead of it.
    std::vector<std::string> twinsOf(std::string_view name) const;

    // `name` is now the one file of its name in any letter case.
    void keepOnly(const std::string& name);

private:
    // Each folded name to the names on disk, in byte order.
    std::unordered_map<std::string, std::vector<std::string>> byFoldedName_;
};

} // namespace olv
