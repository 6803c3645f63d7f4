#include "engine/packet/packet_directory.h"

#include "common/byte_order.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <optional>
#include <unistd.h>
#include <vector>

namespace olv {
namespace {

constexpr std::uint32_t endRecordSignature = 0x06054b50;
constexpr std::uint32_t entrySignature = 0x02014b50;
constexpr std::size_t endRecordSize = 22;
constexpr std::size_t entryFixedSize = 46;
constexpr std::size_t longestComment = 0xFFFF;
constexpr std::uint32_t localSignature = 0x04034b50;
constexpr std::size_t localFixedSize = 30;
constexpr std::size_t usualNameLength = 226;
constexpr std::uint32_t inExtra = 0xFFFFFFFF; // the real value is in the ZIP64 field
constexpr std::uint16_t zip64ExtraId = 0x0001;
// Sums stop here, far above any limit, so no sum of sizes wraps round.
constexpr std::uint64_t mostDeclared = std::numeric_limits<std::uint64_t>::max() / 2;
constexpr unsigned dosSystem = 0;
constexpr unsigned unixSystem = 3;
constexpr std::uint32_t dosDirectory = 0x10;
constexpr std::uint32_t unixTypeMask = 0170000;
constexpr std::uint32_t unixFifo = 0010000;
constexpr std::uint32_t unixRegular = 0100000;

std::vector<unsigned char> readAt(int fd, std::uint64_t offset, std::size_t size) {
    std::vector<unsigned char> bytes(size);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n =
            ::pread(fd, bytes.data() + got, size - got, static_cast<off_t>(offset + got));
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

struct EndRecord {
    std::uint64_t directoryOffset = 0;
    std::uint64_t directorySize = 0;
    std::uint64_t recordAt = 0;
};

// The last end-of-directory record in the file's tail whose directory lies
// inside the file.
std::optional<EndRecord> findEndRecord(int fd, std::uint64_t size) {
    const std::size_t tailSize =
        static_cast<std::size_t>(std::min<std::uint64_t>(size, endRecordSize + longestComment));
    const std::vector<unsigned char> tail = readAt(fd, size - tailSize, tailSize);
    for (std::size_t at = tail.size() >= endRecordSize ? tail.size() - endRecordSize + 1 : 0;
         at-- > 0;) {
        ByteReader record(std::span<const unsigned char>(tail).subspan(at));
        if (record.takeLong() != endRecordSignature) {
            continue;
        }
        record.take(8); // disk numbers and entry counts
        const std::uint64_t directorySize = record.takeLong();
        const std::uint64_t directoryOffset = record.takeLong();
        const std::uint64_t recordAt = size - tailSize + at;
        if (directoryOffset + directorySize <= recordAt) {
            return EndRecord{directoryOffset, directorySize, recordAt};
        }
    }
    return std::nullopt;
}

// The values a 32-bit field marks as held in the entry's ZIP64 field, in
// the order that field holds them: the unpacked size, the packed size, where
// the local header is. A value missing there stays as the mark.
struct Zip64Values {
    std::uint64_t size;
    std::uint64_t packedSize;
    std::uint64_t headerAt;
};

void readZip64(std::span<const unsigned char> extra, Zip64Values& values) {
    ByteReader fields(extra);
    while (fields.remaining() >= 4) {
        const std::uint16_t id = fields.takeWord();
        const std::span<const unsigned char> data = fields.take(fields.takeWord());
        if (id != zip64ExtraId) {
            continue;
        }
        ByteReader field(data);
        for (std::uint64_t* value : {&values.size, &values.packedSize, &values.headerAt}) {
            if (*value == inExtra && field.remaining() >= 8) {
                const std::uint64_t low = field.takeLong();
                const std::uint64_t high = field.takeLong();
                *value = std::min((high << 32) | low, mostDeclared);
            }
        }
        return;
    }
}

// A name that ends in "/", and a DOS entry with its directory attribute,
// are directories whatever else the entry says, as the reader takes them.
EntryKind kindOf(unsigned system, std::uint32_t attributes, std::span<const unsigned char> name) {
    const std::uint32_t type = system == unixSystem ? (attributes >> 16) & unixTypeMask : 0;
    if (type == unixFifo) {
        return EntryKind::fifo;
    }
    const bool directory = (!name.empty() && name.back() == '/') ||
                           (system == dosSystem && (attributes & dosDirectory) != 0);
    return !directory && (type == 0 || type == unixRegular) ? EntryKind::file : EntryKind::other;
}

// Bytes in front of the packet proper (a self-extracting program, say) move
// it all on: the directory then ends where its end record begins, and every
// offset in the packet falls short by as much. The ZIP reader reads such a
// packet too.
bool startsEntry(int fd, std::uint64_t at) {
    const std::vector<unsigned char> bytes = readAt(fd, at, 4);
    return bytes.size() == 4 && readLongLE(std::span(bytes).first<4>()) == entrySignature;
}

std::uint64_t shiftOf(int fd, const EndRecord& end) {
    if (end.directorySize == 0 || startsEntry(fd, end.directoryOffset)) {
        return 0;
    }
    const std::uint64_t movedTo = end.recordAt - end.directorySize;
    return movedTo > end.directoryOffset && startsEntry(fd, movedTo) ? movedTo - end.directoryOffset
                                                                     : 0;
}

// One entry, its local header `shift` further on than it says; false at the
// end of the directory or where it is damaged.
bool readEntry(ByteReader& directory, std::uint64_t shift, PacketDirectory& result) {
    if (directory.remaining() < entryFixedSize || directory.takeLong() != entrySignature) {
        return false;
    }
    CentralEntry entry;
    const unsigned system = directory.takeWord() >> 8;
    directory.takeWord(); // version needed
    entry.flags = directory.takeWord();
    entry.method = directory.takeWord();
    directory.takeLong(); // time and date
    entry.crc = directory.takeLong();
    Zip64Values values{};
    values.packedSize = directory.takeLong();
    values.size = directory.takeLong();
    const std::uint16_t nameLength = directory.takeWord();
    const std::uint16_t extraLength = directory.takeWord();
    const std::uint16_t commentLength = directory.takeWord();
    directory.take(4); // disk number, internal attributes
    const std::uint32_t attributes = directory.takeLong();
    values.headerAt = directory.takeLong();
    const std::span<const unsigned char> name = directory.take(nameLength);
    const std::span<const unsigned char> extra = directory.take(extraLength);
    directory.take(commentLength);
    if (directory.failed()) {
        return false;
    }
    readZip64(extra, values);
    entry.name.assign(name.begin(), name.end());
    entry.size = values.size;
    entry.packedSize = values.packedSize;
    entry.headerAt = values.headerAt + shift;
    entry.kind = kindOf(system, attributes, name);
    if (entry.kind == EntryKind::file) {
        result.declaredSize = std::min(result.declaredSize + entry.size, mostDeclared);
        ++result.fileEntries;
    }
    result.entries.push_back(std::move(entry));
    return true;
}

} // namespace

PacketDirectory readPacketDirectory(int fd, std::uint64_t size, std::size_t mostEntries) {
    PacketDirectory result;
    const std::optional<EndRecord> end = findEndRecord(fd, size);
    if (!end) {
        return result;
    }
    const std::uint64_t shift = shiftOf(fd, *end);
    const std::vector<unsigned char> bytes =
        readAt(fd, end->directoryOffset + shift, static_cast<std::size_t>(end->directorySize));
    result.found = true;
    ByteReader directory(bytes);
    while (result.entries.size() <= mostEntries && readEntry(directory, shift, result)) {
    }
    return result;
}

std::optional<LocalHeader> readLocalHeader(int fd, std::uint64_t at) {
    // One read takes the header with any usual name; a longer name takes two.
    std::vector<unsigned char> bytes = readAt(fd, at, localFixedSize + usualNameLength);
    ByteReader header(bytes);
    if (header.takeLong() != localSignature) {
        return std::nullopt;
    }
    LocalHeader local;
    header.takeWord(); // version needed
    local.flags = header.takeWord();
    local.method = header.takeWord();
    header.takeLong(); // time and date
    local.crc = header.takeLong();
    header.take(8); // sizes, which the directory gives for certain
    const std::uint16_t nameLength = header.takeWord();
    const std::uint16_t extraLength = header.takeWord();
    if (header.failed()) {
        return std::nullopt;
    }
    if (nameLength > usualNameLength) {
        bytes = readAt(fd, at, localFixedSize + nameLength);
    }
    if (bytes.size() < localFixedSize + nameLength) {
        return std::nullopt;
    }
    local.name.assign(bytes.begin() + localFixedSize, bytes.begin() + localFixedSize + nameLength);
    local.dataAt = at + localFixedSize + nameLength + extraLength;
    return local;
}

} // namespace olv
