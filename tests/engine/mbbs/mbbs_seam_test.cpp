// The board format seen through the seam: the packet reader gives what the
// message file's record and text stream hold, and the reply packet writes
// the same blocks as the board's own writers, reads them back with their
// conferences and changes one of them.
#include "common/field_text.h"
#include "engine/engine_test_support.h"
#include "engine/marks/message_identity.h"
#include "engine/mbbs/board_message_key.h"
#include "engine/mbbs/mbbs_reply_file.h"
#include "engine/mbbs/message_text.h"
#include "engine/mbbs/parse_message_file.h"
#include "engine/mbbs/reply_file.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace olv {
namespace {

// Two conferences; the second's one message private, to the packet's user.
const std::string capture =
    "MBBS Message Capture Version 4.02\r\n" + std::string(40, '*') +
    "\r\n*\r\n*   Harbour   *\r\nPSERNUM: 77\r\nSysop: Mara Quill\r\nCreated 1\r\n"
    "Created for /123 (NIGHT OWL)\r\nPUBLIC\r\nA - General\r\nB - Radio\r\n\r\n\r\n"
    "CONF: A\r\nSubject: Tides\r\nFrom: /57 (ODA BRENNAN)\r\nTo: /-1 (ALL)\r\n"
    "Date: 12/20/26 18:04\r\nRef: Msg# 11\r\nLow water at six.\r\n" +
    std::string(77, '-') +
    "\r\nCONF: B\r\nSubject: Antennas\r\nFrom: /88 (LIESL ARKWRIGHT)\r\n"
    "To: /123 (NIGHT OWL)\r\nDate: 12/21/26 08:00\r\nRef: >Private Msg# 12\r\n"
    "A dipole.\r\n" +
    std::string(77, '-') + "\r\n";

// The tests work on the engine's shared packet and reply objects, reached through test::packet()
// and test::replies(), so the engine is reset both before and after each test; otherwise an open
// reply file or a loaded capture would carry over into the next one.
class MbbsSeamTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetEngine();
        const std::string path = dir.file("CAPTURE.MSG");
        test::writeFile(path, capture);
        // Parsing fills board, which the tests later hand to openReplyFile. As a fatal assertion
        // in SetUp, a wrong count skips the test body, while TearDown still runs.
        ASSERT_EQ(parseMessageFile(test::replies(), path, board).conferenceCount, 2);
        std::vector<char> buffer(12000);
        openMessageText(test::packet(), path, buffer);
    }
    void TearDown() override { test::resetEngine(); }

    test::ScratchDir dir;
    BoardIdentity board;
};

TEST_F(MbbsSeamTest, ThePacketReaderGivesWhatTheMessageFileHolds) {
    PacketReader& reader = test::packet();
    EXPECT_EQ(reader.identity().boardName, board.boardName);
    // The 77 is the capture's PSERNUM line. The expected key is built by hand from that number and
    // the board name, while the reader works it out from the loaded packet.
    EXPECT_EQ(reader.boardKey(), boardKey(std::string("77"), board.boardName));
    ASSERT_EQ(reader.conferenceCount(), 2u);
    EXPECT_EQ(reader.conference(1).key, (ConferenceKey{'B', "B"}));
    EXPECT_EQ(reader.conference(1).label, "B - Radio");
    ASSERT_EQ(reader.writableConferences().size(), 2u);
    EXPECT_EQ(reader.writableConferences()[0].key.tag, "A");
    EXPECT_EQ(reader.messageCount(0), 1u);
    EXPECT_EQ(reader.messageCount(7), 0u) << "no such conference";

    const MessageFields fields = reader.fields(1, 0);
    EXPECT_EQ(fields.subject, "Antennas");
    EXPECT_EQ(fields.to, "/123 (NIGHT OWL)");
    EXPECT_EQ(reader.flags(0, 0), 0);
    // Both bits come from the second message's header: "Ref: >Private Msg# 12" makes it private,
    // and its To line names /123, the user on the "Created for" line. The first message, to ALL
    // with a plain Ref, gives 0.
    EXPECT_EQ(reader.flags(1, 0), messagePrivate | messageToUser);

    // loadWholeMessageText takes no indexes and goes by the file's current conference, so that
    // must be set to 1 first; readText is told the conference and message outright.
    test::packet().file().currentConference = 1;
    std::string shown;
    loadWholeMessageText(test::packet(), shown);
    EXPECT_EQ(reader.readText(1, 0), shown) << "as the view shows it";
    EXPECT_EQ(shown, "A dipole.\n");
    // Conference B has one message, so index 1 is past its end and gives no value at all, which a
    // caller can tell from an empty text.
    EXPECT_EQ(reader.readText(1, 1), std::nullopt);
    EXPECT_EQ(reader.markKey(1, 0), messageKey('B', test::packet().file().messageTables[1], 0))
        << "marks files written before keep their keys";
}

