// The packed record table: every record reads back exactly as it was added,
// the whole record and each field's text, across many storage blocks, and
// replacing or growing keeps the other records as they were.
#include "common/field_text.h"
#include "engine/mbbs/message_table.h"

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

// Appending takes the other table's records after these, as pushing each
// would, across blocks on both sides; records left out leave no text behind
// for a search of the blocks to find.
TEST(MessageTable, AppendingReadsBackAsPushingEachRecord) {
    struct Case {
        int before, added, taken;
    };
    for (const Case c : {Case{0, 5, 5}, Case{3, 0, 0}, Case{1500, 2500, 2500}, Case{2, 9, 4}}) {
        SCOPED_TRACE(testing::Message() << c.before << " + " << c.taken << " of " << c.added);
        MessageTable table, other, expected;
        for (int n = 0; n < c.before; ++n) {
            table.push_back(recordNumber(n));
            expected.push_back(recordNumber(n));
        }
        for (int n = 0; n < c.added; ++n) {
            other.push_back(recordNumber(10000 + n));
            if (n < c.taken) {
                expected.push_back(recordNumber(10000 + n));
            }
        }
        table.append(std::move(other), static_cast<std::size_t>(c.taken));
        ASSERT_EQ(table.size(), expected.size());
        for (std::size_t m = 0; m < table.size(); ++m) {
            ASSERT_TRUE(sameBytes(table[m], expected[m])) << m;
            EXPECT_EQ(table.fieldTexts(m), expected.fieldTexts(m)) << m;
        }
        std::string texts;
        for (std::size_t b = 0; b < table.textBlockCount(); ++b) {
            texts += table.textBlock(b);
        }
        EXPECT_EQ(texts.find("Subject " + std::to_string(10000 + c.taken)), std::string::npos);
        table.push_back(recordNumber(1));
        EXPECT_TRUE(sameBytes(table.back(), recordNumber(1))) << "the table grows on after it";
    }
}

} // namespace
} // namespace olv

namespace olv {
namespace {

// Values added without a record are stored as setFieldText would leave them
// in the record's fields: cut to the width less one, the zero fill not
// kept, a zero inside kept; fieldTexts reads all five as fieldText does.
TEST(MessageTable, ValuesAddedWithoutARecordReadBackAsTheRecordSetFromThem) {
    const std::string longer(200, 'L');
    const std::vector<RecordTexts> cases = {
        {"", "", "", "", ""},
        {"Subject", "/57 (ODA BRENNAN)", "/-1 (ALL)", "4711 (P)", "12/20/26"},
        {longer, longer, longer, longer, longer},
        {std::string_view("ab\0cd", 5), std::string_view("tail\0\0", 6), "x", "", "d"},
        {std::string_view("\0\0", 2), "", "", std::string_view("12\0", 3), ""},
    };
    MessageTable table;
    std::vector<MessageRecord> expected;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const RecordTexts& texts = cases[i];
        MessageRecord record;
        setFieldText(record.subject, texts[0]);
        setFieldText(record.from, texts[1]);
        setFieldText(record.to, texts[2]);
        setFieldText(record.reference, texts[3]);
        setFieldText(record.date, texts[4]);
        record.textOffset = static_cast<std::int32_t>(100 * i);
        table.push_back(texts, record.textOffset);
        expected.push_back(record);
    }
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t m = 0; m < expected.size(); ++m) {
        EXPECT_TRUE(sameBytes(table[m], expected[m])) << "case " << m;
        const RecordTexts read = table.fieldTexts(m);
        for (std::size_t f = 0; f < read.size(); ++f) {
            EXPECT_EQ(read[f], fieldOf(expected[m], static_cast<RecordField>(f)))
                << "case " << m << " field " << f;
        }
    }
}

} // namespace
} // namespace olv
