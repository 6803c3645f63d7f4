#include "common/replace_file.h"

#include "common/file_lock.h"
#include "common/join_path.h"
#include "common/own_file.h"
#include "common/unique_fd.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <random>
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
// its lock; the descriptor must outlive the rename. A target that is no
// plain file is left alone (EINVAL; wrongKindAt names it).
WriteResult lockTarget(const std::string& target, TargetLock targetLock, UniqueFd& existing,
                       std::optional<FileLock>& lock, mode_t& mode) {
    OwnFile file = openOwnFile(target, O_RDONLY);
    if (file.wrongKind()) {
        return WriteResult{EINVAL};
    }
    if (!file.open()) {
        return file.absent() ? WriteResult{} : WriteResult{file.error};
    }
    existing = std::move(file.fd);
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
    mode = status.st_mode & 0777;
    return {};
}

// A temporary file beside the target. Where the file system has them it
// has no name until it is complete, so a program killed while writing
// leaves nothing behind; elsewhere it is named ".NAME.XXXXXX".
struct TempFile {
    UniqueFd fd;
    std::string path; // set once the file has a name
};

TempFile createTemp(std::string_view directory, std::string_view name) {
    TempFile temp;
    temp.fd =
        UniqueFd(::open(std::string(directory).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (temp.fd.valid()) {
        return temp;
    }
    temp.path = joinPath(directory, "." + std::string(name) + ".XXXXXX");
    temp.fd = UniqueFd(::mkostemp(temp.path.data(), O_CLOEXEC));
    if (!temp.fd.valid()) {
        temp.path.clear();
    }
    return temp;
}

std::string randomSuffix() {
    static std::atomic<unsigned> counter{0};
    std::random_device device;
    return std::to_string(::getpid()) + "-" + std::to_string(device()) + "-" +
           std::to_string(counter++);
}

// Gives the finished unnamed file a name of its own in the directory, the
// moment before it is renamed over the target.
bool nameTemp(TempFile& temp, std::string_view directory, std::string_view name) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(temp.fd.get());
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string path = joinPath(directory, "." + std::string(name) + "." + randomSuffix());
        int linked =
            ::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT) { // no /proc: the privileged form
            linked = ::linkat(temp.fd.get(), "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
        }
        if (linked == 0) {
            temp.path = std::move(path);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

// One attempt at the whole replacement through `temp`.
WriteResult writeAndRename(TempFile& temp, const std::string& target, std::string_view directory,
                           std::string_view name, const FileWriter& write, mode_t mode) {
    if (!write(temp.fd.get()) || ::fchmod(temp.fd.get(), mode) != 0 ||
        ::fsync(temp.fd.get()) != 0) {
        return WriteResult::lastError();
    }
    if (temp.path.empty() && !nameTemp(temp, directory, name)) {
        return WriteResult::lastError();
    }
    if (!temp.fd.close()) {
        return WriteResult::lastError();
    }
    if (::rename(temp.path.c_str(), target.c_str()) != 0) {
        return WriteResult::lastError();
    }
    return {};
}

} // namespace

WriteResult replaceFileWith(const std::string& target, std::string_view directory,
                            std::string_view name, const FileWriter& write, TargetLock targetLock) {
    UniqueFd existing;
    std::optional<FileLock> lock;
    mode_t mode = 0644;
    if (const WriteResult locked = lockTarget(target, targetLock, existing, lock, mode); !locked) {
        return locked;
    }
    TempFile temp = createTemp(directory, name);
    if (!temp.fd.valid()) {
        return WriteResult::lastError();
    }
    const WriteResult result = writeAndRename(temp, target, directory, name, write, mode);
    if (!result.ok()) {
        if (!temp.path.empty()) {
            ::unlink(temp.path.c_str());
        }
    } else {
        syncDirectory(directory);
    }
    return result;
}

namespace {

// The part after ".NAME." of a temporary file of ours: six letters and
// digits from mkostemp, or digits and dashes from nameTemp.
bool isTemporarySuffix(std::string_view suffix) {
    const auto isAlnum = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    const bool fromMkstemp =
        suffix.size() == 6 && std::all_of(suffix.begin(), suffix.end(), isAlnum);
    const bool fromLink = !suffix.empty() && std::count(suffix.begin(), suffix.end(), '-') == 2 &&
                          std::all_of(suffix.begin(), suffix.end(),
                                      [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
    return fromMkstemp || fromLink;
}

} // namespace

void removeStaleTemporaries(std::string_view directory, std::string_view name) {
    const std::string prefix = "." + std::string(name) + ".";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(std::string(directory), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.size() > prefix.size() && entry.starts_with(prefix) &&
            isTemporarySuffix(std::string_view(entry).substr(prefix.size())) &&
            it->is_regular_file(ec) && !it->is_symlink(ec)) {
            std::filesystem::remove(it->path(), ec);
        }
    }
}

WriteResult replaceFile(const std::string& target, std::string_view directory,
                        std::string_view name, std::span<const unsigned char> bytes,
                        TargetLock targetLock) {
    return replaceFileWith(
        target, directory, name, [bytes](int fd) { return writeAll(fd, bytes); }, targetLock);
}

} // namespace olv
