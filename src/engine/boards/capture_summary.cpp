/*
 * Turns the key lists of a capture into the bytes of its summary file and back, and writes that
 * file. Encoding brings the lists into strictly ascending order, and decoding refuses bytes whose
 * lists are not so ordered, so a decoded summary can be walked in step with another sorted list.
 * The writer names the file after the board key and has it replaced as a whole.
 */
#include "engine/boards/capture_summary.h"

#include "common/byte_order.h"
#include "common/join_path.h"
#include "common/replace_file.h"
#include "engine/marks/key_sort.h"
#include "engine/marks/marks_file.h"

#include <algorithm>
#include <cstring>

namespace olv {
namespace {

constexpr std::string_view magic = "OLVCAPTS";
constexpr std::uint16_t version = 1;
// 8 bytes of magic, 2 of version and two counts of 4 each: 8 + 2 + 4 + 4 = 18.
constexpr std::size_t headerSize = 18;

void putQuad(std::vector<unsigned char>& bytes, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

std::uint64_t quadAt(const unsigned char* b) {
    std::uint64_t value = 0;
    // Goes from the last byte to the first because putQuad stores the lowest byte first.
    for (int i = 7; i >= 0; --i) {
        value = (value << 8) | b[i];
    }
    return value;
}

void sortOnce(std::vector<MessageKey>& keys) {
    sortKeysOnce(keys);
}

bool ascending(const std::vector<MessageKey>& keys) {
    // With greater_equal two equal neighbours count as out of order, so repeats fail as well; an
    // empty list passes.
    return std::adjacent_find(keys.begin(), keys.end(), std::greater_equal<>()) == keys.end();
}

std::vector<MessageKey> keysAt(const unsigned char* at, std::uint32_t count) {
    std::vector<MessageKey> keys(count);
    for (std::uint32_t i = 0; i < count; ++i, at += 8) {
        keys[i] = quadAt(at);
    }
    return keys;
}

} // namespace

std::string captureSummaryName(std::string_view boardKey) {
    std::string name = marksFileName(boardKey);
    // The extension of the marks file name, its last four characters, gives way to ".CAP", so both
    // files of a board share one stem.
    return name.substr(0, name.size() - 4) + ".CAP";
}

std::vector<unsigned char> encodeCaptureSummary(CaptureSummary summary) {
    // Must come before the header is filled: dropping repeats can shorten the lists, and the
    // counts written below have to match the keys that follow.
    sortOnce(summary.messages);
    sortOnce(summary.personal);
    std::vector<unsigned char> bytes(magic.begin(), magic.end());
    // Adds ten zero bytes after the magic, the room for the version and both counts.
    bytes.resize(headerSize);
    writeWordLE(std::span<unsigned char, 2>(bytes.data() + 8, 2), version);
    writeLongLE(std::span<unsigned char, 4>(bytes.data() + 10, 4),
                static_cast<std::uint32_t>(summary.messages.size()));
    writeLongLE(std::span<unsigned char, 4>(bytes.data() + 14, 4),
                static_cast<std::uint32_t>(summary.personal.size()));
    bytes.reserve(headerSize + 8 * (summary.messages.size() + summary.personal.size()));
    for (const MessageKey key : summary.messages) {
        putQuad(bytes, key);
    }
    for (const MessageKey key : summary.personal) {
        putQuad(bytes, key);
    }
    return bytes;
}

std::optional<CaptureSummary> decodeCaptureSummary(std::span<const unsigned char> bytes) {
    if (bytes.size() < headerSize || std::memcmp(bytes.data(), magic.data(), magic.size()) != 0 ||
        readWordLE(std::span<const unsigned char, 2>(bytes.data() + 8, 2)) != version) {
        return std::nullopt;
    }
    // Held in 64 bits so that the size computed from two 32-bit counts cannot wrap.
    const std::uint64_t messages =
        readLongLE(std::span<const unsigned char, 4>(bytes.data() + 10, 4));
    const std::uint64_t personal =
        readLongLE(std::span<const unsigned char, 4>(bytes.data() + 14, 4));
    // The size must fit exactly: 3 messages and 1 personal key need 18 + 8 * 4 = 50 bytes.
    // Checking it before keysAt keeps the reads inside the bytes and the allocations in proportion
    // to them.
    if (personal > messages || bytes.size() != headerSize + 8 * (messages + personal)) {
        return std::nullopt;
    }
    CaptureSummary summary;
    summary.messages = keysAt(bytes.data() + headerSize, static_cast<std::uint32_t>(messages));
    summary.personal =
        keysAt(bytes.data() + headerSize + 8 * messages, static_cast<std::uint32_t>(personal));
    if (!ascending(summary.messages) || !ascending(summary.personal)) {
        return std::nullopt;
    }
    return summary;
}

WriteResult writeCaptureSummary(const std::string& directory, std::string_view boardKey,
                                CaptureSummary summary) {
    const std::string name = captureSummaryName(boardKey);
    const std::vector<unsigned char> bytes = encodeCaptureSummary(std::move(summary));
    return replaceFile(joinPath(directory, name), directory, name, bytes);
}

} // namespace olv
