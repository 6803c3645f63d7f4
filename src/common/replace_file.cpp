/*
 * Replaces a file by writing a temporary one and renaming it over the target, so that a reader
 * opening the target finds either the old bytes or the new, never a part. The steps run in order:
 * lock, write, set permissions, sync, close, rename, sync the directory. A failure up to the
 * rename removes the temporary file and leaves the target's contents as they were.
 */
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
// Makes a rename in the directory durable; a failure is not reported, as the rename has already
// taken place.
void syncDirectory(std::string_view directory) {
    UniqueFd fd(::open(std::string(directory).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) {
        ::fsync(fd.get());
    }
}

// A write may take only part of the bytes, so the rest is offered again until none is left.
bool writeAll(int fd, std::span<const unsigned char> bytes) {
    while (!bytes.empty()) {
        ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put == 0) {
            errno = ENOSPC; // nothing taken, and no error given: no room
        }
        if (put <= 0) {
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(put));
    }
    return true;
}

namespace {

// The permissions of the existing target (0644 for a new one), with the
// target open in `existing` and locked through it unless the caller holds
// its lock; the descriptor must outlive the rename.
WriteResult lockTarget(const std::string& target, TargetLock targetLock, UniqueFd& existing,
                       std::optional<FileLock>& lock, mode_t& mode) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang.
    existing = UniqueFd(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!existing.valid()) {
        return errno == ENOENT ? WriteResult{} : WriteResult::lastError();
    }
    if (targetLock == TargetLock::take) {
        lock.emplace(existing.get());
        if (!lock->held()) {
            return WriteResult{EWOULDBLOCK};
        }
    }
    struct stat status {};
    if (::fstat(existing.get(), &status) != 0) {
        return WriteResult::lastError();
    }
    // Keeps only the permission bits: 0100640 gives 0640.
    mode = status.st_mode & 0777;
    return {};
}

} // namespace

WriteResult replaceFile(const std::string& target, std::string_view directory,
                        std::string_view name, std::span<const unsigned char> bytes,
                        TargetLock targetLock) {
    // Declared before the lock, so it is destroyed after it and the unlock still has an open
    // descriptor.
    UniqueFd existing;
    std::optional<FileLock> lock;
    mode_t mode = 0644;
    if (const WriteResult locked = lockTarget(target, targetLock, existing, lock, mode); !locked) {
        return locked;
    }
    std::string temp = joinPath(directory, "." + std::string(name) + ".XXXXXX");
    UniqueFd out(::mkostemp(temp.data(), O_CLOEXEC));
    if (!out.valid()) {
        return WriteResult::lastError();
    }
    WriteResult result;
    // The chain stops at the first failure, so errno still belongs to that call. The mode is set
    // explicitly because mkostemp creates the file as 0600.
    if (!writeAll(out.get(), bytes) || ::fchmod(out.get(), mode) != 0 || ::fsync(out.get()) != 0) {
        result = WriteResult::lastError();
    }
    if (!out.close() && result.ok()) {
        result = WriteResult::lastError();
    }
    if (result.ok() && ::rename(temp.c_str(), target.c_str()) != 0) {
        result = WriteResult::lastError();
    }
    if (!result.ok()) {
        ::unlink(temp.c_str());
    } else {
        syncDirectory(directory);
    }
    return result;
}

} // namespace olv
