// The reply file: its name, its header and message blocks byte for byte,
// appending, the conversion of the edited text, and writes that fail.
#include "common/field_text.h"
#include "common/own_file.h"
#include "engine/engine_test_support.h"
#include "engine/mbbs/reply_file.h"
#include "engine/mbbs/reply_text.h"
#include "support/second_copy.h"
#include "support/wrong_kind.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <vector>

namespace olv {
namespace {

using test::crlf;

// Seventy-seven dashes and CR LF, 79 bytes, close each expected message block. Comparisons are
// made on whole file contents, so the line end is part of the constant.
const std::string dashes77 = std::string(77, '-') + "\r\n";

// The blanks around the names are deliberate: the expected header carries them through unchanged.
// "BBSNAME:" is followed by the three blanks of the value itself, so the writer neither trims
// these values nor puts a blank of its own before them.
BoardIdentity nightOwl() {
    BoardIdentity board;
    board.ownAddress = "/123 (NIGHT OWL)";
    board.boardName = "   Harbour Lights BBS   ";
    board.sysopName = " Mara Quill";
    return board;
}

// The number runs from behind the first "/" up to the next blank, or to the end, and is put
// between "ID" and ".POW". In "/123(NIGHT OWL)" the first blank stands inside the name, which
// gives "123(NIGHT". An empty result means that no usable name can be made.
TEST(ReplyFileName, IsCutFromTheOwnAddress) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/123 (NIGHT OWL)", "ID123.POW"},
        {"/123", "ID123.POW"},           // no blank: the number runs to the end
        {"Created /77 (X)", "ID77.POW"}, // from the first "/"
        {"/123(NIGHT OWL)", "ID123(NIGHT.POW"},
        {"123 (NO SLASH)", ""}, // no "/": no user number
        {"/ (EMPTY)", ""},      // an empty number
        {"/12/3 (X)", ""},      // a separator would leave the directory
        {"/12\\3 (X)", ""},     // so would the other one
        {"/..", ""},            // a parent directory
        {"/1..2 (X)", ""},      // ".." anywhere
        {"/1\t2 (X)", ""},      // a control character
        {"", ""},
    };
    for (const auto& [address, expected] : cases) {
        EXPECT_EQ(replyFileName(address), expected) << address;
    }
}

class ReplyFileTest : public ::testing::Test {
protected:
    // The packet and the reply state are shared by the whole test program, so they are reset on
    // both sides of a test. The path lies in a scratch directory of the test's own.
    void SetUp() override {
        test::resetEngine();
        path = dir.file("ID123.POW");
    }
    void TearDown() override { test::resetEngine(); }

    // One conference whose message on show has these header fields.
    static void showMessage(const std::string& subject, const std::string& from,
                            const std::string& reference) {
        // Only the table, the counts and the record are set. The current conference and message
        // stay as the reset left them, so a test that wants another position must set it
        // afterwards.
        MessageFile& file = test::packet().file();
        file.conferenceCount = 1;
        file.messageCounts[0] = 1;
        MessageRecord record;
        setFieldText(record.subject, subject);
        setFieldText(record.from, from);
        setFieldText(record.reference, reference);
        file.messageTables[0] = {record};
    }

    // openReplyFile takes no layout argument; the header's PSERNUM line comes from the shared
    // packet. This therefore has to be called before the file is opened.
    static void useExtendedLayout(const std::string& psernum) {
        test::packet().layout().extended = true;
        test::packet().layout().serial = psernum;
    }

    // Returns only whether the open succeeded. Tests that check the cause call openReplyFile
    // themselves and look at the ReplyResult. Create mode may also move an earlier file to a
    // backup, which matters to tests that open twice.
    bool openNew(const std::string& ownAddress = "/123 (NIGHT OWL)") {
        BoardIdentity board = nightOwl();
        board.ownAddress = ownAddress;
        return openReplyFile(test::replies(), path, board, ReplyMode::create).ok();
    }

    bool openAppending() {
        return openReplyFile(test::replies(), path, nightOwl(), ReplyMode::append).ok();
    }

    // Reads through the path and not through the open stream, so it shows only what has reached
    // the file. After the file at the path was replaced, it reads the new one.
    std::string contents() const { return test::readFile(path); }

    test::ScratchDir dir;
    std::string path;
};

