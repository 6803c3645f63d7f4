// Find over a parsed message file: field choices, letter case, the board's
// bytes, both scopes with their wrap-around, no match, a match in the last
// message of the last conference, and the sieve over a file of many blocks
// against reading every text. Every search runs twice, through the board's
// sieve and by reading each message through the packet reader, which any
// format uses; both must answer alike.
#include "engine/engine_test_support.h"
#include "engine/mbbs/message_text.h"
#include "engine/mbbs/parse_message_file.h"
#include "engine/search/message_search.h"
#include "engine/search/packet_search.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace olv {
namespace {

constexpr std::size_t textBuffer = 12000;
constexpr FindFields headerOnly = allFindFields & ~fieldBit(FindField::text);

class MessageSearchTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetEngine(); }
    void TearDown() override { test::resetEngine(); }

    void parse(const std::string& content) {
        path = dir.file("T.MSG");
        test::writeFile(path, content);
        BoardIdentity board;
        ASSERT_NE(parseMessageFile(test::replies(), path, board).conferenceCount, 0);
        std::vector<char> text(textBuffer);
        openMessageText(test::packet(), path, text);
    }

    std::optional<FindMatch> find(std::uint16_t conference, std::uint16_t message,
                                  const FindRequest& request, FindStart start) {
        test::packet().show(conference, message);
        const std::optional<FindMatch> sieved = findMessage(test::packet(), request, start);
        const std::optional<FindMatch> read = findByReading(test::packet(), request, start);
        EXPECT_EQ(sieved.has_value(), read.has_value()) << "the sieve and reading disagree";
        if (sieved && read) {
            EXPECT_EQ(sieved->conference, read->conference);
            EXPECT_EQ(sieved->message, read->message);
            EXPECT_EQ(sieved->field, read->field);
            EXPECT_EQ(sieved->textOffset, read->textOffset);
        }
        return sieved;
    }

    test::ScratchDir dir;
    std::string path;
    MessageFile& file = test::packet().file();
};

