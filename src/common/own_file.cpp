/*
 * Checks a path by name before the open and by descriptor after it, and hands over a descriptor
 * only for a regular file. A refusal carries an errno and, where known, an S_IFMT type that the
 * text functions put into words. Reading is a separate step on the opened descriptor.
 */
#include "common/own_file.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace olv {

OwnFile openOwnFile(const std::string& path, int flags, bool followLinks) {
    OwnFile file;
    // A device is not even opened: an open alone may act on some.
    struct stat before {};
    const int looked = followLinks ? ::stat(path.c_str(), &before) : ::lstat(path.c_str(), &before);
    if (looked == 0 && (S_ISCHR(before.st_mode) || S_ISBLK(before.st_mode))) {
        file.type = before.st_mode & S_IFMT;
        file.error = EINVAL;
        return file;
    }
    // Without O_NONBLOCK, opening a FIFO would wait for its other end.
    const int extra = O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW);
    UniqueFd fd(::open(path.c_str(), flags | extra, 0644));
    if (!fd.valid()) {
        file.error = errno;
        if (file.error == ELOOP && !followLinks) {
            file.type = S_IFLNK;
        } else if (file.error == EISDIR) {
            file.type = S_IFDIR;
        } else if (file.error == ENXIO) {
            file.type = wrongKindAt(path); // a FIFO without a reader, a socket
        }
        return file;
    }
    struct stat status {};
    // The name may have changed since the first look, so the descriptor itself decides.
    if (::fstat(fd.get(), &status) != 0) {
        file.error = errno;
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.type = status.st_mode & S_IFMT;
        file.error = EINVAL;
        return file;
    }
    const int fileFlags = ::fcntl(fd.get(), F_GETFL);
    if (fileFlags >= 0) {
        ::fcntl(fd.get(), F_SETFL, fileFlags & ~O_NONBLOCK);
    }
    file.fd = std::move(fd);
    return file;
}

int readUpTo(int fd, std::string& bytes, std::size_t limit) {
    std::array<char, 64 * 1024> chunk{};
    std::size_t taken = 0;
    // The limit is tested between chunks, so `bytes` can gain more than `limit`: with 100000, two
    // full reads of 65536 append 131072 before the loop stops.
    while (taken <= limit) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            // On an error, what was read before it stays in `bytes`.
            return got < 0 ? errno : 0;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
        taken += static_cast<std::size_t>(got);
    }
    return 0;
}

mode_t wrongKindAt(const std::string& path) {
    struct stat status {};
    // As stat follows links, S_IFLNK is never returned from here.
    if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
        return 0;
    }
    return status.st_mode & S_IFMT;
}

std::string fileKindName(mode_t type) {
    switch (type & S_IFMT) {
    case S_IFIFO:
        return "a FIFO";
    case S_IFDIR:
        return "a directory";
    case S_IFCHR:
    case S_IFBLK:
        return "a device";
    case S_IFSOCK:
        return "a socket";
    case S_IFLNK:
        return "a symbolic link";
    }
    return "not a plain file";
}

std::string wrongKindText(const std::string& name, mode_t type) {
    const std::string kind = fileKindName(type);
    // The fallback kind already says it, so the ending is not added twice.
    return name + " is " + kind + (kind == "not a plain file" ? "" : ", not a plain file");
}

} // namespace olv