// What nightOwl() must produce: "/123 (NIGHT OWL)" is split at the "(" into USERID "/123" and
// USERNAME "NIGHT OWL". The closing line has blanks between its dashes, so it cannot be taken for
// the 77-dash line that ends a block.
const std::string plainHeader =
    crlf({"SYSOPNAME: Mara Quill", "BBSNAME:   Harbour Lights BBS   ", "USERNAME: NIGHT OWL",
          "USERID: /123", "MSGBASE: 0", "- - - - - -"});
// The same header with the serial number between MSGBASE and the closing line.
const std::string extendedHeader =
    crlf({"SYSOPNAME: Mara Quill", "BBSNAME:   Harbour Lights BBS   ", "USERNAME: NIGHT OWL",
          "USERID: /123", "MSGBASE: 0", "PSERNUM: 7731-0426", "- - - - - -"});

TEST_F(ReplyFileTest, ANewFileStartsWithItsHeader) {
    ASSERT_TRUE(openNew());
    EXPECT_TRUE(test::replies().stream().open);
    // The file is still open here, so the header must have been flushed by the open itself.
    EXPECT_EQ(contents(), plainHeader) << "the header is in the file before anything is saved";
    closeReplyFile(test::replies());

    useExtendedLayout("7731-0426");
    ASSERT_TRUE(openNew());
    // The first header must be gone: had the file been extended instead, two headers would stand
    // here.
    EXPECT_EQ(contents(), extendedHeader) << "an existing file is emptied first";
}

TEST_F(ReplyFileTest, HeaderLinesCutFromUnusualOwnAddresses) {
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        // address, USERNAME value, USERID value
        {"/123 NIGHT OWL", "", "/123 NIGHT OWL"}, // no "(": no name, the whole address
        {"/123 (NIGHT OWL", "NIGHT OWL", "/123"}, // no ")": the name runs to the end
        {"(NIGHT OWL)", "NIGHT OWL", ""},         // "(" first: nothing before it
        {"", "", ""},
    };
    for (const auto& [address, name, id] : cases) {
        SCOPED_TRACE(address);
        ASSERT_TRUE(openNew(address));
        const std::string text = contents();
        // The line ends on both sides pin the two values exactly: nothing may follow them on their
        // lines. With an empty address both keywords are still written, each with its blank and no
        // value.
        EXPECT_NE(text.find("\r\nUSERNAME: " + name + "\r\nUSERID: " + id + "\r\n"),
                  std::string::npos);
        closeReplyFile(test::replies());
    }
}

TEST_F(ReplyFileTest, AppendingWritesNoSecondHeader) {
    showMessage("Antenna tuner", "/88 (LIESL ARKWRIGHT)", "5120");
    ASSERT_TRUE(openNew());
    ASSERT_TRUE(writeReply(test::replies(), "first\r\n"));
    closeReplyFile(test::replies());
    ASSERT_TRUE(openAppending());
    // This text has no line end of its own, unlike the first one, so the expected contents below
    // show both cases.
    ASSERT_TRUE(writeReply(test::replies(), "second"));
    const std::string block = crlf(
        {"SUBJ: Antenna tuner", "  TO: /88", "RECEIPT: N", "PRIVATE: N", "ORIGINAL REF#: 5120"});
    // The writer adds CR LF after the text whether or not it already ends in one. "first" with its
    // own line end thus leaves an empty line before the dashes, while "second" does not. The
    // recipient is the sender's address cut at its first blank, "/88".
    EXPECT_EQ(contents(),
              plainHeader + block + "first\r\n\r\n" + dashes77 + block + "second\r\n" + dashes77);
}

TEST_F(ReplyFileTest, AnEmptyFileFoundForAppendingGetsItsHeaderFirst) {
    showMessage("Antenna tuner", "/88 (LIESL ARKWRIGHT)", "5120");
    test::writeFile(path, ""); // a file whose header never reached the disk
    // Append mode must judge by the file's content and not by its mere existence; otherwise the
    // block would stand in a file without a header.
    ASSERT_TRUE(openAppending());
    ASSERT_TRUE(writeReply(test::replies(), "first"));
    const std::string block = crlf(
        {"SUBJ: Antenna tuner", "  TO: /88", "RECEIPT: N", "PRIVATE: N", "ORIGINAL REF#: 5120"});
    EXPECT_EQ(contents(), plainHeader + block + "first\r\n" + dashes77);
}

