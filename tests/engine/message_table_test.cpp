// The packed record table: every record reads back exactly as it was added,
// the whole record and each field's text, across many storage blocks, and
// replacing or growing keeps the other records as they were.
#include "common/field_text.h"
#include "engine/message_table.h"

#include <cstring>
#include <gtest/gtest.h>
#include <span>
#include <string>
#include <vector>

namespace olv {
namespace {

bool sameBytes(const MessageRecord& a, const MessageRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string_view fieldOf(const MessageRecord& r, RecordField field) {
    switch (field) {
    case RecordField::subject:
        return fieldText(r.subject);
    case RecordField::from:
        return fieldText(r.from);
    case RecordField::to:
        return fieldText(r.to);
    case RecordField::reference:
        return fieldText(r.reference);
    default:
        return fieldText(r.date);
    }
}

// Records whose fields are empty, usual, full to the last byte with no
// terminator, or hold a zero inside their bytes.
MessageRecord recordNumber(int n) {
    MessageRecord r;
    setFieldText(r.subject, "Subject " + std::to_string(n));
    switch (n % 4) {
    case 0:
        break;
    case 1:
        r.from.fill('F');
        r.date.fill('9');
        break;
    case 2:
        std::memcpy(r.to.data(), "ab\0cd", 5);
        r.reference.back() = 'x'; // only the last byte set
        break;
    default:
        setFieldText(r.from, "/57 (ODA BRENNAN)");
        setFieldText(r.reference, "4716 (P)");
    }
    r.textOffset = 1000 * n;
    return r;
}

TEST(MessageTable, EveryRecordReadsBackAsItWasAdded) {
    constexpr int count = 3000; // several entry and text blocks
    MessageTable table;
    for (int n = 0; n < count; ++n) {
        table.push_back(recordNumber(n));
    }
    ASSERT_EQ(table.size(), std::size_t{count});
    for (int n = 0; n < count; ++n) {
        const MessageRecord expected = recordNumber(n);
        ASSERT_TRUE(sameBytes(table[static_cast<std::size_t>(n)], expected)) << n;
        EXPECT_EQ(table.textOffset(static_cast<std::size_t>(n)), expected.textOffset);
        for (const RecordField field : {RecordField::subject, RecordField::from, RecordField::to,
                                        RecordField::reference, RecordField::date}) {
            EXPECT_EQ(table.fieldText(static_cast<std::size_t>(n), field), fieldOf(expected, field))
                << n;
        }
    }
    EXPECT_THROW(table.at(count), std::out_of_range);
}

TEST(MessageTable, ReplacingAndGrowingKeepTheOtherRecords) {
    MessageTable table{recordNumber(1), recordNumber(2)};
    table.resize(4);
    table.set(2, recordNumber(7));
    EXPECT_TRUE(sameBytes(table[0], recordNumber(1)));
    EXPECT_TRUE(sameBytes(table[1], recordNumber(2)));
    EXPECT_TRUE(sameBytes(table[2], recordNumber(7)));
    EXPECT_TRUE(sameBytes(table[3], MessageRecord{})) << "a grown record is empty";
    table.resize(1);
    table.resize(2);
    EXPECT_TRUE(sameBytes(table[1], MessageRecord{})) << "a record cut off does not come back";
    table.clear();
    EXPECT_TRUE(table.empty());
}

} // namespace
} // namespace olv
