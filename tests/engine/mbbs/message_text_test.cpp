// The text reader: where a message's text ends, what it keeps of the
// separator line, the line count, and the cut at the buffer's end.
#include "engine/engine_test_support.h"
#include "engine/mbbs/message_text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace olv {
namespace {

using test::crlf;

// Writes short samples to a scratch file, reads them back through a translated stream and compares
// the text and the line count. One helper fills a buffer of a given size, the other lets the
// reader grow a string, and the table of endings runs through both so that the two readers must
// agree. The last test goes through the shared packet instead, whose text stream stays open
// between calls and is therefore reset around the test.
struct TextRead {
    std::string text;
    std::uint16_t lines;
};

TextRead readText(const std::string& content, std::size_t bufferSize = 12000) {
    test::ScratchDir dir;
    test::writeFile(dir.file("T.MSG"), content);
    PieceReader stream;
    EXPECT_TRUE(stream.open(dir.file("T.MSG"), PieceMode::translated));
    // Filled with 'x' so that a zero found below must have been written by the reader; a buffer of
    // zeros would hide a missing terminator.
    std::vector<char> buffer(bufferSize, 'x');
    const std::uint16_t lines = readMessageText(stream, buffer);
    const auto zero = std::find(buffer.begin(), buffer.end(), '\0');
    EXPECT_NE(zero, buffer.end()) << "the text is zero-terminated inside the buffer";
    return {std::string(buffer.begin(), zero), lines};
}

TextRead readWholeText(const std::string& content) {
    test::ScratchDir dir;
    test::writeFile(dir.file("T.MSG"), content);
    PieceReader stream;
    EXPECT_TRUE(stream.open(dir.file("T.MSG"), PieceMode::translated));
    TextRead read;
    read.lines = readWholeMessageText(stream, read.text);
    return read;
}

TEST(MessageText, EndsAtTheFirstRunOfThirtySixDashes) {
    const std::string dashes36(36, '-');
    struct Case {
        const char* rule;
        std::string content;
        std::string text;
        std::uint16_t lines;
    };
    // The count follows the pieces read, not the LFs: 100 letters arrive in two pieces and give 2
    // for one LF, and an unended "tw" still counts. Text in front of the dashes is kept but adds
    // nothing, so "one" and "end of text" give 1.
    const std::vector<Case> cases = {
        {"lines keep their LF; the separator line is not counted",
         crlf({"one", "two", std::string(77, '-'), "CONF: B"}), "one\ntwo\n", 2},
        {"text before the dashes ends the text, without a line end",
         crlf({"one", "end of text" + dashes36}), "one\nend of text", 1},
        {"an empty text", crlf({std::string(77, '-'), "CONF: B"}), "", 0},
        {"36 dashes inside a text end it although more text follows",
         crlf({"one", dashes36, "more text", std::string(77, '-')}), "one\n", 1},
        {"35 dashes do not", crlf({"one", std::string(35, '-'), "two", std::string(77, '-')}),
         "one\n" + std::string(35, '-') + "\ntwo\n", 3},
        {"a text that reaches the end of the file ends there", crlf({"one", "two"}), "one\ntwo\n",
         2},
        {"the last line may lack its line end", "one\r\ntw", "one\ntw", 2},
        {"a line longer than a piece counts as two pieces and is kept whole",
         crlf({std::string(100, 'l'), std::string(77, '-')}), std::string(100, 'l') + "\n", 2},
        {"CP437 bytes and tabs pass unchanged", crlf({"caf\x82\tna\x8bve", std::string(40, '-')}),
         "caf\x82\tna\x8bve\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const TextRead read = readText(c.content);
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.lines, c.lines);
        const TextRead whole = readWholeText(c.content);
        EXPECT_EQ(whole.text, c.text) << "the whole reader ends a text alike";
        EXPECT_EQ(whole.lines, c.lines);
    }
}

TEST(MessageText, ALongTextIsCutAtTheBuffersEnd) {
    std::string content, translated;
    for (int i = 0; i < 300; ++i) {
        const std::string line(50, static_cast<char>('a' + i % 26));
        content += line + "\r\n"; // 15300 bytes in all
        translated += line + "\n";
    }
    EXPECT_EQ(readText(content).text, translated.substr(0, 11999));
    const TextRead tiny = readText(crlf({"abcdefghij", "klm"}), 8);
    EXPECT_EQ(tiny.text, "abcdefg");
    // One byte has room for the zero alone, so the text is empty.
    EXPECT_EQ(readText("abc\r\n", 1).text, "");
}

TEST(MessageText, TheWholeReaderKeepsALongTextWholeUpToAZeroByte) {
    std::string content, translated;
    for (int i = 0; i < 800; ++i) { // 40 KB of text in one message
        const std::string line = "Line " + std::to_string(i) + ": " + std::string(40, 'w');
        content += line + "\r\n";
        translated += line + "\n";
    }
    // Each line is shorter than a piece, so 800 lines count 800; the dashes must still be
    // recognised after all of them.
    const TextRead whole = readWholeText(content + std::string(40, '-') + "\r\nCONF: B\r\n");
    EXPECT_EQ(whole.text, translated);
    EXPECT_EQ(whole.lines, 800);

    // A zero byte ends the text as it ends a text shown from a buffer.
    EXPECT_EQ(readWholeText(crlf({"one", std::string("tw\0o", 4), "three"})).text, "one\ntw");
}

class MessageTextStream : public ::testing::Test {
protected:
    void SetUp() override { test::resetEngine(); }
    void TearDown() override { test::resetEngine(); }
};

TEST_F(MessageTextStream, LoadsNothingWithoutAStreamOrAMessage) {
    std::vector<char> buffer(64, 'x');
    EXPECT_EQ(openMessageText(test::packet(), "/nonexistent/M.MSG", buffer), 0);
    EXPECT_FALSE(test::packet().textStream().open);
    EXPECT_EQ(buffer[0], '\0');
    // Set back to 'x' because the failed open has already zeroed it; otherwise the next check
    // would pass whatever the load did.
    buffer[0] = 'x';
    EXPECT_EQ(loadMessageText(test::packet(), buffer), 0);
    EXPECT_EQ(buffer[0], '\0');
    std::string whole = "stale";
    EXPECT_EQ(loadWholeMessageText(test::packet(), whole), 0);
    EXPECT_EQ(whole, "");

    test::ScratchDir dir;
    test::writeFile(dir.file("T.MSG"), "text\r\n");
    EXPECT_EQ(openMessageText(test::packet(), dir.file("T.MSG"), buffer), 0)
        << "no message is loaded";
    // A return of 0 does not tell whether the file opened: here the stream is open although no
    // text was loaded.
    EXPECT_TRUE(test::packet().textStream().open);
    EXPECT_EQ(buffer[0], '\0');
}

} // namespace
} // namespace olv
