/*
 * Reads, locks and replaces the file under a profile, reporting each failure as an errno in
 * ProfileFileState. One save holds a ProfileFileLock while it calls readProfileFile and then
 * replaceProfileFile with the lock's mode. The lock sits on the open file and not on its name, and
 * a replacement puts a new file under that name. A waiter may therefore get the lock of a file
 * already replaced, which the constructor detects by comparing inodes before it opens the name
 * again.
 */
#include "platform/profiles/profile_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace olv::platform {
namespace {

// Another copy holds the file only for the moment it writes it.
constexpr int lockAttempts = 25;
// 25 attempts of 20 ms each give up after about half a second.
constexpr std::chrono::milliseconds lockRetryDelay{20};
constexpr int replacedRetries = 8;

std::string nativePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

void closeFd(int& fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

// Opens the plain file at `path` for reading without blocking; -1 with the
// state set otherwise (no error for an absent file). A device is not even
// opened.
int openPlain(const std::string& path, ProfileFileState& state) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        state = {EINVAL, status.st_mode & S_IFMT};
        return -1;
    }
    // The name may lead to something else since the stat: O_NONBLOCK keeps a FIFO from hanging the
    // open, and the fstat below checks what was really opened.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        state.error = errno == ENOENT ? 0 : errno;
        return -1;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        state = {EINVAL, status.st_mode & S_IFMT};
        closeFd(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, static_cast<std::size_t>(size));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            // A write of 0 bytes sets no errno, so one is given here for the caller to report.
            if (put == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        data += put;
        size -= put;
    }
    return true;
}

std::string randomName(const std::string& directory, const std::string& name) {
    std::random_device device;
    return directory + "/." + name + "." + std::to_string(::getpid()) + "-" +
           std::to_string(device());
}

// A new file in `directory` that has no name until linkTemp gives it one,
// where the file system allows it; otherwise a named one in `named`.
int createTemp(const std::string& directory, const std::string& name, std::string& named) {
    int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        return fd;
    }
    named = directory + "/." + name + ".XXXXXX";
    fd = ::mkostemp(named.data(), O_CLOEXEC);
    if (fd < 0) {
        named.clear();
    }
    return fd;
}

// linkat never overwrites an existing name, so the file first gets a random one, which the caller
// then renames over the target. A name already taken (EEXIST) leads to another try, up to 16.
bool linkTemp(int fd, const std::string& directory, const std::string& name, std::string& named) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string path = randomName(directory, name);
        int linked =
            ::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW);
        // ENOENT can mean that /proc is not mounted; the descriptor is then linked directly.
        if (linked != 0 && errno == ENOENT) {
            linked = ::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH);
        }
        if (linked == 0) {
            named = std::move(path);
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

} // namespace

ProfileFileState readProfileFile(const QString& path, QByteArray& bytes, qint64 maxSize) {
    bytes.clear();
    ProfileFileState state;
    int fd = openPlain(nativePath(path), state);
    if (fd < 0) {
        return state;
    }
    char chunk[16384];
    while (bytes.size() < maxSize) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            state.error = errno;
        }
        if (n <= 0) {
            break;
        }
        // The last chunk is cut at maxSize. Callers pass their limit plus one: with 1048577, 64
        // full chunks give 1048576 bytes and the next adds a single one, enough to show that the
        // file is too large.
        bytes.append(chunk, static_cast<qsizetype>(std::min<qint64>(n, maxSize - bytes.size())));
    }
    closeFd(fd);
    return state;
}

ProfileFileLock::ProfileFileLock(const QString& path) {
    const std::string native = nativePath(path);
    for (int round = 0; round < replacedRetries; ++round) {
        fd_ = openPlain(native, state_);
        // With no file yet there is nothing to lock: the state stays ok and mode_ keeps 0644 for
        // the file to be created.
        if (fd_ < 0) {
            return;
        }
        bool locked = false;
        for (int attempt = 0; attempt < lockAttempts && !locked; ++attempt) {
            locked = ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
            if (!locked && errno != EWOULDBLOCK && errno != EINTR) {
                state_.error = errno;
                closeFd(fd_);
                return;
            }
            if (!locked) {
                std::this_thread::sleep_for(lockRetryDelay);
            }
        }
        if (!locked) {
            state_.error = EWOULDBLOCK;
            closeFd(fd_);
            return;
        }
        // The lock holds only while the name still leads to this file.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd_, &held) == 0 && ::stat(native.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            // Kept so that the replacement gets the permissions of the file it replaces.
            mode_ = held.st_mode & 0777;
            return;
        }
        closeFd(fd_);
    }
    state_.error = EWOULDBLOCK;
}

ProfileFileLock::~ProfileFileLock() {
    closeFd(fd_);
}

ProfileFileState replaceProfileFile(const QString& path, const QByteArray& bytes, mode_t mode) {
    const QFileInfo info(path);
    const std::string directory = nativePath(info.absolutePath());
    const std::string name = nativePath(info.fileName());
    std::string named;
    int fd = createTemp(directory, name, named);
    if (fd < 0) {
        return {errno, 0};
    }
    ProfileFileState state;
    // The order matters: contents and permissions (the temporary file starts as 0600) reach the
    // disk before the rename, so a crash cannot leave the name on a half-written file.
    if (!writeAll(fd, bytes.constData(), bytes.size()) || ::fchmod(fd, mode) != 0 ||
        ::fsync(fd) != 0 || (named.empty() && !linkTemp(fd, directory, name, named))) {
        state.error = errno != 0 ? errno : EIO;
    }
    if (::close(fd) != 0 && state.ok()) {
        state.error = errno;
    }
    if (state.ok() && ::rename(named.c_str(), nativePath(path).c_str()) != 0) {
        state.error = errno;
    }
    // A file that never got a name vanishes with its descriptor; only a named one must be removed.
    if (!state.ok() && !named.empty()) {
        ::unlink(named.c_str());
    }
    if (state.ok()) {
        // Syncing the directory makes the rename itself last. Its result is ignored, as the new
        // file is already in place.
        if (const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
    }
    return state;
}

} // namespace olv::platform
