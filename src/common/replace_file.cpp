#include "common/replace_file.h"

#include "common/file_lock.h"
#include "common/join_path.h"
#include "common/unique_fd.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace olv {
void syncDirectory(std::string_view directory) {
    UniqueFd fd(::open(std::string(directory).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) {
        ::fsync(fd.get());
    }
}

bool writeAll(int fd, std::span<const unsigned char> bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
    return true;
}

bool replaceFile(const std::string& target, std::string_view directory, std::string_view name,
                 std::span<const unsigned char> bytes) {
    UniqueFd existing(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    int openError = errno;
    if (!existing.valid() && openError != ENOENT) {
        return false;
    }
    std::optional<FileLock> lock;
    mode_t mode = 0644;
    if (existing.valid()) {
        lock.emplace(existing.get());
        struct stat status {};
        if (!lock->held() || ::fstat(existing.get(), &status) != 0) {
            return false;
        }
        mode = status.st_mode & 0777;
    }
    std::string temp = joinPath(directory, "." + std::string(name) + ".XXXXXX");
    UniqueFd out(::mkostemp(temp.data(), O_CLOEXEC));
    if (!out.valid()) {
        return false;
    }
    bool ok =
        writeAll(out.get(), bytes) && ::fchmod(out.get(), mode) == 0 && ::fsync(out.get()) == 0;
    ok = out.close() && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
    } else {
        syncDirectory(directory);
    }
    return ok;
}

} // namespace olv
