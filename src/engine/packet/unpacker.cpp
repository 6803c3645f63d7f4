// The built-in unpacker: the ZIP reader of libarchive walks the entries,
// each one is checked against the packet's directory, and each file entry is
// written to a fresh file in the work directory (deflated data inflated by
// libdeflate in one call, in memory or straight into the file) and put in
// place under its name once it was read whole, with its checksum, and within
// the packet's limits.
#include "engine/packet/unpacker.h"

#include "common/join_path.h"
#include "common/unique_fd.h"
#include "engine/packet/entry_name.h"
#include "engine/packet/held_unpack.h"
#include "engine/packet/inflater.h"
#include "engine/packet/mapped_output.h"
#include "engine/packet/packet_directory.h"
#include "engine/packet/packet_entries.h"
#include "engine/packet/partial_file.h"
#include "engine/packet/work_directory_names.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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
constexpr const char* declaredText = " (as its directory declares)";

struct ArchiveFree {
    void operator()(archive* reader) const { archive_read_free(reader); }
};
using ArchiveReader = std::unique_ptr<archive, ArchiveFree>;

UnpackResult failure(UnpackStatus status, std::string cause) {
    return {status, std::move(cause)};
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

bool isUsableDirectory(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(path.c_str(), W_OK | X_OK) == 0;
}

UnpackResult writeFailure(int error, const EntryName& name) {
    if (error == ENOSPC || error == EDQUOT) {
        return failure(UnpackStatus::diskFull, "disk full writing " + shownName(name));
    }
    return failure(UnpackStatus::writeFailed,
                   "cannot write " + shownName(name) + ": " + std::strerror(error));
}

UnpackResult damaged(const EntryName& name, const std::string& why = {}) {
    return failure(UnpackStatus::damagedEntry, "damaged entry " + shownName(name) + why);
}

std::string stoppedAt(const EntryName& name) {
    return " (stopped at " + shownName(name) + ")";
}

std::string entryCountText(std::size_t most) {
    return "it holds more than the " + std::to_string(most) + " entries a packet may hold";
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

// 0, or the errno of the failed read; EIO when the file ends first.
int readAll(int fd, unsigned char* bytes, std::size_t size, std::uint64_t offset) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, bytes, size, static_cast<off_t>(offset));
        if (got < 0 && errno != EINTR) {
            return errno;
        }
        if (got == 0) {
            return EIO;
        }
        if (got > 0) {
            bytes += got;
            size -= static_cast<std::size_t>(got);
            offset += static_cast<std::uint64_t>(got);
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

// An unpack held for later keeps at most this many files open; a packet of
// more is unpacked when the user confirms. A packet holds a message file and
// a few bulletins.
constexpr std::size_t mostHeldFiles = 256;

// What the packet is unpacked from and into, for the whole unpack.
struct UnpackSite {
    int packetFd;
    std::uint64_t packetSize;
    const std::string& workDir;
    const UnpackLimits& limits;
};

// The entry the reader handed out, as its headers describe it.
struct EntryHeaders {
    const CentralEntry* central; // null when the packet has no directory
    LocalHeader local;

    EntryName name() const {
        const std::uint16_t flags = central ? central->flags : local.flags;
        return {central ? central->name : local.name,
                flags & zip_flag::utf8Name ? NameEncoding::utf8 : NameEncoding::cp437};
    }
    std::uint16_t flags() const { return central ? central->flags | local.flags : local.flags; }
    // The checksum the data must have; nothing when only a data descriptor
    // after the data holds it, which the reader checks itself.
    std::optional<std::uint32_t> crc() const {
        if (central) {
            return central->crc;
        }
        return local.flags & zip_flag::sizesAfterData ? std::nullopt : std::optional(local.crc);
    }
};

// Bytes of a size known only at run time, left uninitialised; nothing when
// memory cannot hold them, which is told instead of thrown.
class Buffer {
public:
    static std::optional<Buffer> of(std::size_t size) {
        Buffer buffer(static_cast<unsigned char*>(std::malloc(std::max<std::size_t>(size, 1))));
        return buffer.bytes_ ? std::optional<Buffer>(std::move(buffer)) : std::nullopt;
    }
    unsigned char* bytes() const { return bytes_.get(); }

private:
    struct Free {
        void operator()(unsigned char* bytes) const { std::free(bytes); }
    };
    explicit Buffer(unsigned char* bytes) : bytes_(bytes) {}
    std::unique_ptr<unsigned char, Free> bytes_;
};

// The checksum of the bytes written so far.
struct Written {
    std::uint32_t crc = 0;

    void add(std::span<const unsigned char> bytes) { crc = crc32(crc, bytes); }
    // A gap the reader leaves reads back as zeros.
    void addZeros(std::uint64_t count) {
        const std::array<unsigned char, 4096> zeros{};
        for (; count > 0; count -= std::min<std::uint64_t>(count, zeros.size())) {
            add(std::span(zeros).first(std::min<std::uint64_t>(count, zeros.size())));
        }
    }
};

// Inflated bytes are checked and written a piece at a time, so that the
// write copies each piece while the check has it in the cache.
constexpr std::size_t checkedPieceSize = 256 * 1024;

// Writes the bytes at the start of the empty file, adding them to the
// checksum on the way; the file's blocks are reserved first, in one step
// (where the file system cannot, the write goes on without). 0, or the
// errno of the failed write.
int writeChecked(int fd, std::span<const unsigned char> bytes, Written& written) {
    if (!bytes.empty()) {
        ::fallocate(fd, 0, 0, static_cast<off_t>(bytes.size()));
    }
    for (std::size_t at = 0; at < bytes.size(); at += checkedPieceSize) {
        const std::span<const unsigned char> piece =
            bytes.subspan(at, std::min(checkedPieceSize, bytes.size() - at));
        written.add(piece);
        if (int error = writeAll(fd, reinterpret_cast<const char*>(piece.data()), piece.size(),
                                 static_cast<la_int64_t>(at))) {
            return error;
        }
    }
    return 0;
}

// The file takes the name of the one it replaces in any letter case, and
// any other file of that name in another case goes, so that no later open
// can find a stale twin instead of it.
UnpackResult placeFile(PartialFile& file, const EntryName& base, const std::string& workDir,
                       WorkDirectoryNames& names) {
    const std::string name = names.nameFor(base.bytes);
    if (int error = file.commitAs(joinPath(workDir, name))) {
        return writeFailure(error, base);
    }
    for (const std::string& twin : names.twinsOf(name)) {
        if (::unlink(joinPath(workDir, twin).c_str()) != 0 && errno != ENOENT) {
            return failure(UnpackStatus::writeFailed,
                           "cannot remove " + shownName({twin, base.encoding}) + ", an older " +
                               shownName(base) + ": " + std::strerror(errno));
        }
    }
    names.keepOnly(name);
    return {};
}

// One pass over the packet's entries, writing each file entry.
class Extraction {
public:
    Extraction(archive* reader, const UnpackSite& site, const PacketDirectory& directory,
               WorkDirectoryNames& names, Budget& budget, std::vector<HeldFile>* held = nullptr,
               std::stop_token stop = {})
        : reader_(reader), site_(site), directory_(directory), entries_(site.packetFd, directory),
          names_(names), budget_(budget), held_(held), stop_(std::move(stop)) {}

    UnpackResult run() {
        archive_entry* entry = nullptr;
        for (;;) {
            const int next = archive_read_next_header(reader_, &entry);
            if (next == ARCHIVE_EOF) {
                return finish();
            }
            if (next < ARCHIVE_WARN) {
                return damagedHere();
            }
            if (stop_.stop_requested()) {
                return failure(UnpackStatus::writeFailed, "the unpack was stopped");
            }
            if (held_ != nullptr && held_->size() >= mostHeldFiles) {
                return failure(UnpackStatus::writeFailed, "too many files to hold");
            }
            if (++entriesSeen_ > site_.limits.mostEntries) {
                return failure(UnpackStatus::tooManyEntries,
                               entryCountText(site_.limits.mostEntries) + " (stopped after " +
                                   std::to_string(site_.limits.mostEntries) + ")");
            }
            if (UnpackResult result = handleEntry(entry); !result.succeeded()) {
                return result;
            }
        }
    }

private:
    // Every file the directory lists was handed out, and at least one file
    // was written.
    UnpackResult finish() const {
        const std::vector<const CentralEntry*> missing = entries_.filesNotHandled();
        if (!missing.empty()) {
            const EntryHeaders first{missing.front(), {}};
            const std::string more =
                missing.size() > 1 ? " and " + std::to_string(missing.size() - 1) + " more" : "";
            return damaged(first.name(),
                           more + " (listed in the packet's directory, not found in it)");
        }
        return filesWritten_ > 0 ? UnpackResult{}
                                 : failure(UnpackStatus::noFile, "no file in the packet");
    }

    UnpackResult damagedHere() const {
        return failure(UnpackStatus::damagedEntry,
                       lastName_ ? "damaged entry after " + shownName(*lastName_)
                                 : std::string("damaged first entry"));
    }

    // The headers of the entry the reader has just read: the directory's
    // entry whose data begins where the reader now stands, or in a packet
    // without one, the local header where the reader began.
    std::optional<EntryHeaders> identify() {
        const auto dataAt = static_cast<std::uint64_t>(archive_filter_bytes(reader_, -1));
        if (std::optional<FoundEntry> found = entries_.takeAt(dataAt)) {
            return EntryHeaders{&found->central, found->local};
        }
        if (directory_.found) {
            return std::nullopt;
        }
        const auto headerAt = static_cast<std::uint64_t>(archive_read_header_position(reader_));
        std::optional<LocalHeader> local = readLocalHeader(site_.packetFd, headerAt);
        if (local && local->dataAt == dataAt) {
            return EntryHeaders{nullptr, std::move(*local)};
        }
        return std::nullopt;
    }

    // Only regular files are written; directories, links, devices and FIFOs
    // are passed over. The reader hands out a FIFO as a regular file, so the
    // packet's directory is asked too.
    static bool isSpecial(archive_entry* entry, const EntryHeaders* headers) {
        return archive_entry_filetype(entry) != AE_IFREG ||
               archive_entry_hardlink(entry) != nullptr ||
               (headers && headers->central && headers->central->kind != EntryKind::file);
    }

    UnpackResult handleEntry(archive_entry* entry) {
        const std::optional<EntryHeaders> headers = identify();
        if (!headers) {
            // A link's target is read with its header, so it is not found by
            // where its data begins; a file that is not found is not trusted.
            return isSpecial(entry, nullptr) ? UnpackResult{} : damagedHere();
        }
        const EntryName path = headers->name();
        lastName_ = path;
        if (headers->central && headers->central->name != headers->local.name) {
            return damaged({headers->local.name, path.encoding},
                           " (its header and the packet's directory name it differently)");
        }
        if (isSpecial(entry, &*headers)) {
            return {};
        }
        const EntryName base{std::string(baseName(path.bytes)), path.encoding};
        if (isRefusedName(base)) {
            return failure(UnpackStatus::refusedName,
                           "refused entry name \"" + shownName(base) + "\"");
        }
        if (archive_entry_is_encrypted(entry) ||
            (headers->flags() & (zip_flag::encrypted | zip_flag::strongEncryption)) != 0) {
            return failure(UnpackStatus::encryptedEntry, "encrypted entry " + shownName(base));
        }
        return writeFile(entry, *headers, base);
    }

    UnpackResult writeFile(archive_entry* entry, const EntryHeaders& headers,
                           const EntryName& base) {
        if (auto refused = budget_.refusal(fileOverhead, stoppedAt(base))) {
            return *refused;
        }
        budget_.spend(fileOverhead);
        int error = 0;
        std::optional<PartialFile> file = held_ != nullptr
                                              ? PartialFile::createUnnamed(site_.workDir, error)
                                              : PartialFile::create(site_.workDir, error);
        if (!file) {
            return writeFailure(error, base);
        }
        Written written;
        UnpackResult copied = copyEntry(entry, headers, *file, base, written);
        if (!copied.succeeded()) {
            return copied;
        }
        if (const std::optional<std::uint32_t> crc = headers.crc(); crc && *crc != written.crc) {
            return damaged(base);
        }
        keepEntryTime(entry, *file);
        return putInPlace(*file, base);
    }

    // An unpack held for later keeps each file unnamed, in order; otherwise
    // it takes its place at once.
    UnpackResult putInPlace(PartialFile& file, const EntryName& base) {
        if (held_ != nullptr) {
            held_->push_back({std::move(file), base});
            ++filesWritten_;
            return {};
        }
        if (UnpackResult placed = placeFile(file, base, site_.workDir, names_);
            !placed.succeeded()) {
            return placed;
        }
        ++filesWritten_;
        return {};
    }

    // Deflated data whose sizes the directory gives is inflated in one call:
    // in memory, or where it is too large for that, straight into the file
    // when that is one without a name; all else streams through the reader,
    // and so does an entry whose file cannot be mapped here.
    UnpackResult copyEntry(archive_entry* entry, const EntryHeaders& headers,
                           const PartialFile& file, const EntryName& name, Written& written) {
        if (inflatesInOneCall(headers)) {
            const CentralEntry& central = *headers.central;
            if (central.size <= site_.limits.mostInflatedInMemory) {
                return inflateWhole(central, headers.local, file, name, written);
            }
            if (file.isUnnamed()) {
                if (std::optional<UnpackResult> inflated =
                        inflateIntoFile(central, headers.local, file, name, written)) {
                    return *inflated;
                }
            }
        }
        return copyEntryData(entry, headers, file, name, written);
    }

    // Deflated data whose sizes the directory gives, packed within what
    // memory may hold.
    bool inflatesInOneCall(const EntryHeaders& headers) const {
        const CentralEntry* central = headers.central;
        return central && central->method == zipMethodDeflate &&
               central->packedSize <= site_.limits.mostPackedInMemory &&
               headers.local.dataAt <= site_.packetSize &&
               central->packedSize <= site_.packetSize - headers.local.dataAt;
    }

    // The packed bytes of the entry read whole, or a failure in `failed`.
    std::optional<Buffer> readPacked(const CentralEntry& central, const LocalHeader& local,
                                     const EntryName& name, UnpackResult& failed) const {
        const auto packedSize = static_cast<std::size_t>(central.packedSize);
        std::optional<Buffer> packed = Buffer::of(packedSize);
        if (!packed) {
            failed = failure(UnpackStatus::writeFailed,
                             "cannot write " + shownName(name) + ": " + std::strerror(ENOMEM));
        } else if (readAll(site_.packetFd, packed->bytes(), packedSize, local.dataAt) != 0) {
            failed = damaged(name);
            packed.reset();
        }
        return packed;
    }

    // Inflates the entry into its file's blocks, reserved first and mapped;
    // nothing, with the file left empty, where they cannot be mapped here.
    std::optional<UnpackResult> inflateIntoFile(const CentralEntry& central,
                                                const LocalHeader& local, const PartialFile& file,
                                                const EntryName& name, Written& written) {
        if (auto refused = budget_.refusal(central.size, stoppedAt(name))) {
            return *refused;
        }
        if (stop_.stop_requested()) {
            return failure(UnpackStatus::writeFailed, "the unpack was stopped");
        }
        const auto size = static_cast<std::size_t>(central.size);
        int error = 0;
        std::optional<MappedOutput> out = MappedOutput::reserve(file.fd(), size, error);
        if (!out) {
            return error != 0 ? std::optional(writeFailure(error, name)) : std::nullopt;
        }
        UnpackResult failed;
        const std::optional<Buffer> packed = readPacked(central, local, name, failed);
        if (!packed) {
            return failed;
        }
        if (!inflater_.inflate({packed->bytes(), static_cast<std::size_t>(central.packedSize)},
                               out->bytes())) {
            return damaged(name);
        }
        written.add(out->bytes());
        budget_.spend(size);
        return UnpackResult{};
    }

    UnpackResult inflateWhole(const CentralEntry& central, const LocalHeader& local,
                              const PartialFile& file, const EntryName& name, Written& written) {
        if (auto refused = budget_.refusal(central.size, stoppedAt(name))) {
            return *refused;
        }
        const auto packedSize = static_cast<std::size_t>(central.packedSize);
        const auto size = static_cast<std::size_t>(central.size);
        const std::optional<Buffer> data = Buffer::of(size);
        if (!data) {
            return failure(UnpackStatus::writeFailed,
                           "cannot write " + shownName(name) + ": " + std::strerror(ENOMEM));
        }
        UnpackResult failed;
        const std::optional<Buffer> packed = readPacked(central, local, name, failed);
        if (!packed) {
            return failed;
        }
        // Nothing packed is an empty file, or damage when a size is declared.
        if (packedSize == 0
                ? size != 0
                : !inflater_.inflate({packed->bytes(), packedSize}, {data->bytes(), size})) {
            return damaged(name);
        }
        if (int error = writeChecked(file.fd(), {data->bytes(), size}, written)) {
            return writeFailure(error, name);
        }
        budget_.spend(size);
        return {};
    }

    // Copies the entry's data into `file` through the reader. A warning from
    // the reader (a wrong checksum) counts as damage, and so does data that
    // ends short of, or runs past, the size the entry declares: the reader
    // checks neither for an entry whose header says it packs to nothing, nor
    // against the packet's directory, which it takes the size from only
    // where the local header gives none.
    UnpackResult copyEntryData(archive_entry* entry, const EntryHeaders& headers,
                               const PartialFile& file, const EntryName& name, Written& written) {
        const void* block = nullptr;
        std::size_t size = 0;
        la_int64_t offset = 0;
        la_int64_t end = 0;
        for (;;) {
            if (stop_.stop_requested()) {
                return failure(UnpackStatus::writeFailed, "the unpack was stopped");
            }
            const int read = archive_read_data_block(reader_, &block, &size, &offset);
            if (read == ARCHIVE_EOF) {
                break;
            }
            if (read != ARCHIVE_OK || offset < end) {
                return damaged(name);
            }
            const auto gap = static_cast<std::uint64_t>(offset - end);
            if (auto refused = budget_.refusal(gap + size, stoppedAt(name))) {
                return *refused;
            }
            if (int error = writeAll(file.fd(), static_cast<const char*>(block), size, offset)) {
                return writeFailure(error, name);
            }
            budget_.spend(gap + size);
            written.addZeros(gap);
            written.add({static_cast<const unsigned char*>(block), size});
            end = offset + static_cast<la_int64_t>(size);
        }
        const auto length = static_cast<std::uint64_t>(end);
        if ((archive_entry_size_is_set(entry) && archive_entry_size(entry) != end) ||
            (headers.central && headers.central->size != length)) {
            return damaged(name);
        }
        return {};
    }

    archive* reader_;
    const UnpackSite& site_;
    const PacketDirectory& directory_;
    PacketEntries entries_;
    WorkDirectoryNames& names_;
    Budget& budget_;
    std::vector<HeldFile>* held_; // null when each file takes its place at once
    std::stop_token stop_;
    Inflater inflater_;
    std::optional<EntryName> lastName_;
    std::size_t entriesSeen_ = 0;
    int filesWritten_ = 0;
};

// The packet is opened here, so that whatever the reader then refuses is
// the packet's content, not its path.
UnpackResult openPacket(const std::string& packet, UniqueFd& fd, struct stat& info) {
    fd = UniqueFd(::open(packet.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
        return failure(UnpackStatus::packetUnreadable,
                       std::string("cannot read the packet: ") + std::strerror(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return failure(UnpackStatus::packetUnreadable, "cannot read the packet: not a file");
    }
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

// The work directory's names, or nothing with the failure told in `failed`.
std::optional<WorkDirectoryNames> readWorkDirectory(const std::string& workDir,
                                                    UnpackResult& failed) {
    int error = 0;
    std::optional<WorkDirectoryNames> names = WorkDirectoryNames::read(workDir, error);
    if (!names) {
        failed =
            failure(UnpackStatus::workDirUnusable,
                    std::string("Message Work Directory cannot be read: ") + std::strerror(error));
    }
    return names;
}

bool isUnpackCommand(std::span<const std::string> args) {
    return args.size() == 4 && args[0] == "pkunzip" && args[1] == "-o";
}

// The unpack itself; with `held`, every file is kept there unnamed instead of
// taking its place, and `packet` gets the packet's status as it was opened.
UnpackResult unpack(std::span<const std::string> args, const UnpackLimits& limits,
                    std::vector<HeldFile>* held, std::stop_token stop, struct stat& packetInfo) {
    if (!isUnpackCommand(args)) {
        return failure(UnpackStatus::badCommand, "unpack command not understood");
    }
    const std::string& packet = args[2];
    const std::string& workDir = args[3];
    if (!isUsableDirectory(workDir)) {
        return failure(UnpackStatus::workDirUnusable,
                       "Message Work Directory missing or not writable");
    }
    UniqueFd packetFd; // outlives the reader that reads it
    if (UnpackResult opened = openPacket(packet, packetFd, packetInfo); !opened.succeeded()) {
        return opened;
    }
    const auto packetSize = static_cast<std::uint64_t>(packetInfo.st_size);
    const PacketDirectory directory =
        readPacketDirectory(packetFd.get(), packetSize, limits.mostEntries);
    if (directory.entries.size() > limits.mostEntries) {
        return failure(UnpackStatus::tooManyEntries,
                       entryCountText(limits.mostEntries) + declaredText);
    }
    Budget budget(limits, packetSize, workDir);
    const std::uint64_t declared = directory.declaredSize + directory.fileEntries * fileOverhead;
    if (auto refused = budget.refusal(declared, declaredText)) {
        return *refused;
    }
    UnpackResult unreadable;
    std::optional<WorkDirectoryNames> names = readWorkDirectory(workDir, unreadable);
    if (!names) {
        return unreadable;
    }
    ArchiveReader reader;
    if (UnpackResult opened = openReader(packetFd.get(), reader); !opened.succeeded()) {
        return opened;
    }
    const UnpackSite site{packetFd.get(), packetSize, workDir, limits};
    return Extraction(reader.get(), site, directory, *names, budget, held, std::move(stop)).run();
}

} // namespace

std::vector<std::string> unpackCommandArgs(std::string_view zipDir, std::string_view packetName,
                                           std::string_view workDir) {
    return {"pkunzip", "-o", joinPath(zipDir, packetName), std::string(workDir)};
}

UnpackResult runUnpackCommand(std::span<const std::string> args, const UnpackLimits& limits) {
    struct stat packetInfo {};
    return unpack(args, limits, nullptr, {}, packetInfo);
}

std::optional<HeldUnpack> unpackHeld(std::span<const std::string> args, const UnpackLimits& limits,
                                     std::stop_token stop) {
    std::vector<HeldFile> files;
    struct stat packetInfo {};
    if (!unpack(args, limits, &files, std::move(stop), packetInfo).succeeded()) {
        return std::nullopt;
    }
    return HeldUnpack({args.begin(), args.end()}, PacketStamp::of(packetInfo), std::move(files));
}

bool HeldUnpack::isOf(std::span<const std::string> args) const {
    struct stat now {};
    return std::ranges::equal(args, args_) && ::stat(args_[2].c_str(), &now) == 0 &&
           PacketStamp::of(now) == stamp_;
}

UnpackResult HeldUnpack::placeAll() {
    const std::string& workDir = args_[3];
    UnpackResult unreadable;
    std::optional<WorkDirectoryNames> names = readWorkDirectory(workDir, unreadable);
    if (!names) {
        return unreadable;
    }
    for (HeldFile& held : files_) {
        if (UnpackResult placed = placeFile(held.file, held.name, workDir, *names);
            !placed.succeeded()) {
            return placed;
        }
    }
    files_.clear();
    return {};
}

} // namespace olv
