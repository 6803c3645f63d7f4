// The built-in unpacker: the ZIP reader of libarchive, each file entry
// written to a fresh file in the work directory and renamed to its name.
#include "engine/unpacker.h"

#include "common/directory_search.h"
#include "common/join_path.h"
#include "common/unique_fd.h"

#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace olv {
namespace {

constexpr std::size_t readBlockSize = 64 * 1024;
constexpr int temporaryNameAttempts = 100;

struct ArchiveFree {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
using ArchiveReader = std::unique_ptr<archive, ArchiveFree>;

UnpackResult failure(UnpackStatus status, std::string cause) {
    return {status, std::move(cause)};
}

// The last component of an entry's path; DOS packets store "\" as the
// separator, so it counts as one as "/" does.
std::string_view baseName(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

// Null when the reader could not turn a name marked UTF-8 into the
// locale's form.
const char* entryPath(archive_entry* entry) {
    const char* path = archive_entry_pathname(entry);
    return path != nullptr ? path : archive_entry_pathname_utf8(entry);
}

// Only regular files with a usable base name are written; directories,
// links, devices and fifos are passed over.
bool isExtractable(archive_entry* entry, std::string_view base) {
    return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr &&
           !base.empty() && base != "." && base != "..";
}

bool isUsableDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(path.c_str(), W_OK | X_OK) == 0;
}

UnpackResult writeFailure(int error, std::string_view name) {
    if (error == ENOSPC || error == EDQUOT) {
        return failure(UnpackStatus::diskFull, "disk full writing " + std::string(name));
    }
    return failure(UnpackStatus::writeFailed,
                   "cannot write " + std::string(name) + ": " + std::strerror(error));
}

// A new file in the work directory that is removed again unless it is
// renamed over its target, so a failed entry leaves nothing behind.
class PartialFile {
public:
    PartialFile(PartialFile&& other) noexcept
        : fd_(std::move(other.fd_)), path_(std::exchange(other.path_, {})) {}
    PartialFile& operator=(PartialFile&&) = delete;
    ~PartialFile() {
        if (!path_.empty()) {
            fd_.close();
            ::unlink(path_.c_str());
        }
    }

    // The file, or nothing with the errno in `error`. Created with O_EXCL, so
    // an existing name (a link planted there included) is never opened.
    static std::optional<PartialFile> create(const std::string& dir, int& error) {
        const std::string stem = joinPath(dir, ".olv-unpack-" + std::to_string(::getpid()) + "-");
        for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt) {
            std::string path = stem + std::to_string(attempt);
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

    int fd() const { return fd_.get(); }

    // Closes the file and puts it in the place of `target`; 0 or an errno.
    // The old file is unlinked first: renaming over it makes ext4 start the
    // new file's writeback at once, which costs as much again as the whole
    // unpack. The packet stays, so a crash between the two steps loses
    // nothing that a second unpack does not bring back. A close that fails
    // leaves the old file in place.
    int commitAs(const std::string& target) {
        if (!fd_.close()) {
            return errno;
        }
        ::unlink(target.c_str());
        if (::rename(path_.c_str(), target.c_str()) != 0) {
            return errno;
        }
        path_.clear();
        return 0;
    }

private:
    PartialFile(UniqueFd fd, std::string path) : fd_(std::move(fd)), path_(std::move(path)) {}

    UniqueFd fd_;
    std::string path_;
};

// 0, or the errno of the failed write.
int writeAll(int fd, const char* bytes, std::size_t size, la_int64_t offset) {
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, bytes, size, static_cast<off_t>(offset));
        if (written < 0 && errno != EINTR) {
            return errno;
        }
        if (written == 0) {
            return EIO; // no progress: retrying would never end
        }
        if (written > 0) {
            bytes += written;
            size -= static_cast<std::size_t>(written);
            offset += written;
        }
    }
    return 0;
}

// Copies the current entry's data into `file`. A warning from the reader
// (a wrong checksum) counts as damage too.
UnpackResult copyEntryData(archive* reader, const PartialFile& file, std::string_view name) {
    const void* block = nullptr;
    std::size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
        const int read = archive_read_data_block(reader, &block, &size, &offset);
        if (read == ARCHIVE_EOF) {
            return {};
        }
        if (read != ARCHIVE_OK) {
            return failure(UnpackStatus::damagedEntry, "damaged entry " + std::string(name));
        }
        if (int error = writeAll(file.fd(), static_cast<const char*>(block), size, offset)) {
            return writeFailure(error, name);
        }
    }
}

