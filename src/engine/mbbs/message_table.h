// One conference's message records as they are kept: the five texts of each
// record packed one after another, each behind its length, in blocks shared
// by the conference's records, and a small entry per record naming its texts
// and its text offset. A table grows by whole blocks, so adding a record
// never moves the ones before it. Every record reads back exactly as it was
// added, field for field and byte for byte.
#pragma once

#include "engine/message_record.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace olv {

enum class RecordField : std::uint8_t { subject, from, to, reference, date };

// A record's five values in RecordField order, each as long as it came:
// adding them stores what setFieldText would leave of each in its field.
using RecordTexts = std::array<std::string_view, 5>;

class MessageTable {
public:
    MessageTable() = default;
    MessageTable(std::initializer_list<MessageRecord> records);
    MessageTable& operator=(std::initializer_list<MessageRecord> records);
    MessageTable(MessageTable&&) noexcept = default;
    MessageTable& operator=(MessageTable&&) noexcept = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    // The whole record m, as it was added.
    MessageRecord operator[](std::size_t m) const;
    // The same; std::out_of_range for a record the table does not hold.
    MessageRecord at(std::size_t m) const;
    MessageRecord front() const { return (*this)[0]; }
    MessageRecord back() const { return (*this)[size_ - 1]; }

    std::int32_t textOffset(std::size_t m) const { return entry(m).textOffset; }
    // A field's text up to its terminator, as fieldText reads it from the
    // whole record.
    std::string_view fieldText(std::size_t m, RecordField field) const;
    // All five of them, read in one walk over the record's texts.
    RecordTexts fieldTexts(std::size_t m) const;

    // These throw std::bad_alloc when storage runs out; the table then
    // holds what it held before.
    void push_back(const MessageRecord& record);
    // The record that holds these values and text offset, without building
    // it: the same bytes as push_back of it.
    void push_back(const RecordTexts& texts, std::int32_t textOffset);
    void assign(std::size_t count, const MessageRecord& record);
    // Records added by growing are empty.
    void resize(std::size_t count);
    void set(std::size_t m, const MessageRecord& record);

    // Adds the first `count` records of `other` after these, as push_back of
    // each would; all of them are taken over without copying their texts.
    // `other` is left empty. std::bad_alloc leaves this table as it was.
    void append(MessageTable&& other, std::size_t count);

    void clear();
    void swap(MessageTable& other) noexcept;

    // The blocks the records' texts are packed in, for a search that looks
    // at all of them at once: every field's text lies whole in the block of
    // its record, between bytes of other fields and their lengths.
    std::size_t textBlockCount() const { return textBlocks_.size(); }
    std::string_view textBlock(std::size_t block) const;
    // The block of record m, or npos for a record with no texts.
    std::size_t textBlockOf(std::size_t m) const;

private:
    struct Entry {
        std::uint32_t texts = emptyTexts; // block << 16 | offset in the block
        std::int32_t textOffset = 0;
    };
    static constexpr std::uint32_t emptyTexts = 0xFFFFFFFF;
    static constexpr std::size_t entriesPerBlock = 1024;
    static constexpr std::size_t textBlockSize = 0x10000;

    const Entry& entry(std::size_t m) const {
        return entryBlocks_[m / entriesPerBlock][m % entriesPerBlock];
    }
    Entry& entry(std::size_t m) { return entryBlocks_[m / entriesPerBlock][m % entriesPerBlock]; }
    const char* textsOf(const Entry& e) const;
    std::uint32_t storeTexts(const MessageRecord& record);
    std::uint32_t storeTexts(const RecordTexts& texts);
    std::uint32_t storeWhole(const RecordTexts& texts);
    char* reserveTexts(std::size_t need);
    void growTo(std::size_t count);
    void takeBlocksOf(MessageTable& other);

    std::vector<std::unique_ptr<Entry[]>> entryBlocks_;
    std::vector<std::unique_ptr<char[]>> textBlocks_;
    std::vector<std::uint32_t> textBlockUsed_; // bytes used in each block but the last
    std::size_t size_ = 0;
    std::size_t textUsed_ = textBlockSize; // in the last text block: full when there is none
};

} // namespace olv
