// The built-in unpacker: the ZIP reader of libarchive, each file entry
// written to a fresh file in the work directory and put in place under its
// name once it was read whole and within the packet's limits.
#include "engine/unpacker.h"

#include "common/directory_search.h"
#include "common/join_path.h"
#include "common/unique_fd.h"
#include "engine/packet_directory.h"
#include "engine/partial_file.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace olv {
namespace {

constexpr std::size_t readBlockSize = 64 * 1024;
constexpr std::uint64_t unlimited = std::numeric_limits<std::uint64_t>::max();
// Every file counts as at least the block the disk gives it, so a packet of
// many empty entries is held to the limits too.
constexpr std::uint64_t fileOverhead = 4096;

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

bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// A name as a message shows it: each control character as \xNN, so no byte
// of a packet can move the text of a box about.
std::string shownName(std::string_view name) {
    std::string shown;
    for (const char c : name) {
        if (isControl(c)) {
            std::array<char, 5> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\x%02X", static_cast<unsigned char>(c));
            shown.append(escaped.data(), 4);
        } else {
            shown.push_back(c);
        }
    }
    return shown;
}

// A base name that cannot be a file of the work directory.
bool isRefusedName(std::string_view base) {
    return base.empty() || base == "." || base == ".." || std::ranges::any_of(base, isControl);
}

// "12 KiB": whole units, rounded down, at least ten of them.
std::string sizeText(std::uint64_t bytes) {
    constexpr std::array<const char*, 4> units = {"bytes", "KiB", "MiB", "GiB"};
    std::size_t unit = 0;
    while (unit + 1 < units.size() && bytes >= 10 * 1024) {
        bytes /= 1024;
        ++unit;
    }
    return std::to_string(bytes) + " " + units[unit];
}

// Null when the reader could not turn a name marked UTF-8 into the
// locale's form.
const char* entryPath(archive_entry* entry) {
    const char* path = archive_entry_pathname(entry);
    return path != nullptr ? path : archive_entry_pathname_utf8(entry);
}

bool isUsableDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(path.c_str(), W_OK | X_OK) == 0;
}

UnpackResult writeFailure(int error, std::string_view name) {
    if (error == ENOSPC || error == EDQUOT) {
        return failure(UnpackStatus::diskFull, "disk full writing " + shownName(name));
    }
    return failure(UnpackStatus::writeFailed,
                   "cannot write " + shownName(name) + ": " + std::strerror(error));
}

// What the packet may still write: within its expansion limit, and leaving
// the margin free on the work directory's disk (as it stood at the start).
class Budget {
public:
    Budget(const UnpackLimits& limits, std::uint64_t packetSize, const std::string& workDir)
        : packetSize_(packetSize), margin_(limits.freeSpaceMargin) {
        const std::uint64_t byRatio =
            packetSize > unlimited / std::max<std::uint64_t>(limits.expansionRatio, 1)
                ? unlimited
                : packetSize * limits.expansionRatio;
        allowed_ = std::min(limits.expansionCeiling, std::max(limits.expansionFloor, byRatio));
        struct statvfs disk {};
        if (::statvfs(workDir.c_str(), &disk) == 0) {
            const std::uint64_t free = static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
            room_ = free > margin_ ? free - margin_ : 0;
        }
    }

    // A refusal when `more` bytes beyond those written do not fit; `where`
    // says when it was found.
    std::optional<UnpackResult> refusal(std::uint64_t more, const std::string& where) const {
        if (more > allowed_ - std::min(written_, allowed_)) {
            return failure(UnpackStatus::tooLarge,
                           "it unpacks to more than the " + sizeText(allowed_) + " a packet of " +
                               sizeText(packetSize_) + " may unpack to" + where);
        }
        if (more > room_ - std::min(written_, room_)) {
            return failure(UnpackStatus::lowOnSpace, "the disk would be left with less than " +
                                                         sizeText(margin_) + " free" + where);
        }
        return std::nullopt;
    }

    void spend(std::uint64_t bytes) { written_ += bytes; }

private:
    std::uint64_t packetSize_;
    std::uint64_t margin_;
    std::uint64_t allowed_ = 0;
    std::uint64_t room_ = unlimited;
    std::uint64_t written_ = 0;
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

// The existing regular file of that name in any letter case (a hidden one
// too) is replaced; otherwise the name is used as the entry gives it. The
// directory's own entry names keep the target inside it.
std::string targetPath(const std::string& workDir, std::string_view base) {
    std::string path = joinPath(workDir, base);
    return resolveFilePath(path, EntryFilter::regularFile).value_or(path);
}

// One pass over the packet's entries, writing each file entry.
class Extraction {
public:
    Extraction(archive* reader, const std::string& workDir, const PacketDirectory& directory,
               Budget& budget)
        : reader_(reader), workDir_(workDir), directory_(directory), budget_(budget) {}

    UnpackResult run() {
        archive_entry* entry = nullptr;
        std::string lastName;
        for (;;) {
            const int next = archive_read_next_header(reader_, &entry);
            if (next == ARCHIVE_EOF) {
                return filesWritten_ > 0 ? UnpackResult{}
                                         : failure(UnpackStatus::noFile, "no file in the packet");
            }
            if (next < ARCHIVE_WARN) {
                return failure(UnpackStatus::damagedEntry,
                               lastName.empty() ? std::string("damaged first entry")
                                                : "damaged entry after " + shownName(lastName));
            }
            const char* path = entryPath(entry);
            lastName = baseName(path != nullptr ? path : "");
            if (UnpackResult result = extractEntry(entry); !result.succeeded()) {
                return result;
            }
        }
    }

private:
    // Only regular files are written; directories, links, devices and fifos
    // are passed over. The reader hands out a FIFO as a regular file, so the
    // packet's directory is asked too.
    bool isSpecial(archive_entry* entry, const char* path) const {
        return archive_entry_filetype(entry) != AE_IFREG ||
               archive_entry_hardlink(entry) != nullptr || directory_.fifoNames.contains(path);
    }