TEST_F(ReplyFileTest, AReplyBlockTakesItsLinesFromTheMessageOnShow) {
    // Each row gives the three header fields of the message on show and the three lines derived
    // from them.
    struct Case {
        const char* rule;
        std::string subject, from, reference;
        std::string subjLine, toLine, refLine;
    };
    // In the first row the two blanks and "(R)" are dropped, but the blank behind the mark stays.
    // " Re: things" after "SUBJ: " therefore shows two blanks.
    const std::vector<Case> cases = {
        {"leading blanks and then \"(R)\" are skipped", "  (R) Re: things", "/57 (ODA BRENNAN)",
         "4702", "SUBJ:  Re: things", "  TO: /57", "ORIGINAL REF#: 4702"},
        {"\"(R)\" later in the subject stays", "Re: (R) x", "/57 (ODA)", "1", "SUBJ: Re: (R) x",
         "  TO: /57", "ORIGINAL REF#: 1"},
        {"a private message keeps its mark in the reference", "Your log", "/210 (TOMAS VELL)",
         "4704 (P)", "SUBJ: Your log", "  TO: /210", "ORIGINAL REF#: 4704 (P)"},
        {"a sender without a blank is written whole", "", "/210", "", "SUBJ: ", "  TO: /210",
         "ORIGINAL REF#: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        showMessage(c.subject, c.from, c.reference);
        test::packet().file().privateFlag = 0;
        test::packet().file().receiptFlag = 0;
        // Creating anew in each round moves the previous round's file away, so the contents hold
        // exactly one block.
        ASSERT_TRUE(openNew());
        ASSERT_TRUE(writeReply(test::replies(), "ok"));
        EXPECT_EQ(contents(),
                  plainHeader +
                      crlf({c.subjLine, c.toLine, "RECEIPT: N", "PRIVATE: N", c.refLine, "ok"}) +
                      dashes77);
        closeReplyFile(test::replies());
    }
}

TEST_F(ReplyFileTest, ANewMessageBlockTakesTheOriginationFields) {
    MessageFile& file = test::packet().file();
    // No message is put on show first: a new message takes its subject, recipient and conference
    // from these fields alone.
    setFieldText(file.newSubject, "Club meeting");
    setFieldText(file.newTo, "/57");
    // The letter leads the reference line and ten zeros follow it, where a reply would carry the
    // reference of the message it answers.
    file.newConference = 'C';
    file.privateFlag = 1;
    file.receiptFlag = 1;
    ASSERT_TRUE(openNew());
    ASSERT_TRUE(writeNewMessage(test::replies(), ""));
    EXPECT_EQ(contents(), plainHeader +
                              crlf({"SUBJ: Club meeting", "  TO: /57", "RECEIPT: Y", "PRIVATE: Y",
                                    "ORIGINAL REF#: C0000000000", ""}) +
                              dashes77)
        << "an empty text gives an empty line before the dashes";
}

TEST(ReplyText, ConvertsTheExportedBytes) {
    // Texts with a NUL inside are built with an explicit length, since a plain literal would be
    // cut at the NUL before the conversion saw it. In "ab", CR, CR, NUL one CR is dropped, the
    // other is kept and the NUL ends the text, which leaves "ab" and one CR.
    const std::vector<std::tuple<const char*, std::string, std::string>> cases = {
        {"a TAB becomes four blanks", "a\tb", "a    b"},
        {"CR LF stays CR LF", "one\r\ntwo", "one\r\ntwo"},
        {"CR CR LF from word wrap becomes CR LF", "one\r\r\ntwo", "one\r\ntwo"},
        {"an accented letter at a line end keeps the CR LF", "caf\x82\r\nx", "caf\x82\r\nx"},
        {"NUL ends the text", std::string("ab\0cd", 5), "ab"},
        {"NUL right after a line end ends it", std::string("ab\r\n\0cd", 7), "ab\r\n"},
        {"NUL after a skipped CR ends it", std::string("ab\r\r\0cd", 7), "ab\r"},
        {"the character after a control character is copied as it is", "a\x01\tb", "a\x01\tb"},
        {"a CR at the end", "ab\r", "ab\r"},
        {"an empty text", "", ""},
    };
    for (const auto& [rule, text, expected] : cases) {
        EXPECT_EQ(convertReplyText(text), expected) << rule;
    }
    // The view ends after "abc" without a NUL behind it. A conversion that looked for a terminator
    // would run on into the TAB and "def".
    const std::string buffer = "abc\tdef";
    EXPECT_EQ(convertReplyText(std::string_view(buffer).substr(0, 3)), "abc")
        << "nothing past the exported length is read";
}

TEST_F(ReplyFileTest, AConvertedTextLongerThanTheEditorBufferIsWrittenWhole) {
    ASSERT_TRUE(openNew());
    // Each TAB becomes four blanks, so 4000 bytes grow to 16000. Room measured by the length of
    // the typed text would be too small.
    const std::string tabs(4000, '\t');
    ASSERT_TRUE(writeReplyText(test::replies(), tabs));
    // writeReplyText writes the text and its line end only. The keyword lines and the dash line
    // come from the callers that write whole blocks.
    EXPECT_EQ(contents(), plainHeader + std::string(16000, ' ') + "\r\n");
}

TEST_F(ReplyFileTest, EveryWriterReportsAFileThatIsNotOpen) {
    // A valid message is on show, so writeReply can fail here only because no file is open.
    showMessage("s", "/1 (A)", "1");
    EXPECT_FALSE(writeReply(test::replies(), "text"));
    EXPECT_FALSE(writeNewMessage(test::replies(), "text"));
    EXPECT_FALSE(writeKeywordLine(test::replies(), "SUBJ: ", "x"));
    EXPECT_FALSE(writeReplyText(test::replies(), "text"));
    // The open must not create the missing directory, and must leave the stream closed after
    // failing.
    path = dir.file("MISSING/ID123.POW");
    EXPECT_FALSE(openNew()) << "a directory that does not exist";
    EXPECT_FALSE(test::replies().stream().open);
}

TEST_F(ReplyFileTest, AReplyWithoutAMessageOnShowIsRefused) {
    showMessage("s", "/1 (A)", "1");
    ASSERT_TRUE(openNew());
    // The conference has one message, so 0 is the only valid index and 1 is just past the end.
    test::packet().file().currentMessage = 1;
    EXPECT_FALSE(writeReply(test::replies(), "text"));
    // The refusal comes before the first byte of the block is written.
    EXPECT_EQ(contents(), plainHeader);
}

TEST_F(ReplyFileTest, AFailedWriteIsReportedAndLeavesNoPartOfTheBlock) {
    path = "/dev/full";
    EXPECT_FALSE(openNew()) << "the header cannot be written";

    path = dir.file("ID123.POW");
    showMessage("s", "/1 (A)", "1");
    ASSERT_TRUE(openNew());
    ASSERT_TRUE(writeReply(test::replies(), "kept"));
    const std::string before = contents();
    // A file size limit makes the next write stop part way.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of ending the process.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    // Ten bytes of room hold "SUBJ: s" with its CR LF, nine bytes, and one byte of the next line.
    // Only the soft limit is lowered, so it can be raised again.
    limited.rlim_cur = before.size() + 10;
    setrlimit(RLIMIT_FSIZE, &limited);
    const ReplyResult written = writeReply(test::replies(), std::string(5000, 'x'));
    // The limit holds for the whole process, so it is put back before any check, which might
    // itself write to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(written);
    EXPECT_EQ(written.error, EFBIG) << "the cause the system gave";
    // Whatever part of the block fitted under the limit must have been cut off again.
    EXPECT_EQ(contents(), before);
    ASSERT_TRUE(writeReply(test::replies(), "again")) << "the file takes the next block at its end";
    EXPECT_EQ(contents().substr(0, before.size()), before);
    // The second block equals the first but for its text, and "again" is one character longer than
    // "kept". The first block has 146 bytes, so the file must grow by 147.
    EXPECT_EQ(contents().size(), before.size() + (before.size() - plainHeader.size()) + 1);
}

TEST_F(ReplyFileTest, ANewFileWhoseHeaderIsCutIsRemoved) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    // The first header line has 21 characters before its line end, so the cut falls inside
    // "SYSOPNAME: Mara Quill".
    limited.rlim_cur = 20; // the header stops part way
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool opened = openNew();
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(opened);
    EXPECT_FALSE(test::replies().stream().open);
    EXPECT_TRUE(dir.names().empty()) << "a later open must not append to a headerless file";

    ASSERT_TRUE(openNew()) << "the cause gone, the file is created whole";
    EXPECT_EQ(contents(), plainHeader);
}