// The harbour file's conferences: 0 A (4 messages), 1 B (2), 2 C (3), 3 E (1).
TEST_F(MessageSearchTest, FindsTheFirstMessageOnwardThatHoldsTheText) {
    parse(test::fixture("HARBOUR.MSG"));
    constexpr auto at = FindStart::atMessageOnShow;
    constexpr auto after = FindStart::afterMessageOnShow;
    constexpr auto all = FindScope::allConferences;
    constexpr auto own = FindScope::conference;
    struct Case {
        const char* rule;
        std::uint16_t conference, message; // on show
        FindRequest request;
        FindStart start;
        std::optional<FindMatch> match;
    };
    const Case cases[] = {
        {"Find looks at the message on show first",
         0,
         0,
         {"winter"},
         at,
         FindMatch{0, 0, FindField::subject}},
        {"Find Next starts after it", 0, 0, {"winter"}, after, FindMatch{0, 1, FindField::subject}},
        {"a text match gives its offset in the text",
         0,
         0,
         {"tomas", allFindFields},
         at,
         FindMatch{0, 3, FindField::from, 92}},
        {"only the chosen fields",
         0,
         0,
         {"tomas", fieldBit(FindField::text)},
         at,
         FindMatch{0, 3, FindField::text, 92}},
        {"letter case when asked",
         0,
         0,
         {"TOMAS", fieldBit(FindField::text), true},
         at,
         std::nullopt},
        {"... in the field that has it",
         0,
         0,
         {"TOMAS", fieldBit(FindField::from), true},
         at,
         FindMatch{0, 3, FindField::from}},
        {"the date",
         0,
         0,
         {"12/19/26", fieldBit(FindField::date)},
         at,
         FindMatch{0, 2, FindField::date}},
        {"the reference",
         0,
         0,
         {"4704", fieldBit(FindField::reference)},
         at,
         FindMatch{0, 3, FindField::reference}},
        {"the addressee",
         0,
         1,
         {"night owl", fieldBit(FindField::to)},
         at,
         FindMatch{0, 3, FindField::to}},
        {"header fields alone leave the text out", 0, 0, {"tide", headerOnly}, at, std::nullopt},
        {"CP437 capitals find the board's small letters",
         0,
         0,
         {"CAF\x90", allFindFields},
         at,
         FindMatch{0, 0, FindField::text, 28}},
        {"but not when the case must match",
         0,
         0,
         {"CAF\x90", allFindFields, true},
         at,
         std::nullopt},
        {"the conference wraps to its first message",
         0,
         2,
         {"welcome"},
         after,
         FindMatch{0, 0, FindField::subject, 0}},
        {"and ends with the message on show",
         0,
         3,
         {"radio log", headerOnly},
         after,
         FindMatch{0, 3, FindField::subject}},
        {"the conference scope stays in its conference",
         0,
         0,
         {"antenna", allFindFields, false, own},
         at,
         std::nullopt},
        {"every conference onward",
         0,
         1,
         {"antenna", allFindFields, false, all},
         at,
         FindMatch{1, 0, FindField::subject}},
        {"a match in the last message of the last conference",
         0,
         1,
         {"holidays;", fieldBit(FindField::text), false, all},
         at,
         FindMatch{3, 0, FindField::text, 28}},
        {"every conference wraps to the first",
         2,
         0,
         {"antenna", allFindFields, false, all},
         after,
         FindMatch{1, 0, FindField::subject}},
        {"header lines in the file are no text",
         0,
         0,
         {"Subject:", fieldBit(FindField::text), false, all},
         at,
         std::nullopt},
        {"nor is the separator",
         0,
         0,
         {"-----------------------------------------", fieldBit(FindField::text), false, all},
         at,
         std::nullopt},
        {"no match", 0, 0, {"zebra", allFindFields, false, all}, at, std::nullopt},
        {"an empty text", 0, 0, {"", allFindFields, false, all}, at, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::optional<FindMatch> found = find(c.conference, c.message, c.request, c.start);
        ASSERT_EQ(found.has_value(), c.match.has_value());
        if (!found) {
            continue;
        }
        EXPECT_EQ(found->conference, c.match->conference);
        EXPECT_EQ(found->message, c.match->message);
        EXPECT_EQ(found->field, c.match->field);
        EXPECT_EQ(found->textOffset, c.match->textOffset);
    }
}

// LONG.MSG: a text of 40 KB in A, a short one in B. The sieve passes over
// no text that runs on past its reach: a word at the end of the long text
// is found, and so is one after a line of dashes that is no separator.
TEST_F(MessageSearchTest, TheWholeTextIsSearchedHoweverLong) {
    const std::string content = test::fixture("LONG.MSG");
    const std::size_t end = content.find("QUILLMARK");
    const std::size_t textStart = content.find("Line 001");
    ASSERT_GT(end - textStart, 2 * textBuffer + 200) << "the word lies past the sieve's reach";
    for (const bool inLongLine : {false, true}) {
        SCOPED_TRACE(inLongLine);
        std::string altered = content;
        if (inLongLine) { // 36 dashes across two pieces of a line: the text goes on
            altered.insert(content.find("Line 004"), std::string(70, 'x') + std::string(36, '-'));
        }
        parse(altered);
        const auto found =
            find(1, 0, {"quillmark", fieldBit(FindField::text), false, FindScope::allConferences},
                 FindStart::atMessageOnShow);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->conference, 0);
        EXPECT_EQ(found->message, 0);
        std::string text;
        file.currentConference = 0;
        file.currentMessage = 0;
        openMessageText(test::packet(), path, std::span<char>());
        loadWholeMessageText(test::packet(), text);
        EXPECT_EQ(text.substr(found->textOffset, 9), "QUILLMARK");
        test::resetEngine();
    }
}

// A text without its separator runs on through the next message: a word
// far into that one stands in both texts, so Find from the first finds it
// there. With the separator, the first text ends before it.
TEST_F(MessageSearchTest, ATextWithoutItsSeparatorHoldsWhatTheNextOneHolds) {
    const std::string content = test::fixture("LONG.MSG");
    const std::size_t longStart = content.find("CONF: A");
    for (const bool separated : {false, true}) {
        SCOPED_TRACE(separated);
        const std::string before =
            test::crlf({"CONF: A", "Subject: Before", "From: /5 (ANN VEY)", "To: /-1 (ALL)",
                        "Date: 12/19/26 08:00", "Ref: Msg# 4800", "A short text."}) +
            (separated ? test::crlf({std::string(77, '-')}) : "");
        std::string altered = content;
        altered.insert(longStart, before);
        parse(altered);
        const auto found =
            find(0, 0, {"quillmark", fieldBit(FindField::text)}, FindStart::atMessageOnShow);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->message, separated ? 1 : 0);
        test::resetEngine();
    }
}