    UnpackResult extractEntry(archive_entry* entry) {
        const char* path = entryPath(entry);
        if (path == nullptr) {
            // Passing it over would lose a file without a word.
            return failure(UnpackStatus::damagedEntry, "entry with an unreadable name");
        }
        if (isSpecial(entry, path)) {
            return {};
        }
        const std::string_view base = baseName(path);
        if (isRefusedName(base)) {
            return failure(UnpackStatus::refusedName,
                           "refused entry name \"" + shownName(base) + "\"");
        }
        if (archive_entry_is_encrypted(entry)) {
            return failure(UnpackStatus::encryptedEntry, "encrypted entry " + shownName(base));
        }
        if (auto refused = budget_.refusal(fileOverhead, stoppedAt(base))) {
            return *refused;
        }
        budget_.spend(fileOverhead);
        int error = 0;
        std::optional<PartialFile> file = PartialFile::create(workDir_, error);
        if (!file) {
            return writeFailure(error, base);
        }
        if (UnpackResult copied = copyEntryData(entry, *file, base); !copied.succeeded()) {
            return copied;
        }
        keepEntryTime(entry, *file);
        if (int commitError = file->commitAs(targetPath(workDir_, base))) {
            return writeFailure(commitError, base);
        }
        ++filesWritten_;
        return {};
    }

    // Copies the entry's data into `file`. A warning from the reader (a wrong
    // checksum) counts as damage, and so does data that ends short of, or
    // runs past, the size the entry declares: the reader checks neither for
    // an entry whose header says it packs to nothing.
    UnpackResult copyEntryData(archive_entry* entry, const PartialFile& file,
                               std::string_view name) {
        const void* block = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        la_int64_t end = 0;
        for (;;) {
            const int read = archive_read_data_block(reader_, &block, &size, &offset);
            if (read == ARCHIVE_EOF) {
                break;
            }
            if (read != ARCHIVE_OK || offset < end) {
                return damaged(name);
            }
            const auto more = static_cast<std::uint64_t>(offset - end) + size;
            if (auto refused = budget_.refusal(more, stoppedAt(name))) {
                return *refused;
            }
            if (int error = writeAll(file.fd(), static_cast<const char*>(block), size, offset)) {
                return writeFailure(error, name);
            }
            budget_.spend(more);
            end = offset + static_cast<la_int64_t>(size);
        }
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) != end) {
            return damaged(name);
        }
        return {};
    }

    static std::string stoppedAt(std::string_view name) {
        return " (stopped at " + shownName(name) + ")";
    }

    static UnpackResult damaged(std::string_view name) {
        return failure(UnpackStatus::damagedEntry, "damaged entry " + shownName(name));
    }

    archive* reader_;
    const std::string& workDir_;
    const PacketDirectory& directory_;
    Budget& budget_;
    int filesWritten_ = 0;
};

// The packet is opened here, so that whatever the reader then refuses is
// the packet's content, not its path.
UnpackResult openPacket(const std::string& packet, UniqueFd& fd, std::uint64_t& size) {
    fd = UniqueFd(::open(packet.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
        return failure(UnpackStatus::packetUnreadable,
                       std::string("cannot read the packet: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return failure(UnpackStatus::packetUnreadable, "cannot read the packet: not a file");
    }
    size = static_cast<std::uint64_t>(info.st_size);
    return {};
}

UnpackResult openReader(int fd, ArchiveReader& reader) {
    reader.reset(archive_read_new());
    if (!reader) {
        return failure(UnpackStatus::packetUnreadable, "cannot read the packet: out of memory");
    }
    archive_read_support_format_zip(reader.get());
    if (archive_read_open_fd(reader.get(), fd, readBlockSize) != ARCHIVE_OK) {
        return failure(UnpackStatus::notZip, "not a ZIP archive");
    }
    return {};
}

} // namespace

std::vector<std::string> unpackCommandArgs(std::string_view zipDir, std::string_view packetName,
                                           std::string_view workDir) {
    return {"pkunzip", "-o", joinPath(zipDir, packetName), std::string(workDir)};
}

UnpackResult runUnpackCommand(std::span<const std::string> args, const UnpackLimits& limits) {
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
    std::uint64_t packetSize = 0;
    if (UnpackResult opened = openPacket(packet, packetFd, packetSize); !opened.succeeded()) {
        return opened;
    }
    const PacketDirectory directory = readPacketDirectory(packetFd.get(), packetSize);
    Budget budget(limits, packetSize, workDir);
    const std::uint64_t declared = directory.declaredSize + directory.fileEntries * fileOverhead;
    if (auto refused = budget.refusal(declared, " (as its directory declares)")) {
        return *refused;
    }
    ArchiveReader reader;
    if (UnpackResult opened = openReader(packetFd.get(), reader); !opened.succeeded()) {
        return opened;
    }
    return Extraction(reader.get(), workDir, directory, budget).run();
}

} // namespace olv
