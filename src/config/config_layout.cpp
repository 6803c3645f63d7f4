// Reading and writing the little-endian configuration record.
#include "config/config_layout.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace olv {
namespace {

// A read position in the file's bytes; every take checks what is left.
class ByteReader {
public:
    explicit ByteReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

    std::size_t remaining() const { return bytes_.size() - at_; }
    bool atEnd() const { return at_ == bytes_.size(); }

    std::span<const unsigned char> take(std::size_t size) {
        std::span<const unsigned char> part = bytes_.subspan(at_, size);
        at_ += size;
        return part;
    }

    std::uint16_t takeWord() {
        std::span<const unsigned char> b = take(2);
        return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }

    std::uint32_t takeLong() {
        std::span<const unsigned char> b = take(4);
        return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
               (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    }

private:
    std::span<const unsigned char> bytes_;
    std::size_t at_ = 0;
};

// Copies a stored text field; one without a terminator is cut at its width
// less one, so every text in memory ends within its buffer.
template <std::size_t N>
void takeText(ByteReader& reader, std::array<char, N>& field) {
    std::span<const unsigned char> bytes = reader.take(N);
    std::memcpy(field.data(), bytes.data(), N);
    field[N - 1] = '\0';
}

// Reads up to `count` complete entries onto the end of the list and returns
// how many it read.
std::uint16_t takeEntries(ByteReader& reader, std::uint16_t count,
                          std::unique_ptr<EntryNode>& head) {
    std::unique_ptr<EntryNode>* tail = &head;
    std::uint16_t read = 0;
    while (read < count && reader.remaining() >= entryTextSize) {
        *tail = std::make_unique<EntryNode>();
        takeText(reader, (*tail)->text);
        tail = &(*tail)->next;
        ++read;
    }
    return read;
}

void takeTrailer(ByteReader& reader, ConfigRecord& record) {
    record.reservedWord = reader.takeWord();
    record.reservedLong = reader.takeLong();
    takeText(reader, record.reservedText1);
    takeText(reader, record.reservedText2);
    takeText(reader, record.reservedText3);
}

class ByteWriter {
public:
    void putWord(std::uint16_t value) {
        bytes_.push_back(static_cast<unsigned char>(value & 0xff));
        bytes_.push_back(static_cast<unsigned char>(value >> 8));
    }

    void putLong(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<unsigned char>((value >> shift) & 0xff));
    }

    template <std::size_t N>
    void putText(const std::array<char, N>& field) {
        std::size_t length = std::find(field.begin(), field.end() - 1, '\0') - field.begin();
        bytes_.insert(bytes_.end(), field.begin(), field.begin() + length);
        bytes_.insert(bytes_.end(), N - length, 0);
    }

    // Writes at most `count` entries, as many as the list holds, behind
    // their count.
    void putEntries(std::uint16_t count, const std::unique_ptr<EntryNode>& head) {
        std::size_t countAt = bytes_.size();
        putWord(0);
        std::uint16_t written = 0;
        for (const EntryNode* node = head.get(); node && written < count; node = node->next.get()) {
            putText(node->text);
            ++written;
        }
        bytes_[countAt] = static_cast<unsigned char>(written & 0xff);
        bytes_[countAt + 1] = static_cast<unsigned char>(written >> 8);
    }

    std::vector<unsigned char> take() { return std::move(bytes_); }

private:
    std::vector<unsigned char> bytes_;
};

void putDirectoriesAndName(ByteWriter& writer, const ConfigRecord& record) {
    writer.putText(record.mainDir);
    writer.putText(record.workDir);
    writer.putText(record.zipDir);
    writer.putText(record.fileName);
}

} // namespace

ConfigLayout decodeConfig(std::span<const unsigned char> bytes, ConfigRecord& record) {
    if (bytes.size() < configHeaderSize)
        return ConfigLayout::HeaderIncomplete;
    ByteReader reader(bytes);
    takeText(reader, record.mainDir);
    takeText(reader, record.workDir);
    takeText(reader, record.zipDir);
    takeText(reader, record.fileName);
    std::uint16_t tagsPromised = reader.takeWord();
    record.tagCount = takeEntries(reader, tagsPromised, record.tagList);
    if (record.tagCount < tagsPromised)
        return ConfigLayout::NoAddressList;
    if (reader.atEnd())
        return ConfigLayout::OlderLayout;
    if (reader.remaining() < 2)
        return ConfigLayout::NoAddressList;
    std::uint16_t addressesPromised = reader.takeWord();
    record.addressCount = takeEntries(reader, addressesPromised, record.addressList);
    if (record.addressCount == 0 && addressesPromised > 0)
        return ConfigLayout::NoAddressList;
    if (record.addressCount < addressesPromised || reader.remaining() < configTrailerSize)
        return ConfigLayout::Truncated;
    takeTrailer(reader, record);
    return ConfigLayout::Complete;
}

std::vector<unsigned char> encodeConfig(const ConfigRecord& record) {
    ByteWriter writer;
    putDirectoriesAndName(writer, record);
    writer.putEntries(record.tagCount, record.tagList);
    writer.putEntries(record.addressCount, record.addressList);
    writer.putWord(record.reservedWord);
    writer.putLong(record.reservedLong);
    writer.putText(record.reservedText1);
    writer.putText(record.reservedText2);
    writer.putText(record.reservedText3);
    return writer.take();
}

std::vector<unsigned char> encodeConfigHeader(const ConfigRecord& record) {
    ByteWriter writer;
    putDirectoriesAndName(writer, record);
    writer.putWord(0);
    return writer.take();
}

} // namespace olv