// Lines that look like a separator but are none, placed across the sieve's
// read blocks: the long text goes on past them, and its last word is found.
TEST_F(MessageSearchTest, NoLineThatIsNoSeparatorEndsALongTextForTheSieve) {
    const std::string header = test::fixture("HARBOUR.MSG").substr(0, 675);
    constexpr std::size_t blockBoundary = 256 * 1024;
    const std::string dashes35(35, '-');
    struct Case {
        const char* rule;
        std::string decoy;          // a line of the long text
        std::size_t beforeBoundary; // where the decoy's dashes start
    };
    const Case cases[] = {
        {"35 dashes across the boundary", dashes35, 10},
        {"35 dashes from the boundary on", dashes35, 0},
        {"36 dashes across two pieces, across it", std::string(70, 'x') + std::string(36, '-'), 10},
        {"36 dashes across two pieces, from it on", std::string(70, 'x') + std::string(36, '-'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        std::string content = header;
        for (int m = 0; content.size() < blockBoundary - 8000; ++m) {
            content += test::crlf({"CONF: A", "Subject: Note " + std::to_string(m),
                                   "From: /5 (ANN VEY)", "To: /-1 (ALL)", "Date: 01/02/27 10:00",
                                   "Ref: Msg# 1", std::string(60, 'a'), std::string(77, '-')});
        }
        content += test::crlf({"CONF: B", "Subject: Long", "From: /5 (ANN VEY)", "To: /-1 (ALL)",
                               "Date: 01/02/27 10:00", "Ref: Msg# 2"});
        const std::size_t dashesAt = c.decoy.find('-');
        const std::size_t lineStart = blockBoundary - c.beforeBoundary - dashesAt;
        ASSERT_LT(content.size(), lineStart);
        while (content.size() + 62 < lineStart) {
            content += std::string(60, 'b') + "\r\n";
        }
        content += std::string(lineStart - content.size() - 2, 'c') + "\r\n";
        content += c.decoy + "\r\n";
        for (int line = 0; line < 600; ++line) { // 37 KB more of the same text
            content += std::string(60, 'd') + "\r\n";
        }
        content += test::crlf({"the last word QUILLMARK", std::string(77, '-')});
        ASSERT_EQ(content.substr(lineStart - 2, c.decoy.size() + 4), "\r\n" + c.decoy + "\r\n");
        parse(content);
        const auto found =
            find(0, 0, {"quillmark", fieldBit(FindField::text), false, FindScope::allConferences},
                 FindStart::atMessageOnShow);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->conference, 1);
        test::resetEngine();
    }
}

// The view shows "one\rtwo" as "onetwo", so Find finds it there, in the
// text and in the sieve's pass over the file alike.
TEST_F(MessageSearchTest, ALoneCRInTheTextTakesNoPlaceInAMatch) {
    const std::string header = test::fixture("HARBOUR.MSG").substr(0, 675);
    parse(header + test::crlf({"CONF: A", "Subject: Lone", "From: /5 (ANN VEY)", "To: /-1 (ALL)",
                               "Date: 01/02/27 10:00", "Ref: Msg# 1", "say one\rtwo\r\rthree",
                               std::string(77, '-')}));
    struct Case {
        const char* text;
        std::size_t textOffset;
    };
    const Case cases[] = {{"onetwo", 4}, {"twothree", 8}, {"e t", std::string::npos}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found =
            find(0, 0, {c.text, fieldBit(FindField::text)}, FindStart::atMessageOnShow);
        ASSERT_EQ(found.has_value(), c.textOffset != std::string::npos);
        if (found) {
            EXPECT_EQ(found->textOffset, c.textOffset);
        }
    }
}

// Enough records that their header texts fill many storage blocks: a field
// is found in whichever block its record lies, and bytes of two fields that
// lie side by side in storage never make a match.
TEST_F(MessageSearchTest, HeaderFieldsAreFoundInEveryStorageBlock) {
    std::string content = test::fixture("HARBOUR.MSG").substr(0, 675);
    for (int m = 0; m < 3000; ++m) {
        content +=
            test::crlf({"CONF: A", "Subject: Note " + std::to_string(m) + " zq",
                        "From: /5 (SENDER " + std::to_string(m) + ")", "To: /-1 (ALL)",
                        "Date: 01/02/27 10:00", "Ref: Msg# 1", "text", std::string(77, '-')});
    }
    parse(content);
    struct Case {
        const char* text;
        std::optional<std::uint16_t> message;
    };
    const Case cases[] = {{"note 2999 zq", 2999},
                          {"sender 1500)", 1500},
                          {"note 7 zq", 7},
                          {"zq/5", std::nullopt},      // the subject's end and the sender's start
                          {"zq\x0e/5", std::nullopt}}; // with the length between them
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = find(0, 0, {c.text, headerOnly}, FindStart::atMessageOnShow);
        ASSERT_EQ(found.has_value(), c.message.has_value());
        if (found) {
            EXPECT_EQ(found->message, *c.message);
        }
    }
}