TEST_F(ReplyFileTest, ASecondCopyIsToldWhileTheFirstHoldsTheFileAndAppendsOnceItIsFree) {
    // Set before the first copy is made, because the blocks of both copies are expected to carry
    // these fields.
    showMessage("Antenna tuner", "/88 (LIESL ARKWRIGHT)", "5120");
    // The first copy: creates the file, saves, and keeps it open until told.
    test::SecondCopy first([this](test::SecondCopy& self) {
        bool ok = openNew() && writeReply(test::replies(), "first").ok();
        self.signal('A');
        // The earlier result stands last on purpose. Put first, a failure would skip the wait for
        // 'B' and the two copies would fall out of step.
        ok = self.await() == 'B' && writeReply(test::replies(), "second").ok() && ok;
        closeReplyFile(test::replies());
        // Sent only after the close, so the other side does not try to open while the file is
        // still held.
        self.signal('C');
        return ok;
    });
    ASSERT_EQ(first.await(), 'A');
    const std::string whileHeld = contents();
    // Create mode is the harder case: the hold must be noticed before the file is emptied or moved
    // to a backup.
    const ReplyResult opened = openReplyFile(test::replies(), path, nightOwl(), ReplyMode::create);
    EXPECT_EQ(opened.status, ReplyStatus::heldElsewhere);
    EXPECT_EQ(writeReply(test::replies(), "lost?").status, ReplyStatus::notOpen);
    EXPECT_EQ(contents(), whileHeld) << "neither emptied nor written";
    EXPECT_FALSE(std::filesystem::exists(dir.file("ID123.BAK"))) << "nor moved aside";
    first.signal('B');
    EXPECT_EQ(first.await(), 'C');
    EXPECT_TRUE(first.succeeded()) << "the first copy saved both its blocks";
    ASSERT_TRUE(openAppending()) << "free once the first copy closed it";
    ASSERT_TRUE(writeReply(test::replies(), "third"));
    const std::string block = crlf(
        {"SUBJ: Antenna tuner", "  TO: /88", "RECEIPT: N", "PRIVATE: N", "ORIGINAL REF#: 5120"});
    EXPECT_EQ(contents(), plainHeader + block + "first\r\n" + dashes77 + block + "second\r\n" +
                              dashes77 + block + "third\r\n" + dashes77)
        << "no block lost, none written over";
}

