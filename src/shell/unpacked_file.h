// Which message file an unpack brought. The unpacker puts every file it
// writes in place as a new file (it keeps the entry's time, so the time says
// nothing), so a name that is new, or whose file is another file than
// before, is one the packet held.
#pragma once

#include "config/file_list.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace olv {

class MessageFilesBefore {
public:
    // Notes which file each of `count` entries of `files` in `dir` is.
    MessageFilesBefore(const std::string& dir, const FileList& files, std::uint16_t count);

    // The position in `files` (a scan of the same directory made after the
    // unpack) of the first file that is not one noted before, if any.
    std::optional<std::uint16_t> firstUnpacked(const FileList& files, std::uint16_t count) const;

private:
    struct Identity {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t changedSeconds = 0;
        std::int64_t changedNanoseconds = 0;
        bool operator==(const Identity&) const = default;
    };
    static std::optional<Identity> identityOf(const std::string& path);

    std::string dir_;
    std::map<std::string, Identity> before_;
};

} // namespace olv