TEST_F(MbbsSeamTest, TheReplyPacketWritesTheBoardsBlocksAndChangesOne) {
    ReplyPacket& replies = test::replies();
    OutgoingMessage reply;
    // The message index keeps its default, and the reference read back further down, 12, shows
    // that this answers the first message of conference B.
    reply.conference = 1;
    reply.text = "Thanks.";
    EXPECT_EQ(replies.append(reply).status, ReplyPacketStatus::notOpen);

    const std::string path = dir.file("ID123.POW");
    ASSERT_TRUE(openReplyFile(test::replies(), path, board, ReplyMode::create));
    EXPECT_TRUE(replies.isOpen());
    EXPECT_EQ(replies.fileName(), "ID123.POW");
    reply.privateMark = true;
    ASSERT_TRUE(replies.append(reply));
    OutgoingMessage fresh;
    fresh.reply = false;
    fresh.newConference = {'A', "A"};
    fresh.to = "EVERYBODY"; // the board's header names the addressee by identifier
    fresh.toIdentifier = "ALL";
    fresh.subject = "Ferry";
    fresh.receipt = true;
    fresh.text = "Runs at nine.";
    ASSERT_TRUE(replies.append(fresh));
    // Conference B has no sixth message, so the append is refused. The file is read only after
    // this, so the comparison and the count of two blocks below also show that the refusal wrote
    // nothing.
    reply.message = 5;
    EXPECT_EQ(replies.append(reply).status, ReplyPacketStatus::noMessage);

    // The same blocks as the board's own writers give.
    const std::string written = test::readFile(path);
    closeReplyFile(test::replies());
    // The layout is set again after each close, here and before the append below, so that every
    // open starts from the same serial number as the capture's.
    test::packet().layout() = {true, "77"};
    ASSERT_TRUE(openReplyFile(test::replies(), dir.file("ID124.POW"), board, ReplyMode::create));
    MessageFile& file = test::packet().file();
    // The board's own writers take only the text; the conference, flags, subject and addressee
    // come from fields of the MessageFile. They are set here to match reply and fresh above, with
    // privateFlag back to 0 because only the reply is private.
    file.currentConference = 1;
    file.privateFlag = 1;
    ASSERT_TRUE(writeReply(test::replies(), "Thanks."));
    setFieldText(file.newSubject, "Ferry");
    setFieldText(file.newTo, "ALL");
    file.newConference = 'A';
    file.privateFlag = 0;
    file.receiptFlag = 1;
    ASSERT_TRUE(writeNewMessage(test::replies(), "Runs at nine."));
    EXPECT_EQ(test::readFile(dir.file("ID124.POW")), written);
    closeReplyFile(test::replies());
    test::packet().layout() = {true, "77"};

    ASSERT_TRUE(openReplyFile(test::replies(), path, board, ReplyMode::append));
    std::vector<WrittenMessage> back;
    ASSERT_TRUE(replies.readBack(back));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].conference.tag, "B") << "a reply goes where its original is";
    // The number comes from the original's "Ref: >Private Msg# 12" line, and the (P) stands for
    // its private mark. A new message answers nothing, so its reference below is empty.
    EXPECT_EQ(back[0].reference, "12 (P)");
    EXPECT_TRUE(back[0].privateMark);
    EXPECT_EQ(back[1].conference.tag, "A");
    EXPECT_EQ(back[1].reference, "");
    EXPECT_TRUE(back[1].receipt);
    EXPECT_EQ(back[1].text, "Runs at nine.");

    ASSERT_TRUE(replies.replaceText(1, "Runs at ten."));
    // Changes are checked against the last readBack. The replacement above altered block 1 after
    // that, so removing it is refused until the file is read back again, as the next step does.
    EXPECT_EQ(replies.remove(1).status, ReplyPacketStatus::changed)
        << "the block is no longer as it was read back";
    ASSERT_TRUE(replies.readBack(back));
    EXPECT_EQ(back[1].text, "Runs at ten.");
    ASSERT_TRUE(replies.remove(0));
    ASSERT_TRUE(replies.readBack(back));
    // With block 0 gone the Ferry message moves from index 1 to 0, so indexes held from before a
    // removal no longer fit. An index past the end, such as 3, is answered with changed as well.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].subject, "Ferry");
    EXPECT_EQ(replies.remove(3).status, ReplyPacketStatus::changed);
}

