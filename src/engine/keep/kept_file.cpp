#include "engine/keep/kept_file.h"

#include "common/file_lock.h"
#include "common/own_file.h"
#include "common/replace_file.h"
#include "common/write_result.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace olv {
namespace {

std::span<const unsigned char> bytesOf(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// What goes after a file that ends with `last` (none when it is empty): the
// line ends that put the added bytes on a line of their own after a blank
// line, then the bytes.
std::string addedAfter(const std::string& last, std::string_view added, std::string_view lineEnd) {
    return appendedBytes(last, added, lineEnd).substr(last.size());
}

// The last byte of an open file of `size` bytes; false with errno set when
// it cannot be read.
bool lastByte(int fd, off_t size, std::string& last) {
    last.clear();
    if (size == 0) {
        return true;
    }
    char byte = 0;
    ssize_t n = 0;
    do {
        n = ::pread(fd, &byte, 1, size - 1);
    } while (n < 0 && errno == EINTR);
    if (n != 1) {
        errno = n < 0 ? errno : EIO;
        return false;
    }
    last.resize(1);
    last[0] = byte;
    return true;
}

// Copies every byte of `from` to `to`; false with errno set on a failure.
bool copyAll(int from, int to, std::string& last) {
    char chunk[65536];
    off_t at = 0;
    for (;;) {
        const ssize_t n = ::pread(from, chunk, sizeof chunk, at);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            return true;
        }
        if (!writeAll(
                to, {reinterpret_cast<const unsigned char*>(chunk), static_cast<std::size_t>(n)})) {
            return false;
        }
        last.resize(1);
        last[0] = chunk[n - 1];
        at += n;
    }
}

WriteResult replaceWith(const std::string& path, const FileWriter& write) {
    const std::filesystem::path target(path);
    const std::filesystem::path parent = target.parent_path();
    const std::string directory = parent.empty() ? std::string(".") : parent.string();
    return replaceFileWith(path, directory, target.filename().string(), write);
}

// The file at `path` is a link to a plain file: the link is replaced by a
// plain file that holds the target's bytes and then the added ones; the
// target itself is only read.
WriteResult appendBesideLink(const std::string& path, std::string_view bytes,
                             std::string_view lineEnd) {
    OwnFile source = openOwnFile(path, O_RDONLY);
    if (source.wrongKind()) {
        return WriteResult{EINVAL};
    }
    if (!source.open() && !source.absent()) {
        return WriteResult{source.error};
    }
    return replaceWith(path, [&](int fd) {
        std::string last;
        if (source.open() && !copyAll(source.fd.get(), fd, last)) {
            return false;
        }
        return writeAll(fd, bytesOf(addedAfter(last, bytes, lineEnd)));
    });
}

// Appends at the real end of the plain file at `path`, locked meanwhile;
// a failed write is cut off again.
WriteResult appendInPlace(const std::string& path, std::string_view bytes,
                          std::string_view lineEnd) {
    OwnFile file = openOwnFile(path, O_RDWR | O_APPEND, false);
    if (file.wrongKind()) {
        return WriteResult{EINVAL};
    }
    if (!file.open()) {
        return WriteResult{file.error};
    }
    const int fd = file.fd.get();
    const FileLock lock(fd);
    if (!lock.held()) {
        return WriteResult{EWOULDBLOCK};
    }
    struct stat status {};
    std::string last;
    if (::fstat(fd, &status) != 0 || !lastByte(fd, status.st_size, last)) {
        return WriteResult::lastError();
    }
    if (!writeAll(fd, bytesOf(addedAfter(last, bytes, lineEnd))) || ::fsync(fd) != 0) {
        const int error = WriteResult::lastError().error;
        (void)::ftruncate(fd, status.st_size);
        return WriteResult{error};
    }
    if (!file.fd.close()) {
        return WriteResult::lastError();
    }
    return WriteResult{};
}

WriteResult append(const std::string& path, std::string_view bytes, std::string_view lineEnd) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            return WriteResult{errno};
        }
        return replaceWith(path, [&](int fd) { return writeAll(fd, bytesOf(bytes)); });
    }
    if (S_ISLNK(status.st_mode)) {
        return appendBesideLink(path, bytes, lineEnd);
    }
    return appendInPlace(path, bytes, lineEnd);
}

} // namespace

WriteResult writeKeptFile(const std::string& path, std::string_view bytes, KeptEncoding encoding,
                          ExistingFile existing) noexcept {
    try {
        if (existing == ExistingFile::append) {
            return append(path, bytes, lineEndOf(encoding));
        }
        return replaceWith(path, [&](int fd) { return writeAll(fd, bytesOf(bytes)); });
    } catch (const std::bad_alloc&) {
        return WriteResult{ENOMEM};
    }
}

} // namespace olv