// A FIFO, a directory or a device at the reply file's name is told by its
// kind; nothing blocks on it and nothing is written into it.
TEST_F(ReplyFileTest, AThingOfTheWrongKindAtItsNameIsToldAndNotWritten) {
    for (const test::WrongKindCase& wrong : test::wrongKinds()) {
        SCOPED_TRACE(wrong.name);
        // A fresh directory for each kind, so nothing left by the previous round stands at the
        // name.
        test::ScratchDir place;
        path = place.file("ID123.POW");
        test::placeWrongKind(path, wrong.kind);
        // Opening a FIFO for writing can wait for a reader that never comes, so the guard is set
        // before the open.
        const test::HangGuard guard("opening a reply file that is " + std::string(wrong.name));
        const ReplyResult opened =
            openReplyFile(test::replies(), path, nightOwl(), ReplyMode::append);
        EXPECT_EQ(opened.status, ReplyStatus::failed);
        EXPECT_EQ(fileKindName(opened.wrongKind), wrong.told);
        EXPECT_NE(wrongKindAt(path), 0u) << "still what it was";
        // Closing after an open that failed must be accepted as well.
        closeReplyFile(test::replies());
    }
}

TEST_F(ReplyFileTest, EveryBlockGoesAtTheRealEndOfTheFile) {
    showMessage("s", "/1 (A)", "1");
    ASSERT_TRUE(openNew());
    // A writer that takes no notice of the lock extends the file meanwhile.
    const std::string outside = "written by someone else\r\n";
    {
        // The inner scope closes this stream, and so flushes it, before the next block is written.
        std::ofstream other(path, std::ios::binary | std::ios::app);
        other << outside;
    }
    ASSERT_TRUE(writeReply(test::replies(), "mine"));
    // A writer that went on from its own remembered position would put the block over the outside
    // line.
    EXPECT_EQ(contents(), plainHeader + outside +
                              crlf({"SUBJ: s", "  TO: /1", "RECEIPT: N", "PRIVATE: N",
                                    "ORIGINAL REF#: 1", "mine"}) +
                              dashes77);
}

