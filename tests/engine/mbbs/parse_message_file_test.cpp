// The whole parse on the captured-file fixture and on the fault fixtures:
// conferences, records, texts on demand, a reply, and files that yield
// nothing.
#include "common/field_text.h"
#include "engine/engine_test_support.h"
#include "engine/mbbs/message_index.h"
#include "engine/mbbs/parse_message_file.h"

#include <gtest/gtest.h>
#include <vector>

namespace olv {
namespace {

using test::crlf;

// Writes a message file into a scratch directory, parses it through the shared engine and checks
// the records, texts and reply that come of it. A parse fills the board identity and the packet's
// message file, which the tests then read through a reference. Texts and replies depend on state
// left by earlier calls: the text stream or reply file has to be opened after the parse, and the
// current conference and message choose what is loaded or answered. Because the engine's state is
// shared, it is reset before and after each test.
class ParseTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetEngine(); }
    void TearDown() override { test::resetEngine(); }

    // Returns the number of conferences, where 0 stands for a file that yields nothing. The path
    // is kept for openMessageText, and the board and directory carry over to a second call in the
    // same test, which is how the tests see what an earlier parse leaves behind.
    std::uint16_t parse(const std::string& content, const std::string& name = "HARBOUR.MSG") {
        path = dir.file(name);
        test::writeFile(path, content);
        return parseMessageFile(test::replies(), path, board).conferenceCount;
    }

    // Uses at() so that a table shorter than expected raises an error instead of being read past
    // its end. The record is returned as a copy.
    MessageRecord record(std::size_t conference, std::size_t message) const {
        return file.messageTables.at(conference).at(message);
    }

    // The text of a message, loaded the way the view moves to it.
    std::string textOf(std::uint16_t conference, std::uint16_t message, std::uint16_t* lines) {
        // The loader takes no indexes; it reads the selection from the message file, so both
        // values must be set first. It also needs the stream that openMessageText opens, and
        // without one it loads nothing and returns 0.
        file.currentConference = conference;
        file.currentMessage = message;
        *lines = loadMessageText(test::packet(), buffer);
        // The string ends at the first zero, so the rest of a longer text loaded earlier into the
        // same buffer does not show.
        return buffer.data();
    }

    test::ScratchDir dir;
    std::string path;
    BoardIdentity board;
    // Bound once, when the fixture is constructed and before SetUp resets the engine. The tests
    // rely on resets and later parses changing this same object rather than replacing it.
    MessageFile& file = test::packet().file();
    std::vector<char> buffer = std::vector<char>(12000, '\0');
};

TEST_F(ParseTest, ReadsTheCapturedFile) {
    ASSERT_EQ(parse(test::fixture("HARBOUR.MSG")), 4);
    // The blanks around the names are part of the value. The reply header writes the name straight
    // after its keyword, so " Mara Quill" supplies the blank in "SYSOPNAME: Mara Quill".
    EXPECT_EQ(board.boardName, "   Harbour Lights BBS   ");
    EXPECT_EQ(board.sysopName, " Mara Quill");
    EXPECT_EQ(board.ownAddress, "/123 (NIGHT OWL)");
    EXPECT_TRUE(test::packet().layout().extended);
    EXPECT_EQ(test::packet().layout().serial, "7731-0426");
    // Five names are listed but four conferences come back: a listed conference without messages
    // takes no slot, so E stands at index 3, directly after C.
    EXPECT_EQ(file.publicCount, 5);

    const std::vector<std::pair<std::string, std::uint16_t>> conferences = {
        {"A - General Discussion", 4},
        {"B - Ham Radio & Antennas", 2},
        {"C - Programmers' Corner", 3},
        {"E - Board News", 1},
    };
    for (std::size_t i = 0; i < conferences.size(); ++i) {
        EXPECT_EQ(fieldText(file.conferenceNames[i]), conferences[i].first);
        EXPECT_EQ(file.messageCounts[i], conferences[i].second);
        EXPECT_EQ(file.messageTables[i].size(), conferences[i].second);
    }
    // The parse selects the first message, which is why openMessageText can load a text straight
    // afterwards without a selection being made.
    EXPECT_EQ(file.currentConference, 0);
    EXPECT_EQ(file.currentMessage, 0);
    EXPECT_EQ(dir.names(), std::set<std::string>{"HARBOUR.MSG"}) << "index files are deleted";
}

