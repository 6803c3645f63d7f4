// MESSAGES.DAT and the NDX files: the scan, the texts, and packets that lie.
#include "engine/qwk/qwk_index.h"
#include "engine/qwk/qwk_messages.h"
#include "qwk_packet_bytes.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace olv::qwk {
namespace {

using test::MessagesDat;
using test::pi;

// Stands in for the conference list of CONTROL.DAT. The tests rely on 9 and 0x2007 being absent,
// and 300 does not fit in one byte, so it can only match through the 16-bit number.
const ConferenceListed listed = [](std::uint16_t n) { return n == 0 || n == 7 || n == 300; };

// Runs the scan and the text decoder together, as a reader would. The at() throws when the scan
// kept too few messages, so a wrong scan fails the test instead of indexing out of range.
std::string textOf(const MessagesDat& dat, std::size_t message = 0) {
    const QwkScan scan = scanMessages(dat.bytes(), listed);
    return messageText(dat.bytes(), scan.messages.at(message)).text;
}

TEST(QwkMessages, ScansHeadersAndReadsTheirFields) {
    MessagesDat dat;
    // The block count includes the header itself: "2" is the header plus one 128-byte text record.
    dat.header("2", 7, "Ferry times", activeFlag, '*').text(std::string("Hello") + std::string(pi));
    dat.header("1", 300, "Second");
    const QwkScan scan = scanMessages(dat.bytes(), listed);
    ASSERT_EQ(scan.messages.size(), 2u);
    // Record 0 is the banner, so the first header is record 1. Its text fills record 2, which puts
    // the next header at record 3.
    EXPECT_EQ(scan.messages[0].headerRecord, 1u);
    EXPECT_EQ(scan.messages[1].headerRecord, 3u);
    EXPECT_EQ(scan.messages[1].conference, 300);
    const QwkHeader header = decodeHeader(headerRecordOf(dat.bytes(), scan.messages[0]));
    EXPECT_EQ(header.subject, "Ferry times");
    EXPECT_EQ(header.from, "BOB");
    EXPECT_EQ(header.date, "01-02-27");
    EXPECT_TRUE(isPrivateStatus(header.status));
    EXPECT_EQ(textOf(dat), "Hello\r\n");
}

TEST(QwkMessages, HostilePacketsAreCountedAndNeverReadPastTheEnd) {
    struct Case {
        const char* rule;
        MessagesDat dat;
        std::size_t messages;
        // A pointer to member lets each row pick the QwkScan counter that its damage must raise.
        std::size_t QwkScan::*counter; // the count that tells it, or null
    };
    const Case cases[] = {
        {"a block count past the end is cut at the end",
         std::move(MessagesDat().header("999999", 7).text("x")), 1, &QwkScan::cutBlockCount},
        {"a block count of 0 takes the header alone and goes on",
         std::move(MessagesDat().header("0", 7).header("1", 7)), 2, &QwkScan::badBlockCount},
        {"a block count that is no number likewise",
         std::move(MessagesDat().header("abc", 7).header("1", 7)), 2, &QwkScan::badBlockCount},
        {"a conference that CONTROL.DAT does not list is left out",
         std::move(MessagesDat().header("1", 9).header("1", 7)), 1, &QwkScan::unlistedConference},
        {"a killed message is left out", std::move(MessagesDat().header("1", 7, "x", killedFlag)),
         0, &QwkScan::killed},
        {"a part record at the end is no message",
         std::move(MessagesDat().header("1", 7).raw("half a record")), 1, &QwkScan::trailingBytes},
        {"the banner alone holds no message", MessagesDat(), 0, nullptr},
    };
    for (const Case& c : cases) {
        const QwkScan scan = scanMessages(c.dat.bytes(), listed);
        EXPECT_EQ(scan.messages.size(), c.messages) << c.rule;
        if (c.counter != nullptr) {
            // Only a count above zero is asked for, so a row does not pin how far its counter
            // rises.
            EXPECT_GT(scan.*c.counter, 0u) << c.rule;
        }
        for (const QwkMessage& m : scan.messages) {
            (void)messageText(c.dat.bytes(), m); // stays inside the bytes (ASan)
        }
    }
}

TEST(QwkMessages, TheOneByteConferenceFormIsTaken) {
    // Byte 124 holds a blank: the 16-bit value 0x2007 is no listed
    // conference, its low byte 7 is.
    MessagesDat dat;
    dat.header("1", 0x2007);
    const QwkScan scan = scanMessages(dat.bytes(), listed);
    ASSERT_EQ(scan.messages.size(), 1u);
    EXPECT_EQ(scan.messages[0].conference, 7);
}

TEST(QwkMessages, TextsSplitAtTheLineEndWithPaddingDropped) {
    struct Case {
        const char* rule;
        std::string text;
        char pad;
        std::string shown;
    };
    const std::string p(pi);
    const Case cases[] = {
        {"lines end in 0xE3", "One" + p + "Two" + p, ' ', "One\r\nTwo\r\n"},
        {"a missing last 0xE3 keeps the last line", "One" + p + "Two", ' ', "One\r\nTwo\r\n"},
        {"NUL padding is dropped", "One" + p, '\0', "One\r\n"},
        {"an empty line stays", "One" + p + p + "Two" + p, ' ', "One\r\n\r\nTwo\r\n"},
        {"a NUL inside a line is shown as a blank", std::string("A\0B", 3) + p, ' ', "A B\r\n"},
        {"long fields are taken from the top and left out of the text",
         "To: A NAME LONGER THAN TWENTY-FIVE" + p + "Subject: a very long subject indeed, surely" +
             p + p + "Body" + p,
         ' ', "Body\r\n"},
    };
    for (const Case& c : cases) {
        MessagesDat dat;
        // One header record plus the text length rounded up to whole 128-byte records. A text of 8
        // bytes gives 1 + 135 / 128 = 2, while one of 129 bytes would give 3.
        dat.header(std::to_string(1 + (c.text.size() + 127) / 128), 7).text(c.text, c.pad);
        EXPECT_EQ(textOf(dat), c.shown) << c.rule;
    }
    MessagesDat dat;
    // The name has 30 characters, so it must come back whole from the first text line.
    dat.header("2", 7).text("To: A NAME LONGER THAN TWENTY-FIVE" + p + "Body" + p);
    const QwkScan scan = scanMessages(dat.bytes(), listed);
    EXPECT_EQ(messageText(dat.bytes(), scan.messages[0]).longFields.to,
              "A NAME LONGER THAN TWENTY-FIVE");
}

// The fourth byte is the exponent, where 129 means a factor of 1. The top bit of the third byte is
// the sign, and it hides a leading 1 of the mantissa. So 0x7f with 136 is 1.1111111 in binary
// times 2^7, which is 255.
TEST(QwkIndex, MsbinNumbersBothWays) {
    struct Case {
        std::array<unsigned char, 4> bytes;
        std::optional<std::uint32_t> value;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, 0u},
        {{0, 0, 0, 129}, 1u},
        {{0, 0, 0, 130}, 2u},
        {{0, 0, 0x7f, 136}, 255u},
        {{0, 0, 0x80, 130}, std::nullopt}, // negative
        {{0, 0, 0x40, 129}, std::nullopt}, // 1.5: a fraction
        {{0, 0, 0, 128}, std::nullopt},    // 0.5
        {{0, 0, 0, 200}, std::nullopt},    // past 24 bits
    };
    for (const Case& c : cases) {
        // The cast prints the exponent byte as a number, not as a character.
        EXPECT_EQ(msbinValue(c.bytes), c.value) << int(c.bytes[3]);
        // Refused patterns hold no whole number to encode, so only accepted rows are turned back
        // into bytes.
        if (c.value) {
            EXPECT_EQ(msbinOf(*c.value), c.bytes) << *c.value;
        }
    }
    // 16777215 is 2^24 - 1, the largest value whose bits all fill the 24-bit mantissa.
    for (std::uint32_t v : {3u, 1000u, 65535u, 16777215u}) {
        EXPECT_EQ(msbinValue(msbinOf(v)), v);
    }
}

TEST(QwkIndex, AnIndexNamesOnlyHeadersTheScanFound) {
    MessagesDat dat;
    dat.header("2", 7).text("x").header("1", 7); // headers at records 2 and 4 (1-based)
    const QwkScan scan = scanMessages(dat.bytes(), listed);
    std::vector<unsigned char> ndx;
    for (std::uint32_t record : {4u, 2u, 3u, 99u, 0u, 4u}) { // text, past the end, repeat
        const auto b = msbinOf(record);
        ndx.insert(ndx.end(), b.begin(), b.end());
        // Each entry is five bytes: the four of the record number, then one for the conference.
        ndx.push_back(7);
    }
    ndx.push_back(1); // a part entry
    // The result holds positions in scan.messages, in index order and not packet order: record 4
    // is message 1 and record 2 is message 0. The second 4 adds nothing, and the lone last byte is
    // too short to be an entry.
    EXPECT_EQ(indexedMessages(ndx, scan), (std::vector<std::size_t>{1, 0}));
}

} // namespace
} // namespace olv::qwk