TEST_F(MessageSearchTest, NothingWhenThePositionOnShowNamesNoMessage) {
    parse(test::fixture("HARBOUR.MSG"));
    EXPECT_FALSE(find(0, 4, {"winter"}, FindStart::atMessageOnShow));
    EXPECT_FALSE(find(9, 0, {"winter"}, FindStart::atMessageOnShow));
}

// Messages of 1 to 3 KB in two conferences, far more than one read block of
// the sieve; a text is put in one message at a time, one copy across the
// block boundary, and found where reading each text finds it.
TEST_F(MessageSearchTest, TheSieveFindsWhatReadingEveryTextFinds) {
    const std::string header = test::fixture("HARBOUR.MSG").substr(0, 675);
    ASSERT_TRUE(header.ends_with("Messages captured: 10\r\n\r\n"));
    constexpr std::size_t blockBoundary = 256 * 1024;
    const std::string needle = "Qu\x82"
                               "bec ferry";
    for (const int target : {0, 150, 299, -1}) { // -1: the one across the boundary
        SCOPED_TRACE(target);
        std::string content = header;
        int boundaryMessage = -1;
        for (int m = 0; m < 300; ++m) {
            content += test::crlf({std::string("CONF: ") + (m % 2 ? "B" : "A"),
                                   "Subject: Note " + std::to_string(m), "From: /5 (ANN VEY)",
                                   "To: /-1 (ALL)", "Date: 01/02/27 10:00", "Ref: Msg# 1"});
            const bool straddles =
                target == -1 && boundaryMessage < 0 && content.size() + 4000 > blockBoundary;
            for (int line = 0; !straddles && line < 20 + m % 40; ++line) {
                content += std::string(60, static_cast<char>('a' + line % 20)) + "\r\n";
            }
            if (m == target || straddles) {
                const std::size_t pad = straddles ? blockBoundary - 4 - content.size() : 10;
                content += std::string(pad, 'y') + needle + "\r\n";
                boundaryMessage = m;
            }
            content += std::string(77, '-') + "\r\n\r\n";
        }
        ASSERT_GE(boundaryMessage, 0);
        parse(content);
        const auto found = find(0, 0,
                                {"QU\x90"
                                 "BEC",
                                 fieldBit(FindField::text), false, FindScope::allConferences},
                                FindStart::atMessageOnShow);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->conference, boundaryMessage % 2);
        EXPECT_EQ(found->message, boundaryMessage / 2);
        file.currentConference = found->conference;
        file.currentMessage = found->message;
        std::vector<char> text(textBuffer);
        openMessageText(test::packet(), path, text);
        EXPECT_EQ(std::string_view(text.data()).substr(found->textOffset, needle.size()), needle);
        test::resetEngine();
    }
}

} // namespace
} // namespace olv
