/*
 * Converts between the bytes of a marks file and a MarksImage, and reads the file or sets it
 * aside. On the way in, readMarksFile fills a buffer of bounded size, and decodeMarks accepts it
 * only when header, exact length and entries agree. On the way out, MarksEncoder takes entries
 * through add, and finish puts in the count, so finish comes last. Both ways rely on the same
 * offsets, which must change together.
 */
#include "engine/marks/marks_file.h"

#include "common/byte_order.h"
#include "common/own_file.h"
#include "common/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>

namespace olv {
namespace {

constexpr std::string_view magic = "OLVMARKS";
constexpr int asideAttempts = 100;

std::uint64_t readQuadLE(const unsigned char* b) {
    return std::uint64_t{readLongLE(std::span<const unsigned char, 4>(b, 4))} |
           std::uint64_t{readLongLE(std::span<const unsigned char, 4>(b + 4, 4))} << 32;
}

void writeQuadLE(unsigned char* b, std::uint64_t value) {
    writeLongLE(std::span<unsigned char, 4>(b, 4), static_cast<std::uint32_t>(value));
    writeLongLE(std::span<unsigned char, 4>(b + 4, 4), static_cast<std::uint32_t>(value >> 32));
}

std::uint16_t wordAt(const unsigned char* b) {
    return readWordLE(std::span<const unsigned char, 2>(b, 2));
}

// Read, answered and bookmarked are kept; personal follows from the header.
constexpr std::uint8_t storableMarks = 1 | 2 | 8;

// Does no bounds check of its own: decodeMarks has already matched the count against the length.
// On false the image is left partly filled.
bool decodeEntries(std::span<const unsigned char> bytes, std::uint32_t count, MarksImage& image) {
    image.entries.resize(count);
    const unsigned char* at = bytes.data() + marksHeaderSize;
    for (std::uint32_t i = 0; i < count; ++i, at += storedMarkSize) {
        StoredMark& mark = image.entries[i];
        mark.key = readQuadLE(at);
        mark.lastSeen = wordAt(at + 8);
        mark.marks = at[10];
        // Refusing a key equal to the one before rules out duplicates as well as disorder. Marks
        // of 4 are refused, while 11 (1 + 2 + 8) passes.
        if ((mark.marks & ~storableMarks) != 0 || at[11] != 0 ||
            (i > 0 && mark.key <= image.entries[i - 1].key)) {
            return false;
        }
    }
    return true;
}

} // namespace

MarksDecode decodeMarks(std::span<const unsigned char> bytes, MarksImage& image) {
    image = MarksImage{};
    if (bytes.size() < marksHeaderSize ||
        std::memcmp(bytes.data(), magic.data(), magic.size()) != 0) {
        return MarksDecode::damaged;
    }
    const std::uint16_t version = wordAt(bytes.data() + 8);
    // Tested before the count and length, since a newer layout may differ there and would be taken
    // for damage.
    if (version > marksFileVersion) {
        return MarksDecode::newerVersion;
    }
    const std::uint32_t count = readLongLE(bytes.subspan(12).first<4>());
    // Bounds the count before decodeEntries allocates for it. Two entries need exactly 24 + 2 * 12
    // = 48 bytes; 47 or 49 count as damage, as does version 0.
    if (version != marksFileVersion || count > maxStoredMarks ||
        bytes.size() != marksHeaderSize + std::size_t{count} * storedMarkSize) {
        return MarksDecode::damaged;
    }
    image.capture = wordAt(bytes.data() + 10);
    image.fingerprint = readQuadLE(bytes.data() + 16);
    if (!decodeEntries(bytes, count, image)) {
        image = MarksImage{};
        return MarksDecode::damaged;
    }
    return MarksDecode::decoded;
}

MarksEncoder::MarksEncoder(std::uint16_t capture, std::uint64_t fingerprint,
                           std::size_t expectedEntries)
    : bytes_(marksHeaderSize + expectedEntries * storedMarkSize) {
    std::memcpy(bytes_.data(), magic.data(), magic.size());
    writeWordLE(std::span(bytes_).subspan(8).first<2>(), marksFileVersion);
    writeWordLE(std::span(bytes_).subspan(10).first<2>(), capture);
    writeQuadLE(bytes_.data() + 16, fingerprint);
}

void MarksEncoder::add(const StoredMark& mark) {
    if (used_ + storedMarkSize > bytes_.size()) {
        // With no entries expected the buffer starts at 24 bytes; the first add grows it to
        // max(48, 36) = 48, room for two. Spare bytes at the end are cut off by finish.
        bytes_.resize(std::max(bytes_.size() * 2, used_ + storedMarkSize));
    }
    unsigned char* at = bytes_.data() + used_;
    writeQuadLE(at, mark.key);
    writeWordLE(std::span<unsigned char, 2>(at + 8, 2), mark.lastSeen);
    // decodeEntries refuses an entry with other bits set, so they are dropped here: 7 is stored as
    // 3.
    at[10] = static_cast<unsigned char>(mark.marks & storableMarks);
    at[11] = 0;
    used_ += storedMarkSize;
    ++count_;
}

// The span points into the encoder's own buffer, so it must be used before the encoder goes or add
// grows the buffer; encodeMarks copies it for that reason.
std::span<const unsigned char> MarksEncoder::finish() {
    writeLongLE(std::span(bytes_).subspan(12).first<4>(), count_);
    return std::span<const unsigned char>(bytes_).first(used_);
}

std::vector<unsigned char> encodeMarks(const MarksImage& image) {
    MarksEncoder encoder(image.capture, image.fingerprint, image.entries.size());
    for (const StoredMark& mark : image.entries) {
        encoder.add(mark);
    }
    const std::span<const unsigned char> bytes = encoder.finish();
    return {bytes.begin(), bytes.end()};
}

MarksRead readMarksFile(const std::string& path, std::vector<unsigned char>& bytes, int& error,
                        mode_t& wrongKind) {
    bytes.clear();
    OwnFile file = openOwnFile(path, O_RDONLY);
    wrongKind = file.type;
    if (file.wrongKind()) {
        error = 0;
        return MarksRead::wrongKind;
    }
    const UniqueFd fd = std::move(file.fd);
    struct stat status {};
    if (!fd.valid() || ::fstat(fd.get(), &status) != 0) {
        error = fd.valid() ? errno : file.error;
        return error == ENOENT ? MarksRead::absent : MarksRead::failed;
    }
    const std::size_t limit = marksHeaderSize + maxStoredMarks * storedMarkSize;
    // The limit is 24 + 13,631,280 * 12 = 163,575,384 bytes, tested before memory is taken for the
    // file.
    if (status.st_size < 0 || static_cast<std::size_t>(status.st_size) > limit) {
        return MarksRead::tooLarge;
    }
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            bytes.resize(got); // a file that shrank is read as far as it goes
            return n < 0 ? MarksRead::failed : MarksRead::read;
        }
        got += static_cast<std::size_t>(n);
    }
    return MarksRead::read;
}

std::string moveMarksFileAside(const std::string& path) {
    for (int attempt = 1; attempt <= asideAttempts; ++attempt) {
        std::string aside = path + ".damaged";
        if (attempt > 1) {
            aside += "-" + std::to_string(attempt);
        }
        struct stat status {};
        // lstat also counts a dangling link as a taken name. The test matters because rename would
        // replace an existing file, such as one moved aside earlier.
        if (::lstat(aside.c_str(), &status) == 0) {
            continue;
        }
        return ::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string{};
    }
    return {};
}

} // namespace olv