// A save opens the reply file when the open sequence could not: the one in
// the directory appended to, or a new one headed with the packet's board;
// another board's file is left as it is and that board named.
TEST_F(MbbsSeamTest, OpeningForASaveAppendsCreatesOrNamesTheOtherBoard) {
    enum class Found { nothing, ours, theirs };
    struct Case {
        Found found;
        ReplyPacketStatus status;
        const char* otherBoard;
        const char* rule;
    };
    const Case cases[] = {
        {Found::nothing, ReplyPacketStatus::done, "", "none there: created with its header"},
        {Found::ours, ReplyPacketStatus::done, "", "this board's: appended to"},
        {Found::theirs, ReplyPacketStatus::otherBoard, "Lighthouse", "another board's: named"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Each case gets its own directory, so a reply file made by one case is not found by the
        // next.
        test::ScratchDir zip;
        const std::string path = zip.file("ID123.POW");
        const std::string ours = "SYSOPNAME: Mara Quill\r\nBBSNAME: Harbour\r\nUSERNAME: NIGHT "
                                 "OWL\r\nUSERID: /123\r\nMSGBASE: 0\r\n- - - - - -\r\n";
        // The user lines are the same as in ours, so the user cannot be what tells the two files
        // apart. The spaces around Lighthouse check that the name is reported trimmed.
        const std::string theirs = "SYSOPNAME: Ann Reed\r\nBBSNAME:  Lighthouse \r\nUSERNAME: "
                                   "NIGHT OWL\r\nUSERID: /123\r\nMSGBASE: 0\r\n- - - - - -\r\n";
        if (c.found != Found::nothing) {
            test::writeFile(path, c.found == Found::ours ? ours : theirs);
        }
        const std::string before = c.found == Found::nothing ? "" : test::readFile(path);
        EXPECT_EQ(test::replies().fileName(), "ID123.POW") << "named before it is open";

        const ReplyPacketResult opened = openForSaving(test::replies(), zip.path().string());
        EXPECT_EQ(opened.status, c.status);
        EXPECT_EQ(opened.otherBoard, c.otherBoard);
        EXPECT_EQ(test::replies().isOpen(), c.status == ReplyPacketStatus::done);
        if (c.found == Found::theirs) {
            EXPECT_EQ(test::readFile(path), before) << "another board's file is left alone";
            continue;
        }
        OutgoingMessage reply;
        reply.conference = 1;
        reply.text = "Thanks.";
        ASSERT_TRUE(test::replies().append(reply));
        const std::string after = test::readFile(path);
        // When nothing was there, before is empty and this holds for any content; it bites for the
        // board's own file, whose header must survive the append.
        EXPECT_EQ(after.substr(0, before.size()), before) << "what was there stays first";
        std::vector<WrittenMessage> back;
        ASSERT_TRUE(test::replies().readBack(back));
        EXPECT_EQ(back.size(), 1u);
        EXPECT_EQ(test::replies().namedBoard(), "Harbour") << "as the review's label names it";
        closeReplyFile(test::replies());
    }
}

// A change that cannot read the file again says so, apart from a write the
// system refused, so that the box can tell which.
TEST_F(MbbsSeamTest, AChangeToAFileThatCannotBeReadIsToldAsSuch) {
    const std::string path = dir.file("ID123.POW");
    ASSERT_TRUE(openReplyFile(test::replies(), path, board, ReplyMode::create));
    OutgoingMessage reply;
    reply.conference = 1;
    reply.text = "Thanks.";
    ASSERT_TRUE(test::replies().append(reply));
    std::vector<WrittenMessage> back;
    // Reading back first gives the replacement a known block 0 to work on, so the missing file is
    // what makes it fail.
    ASSERT_TRUE(test::replies().readBack(back));
    std::filesystem::remove(path);
    const ReplyPacketResult replaced = test::replies().replaceText(0, "Thanks again.");
    EXPECT_EQ(replaced.status, ReplyPacketStatus::cannotRead);
    EXPECT_NE(replaced.error, 0) << "with the cause";
}

} // namespace
} // namespace olv
