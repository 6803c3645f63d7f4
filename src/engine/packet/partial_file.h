// The file an unpacked entry is written to before it takes its name: a file
// without a name in the work directory where the system offers one, so no
// entry's name can ever meet it, else one under a random hidden name made
// with O_EXCL. It is removed unless it was put in its target's place. A file
// without a name is open for reading too, so that it can be mapped.
#pragma once

#include "common/unique_fd.h"

#include <optional>
#include <string>

namespace olv {

class PartialFile {
public:
    PartialFile(PartialFile&& other) noexcept;
    PartialFile& operator=(PartialFile&&) = delete;
    ~PartialFile();

    // The file, or nothing with the errno in `error`.
    static std::optional<PartialFile> create(const std::string& dir, int& error);
    // Only a file without a name; nothing (EOPNOTSUPP) where the system
    // offers none there.
    static std::optional<PartialFile> createUnnamed(const std::string& dir, int& error);

    int fd() const { return fd_.get(); }
    // True for a file without a name, which no other program can open.
    bool isUnnamed() const { return path_.empty(); }

    // Puts the file in the place of `target`; 0 or an errno. The old file
    // stays at `target` until the new one takes its place in one step, so a
    // failure or a crash leaves one of the two there, whole. A failure
    // leaves no new file.
    int commitAs(const std::string& target);

private:
    PartialFile(UniqueFd fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {}

    int linkInPlace(const std::string& target);
    int renameInPlace(const std::string& target);

    UniqueFd fd_;
    std::string path_; // empty for a file without a name
    bool committed_ = false;
};

} // namespace olv