// The entry's time, as the classic tool restores it; a failure here loses
// nothing, so it is not reported.
void keepEntryTime(archive_entry* entry, const PartialFile& file) {
    if (!archive_entry_mtime_is_set(entry)) {
        return;
    }
    const timespec times[2] = {{0, UTIME_OMIT},
                               {archive_entry_mtime(entry), archive_entry_mtime_nsec(entry)}};
    ::futimens(file.fd(), times);
}

// The existing file of that name in any letter case is replaced; otherwise
// the name is used as the entry gives it. The directory's own entry names
// keep the target inside it.
std::string targetPath(const std::string& workDir, std::string_view base) {
    std::string path = joinPath(workDir, base);
    return resolveFilePath(path).value_or(path);
}

UnpackResult extractEntry(archive* reader, archive_entry* entry, const std::string& workDir) {
    const char* path = entryPath(entry);
    if (path == nullptr) {
        // Passing it over would lose a file without a word.
        return failure(UnpackStatus::damagedEntry, "entry with an unreadable name");
    }
    const std::string_view base = baseName(path);
    if (!isExtractable(entry, base)) {
        return {};
    }
    if (archive_entry_is_encrypted(entry)) {
        return failure(UnpackStatus::encryptedEntry, "encrypted entry " + std::string(base));
    }
    int error = 0;
    std::optional<PartialFile> file = PartialFile::create(workDir, error);
    if (!file) {
        return writeFailure(error, base);
    }
    if (UnpackResult copied = copyEntryData(reader, *file, base); !copied.succeeded()) {
        return copied;
    }
    keepEntryTime(entry, *file);
    if (int commitError = file->commitAs(targetPath(workDir, base))) {
        return writeFailure(commitError, base);
    }
    return {};
}

// The packet is opened here, so that whatever the reader then refuses is
// the packet's content, not its path.
UnpackResult openPacket(const std::string& packet, UniqueFd& fd, ArchiveReader& reader) {
    fd = UniqueFd(::open(packet.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
        return failure(UnpackStatus::packetUnreadable,
                       std::string("cannot read the packet: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return failure(UnpackStatus::packetUnreadable, "cannot read the packet: not a file");
    }
    reader.reset(archive_read_new());
    if (!reader) {
        return failure(UnpackStatus::packetUnreadable, "cannot read the packet: out of memory");
    }
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_fd(reader.get(), fd.get(), readBlockSize) != ARCHIVE_OK) {
        return failure(UnpackStatus::notZip, "not a ZIP archive");
    }
    return {};
}

UnpackResult extractEntries(archive* reader, const std::string& workDir) {
    archive_entry* entry = nullptr;
    std::string lastName;
    for (;;) {
        const int next = archive_read_next_header(reader, &entry);
        if (next == ARCHIVE_EOF) {
            return {};
        }
        if (next < ARCHIVE_WARN) {
            return failure(UnpackStatus::damagedEntry, lastName.empty()
                                                           ? std::string("damaged first entry")
                                                           : "damaged entry after " + lastName);
        }
        const char* path = entryPath(entry);
        lastName = baseName(path != nullptr ? path : "");
        if (UnpackResult result = extractEntry(reader, entry, workDir); !result.succeeded()) {
            return result;
        }
    }
}

} // namespace

std::vector<std::string> unpackCommandArgs(std::string_view zipDir, std::string_view packetName,
                                           std::string_view workDir) {
    return {"pkunzip", "-o", joinPath(zipDir, packetName), std::string(workDir)};
}

UnpackResult runUnpackCommand(std::span<const std::string> args) {
    if (args.size() != 4 || args[0] != "pkunzip" || args[1] != "-o") {
        return failure(UnpackStatus::badCommand, "unpack command not understood");
    }
    const std::string& packet = args[2];
    const std::string& workDir = args[3];
    if (!isUsableDirectory(workDir)) {
        return failure(UnpackStatus::workDirUnusable,
                       "Message Work Directory missing or not writable");
    }
    UniqueFd packetFd; // outlives the reader that reads it
    ArchiveReader reader;
    if (UnpackResult opened = openPacket(packet, packetFd, reader); !opened.succeeded()) {
        return opened;
    }
    return extractEntries(reader.get(), workDir);
}

} // namespace olv