TEST_F(ParseTest, FillsTheRecordsOfTheCapturedFile) {
    ASSERT_EQ(parse(test::fixture("HARBOUR.MSG")), 4);
    struct Row {
        std::size_t conference, message;
        std::string subject, from, to, date, reference;
    };
    // The cut subject is 60 characters long, the room a record has for it. Cutting the field must
    // not cut the reading: the rest of the long line has to be skipped, or From would be taken
    // from the tail of the subject.
    const std::vector<Row> rows = {
        {0, 0, "Welcome to the winter season", "/0 (MARA QUILL)", "/-1 (ALL)", "12/18/26", "4701"},
        {0, 1, "(R) Welcome to the winter season", "/57 (ODA BRENNAN)", "/0 (MARA QUILL)",
         "12/18/26", "4702"},
        // a Subject line longer than a piece: cut, and the next lines stay aligned
        {0, 2, "Minutes of the harbour committee meeting, with the winter ti", "/123 (NIGHT OWL)",
         "/57 (ODA BRENNAN)", "12/19/26", "4703"},
        {0, 3, "Your radio log", "/210 (TOMAS VELL)", "/123 (NIGHT OWL)", "12/20/26", "4704 (P)"},
        {1, 1, "(R) Antenna tuner for 40m", "/57 (ODA BRENNAN)", "/88 (LIESL ARKWRIGHT)",
         "12/18/26", "5121"},
        // a From line longer than a piece
        {2, 0, "Parsing fixed-width records", "/210 (TOMAS VELL)", "/-1 (ALL)", "12/16/26", "6001"},
        {3, 0, "Holiday hours", "/0 (MARA QUILL)", "/-1 (ALL)", "12/20/26", "7001"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.subject);
        // The reference extends the life of the returned copy to the end of the loop body.
        const MessageRecord& r = record(row.conference, row.message);
        EXPECT_EQ(fieldText(r.subject), row.subject);
        EXPECT_EQ(fieldText(r.from), row.from);
        EXPECT_EQ(fieldText(r.to), row.to);
        EXPECT_EQ(fieldText(r.date), row.date);
        EXPECT_EQ(fieldText(r.reference), row.reference);
    }
    const std::string content = test::fixture("HARBOUR.MSG");
    // The offset is a byte position in the file as stored, line ends included, so it is compared
    // with a search in the raw content. The second check, in the last conference, would show any
    // drift caused by the overlong header lines before it.
    EXPECT_EQ(record(0, 0).textOffset,
              static_cast<std::int32_t>(content.find("Welcome back, everyone.")));
    EXPECT_EQ(record(3, 0).textOffset,
              static_cast<std::int32_t>(content.find("The board stays up")));
}

TEST_F(ParseTest, LoadsTextsOnDemand) {
    ASSERT_EQ(parse(test::fixture("HARBOUR.MSG")), 4);
    // This opens the stream that textOf needs and at the same time loads the selected message,
    // here the first.
    ASSERT_GT(openMessageText(test::packet(), path, buffer), 0);
    EXPECT_TRUE(
        std::string(buffer.data()).starts_with("Welcome back, everyone. The caf\x82 corner"));
    struct Row {
        std::uint16_t conference, message;
        std::string text;
        std::uint16_t lines;
    };
    // The order goes forward, back to the first message and on to the last conference, so each
    // load has to find its own offset instead of reading on from the previous one.
    const std::vector<Row> rows = {
        {0, 1,
         "Thanks Mara! Two things on my list:\n\tthe tide tables for January\n\tthe radio log "
         "template\nOda\n",
         4},
        {1, 1, "", 0}, // an empty text
        {0, 0, "", 9}, // back to the first message: checked below
        {3, 0,
         "The board stays up over the holidays; the fa\x87"
         "ade\nwork on the na\x8bve old server room ends on 01/05/27.\n",
         2},
    };
    for (const auto& row : rows) {
        std::uint16_t lines = 0;
        const std::string text = textOf(row.conference, row.message, &lines);
        EXPECT_EQ(lines, row.lines);
        // An empty expected text has two meanings, told apart by the line count: with 0 lines the
        // message really is empty, while the row with 9 lines is only searched for its dashes.
        if (!row.text.empty() || row.lines == 0) {
            EXPECT_EQ(text, row.text);
        } else {
            EXPECT_NE(text.find("--------------------\n  1. Charts"), std::string::npos)
                << "a short line of dashes stays part of the text";
        }
    }
}

