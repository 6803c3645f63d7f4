#include "engine/packet/partial_file.h"

#include "common/join_path.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace olv {
namespace {

constexpr int temporaryNameAttempts = 100;

// A file without a name is given one through its /proc link, so both must
// be there.
std::optional<UniqueFd> openUnnamed(const std::string& dir) {
#ifdef O_TMPFILE
    if (::access("/proc/self/fd", X_OK) != 0) {
        return std::nullopt;
    }
    UniqueFd fd(::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666));
    if (fd.valid()) {
        return fd;
    }
#else
    (void)dir;
#endif
    return std::nullopt;
}

std::string randomHex() {
    std::array<unsigned char, 8> bytes{};
    if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        bytes.fill(0); // O_EXCL still keeps another file from being opened
    }
    std::string hex;
    for (const unsigned char byte : bytes) {
        std::array<char, 3> digits{};
        std::snprintf(digits.data(), digits.size(), "%02x", byte);
        hex.append(digits.data(), 2);
    }
    return hex;
}

std::string procPath(int fd) {
    return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace

PartialFile::PartialFile(PartialFile&& other) noexcept
    : fd_(std::move(other.fd_)), path_(std::exchange(other.path_, {})),
      committed_(std::exchange(other.committed_, true)) {}

PartialFile::~PartialFile() {
    fd_.close();
    if (!committed_ && !path_.empty()) {
        ::unlink(path_.c_str());
    }
}

std::optional<PartialFile> PartialFile::createUnnamed(const std::string& dir, int& error) {
    if (std::optional<UniqueFd> unnamed = openUnnamed(dir)) {
        return PartialFile(std::move(*unnamed), {});
    }
    error = EOPNOTSUPP;
    return std::nullopt;
}

std::optional<PartialFile> PartialFile::create(const std::string& dir, int& error) {
    if (std::optional<UniqueFd> unnamed = openUnnamed(dir)) {
        return PartialFile(std::move(*unnamed), {});
    }
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        std::string path = joinPath(dir, ".olv-unpack-" + randomHex());
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return PartialFile(UniqueFd(fd), std::move(path));
        }
        if (errno != EEXIST) {
            break;
        }
    }
    error = errno;
    return std::nullopt;
}

int PartialFile::commitAs(const std::string& target) {
    const int error = path_.empty() ? linkInPlace(target) : renameInPlace(target);
    committed_ = error == 0;
    return error;
}

// The unnamed file takes a temporary name beside the target and is then
// renamed over it, so the old file stays until the new one is in its place.
int PartialFile::linkInPlace(const std::string& target) {
    const std::string dir = std::filesystem::path(target).parent_path().string();
    for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
        std::string path = joinPath(dir.empty() ? "." : dir, ".olv-unpack-" + randomHex());
        if (::linkat(AT_FDCWD, procPath(fd_.get()).c_str(), AT_FDCWD, path.c_str(),
                     AT_SYMLINK_FOLLOW) == 0) {
            path_ = std::move(path);
            return renameInPlace(target);
        }
        if (errno != EEXIST) {
            return errno;
        }
    }
    return EEXIST;
}

// A close or a rename that fails leaves the old file in place. The new file
// and the old one trade names in one step, and the old one, now under the
// temporary name, goes: the target always names a whole file. A plain
// rename over the old file would do the same, but makes ext4 write the new
// file's data out at once, which costs as much again as the whole unpack.
// Where no plain file is there, or the file system cannot trade names, the
// rename is plain.
int PartialFile::renameInPlace(const std::string& target) {
    if (!fd_.close()) {
        return errno;
    }
    struct stat old {};
    if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        ::unlink(path_.c_str()); // the old file; a failure leaves only a hidden leftover
        return 0;
    }
    if (::rename(path_.c_str(), target.c_str()) != 0) {
        return errno;
    }
    return 0;
}

} // namespace olv
