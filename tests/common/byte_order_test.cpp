/*
 * Checks the byte writer and reader as a pair: numbers go low byte first, text has a fixed width,
 * and reaching past the end changes no output and yields no partial value. The reader must take
 * fields in the order and widths in which they were written.
 */
#include "common/byte_order.h"

#include <gtest/gtest.h>

namespace olv {
namespace {

TEST(ByteOrder, WritesAndReadsLowByteFirst) {
    ByteWriter writer;
    writer.putWord(0x1234);
    writer.putLong(0x89abcdefu);
    writer.putText("AB", 4);
    // Seven letters in a width of 3 leave two and a zero, as the last byte is kept for the
    // terminator.
    writer.putText("TOOLONG", 3);
    const std::vector<unsigned char> bytes = writer.take();
    const std::vector<unsigned char> expected = {0x34, 0x12, 0xef, 0xcd, 0xab, 0x89, 'A',
                                                 'B',  0,    0,    'T',  'O',  0};
    EXPECT_EQ(bytes, expected);

    ByteReader reader(bytes);
    EXPECT_EQ(reader.takeWord(), 0x1234);
    EXPECT_EQ(reader.takeLong(), 0x89abcdefu);
    EXPECT_EQ(reader.takeText(4), "AB");
    EXPECT_EQ(reader.takeText(3), "TO");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_FALSE(reader.failed());
}

TEST(ByteOrder, ATakePastTheEndTakesNothingAndFails) {
    const std::vector<unsigned char> bytes = {0x01, 0x02, 0x03};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.takeWord(), 0x0201);
    EXPECT_EQ(reader.takeWord(), 0); // one byte left
    EXPECT_TRUE(reader.failed());
    // The failed take also gives up the odd byte, so even a take of 1 then gets nothing.
    EXPECT_TRUE(reader.atEnd());
    EXPECT_TRUE(reader.take(1).empty());

    ByteReader text(bytes);
    EXPECT_EQ(text.takeText(4), "");
    EXPECT_TRUE(text.failed());
}

TEST(ByteOrder, SetWordAtPatchesOnlyWhatWasWritten) {
    ByteWriter writer;
    writer.putWord(0);
    writer.putWord(0xffff);
    writer.setWordAt(0, 0x0102);
    writer.setWordAt(3, 0x0304); // would reach past the end
    const std::vector<unsigned char> expected = {0x02, 0x01, 0xff, 0xff};
    EXPECT_EQ(writer.take(), expected);
}

} // namespace
} // namespace olv