TEST_F(ParseTest, AnswersAMessageOfTheCapturedFile) {
    ASSERT_EQ(parse(test::fixture("HARBOUR.MSG")), 4);
    const std::string name = replyFileName(board.ownAddress);
    ASSERT_EQ(name, "ID123.POW");
    ASSERT_TRUE(openReplyFile(test::replies(), dir.file(name), board, ReplyMode::create));
    // The conference is still 0 from the parse, so this selects record (0, 3). Its sender /210
    // becomes the TO line and its reference "4704 (P)" is copied whole.
    file.currentMessage = 3; // the private message
    // The odd line end "\r\r\n" must come out as one line end, the empty line must survive, and
    // the last line, which has none, must get one before the dashes.
    ASSERT_TRUE(writeReply(test::replies(), "Sent them.\r\r\nThanks\r\n\r\nOLVT 1.1:"));
    // The file is read while the reply stream is still open, so the reply has to be on the disk
    // once writeReply returns.
    EXPECT_EQ(test::readFile(dir.file(name)),
              crlf({"SYSOPNAME: Mara Quill", "BBSNAME:   Harbour Lights BBS   ",
                    "USERNAME: NIGHT OWL", "USERID: /123", "MSGBASE: 0", "PSERNUM: 7731-0426",
                    "- - - - - -", "SUBJ: Your radio log", "  TO: /210", "RECEIPT: N", "PRIVATE: N",
                    "ORIGINAL REF#: 4704 (P)", "Sent them.", "Thanks", "",
                    "OLVT 1.1:", std::string(77, '-')}));
}

TEST_F(ParseTest, FaultFixtures) {
    struct Case {
        const char* name;
        std::uint16_t conferences;
        std::vector<std::uint16_t> counts;
    };
    // TRUNC.MSG has to stay last, because the checks after the loop look at the state it leaves.
    const std::vector<Case> cases = {
        {"SPLIT.MSG", 2, {3, 1}}, // A's second run continues A
        {"UNLISTED.MSG", 3, {1, 1, 1}},
        {"UNSAFE.MSG", 1, {1}}, // only the plain letter is indexed
        {"MANY.MSG", 26, std::vector<std::uint16_t>(26, 1)},
        {"TRUNC.MSG", 0, {}}, // the header ends early
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each fixture needs its own reset.
        test::resetEngine();
        ASSERT_EQ(parse(test::fixture(c.name), c.name), c.conferences);
        for (std::size_t i = 0; i < c.counts.size(); ++i) {
            EXPECT_EQ(file.messageTables[i].size(), c.counts[i]);
        }
        EXPECT_EQ(dir.names(), std::set<std::string>{c.name});
        // Removed so that the next round finds just its own file in the directory listing.
        test::fs::remove(path);
    }
    EXPECT_TRUE(file.messageTables[0].empty()) << "the failed parse left no records";
    EXPECT_EQ(board.ownAddress, "/5 (ANN VEY)") << "a header that ends early keeps the identity";
}

// Note 4 follows B's Note 3 in the file, yet it becomes the third record of A: a returning letter
// appends to its conference instead of opening a new one.
TEST_F(ParseTest, ASplitRunKeepsItsMessagesInFileOrder) {
    ASSERT_EQ(parse(test::fixture("SPLIT.MSG")), 2);
    EXPECT_EQ(fieldText(record(0, 0).subject), "Note 1");
    EXPECT_EQ(fieldText(record(0, 2).subject), "Note 4");
    EXPECT_EQ(fieldText(record(1, 0).subject), "Note 3");
}

TEST_F(ParseTest, HeaderLinesLongerThanAnyBufferKeepTheRecordsAligned) {
    // A subject far longer than what the reader holds at once: the record is
    // read from the file itself, and the message after it is unharmed.
    const std::string longSubject = "Subject: " + std::string(200000, 'S');
    // A small header in the plain layout; the two empty lines close the conference list.
    std::string content = crlf({"V 2.0", "***", "*", "*B*", "Sysop: Ann", "Created 1",
                                "Created for /5 (ANN)", "PUBLIC", "A - Alpha", "", ""});
    content += crlf({"CONF: A", longSubject, "From: /7 (BOB) of the bay", "To: ALL",
                     "Date: 01/02/27 10:00", "Ref: # 11", "first text", std::string(40, '-')});
    content += crlf({"CONF: A", "Subject: Short", "From: /5 (ANN)", "To: /7 (BOB)",
                     "Date: 01/03/27", "Ref: # 12", "second text", std::string(40, '-')});
    ASSERT_EQ(parse(content), 1);
    ASSERT_EQ(file.messageCounts[0], 2);
    // Of 200000 letters the record keeps 60. The fields after it show that reading went on at the
    // true end of the line, and that text after the address and the time after the date are
    // dropped.
    EXPECT_EQ(fieldText(record(0, 0).subject), std::string(60, 'S'));
    EXPECT_EQ(fieldText(record(0, 0).from), "/7 (BOB)");
    EXPECT_EQ(fieldText(record(0, 0).date), "01/02/27");
    EXPECT_EQ(fieldText(record(0, 0).reference), "11");
    EXPECT_EQ(fieldText(record(0, 1).subject), "Short");
    EXPECT_EQ(fieldText(record(0, 1).to), "/7 (BOB)");

    std::uint16_t lines = 0;
    ASSERT_GT(openMessageText(test::packet(), path, buffer), 0);
    EXPECT_EQ(textOf(0, 0, &lines), "first text\n");
    EXPECT_EQ(textOf(0, 1, &lines), "second text\n");
    EXPECT_EQ(lines, 1);
}

