// Reading and writing the little-endian configuration record.
#include "config/config_layout.h"

#include "common/byte_order.h"
#include "common/field_text.h"

#include <array>
#include <memory>

namespace olv {
namespace {

// Copies a stored text field; one without a terminator is cut at its width
// less one, so every text in memory ends within its buffer.
template <std::size_t N>
void takeText(ByteReader& reader, std::array<char, N>& field) {
    // The reader hands over all N bytes of the field, so the next read starts at the next field
    // however short the text is.
    setFieldText(field, reader.takeText(N));
}

template <std::size_t N>
void putText(ByteWriter& writer, const std::array<char, N>& field) {
    writer.putText(fieldText(field), N);
}

// Reads up to `count` complete entries onto the end of the list and returns
// how many it read.
std::uint16_t takeEntries(ByteReader& reader, std::uint16_t count,
                          std::unique_ptr<EntryNode>& head) {
    // Points at the link to fill next, so entries keep their file order without a walk to the end.
    // It starts at the head itself: the first entry read takes the place of whatever list was
    // there, so the callers pass the empty list of a fresh record.
    std::unique_ptr<EntryNode>* tail = &head;
    std::uint16_t read = 0;
    // A partial entry is never read. With a count of 3 and 150 bytes left, two entries take 144
    // bytes and the last 6 stay unread.
    while (read < count && reader.remaining() >= entryTextSize) {
        *tail = std::make_unique<EntryNode>();
        takeText(reader, (*tail)->text);
        tail = &(*tail)->next;
        ++read;
    }
    return read;
}

// The caller checks that the whole trailer is there first. The order of the fields must match the
// writes at the end of encodeConfig.
void takeTrailer(ByteReader& reader, ConfigRecord& record) {
    record.reservedWord = reader.takeWord();
    record.reservedLong = reader.takeLong();
    takeText(reader, record.reservedText1);
    takeText(reader, record.reservedText2);
    takeText(reader, record.reservedText3);
}

// Writes at most `count` entries, as many as the list holds, behind their
// count.
void putEntries(ByteWriter& writer, std::uint16_t count, const std::unique_ptr<EntryNode>& head) {
    // The count goes in as 0 and is set once the entries are written, because the record's count
    // may exceed its list: freeConfigLists, for one, releases the nodes and leaves the counts. A
    // count of 5 over a list of 3 nodes is stored as 3.
    const std::size_t countAt = writer.size();
    writer.putWord(0);
    std::uint16_t written = 0;
    for (const EntryNode* node = head.get(); node && written < count; node = node->next.get()) {
        putText(writer, node->text);
        ++written;
    }
    writer.setWordAt(countAt, written);
}

void putDirectoriesAndName(ByteWriter& writer, const ConfigRecord& record) {
    putText(writer, record.mainDir);
    putText(writer, record.workDir);
    putText(writer, record.zipDir);
    putText(writer, record.fileName);
}

} // namespace

ConfigLayout decodeConfig(std::span<const unsigned char> bytes, ConfigRecord& record) {
    // Tested before any field is touched, which keeps the record as it was. The four 256-byte
    // texts and the tag count need 1026 bytes, so the reads up to the count stay within the data.
    if (bytes.size() < configHeaderSize) {
        return ConfigLayout::HeaderIncomplete;
    }
    ByteReader reader(bytes);
    takeText(reader, record.mainDir);
    takeText(reader, record.workDir);
    takeText(reader, record.zipDir);
    takeText(reader, record.fileName);
    std::uint16_t tagsPromised = reader.takeWord();
    record.tagCount = takeEntries(reader, tagsPromised, record.tagList);
    // Must come before the test for the end: a file cut between two tag lines is also at its end,
    // but is not an older layout.
    if (record.tagCount < tagsPromised) {
        return ConfigLayout::NoAddressList;
    }
    // The image from encodeConfigHeader, with a tag count of 0 and nothing after it, also ends up
    // here.
    if (reader.atEnd()) {
        return ConfigLayout::OlderLayout;
    }
    if (reader.remaining() < 2) {
        return ConfigLayout::NoAddressList;
    }
    std::uint16_t addressesPromised = reader.takeWord();
    record.addressCount = takeEntries(reader, addressesPromised, record.addressList);
    // A promised count of 0 is a valid empty list and goes on to the trailer.
    if (record.addressCount == 0 && addressesPromised > 0) {
        return ConfigLayout::NoAddressList;
    }
    // The trailer is taken whole (246 bytes) or not at all. Bytes beyond it are ignored.
    if (record.addressCount < addressesPromised || reader.remaining() < configTrailerSize) {
        return ConfigLayout::Truncated;
    }
    takeTrailer(reader, record);
    return ConfigLayout::Complete;
}

std::vector<unsigned char> encodeConfig(const ConfigRecord& record) {
    ByteWriter writer;
    putDirectoriesAndName(writer, record);
    putEntries(writer, record.tagCount, record.tagList);
    putEntries(writer, record.addressCount, record.addressList);
    writer.putWord(record.reservedWord);
    writer.putLong(record.reservedLong);
    putText(writer, record.reservedText1);
    putText(writer, record.reservedText2);
    putText(writer, record.reservedText3);
    return writer.take();
}

std::vector<unsigned char> encodeConfigHeader(const ConfigRecord& record) {
    ByteWriter writer;
    putDirectoriesAndName(writer, record);
    writer.putWord(0);
    return writer.take();
}

} // namespace olv