TEST_F(ReplyFileTest, StartingAnewKeepsGenerationsOfBackupsAndNeverOneWithoutReplies) {
    showMessage("s", "/1 (A)", "1");
    const std::string bak = dir.file("ID123.BAK");
    const std::string bk1 = dir.file("ID123.BK1");
    const std::string bk2 = dir.file("ID123.BK2");
    // Two saved replies, then Yes, Yes with nothing saved between, Yes again
    // after one more reply.
    ASSERT_TRUE(openNew());
    ASSERT_TRUE(writeReply(test::replies(), "one"));
    ASSERT_TRUE(writeReply(test::replies(), "two"));
    closeReplyFile(test::replies());
    const std::string twoReplies = contents();
    // This open finds two replies in the file and moves it to the first backup name.
    ASSERT_TRUE(openNew());
    closeReplyFile(test::replies());
    EXPECT_EQ(test::readFile(bak), twoReplies);
    // Now only a header is there. Moving it would push the real replies one generation further for
    // nothing, so BAK must stay as it is.
    ASSERT_TRUE(openNew());
    closeReplyFile(test::replies());
    EXPECT_EQ(test::readFile(bak), twoReplies) << "a file of only its header is no backup";
    EXPECT_FALSE(std::filesystem::exists(bk1));
    ASSERT_TRUE(openNew());
    ASSERT_TRUE(writeReply(test::replies(), "three"));
    closeReplyFile(test::replies());
    const std::string third = contents();
    ASSERT_TRUE(openNew());
    EXPECT_EQ(contents(), plainHeader);
    EXPECT_EQ(test::readFile(bak), third);
    EXPECT_EQ(test::readFile(bk1), twoReplies) << "the older backup moved on, not over";
    closeReplyFile(test::replies());

    // A file not in the reply layout is kept too; the oldest of full
    // generations goes.
    for (int g = 0; g < replyBackupGenerations; ++g) {
        // Generation 0 is the ".BAK" name and a later generation g is ".BK" followed by g. With
        // all of them filled, the next start has to drop the last one.
        test::writeFile(replyBackupPath(path, g), "generation " + std::to_string(g));
    }
    test::writeFile(path, "not a reply file");
    ASSERT_TRUE(openNew());
    EXPECT_EQ(test::readFile(bak), "not a reply file");
    EXPECT_EQ(test::readFile(bk2), "generation 1");
    // Each generation moves on by one: 0 goes to BK1, 1 to BK2, and the last name receives the one
    // before it.
    EXPECT_EQ(test::readFile(replyBackupPath(path, replyBackupGenerations - 1)),
              "generation " + std::to_string(replyBackupGenerations - 2));
    // All backups and the new reply file, and no leftover from the moves.
    EXPECT_EQ(dir.names().size(), static_cast<std::size_t>(replyBackupGenerations) + 1);

    EXPECT_EQ(replyBackupPath("/out/ID123.POW"), "/out/ID123.BAK");
    EXPECT_EQ(replyBackupPath("/out/ID123.POW", 9), "/out/ID123.BK9");
    // Only a dot in the last part of the path starts an extension. The one in "out.d" is left
    // alone and ".BAK" is added to the name.
    EXPECT_EQ(replyBackupPath("/out.d/ID77"), "/out.d/ID77.BAK");
}

TEST_F(ReplyFileTest, ABackupThatCannotAgeStopsTheStartWithNothingMoved) {
    // The file holds a saved reply, so a new start has to keep it as a backup and cannot simply
    // empty it.
    const std::string old =
        plainHeader +
        crlf({"SUBJ: s", "  TO: /1", "RECEIPT: N", "PRIVATE: N", "ORIGINAL REF#: 1", "unsent"}) +
        dashes77;
    test::writeFile(path, old);
    const int last = replyBackupGenerations - 1;
    for (int g = 0; g < last; ++g) {
        test::writeFile(replyBackupPath(path, g), "generation " + std::to_string(g));
    }
    std::filesystem::create_directory(replyBackupPath(path, last)); // no file moves over it
    EXPECT_FALSE(openNew());
    EXPECT_FALSE(test::replies().stream().open);
    EXPECT_EQ(contents(), old);
    // The moves must begin at the oldest end, where the directory stands in the way. Beginning at
    // BAK would already have written over a younger generation when the failure came.
    for (int g = 0; g < last; ++g) {
        EXPECT_EQ(test::readFile(replyBackupPath(path, g)), "generation " + std::to_string(g));
    }
}