TEST_F(ParseTest, KeepsEveryMessageOfALargeConference) {
    std::string content = crlf({"V 2.0", "***", "*", "*B*", "Sysop: Ann", "Created 1",
                                "Created for /5 (ANN)", "PUBLIC", "A - Alpha", "", ""});
    // 300 messages go past 256, so a count held in a single byte would come out as 44 (300 - 256).
    for (int i = 0; i < 300; ++i) {
        content +=
            crlf({"CONF: A", "Subject: Note " + std::to_string(i), "From: /5 (ANN)", "To: ALL",
                  "Date: 01/02/27", "Ref: # " + std::to_string(i), "t", std::string(77, '-')});
    }
    ASSERT_EQ(parse(content), 1);
    ASSERT_EQ(file.messageCounts[0], 300);
    EXPECT_EQ(fieldText(record(0, 299).subject), "Note 299");
    EXPECT_EQ(fieldText(record(0, 299).reference), "299");
}

TEST_F(ParseTest, FilesThatYieldNothing) {
    const std::string header =
        crlf({"V 2.0", "***", "*", "*B*", "Sysop: Ann", "Created 1", "Created for /5 (ANN)"});
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"no conference list", header + crlf({"CONF: A", "Subject: x"})},
        {"a list but no message", header + crlf({"PUBLIC", "A - Alpha", "", "", "bye"})},
        {"an empty file", ""},
    };
    for (const auto& [rule, content] : cases) {
        SCOPED_TRACE(rule);
        EXPECT_EQ(parse(content), 0);
        // Index files must be gone after a parse that yields nothing, too.
        EXPECT_EQ(dir.names(), std::set<std::string>{"HARBOUR.MSG"});
    }
    // Calls the parser directly because parse() would create the file first.
    EXPECT_EQ(parseMessageFile(test::replies(), dir.file("MISSING.MSG"), board).conferenceCount, 0);
}

TEST_F(ParseTest, AnIndexFileThatCannotBeCreatedFailsTheOpenCleanly) {
    // A directory under the index file's name makes creating that file fail.
    test::fs::create_directory(dir.file("HARBOUR.IXC"));
    EXPECT_EQ(parse(test::fixture("HARBOUR.MSG")), 0);
    // The directory stays and no index file is left beside it, so the failed parse clears up its
    // own files without touching what stood there before.
    EXPECT_EQ(dir.names(), (std::set<std::string>{"HARBOUR.MSG", "HARBOUR.IXC"}));
    EXPECT_TRUE(file.messageTables[0].empty());
    EXPECT_EQ(file.messageCounts[0], 0);
}

TEST_F(ParseTest, EveryParseStartsAfresh) {
    ASSERT_EQ(parse(test::fixture("HARBOUR.MSG")), 4);
    // Both streams are opened first so that the second parse has something to close; no reset
    // comes between the two parses.
    ASSERT_GT(openMessageText(test::packet(), path, buffer), 0);
    ASSERT_TRUE(openReplyFile(test::replies(), dir.file("ID123.POW"), board, ReplyMode::create));
    ASSERT_EQ(parse(test::fixture("SPLIT.MSG"), "SPLIT.MSG"), 2);
    EXPECT_FALSE(test::packet().textStream().open);
    EXPECT_FALSE(test::replies().stream().open);
    EXPECT_FALSE(test::packet().layout().extended) << "the small file is in the plain layout";
    EXPECT_FALSE(test::packet().layout().serial.has_value());
    EXPECT_EQ(board.boardName, " Tiny Board ");
    EXPECT_EQ(board.ownAddress, "/5 (ANN VEY)");
    // The earlier file had three messages in slot 2 and the new one fills only slots 0 and 1, so
    // this slot is empty only if the parse clears it.
    EXPECT_TRUE(file.messageTables[2].empty()) << "no block of the earlier file is left";
}

} // namespace
} // namespace olv
