/*
 * Holds a text in a temporary file for the time an external program works on it. The constructor
 * creates, writes and closes the file; read opens it again by its path, so it also finds a new
 * file that an editor has renamed into place. Failures are left in error_ as errno values, and the
 * destructor removes the file unless keep was called.
 */
#include "compose/edit_file.h"

#include "common/unique_fd.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace olv {
namespace {

// Must equal the length of what follows the X's in pattern, or mkstemps rejects the name.
constexpr int suffixLength = 4; // ".txt", so that editors know the kind of file

std::string pattern() {
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
    return ((ec ? std::filesystem::path("/tmp") : dir) / "olvanta-edit-XXXXXX.txt").string();
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

EditFile::EditFile(std::string_view bytes) {
    const std::string wanted = pattern();
    std::vector<char> name(wanted.begin(), wanted.end());
    name.push_back('\0');
    UniqueFd fd(::mkstemps(name.data(), suffixLength)); // mode 0600
    if (!fd.valid()) {
        error_ = errno != 0 ? errno : EIO;
        return;
    }
    // Set only once the file exists, so the destructor has nothing to remove after a failed
    // creation but does remove a half-written file.
    path_ = name.data();
    if (!writeAll(fd.get(), bytes) || !fd.close()) {
        error_ = errno != 0 ? errno : EIO;
    }
}

EditFile::~EditFile() {
    if (!path_.empty() && !kept_) {
        ::unlink(path_.c_str());
    }
}

std::optional<std::string> EditFile::read() {
    // O_NONBLOCK keeps the open from hanging on a FIFO, and O_NOFOLLOW makes it fail on a symbolic
    // link.
    UniqueFd fd(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0) {
        error_ = errno != 0 ? errno : EIO;
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error_ = EINVAL;
        return std::nullopt;
    }
    std::string bytes;
    char chunk[8192];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error_ = errno;
            return std::nullopt;
        }
        if (n == 0) {
            return bytes;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
        // Exactly 1048576 bytes still pass; one more is refused.
        if (bytes.size() > editFileLimit) {
            error_ = EFBIG;
            return std::nullopt;
        }
    }
}

} // namespace olv