// The open file deleted, moved away as an upload step might, or another put
// in its place: the next block goes into a new file at the path, never into
// the one that left, and the caller learns it.
TEST_F(ReplyFileTest, AFileThatLeftItsPathIsNeverWrittenAndANewOneIsStarted) {
    namespace fs = std::filesystem;
    showMessage("s", "/1 (A)", "1");
    const std::string block =
        crlf({"SUBJ: s", "  TO: /1", "RECEIPT: N", "PRIVATE: N", "ORIGINAL REF#: 1", "later"}) +
        dashes77;
    const std::string moved = dir.file("SENT-ID123.POW");
    struct Case {
        const char* what;
        std::function<void(const std::string&)> change;
        std::string leftBehind; // where the first file went, if anywhere
        std::string backup;     // what the new start kept as the backup
    };
    // The hard link row shows that a link count is not enough to tell: the open file still has a
    // name, only no longer the one at the path.
    const std::vector<Case> cases = {
        {"deleted", [](const std::string& p) { fs::remove(p); }, "", ""},
        {"moved away", [&](const std::string& p) { fs::rename(p, moved); }, moved, ""},
        {"replaced by another file",
         [&](const std::string& p) {
             fs::rename(p, moved);
             test::writeFile(p, "another file");
         },
         moved, "another file"},
        {"deleted while a hard link keeps it",
         [&](const std::string& p) {
             fs::create_hard_link(p, moved);
             fs::remove(p);
         },
         moved, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // create_hard_link fails when its target exists, so the name must be free again in each
        // round. Removing a file that is not there is no error.
        fs::remove(moved);
        fs::remove(dir.file("ID123.BAK"));
        ASSERT_TRUE(openNew());
        ASSERT_TRUE(writeReply(test::replies(), "first"));
        const std::string before = contents();
        c.change(path);
        const ReplyResult written = writeReply(test::replies(), "later");
        ASSERT_TRUE(written);
        EXPECT_TRUE(written.restarted);
        // The new file gets a header of its own and only the block being written; "first" stays in
        // the file that left.
        EXPECT_EQ(contents(), plainHeader + block);
        if (!c.leftBehind.empty()) {
            EXPECT_EQ(test::readFile(c.leftBehind), before) << "the file that left is untouched";
        }
        if (!c.backup.empty()) {
            EXPECT_EQ(test::readFile(dir.file("ID123.BAK")), c.backup) << "kept, as at any start";
        }
        // The restart is told once. The next block goes on in the new file and must not report it
        // again.
        const ReplyResult next = writeReply(test::replies(), "later");
        EXPECT_TRUE(next);
        EXPECT_FALSE(next.restarted) << "the new file is the open one";
        closeReplyFile(test::replies());
    }

    ASSERT_TRUE(openNew());
    fs::remove(path);
    // A directory at the path means that no new file can be started. The caller must learn both
    // things, that the old file is gone and that the block was not saved, and no file may stay
    // open.
    fs::create_directory(path);
    const ReplyResult blocked = writeReply(test::replies(), "later");
    EXPECT_FALSE(blocked);
    EXPECT_TRUE(blocked.restarted);
    EXPECT_EQ(blocked.status, ReplyStatus::failed);
    EXPECT_FALSE(replyFileIsOpen(test::replies()));
}

TEST_F(ReplyFileTest, FindsAnExistingFileWhateverTheCaseOfItsName) {
    test::writeFile(dir.file("id123.pow"), plainHeader);
    ASSERT_TRUE(openAppending());
    ASSERT_TRUE(writeKeywordLine(test::replies(), "SUBJ: ", "x"));
    // A single name in the directory proves that the open used the file in lower case and did not
    // create a second one beside it.
    EXPECT_EQ(dir.names(), std::set<std::string>{"id123.pow"});
    EXPECT_EQ(test::readFile(dir.file("id123.pow")), plainHeader + "SUBJ: x\r\n");
}

} // namespace
} // namespace olv
