/*
 * Packs each record's five texts, each behind a one-byte length, into 64 KiB blocks, and rebuilds
 * records or single fields from them. An entry names the spot where a record's texts begin, and
 * the readers walk from length to length from there. New texts are stored before the entry that
 * names them, so a failed allocation leaves the table's size and its records unchanged. Joining
 * two tables hands over whole text blocks and renumbers the entries that point into them.
 */
#include "engine/mbbs/message_table.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <stdexcept>
#include <utility>

namespace olv {
namespace {

constexpr std::size_t fieldCount = 5;

// The record's fields in the order their texts are packed.
static_assert(sizeof(MessageRecord::from) <= 80 && sizeof(MessageRecord::to) <= 80);

// The order must match RecordField, because fieldText uses the enum's value as the number of texts
// to skip. The spans point into the record itself, which must outlive them.
std::array<std::span<const char>, fieldCount> fieldsOf(const MessageRecord& r) {
    return {r.subject, r.from, r.to, r.reference, r.date};
}

std::array<std::span<char>, fieldCount> fieldsOf(MessageRecord& r) {
    return {r.subject, r.from, r.to, r.reference, r.date};
}

// usedLength compares a field's tail with this array, and the tail is the whole field when its
// first byte is zero, so no field may be wider than the array.
constexpr std::array<char, 80> zeros{};

// The width of each field, in RecordField order.
constexpr std::array<std::size_t, fieldCount> fieldWidths = {
    sizeof(MessageRecord::subject), sizeof(MessageRecord::from), sizeof(MessageRecord::to),
    sizeof(MessageRecord::reference), sizeof(MessageRecord::date)};

// What setFieldText leaves of a value in a field of that width, less the
// zero fill: the value cut to the width less one, without trailing zeros.
std::size_t storedLength(std::string_view value, std::size_t width) {
    // Keeps one byte of the field for its terminator. In a field of 80 bytes a value of 100 is cut
    // to 79; a value of "ab" and two zeros is stored as 2.
    std::size_t length = std::min(value.size(), width - 1);
    while (length > 0 && value[length - 1] == '\0') {
        --length;
    }
    return length;
}

// The bytes of a field up to its last one that is not zero: what follows is
// the zero fill, which reading back restores. Usually the first zero begins
// the fill; only a field with bytes after a zero is looked at byte by byte.
std::size_t usedLength(std::span<const char> field) {
    // A field without a zero gives its full size here, and the comparison of no bytes then
    // succeeds, so it is kept whole.
    const std::size_t first = strnlen(field.data(), field.size());
    if (std::memcmp(field.data() + first, zeros.data(), field.size() - first) == 0) {
        return first;
    }
    // A byte that is not zero is known to follow the first zero, so the loop ends before it runs
    // off the front. For 'a', 0, 'b', 0 the result is 3.
    std::size_t length = field.size();
    while (field[length - 1] == '\0') {
        --length;
    }
    return length;
}

} // namespace

MessageTable::MessageTable(std::initializer_list<MessageRecord> records) {
    *this = records;
}

MessageTable& MessageTable::operator=(std::initializer_list<MessageRecord> records) {
    // Built aside and swapped in at the end, so the old records survive when storage runs out half
    // way.
    MessageTable table;
    for (const MessageRecord& record : records) {
        table.push_back(record);
    }
    swap(table);
    return *this;
}

// The upper 16 bits are the block and the lower 16 the offset in it: 0x00020010 is byte 16 of
// block 2. An entry holding emptyTexts must be sorted out before this call.
const char* MessageTable::textsOf(const Entry& e) const {
    return textBlocks_[e.texts >> 16].get() + (e.texts & 0xFFFF);
}

MessageRecord MessageTable::operator[](std::size_t m) const {
    MessageRecord record;
    const Entry& e = entry(m);
    record.textOffset = e.textOffset;
    if (e.texts == emptyTexts) {
        return record;
    }
    const char* text = textsOf(e);
    for (const std::span<char> field : fieldsOf(record)) {
        // Read as unsigned, since a length above 127 would come out negative where char is signed.
        const auto length = static_cast<unsigned char>(*text++);
        std::memcpy(field.data(), text, length);
        text += length;
    }
    return record;
}

MessageRecord MessageTable::at(std::size_t m) const {
    if (m >= size_) {
        throw std::out_of_range("MessageTable::at");
    }
    return (*this)[m];
}

std::string_view MessageTable::fieldText(std::size_t m, RecordField field) const {
    const Entry& e = entry(m);
    if (e.texts == emptyTexts) {
        return {};
    }
    const char* text = textsOf(e);
    // Each step passes a length byte and the text behind it. For reference, whose value is 3, this
    // passes subject, from and to.
    for (auto skip = static_cast<std::size_t>(field); skip > 0; --skip) {
        text += 1 + static_cast<unsigned char>(*text);
    }
    const auto length = static_cast<unsigned char>(*text++);
    // A stored text can hold a zero in its middle, as whole records keep the bytes after it; the
    // view ends at the first one.
    const auto* zero = static_cast<const char*>(std::memchr(text, 0, length));
    return {text, zero ? static_cast<std::size_t>(zero - text) : length};
}

// Room for `need` bytes of texts, in a new block when the last one lacks it.
char* MessageTable::reserveTexts(std::size_t need) {
    // A record's texts are never split over two blocks. With 65,500 bytes used and 50 needed, the
    // sum passes 65,536, so a new block starts and 65,500 is noted for the old one. With no block
    // yet, textUsed_ counts as full and the first call gets one.
    if (textUsed_ + need > textBlockSize) {
        // Reserved first so that the push_back below cannot throw once the new block is in, which
        // would leave the two lists out of step.
        textBlockUsed_.reserve(textBlocks_.size());
        textBlocks_.push_back(std::make_unique_for_overwrite<char[]>(textBlockSize));
        if (textBlocks_.size() > 1) { // the used size of the block before it
            textBlockUsed_.push_back(static_cast<std::uint32_t>(textUsed_));
        }
        textUsed_ = 0;
    }
    return textBlocks_.back().get() + textUsed_;
}

RecordTexts MessageTable::fieldTexts(std::size_t m) const {
    RecordTexts texts{};
    const Entry& e = entry(m);
    if (e.texts == emptyTexts) {
        return texts;
    }
    const char* text = textsOf(e);
    for (std::string_view& field : texts) {
        const auto length = static_cast<unsigned char>(*text++);
        const auto* zero = static_cast<const char*>(std::memchr(text, 0, length));
        field = {text, zero ? static_cast<std::size_t>(zero - text) : length};
        text += length;
    }
    return texts;
}

std::uint32_t MessageTable::storeTexts(const MessageRecord& record) {
    const auto fields = fieldsOf(record);
    RecordTexts texts;
    for (std::size_t i = 0; i < fieldCount; ++i) {
        // The record's bytes are kept as they are, even a field without a terminator; only the
        // overload for views cuts to the width less one.
        texts[i] = {fields[i].data(), usedLength(fields[i])};
    }
    return storeWhole(texts);
}

std::uint32_t MessageTable::storeTexts(const RecordTexts& texts) {
    RecordTexts cut;
    for (std::size_t i = 0; i < fieldCount; ++i) {
        cut[i] = texts[i].substr(0, storedLength(texts[i], fieldWidths[i]));
    }
    return storeWhole(cut);
}

// Each text behind its length; none is longer than a field.
std::uint32_t MessageTable::storeWhole(const RecordTexts& texts) {
    std::size_t need = 0;
    for (const std::string_view text : texts) {
        need += 1 + text.size();
    }
    char* out = reserveTexts(need);
    // Taken before textUsed_ moves on. Five length bytes are the least a record needs, so the
    // offset is at most 65,531 and the value can never equal emptyTexts.
    const auto stored = static_cast<std::uint32_t>(((textBlocks_.size() - 1) << 16) | textUsed_);
    for (const std::string_view text : texts) {
        *out++ = static_cast<char>(text.size());
        // An empty view may have a null pointer, which memcpy must not be given.
        if (!text.empty()) {
            std::memcpy(out, text.data(), text.size());
            out += text.size();
        }
    }
    textUsed_ += need;
    return stored;
}

void MessageTable::growTo(std::size_t count) {
    // Whole blocks only: 1,025 records need two. If a later allocation throws, the blocks gained
    // are spare room and size_ has not changed.
    while (entryBlocks_.size() * entriesPerBlock < count) {
        entryBlocks_.push_back(std::make_unique<Entry[]>(entriesPerBlock));
    }
    // Blocks may still hold entries from before a resize to fewer records, so the new range is
    // reset to empty.
    for (std::size_t m = size_; m < count; ++m) {
        entry(m) = Entry{};
    }
    size_ = std::max(size_, count);
}

void MessageTable::push_back(const MessageRecord& record) {
    const std::uint32_t texts = storeTexts(record);
    growTo(size_ + 1);
    entry(size_ - 1) = {texts, record.textOffset};
}

void MessageTable::push_back(const RecordTexts& texts, std::int32_t textOffset) {
    const std::uint32_t stored = storeTexts(texts);
    growTo(size_ + 1);
    entry(size_ - 1) = {stored, textOffset};
}

void MessageTable::assign(std::size_t count, const MessageRecord& record) {
    MessageTable table;
    for (std::size_t m = 0; m < count; ++m) {
        table.push_back(record);
    }
    swap(table);
}

void MessageTable::resize(std::size_t count) {
    if (count <= size_) {
        // Only the size drops; the entries and text blocks stay in place.
        size_ = count;
        return;
    }
    growTo(count);
}

void MessageTable::set(std::size_t m, const MessageRecord& record) {
    entry(m) = {storeTexts(record), record.textOffset};
}

void MessageTable::append(MessageTable&& other, std::size_t count) {
    count = std::min(count, other.size_);
    if (count < other.size_) { // the texts of the records left out must not be searched
        // Repacks just the wanted records into blocks of their own. This is the one path of append
        // that copies texts.
        MessageTable part;
        for (std::size_t m = 0; m < count; ++m) {
            part.push_back(other[m]);
        }
        other.swap(part);
    }
    if (empty()) {
        swap(other);
        other.clear();
        return;
    }
    const std::size_t first = size_;
    // The count before the other's blocks are added. With 3 blocks here, the other's block 1
    // becomes block 4, and an entry of 0x00010020 becomes 0x00040020.
    const auto blockShift = static_cast<std::uint32_t>(textBlocks_.size());
    MessageTable joined;
    joined.swap(*this);
    try {
        // Growing comes first because takeBlocksOf, once it has moved blocks, cannot be undone; it
        // too does its reserving before it moves any.
        joined.growTo(first + count);
        joined.takeBlocksOf(other);
    } catch (const std::bad_alloc&) {
        // Cuts off the entries growTo may have added, then hands the old contents back to this
        // table.
        joined.size_ = first;
        swap(joined);
        throw;
    }
    for (std::size_t m = 0; m < count; ++m) {
        Entry e = other.entry(m);
        if (e.texts != emptyTexts) {
            e.texts += blockShift << 16;
        }
        joined.entry(first + m) = e;
    }
    swap(joined);
    other.clear();
}

// The other table's text blocks follow these; the last of these is then
// used no further.
void MessageTable::takeBlocksOf(MessageTable& other) {
    if (other.textBlocks_.empty()) {
        return;
    }
    std::vector<std::uint32_t> used = textBlockUsed_;
    used.reserve(textBlocks_.size() + other.textBlocks_.size());
    if (!textBlocks_.empty()) {
        // The last block here becomes an inner one, so its used size now needs an entry of its own
        // in the list.
        used.push_back(static_cast<std::uint32_t>(textUsed_));
    }
    used.insert(used.end(), other.textBlockUsed_.begin(), other.textBlockUsed_.end());
    textBlocks_.reserve(textBlocks_.size() + other.textBlocks_.size());
    for (std::unique_ptr<char[]>& block : other.textBlocks_) {
        textBlocks_.push_back(std::move(block)); // cannot throw after the reserve
    }
    textBlockUsed_.swap(used);
    // The other's last block is now the last of all, and later texts continue in it.
    textUsed_ = other.textUsed_;
    other.textBlocks_.clear();
}

std::string_view MessageTable::textBlock(std::size_t block) const {
    // The list covers all blocks but the last, whose used size is textUsed_.
    const std::size_t used = block < textBlockUsed_.size() ? textBlockUsed_[block] : textUsed_;
    return {textBlocks_[block].get(), used};
}

std::size_t MessageTable::textBlockOf(std::size_t m) const {
    const std::uint32_t texts = entry(m).texts;
    return texts == emptyTexts ? std::string_view::npos : texts >> 16;
}

void MessageTable::clear() {
    // Swapping with a new table frees the blocks and sets textUsed_ back to full, so the next text
    // gets a new block.
    MessageTable().swap(*this);
}

// All five members go together: entries hold block numbers that mean something only with their own
// text blocks.
void MessageTable::swap(MessageTable& other) noexcept {
    std::swap(entryBlocks_, other.entryBlocks_);
    std::swap(textBlocks_, other.textBlocks_);
    std::swap(textBlockUsed_, other.textBlockUsed_);
    std::swap(size_, other.size_);
    std::swap(textUsed_, other.textUsed_);
}

} // namespace olv
