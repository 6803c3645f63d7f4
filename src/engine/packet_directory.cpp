#include "engine/packet_directory.h"

#include "common/byte_order.h"

#include <algorithm>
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
constexpr std::uint32_t sizeInExtra = 0xFFFFFFFF; // the real size is in the ZIP64 field
constexpr std::uint16_t zip64ExtraId = 0x0001;
// Sums stop here, far above any limit, so no sum of sizes wraps round.
constexpr std::uint64_t mostDeclared = std::numeric_limits<std::uint64_t>::max() / 2;
constexpr unsigned unixSystem = 3;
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
            return EndRecord{directoryOffset, directorySize};
        }
    }
    return std::nullopt;
}

// The unpacked size in the entry's ZIP64 field, or the most a 32-bit field
// marks when that field is missing.
std::uint64_t zip64Size(std::span<const unsigned char> extra) {
    ByteReader fields(extra);
    while (fields.remaining() >= 4) {
        const std::uint16_t id = fields.takeWord();
        const std::span<const unsigned char> data = fields.take(fields.takeWord());
        if (id == zip64ExtraId && data.size() >= 8) {
            const std::uint64_t low = readLongLE(data.first<4>());
            const std::uint64_t high = readLongLE(data.subspan(4).first<4>());
            return std::min((high << 32) | low, mostDeclared);
        }
    }
    return sizeInExtra;
}

// One entry; false at the end of the directory or where it is damaged.
bool readEntry(ByteReader& directory, PacketDirectory& result) {
    if (directory.remaining() < entryFixedSize || directory.takeLong() != entrySignature) {
        return false;
    }
    const unsigned system = directory.takeWord() >> 8;
    directory.take(14);   // version needed, flags, method, time, date, CRC
    directory.takeLong(); // packed size
    const std::uint32_t size32 = directory.takeLong();
    const std::uint16_t nameLength = directory.takeWord();
    const std::uint16_t extraLength = directory.takeWord();
    const std::uint16_t commentLength = directory.takeWord();
    directory.take(4); // disk number, internal attributes
    const std::uint32_t unixMode = directory.takeLong() >> 16;
    directory.takeLong(); // where the entry's own header is
    const std::span<const unsigned char> name = directory.take(nameLength);
    const std::span<const unsigned char> extra = directory.take(extraLength);
    directory.take(commentLength);
    if (directory.failed()) {
        return false;
    }
    const std::uint32_t type = system == unixSystem ? unixMode & unixTypeMask : 0;
    if (type == unixFifo) {
        result.fifoNames.emplace(name.begin(), name.end());
    } else if (type == 0 || type == unixRegular) {
        const std::uint64_t entrySize = size32 == sizeInExtra ? zip64Size(extra) : size32;
        result.declaredSize = std::min(result.declaredSize + entrySize, mostDeclared);
        ++result.fileEntries;
    }
    return true;
}

} // namespace

PacketDirectory readPacketDirectory(int fd, std::uint64_t size) {
    PacketDirectory result;
    const std::optional<EndRecord> end = findEndRecord(fd, size);
    if (!end) {
        return result;
    }
    const std::vector<unsigned char> bytes =
        readAt(fd, end->directoryOffset, static_cast<std::size_t>(end->directorySize));
    result.found = true;
    ByteReader directory(bytes);
    while (readEntry(directory, result)) {
    }
    return result;
}

} // namespace olv
