/*
 * Finds the first message file an unpack brought by comparing what stat says of each name before
 * and after. The constructor takes the earlier picture, so the object must be made before the
 * unpacker runs; firstUnpacked then looks at the same directory again.
 */
#include "shell/unpacked_file.h"

#include "common/join_path.h"

#include <algorithm>
#include <sys/stat.h>

namespace olv {

MessageFilesBefore::MessageFilesBefore(const std::string& dir, const FileList& files,
                                       std::uint16_t count)
    : dir_(dir) {
    const std::size_t noted = std::min<std::size_t>(count, files.size());
    for (std::size_t i = 0; i < noted; ++i) {
        // A name without a file is not noted, so it counts as new if a file appears under it
        // later.
        if (const auto identity = identityOf(joinPath(dir_, files[i].name))) {
            before_.emplace(files[i].name, *identity);
        }
    }
}

std::optional<std::uint16_t> MessageFilesBefore::firstUnpacked(const FileList& files,
                                                               std::uint16_t count) const {
    const std::size_t listed = std::min<std::size_t>(count, files.size());
    for (std::size_t i = 0; i < listed; ++i) {
        const auto now = identityOf(joinPath(dir_, files[i].name));
        const auto was = before_.find(files[i].name);
        // A listed file that has gone since the scan is passed over. The cast loses nothing, as i
        // stays below count.
        if (now && (was == before_.end() || !(was->second == *now))) {
            return static_cast<std::uint16_t>(i);
        }
    }
    return std::nullopt;
}

// The file's identity and the time its inode last changed: a file linked or
// renamed into place changes it even where an inode number comes back.
std::optional<MessageFilesBefore::Identity>
MessageFilesBefore::identityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return Identity{static_cast<std::uint64_t>(status.st_dev),
                    static_cast<std::uint64_t>(status.st_ino),
                    static_cast<std::int64_t>(status.st_ctim.tv_sec),
                    static_cast<std::int64_t>(status.st_ctim.tv_nsec)};
}

} // namespace olv
