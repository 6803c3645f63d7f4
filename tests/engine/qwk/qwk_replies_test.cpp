// The .REP written and reviewed through the reply packet every other layer
// sees: replies and new messages as the board reads them, review's changes,
// starting anew with a backup, and the refusals.
#include "common/unique_fd.h"
#include "engine/qwk/qwk_rep_file.h"
#include "engine/qwk/qwk_rep_zip.h"
#include "engine/qwk/qwk_replies.h"
#include "qwk_packet_bytes.h"
#include "support/scratch_dir.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>

namespace olv::qwk {
namespace {

using test::controlDat;
using test::MessagesDat;
using test::pi;
using test::write;

// Drives QwkReplies over a small packet kept in one scratch directory, while the .REP goes to a
// second one, so that a listing of the upload directory shows just what a call left behind. The
// usual path is open, append, then read back, since remove and replaceText take positions from the
// latest read-back. Results are checked as WrittenMessage values and, where the file itself
// matters, as the raw bytes this helper loads. RepFile and the ZIP functions play the other
// program that writes or holds the same .REP.
std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The packet: conference 0 "Main Board" and 7 "Ferries" with one message
// each, and a HELLO, so that a Bulletins conference follows them.
class QwkRepliesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reader lists conferences by position: 0 is the board's number 0, 1 is its number 7,
        // and the Bulletins conference comes at 2. Tests pass positions to replyTo but meet board
        // numbers in what is written.
        write(work_, "CONTROL.DAT", controlDat("0\r\nMain Board\r\n7\r\nFerries\r\n"));
        write(work_, "MESSAGES.DAT",
              MessagesDat()
                  .numbered("41")
                  .header("1", 0, "Tides")
                  .numbered("42")
                  .header("2", 7, "Timetable")
                  .text("When?" + std::string(pi))
                  .bytes());
        write(work_, "HELLO", "Welcome\r\n");
        reader_ = std::move(openQwkReader(work_.path().string()).reader);
        // A fatal failure in SetUp keeps the test body from running, so the tests dereference
        // reader_ without a check.
        ASSERT_NE(reader_, nullptr);
    }

    std::string up() const { return upload_.path().string(); }

    // Each call also renews the positions that remove and replaceText go by. A fatal assertion
    // needs a void function, so a failed read is only recorded here and the caller goes on with
    // what the vector holds.
    std::vector<WrittenMessage> readBack(ReplyPacket& replies) {
        std::vector<WrittenMessage> messages;
        EXPECT_TRUE(replies.readBack(messages).ok());
        return messages;
    }

    // Takes positions in the reader's lists, not board numbers: replyTo(1, 0, ...) answers the
    // first message of conference 7. The fields for addressee and subject stay unset, since a
    // reply gets both from its original.
    static OutgoingMessage replyTo(std::size_t conference, std::size_t message,
                                   std::string_view text) {
        OutgoingMessage out;
        out.conference = conference;
        out.message = message;
        out.text = text;
        return out;
    }

    // A new message has no original to take a conference from, so it names one by key, the board's
    // number with its text form, as in {7, "7"}.
    static OutgoingMessage newIn(ConferenceKey key, std::string to, std::string subject,
                                 std::string_view text) {
        OutgoingMessage out;
        out.reply = false;
        out.newConference = std::move(key);
        out.to = std::move(to);
        out.subject = std::move(subject);
        out.text = text;
        return out;
    }

    olv::test::ScratchDir work_;
    olv::test::ScratchDir upload_;
    // Declared last, so it is destroyed first, before the directory it was opened from.
    std::unique_ptr<QwkReader> reader_;
};

TEST_F(QwkRepliesTest, RepliesAndNewMessagesGoIntoTheRepAsTheBoardReadsThem) {
    QwkReplies replies(*reader_);
    ASSERT_TRUE(replies.open(up(), RepMode::append).ok());
    EXPECT_TRUE(replies.isOpen());
    EXPECT_EQ(replies.fileName(), "HARBOR.REP");
    static constexpr char edited[] = "Line one\r\r\n\tindented\r\nno end\0after NUL";
    // The length comes from the array: a view made from the bare pointer would end at the NUL, and
    // the text behind it would never reach append. The 1 taken off is the literal's own
    // terminator.
    OutgoingMessage privately = replyTo(1, 0, std::string_view(edited, sizeof edited - 1));
    privately.privateMark = true;
    ASSERT_TRUE(replies.append(privately).ok());
    // 34 characters, more than the 25 the header has for a subject.
    const std::string longSubject = "A new thread whose subject is long";
    ASSERT_TRUE(replies.append(newIn({0, "0"}, "MARY SYSOP", longSubject, "Hello\r\n")).ok());

    const std::vector<WrittenMessage> written = readBack(replies);
    ASSERT_EQ(written.size(), 2u);
    // A reply: its original's conference, sender and number, "Re: " before
    // the subject; the editor's wrapped line, TAB and NUL as the board needs.
    EXPECT_EQ(written[0].conference, (ConferenceKey{7, "7"}));
    EXPECT_EQ(written[0].to, "BOB");
    EXPECT_EQ(written[0].subject, "Re: Timetable");
    EXPECT_EQ(written[0].reference, "42");
    EXPECT_TRUE(written[0].privateMark);
    // CR CR LF becomes one line end, the TAB four blanks, everything from the NUL on is dropped,
    // and the last line, which had no end, is given one.
    EXPECT_EQ(written[0].text, "Line one\r\n    indented\r\nno end\r\n");
    EXPECT_EQ(written[1].conference, (ConferenceKey{0, "0"}));
    EXPECT_EQ(written[1].subject, longSubject); // carried whole as a QWKE line
    EXPECT_EQ(written[1].reference, "");
    EXPECT_FALSE(written[1].privateMark);

    // On disk only the .REP, its .MSG inside: the header as the board reads it.
    EXPECT_EQ(upload_.names(), (std::set<std::string>{"HARBOR.REP"}));
    const RepZipRead zip = readRepZip(fileBytes(upload_.file("HARBOR.REP")), "HARBOR.MSG", 1 << 20);
    ASSERT_EQ(zip.status, RepZipStatus::ok);
    ASSERT_GE(zip.message.size(), 3u * recordSize);
    // The first record belongs to the file and names the board, so the first reply's header starts
    // one record in. With at least one record of text behind it, that makes the three records
    // asserted above.
    const unsigned char* header = zip.message.data() + recordSize;
    EXPECT_EQ(header[0], '*');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header) + 1, 7), "7      ");
    // OutgoingMessage is given no sender by these tests; the name comes from the packet behind the
    // reader.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header) + 46, 10), "Ann Reader");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header) + 108, 8), "42      ");
    // The conference a second time, now in binary with the low byte first; it has to agree with
    // the ASCII digits at offset 1.
    EXPECT_EQ(header[123] | (header[124] << 8), 7);
}

TEST_F(QwkRepliesTest, WhatTheBoardCannotTakeIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* rule;
        OutgoingMessage message;
        ReplyPacketStatus status;
        int error;
    };
    // Position 2 is the Bulletins conference, and message 5 lies past the single message of
    // position 1. The error tells the two kinds apart: EPERM for a message that exists but takes
    // no reply, EINVAL for a target that cannot be found or written to.
    const Case cases[] = {
        {"a reply to a bulletin", replyTo(2, 0, "x"), ReplyPacketStatus::failed, EPERM},
        {"a reply to no message", replyTo(1, 5, "x"), ReplyPacketStatus::failed, EINVAL},
        {"a conference the packet does not list", newIn({9, "9"}, "ALL", "s", "x"),
         ReplyPacketStatus::failed, EINVAL},
        {"the Bulletins conference", newIn(bulletinsKey(), "ALL", "s", "x"),
         ReplyPacketStatus::failed, EINVAL},
    };
    QwkReplies replies(*reader_);
    // This reply would be accepted after an open, so the status can only come from the missing
    // open.
    EXPECT_EQ(replies.append(replyTo(1, 0, "x")).status, ReplyPacketStatus::notOpen);
    ASSERT_TRUE(replies.open(up(), RepMode::append).ok());
    for (const Case& c : cases) {
        const ReplyPacketResult result = replies.append(c.message);
        EXPECT_EQ(result.status, c.status) << c.rule;
        EXPECT_EQ(result.error, c.error) << c.rule;
    }
    // The open in append mode succeeded too, so it leaves no file of its own: a .REP appears only
    // once a message is accepted.
    EXPECT_TRUE(upload_.names().empty());
}

TEST_F(QwkRepliesTest, ReviewChangesOnlyTheRepliesAsTheyWereReadBack) {
    QwkReplies replies(*reader_);
    ASSERT_TRUE(replies.open(up(), RepMode::append).ok());
    for (const char* text : {"one\r\n", "two\r\n", "three\r\n"}) {
        ASSERT_TRUE(replies.append(replyTo(0, 0, text)).ok());
    }
    // Fixes the positions for the calls that follow: 0 is "one", 1 is "two", 2 is "three". They
    // keep these meanings until the next readBack, whatever is removed in between.
    ASSERT_EQ(readBack(replies).size(), 3u);
    ASSERT_TRUE(replies.replaceText(2, "THREE\r\n").ok());
    ASSERT_TRUE(replies.replaceText(2, "Three again\r\n").ok()); // its own change is no stranger
    // Moves the later replies down by one in the file, so a position from the read-back no longer
    // matches the place it had.
    ASSERT_TRUE(replies.remove(0).ok());
    // Position 1 of that readBack now holds "three": it is left alone.
    EXPECT_EQ(replies.remove(1).status, ReplyPacketStatus::changed);
    // A position past the three read back gets the same answer as a stale one.
    EXPECT_EQ(replies.replaceText(7, "x").status, ReplyPacketStatus::changed);

    const std::vector<WrittenMessage> now = readBack(replies);
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0].text, "two\r\n");
    EXPECT_EQ(now[1].text, "Three again\r\n");
    QwkReplies reopened(*reader_);
    // The first object is still open, so the hold on the .REP must work between two objects of one
    // process as well.
    EXPECT_EQ(reopened.open(up(), RepMode::append).status, ReplyPacketStatus::heldElsewhere);
}

TEST_F(QwkRepliesTest, StartingAnewKeepsTheRepliesInBackups) {
    const auto writeOne = [&](RepMode mode, std::string_view text) {
        // Lives only for this call: its end lets the .REP go, without which the next writeOne
        // would find it held.
        QwkReplies replies(*reader_);
        EXPECT_TRUE(replies.open(up(), mode).ok());
        EXPECT_TRUE(readBack(replies).empty() || mode == RepMode::append);
        EXPECT_TRUE(replies.append(replyTo(0, 0, text)).ok());
        return replies.backupPath();
    };
    EXPECT_EQ(writeOne(RepMode::startAnew, "first\r\n"), ""); // nothing to keep yet
    const std::vector<unsigned char> first = fileBytes(upload_.file("HARBOR.REP"));
    // The backup path is reported by the object that made the backup, here the .REP of the first
    // call moved to .BAK.
    EXPECT_EQ(writeOne(RepMode::startAnew, "second\r\n"), upload_.file("HARBOR.BAK"));
    EXPECT_EQ(fileBytes(upload_.file("HARBOR.BAK")), first);
    const std::vector<unsigned char> second = fileBytes(upload_.file("HARBOR.REP"));
    // The third start moves two files: .BAK, holding "first", goes to .BK1 before the .REP,
    // holding "second", takes its name. In the other order "first" would be overwritten.
    static_cast<void>(writeOne(RepMode::startAnew, "third\r\n"));
    EXPECT_EQ(fileBytes(upload_.file("HARBOR.BK1")), first);
    EXPECT_EQ(fileBytes(upload_.file("HARBOR.BAK")), second);

    // A .REP without replies is replaced without pushing a backup out.
    {
        QwkReplies replies(*reader_);
        ASSERT_TRUE(replies.open(up(), RepMode::append).ok());
        ASSERT_EQ(readBack(replies).size(), 1u);
        ASSERT_TRUE(replies.remove(0).ok());
    }
    QwkReplies replies(*reader_);
    ASSERT_TRUE(replies.open(up(), RepMode::startAnew).ok());
    EXPECT_EQ(replies.backupPath(), "");
    // No HARBOR.REP is listed either: after starting anew the file comes back only with the next
    // append.
    EXPECT_EQ(upload_.names(), (std::set<std::string>{"HARBOR.BAK", "HARBOR.BK1"}));
    EXPECT_EQ(fileBytes(upload_.file("HARBOR.BAK")), second);

    // A second copy holding the .REP is told, and nothing moves.
    ASSERT_TRUE(replies.append(replyTo(0, 0, "held\r\n")).ok());
    QwkReplies secondCopy(*reader_);
    // The hold has to be found before any renaming starts; otherwise the backups would shift
    // although the open is refused.
    EXPECT_EQ(secondCopy.open(up(), RepMode::startAnew).status, ReplyPacketStatus::heldElsewhere);
    EXPECT_EQ(upload_.names(), (std::set<std::string>{"HARBOR.REP", "HARBOR.BAK", "HARBOR.BK1"}));
}

// An uploaded .REP is removed; another reader may write one in its place.
TEST_F(QwkRepliesTest, ARepGoneFromItsPathIsStartedAnewAndNothingOfItIsWrittenAgain) {
    QwkReplies replies(*reader_);
    ASSERT_TRUE(replies.open(up(), RepMode::append).ok());
    ASSERT_TRUE(replies.append(replyTo(0, 0, "uploaded\r\n")).ok());
    ASSERT_EQ(readBack(replies).size(), 1u);
    // Unlinks the path while replies still has the file open. The open file lives on, so only a
    // comparison with the path can show that it is gone.
    std::filesystem::remove(upload_.file("HARBOR.REP"));
    EXPECT_EQ(replies.remove(0).status, ReplyPacketStatus::changed);
    const ReplyPacketResult after = replies.append(replyTo(0, 0, "after the upload\r\n"));
    ASSERT_TRUE(after.ok());
    EXPECT_TRUE(after.restarted);
    std::vector<WrittenMessage> now = readBack(replies);
    // One message, not two: a restart writes only the new message, so "uploaded" does not go to
    // the board a second time.
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].text, "after the upload\r\n");
    EXPECT_EQ(upload_.names(), (std::set<std::string>{"HARBOR.REP"}));

    // Another program's .REP put in its place is kept as the backup.
    const olv::test::ScratchDir elsewhere;
    {
        // The inner scope closes this RepFile before its file is moved, so nothing still holds it
        // when replies comes upon it.
        RepFile theirs;
        ASSERT_TRUE(theirs.open(elsewhere.path().string(), "HARBOR").ok());
        QwkReply reply;
        reply.conference = 7;
        reply.text = "theirs\r\n";
        ASSERT_TRUE(theirs.append(reply).ok());
    }
    // Replaces the .REP that replies has open. A rename works only within one file system, which
    // the two scratch directories have to share.
    std::filesystem::rename(elsewhere.file("HARBOR.REP"), upload_.file("HARBOR.REP"));
    const std::vector<unsigned char> theirs = fileBytes(upload_.file("HARBOR.REP"));
    const ReplyPacketResult mine = replies.append(replyTo(0, 0, "mine\r\n"));
    ASSERT_TRUE(mine.ok());
    EXPECT_TRUE(mine.restarted);
    EXPECT_EQ(fileBytes(upload_.file("HARBOR.BAK")), theirs);
    now = readBack(replies);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_EQ(now[0].text, "mine\r\n");
}

TEST_F(QwkRepliesTest, ARepOfAnotherBoardIsRefusedAtTheOpenAndKeptWhenStartedAnew) {
    RepFile theirs;
    ASSERT_TRUE(theirs.open(up(), "HARBOR").ok());
    QwkReply reply;
    reply.conference = 7;
    reply.subject = "Theirs";
    ASSERT_TRUE(theirs.append(reply).ok());
    // Assigning an empty RepFile lets the lock go; otherwise the open below would answer
    // heldElsewhere and never get to the board's name.
    theirs = RepFile();
    // Its first record names another board.
    std::vector<unsigned char> bytes = fileBytes(upload_.file("HARBOR.REP"));
    RepZipRead zip = readRepZip(bytes, "HARBOR.MSG", 1 << 20);
    // Six characters, the blank included, cover the whole of "HARBOR"; five would leave its last
    // letter standing.
    std::copy_n("OTHER ", 6, zip.message.begin());
    {
        const UniqueFd fd(::open(upload_.file("HARBOR.REP").c_str(), O_WRONLY | O_TRUNC));
        ASSERT_TRUE(writeRepZip(fd.get(), "HARBOR.MSG", zip.message, {}));
    }
    // Read again after the rewrite, as the measure for both later checks: the refused open leaves
    // these bytes in place, and starting anew moves them to .BAK.
    bytes = fileBytes(upload_.file("HARBOR.REP"));

    QwkReplies replies(*reader_);
    EXPECT_EQ(replies.open(up(), RepMode::append).status, ReplyPacketStatus::otherBoard);
    EXPECT_FALSE(replies.isOpen());
    EXPECT_EQ(replies.append(replyTo(0, 0, "x")).status, ReplyPacketStatus::notOpen);
    EXPECT_EQ(fileBytes(upload_.file("HARBOR.REP")), bytes);
    // The refused open let the .REP go: nothing holds its lock.
    RepFile again;
    EXPECT_TRUE(again.open(up(), "HARBOR").ok());
    again = RepFile();

    // The same object can be opened again after a refusal. Starting anew accepts another board's
    // file because it only puts it aside and adds nothing to it.
    ASSERT_TRUE(replies.open(up(), RepMode::startAnew).ok());
    EXPECT_EQ(fileBytes(upload_.file("HARBOR.BAK")), bytes);
    EXPECT_TRUE(readBack(replies).empty());
    ASSERT_TRUE(replies.append(replyTo(0, 0, "mine\r\n")).ok());
    ASSERT_EQ(readBack(replies).size(), 1u);
}

} // namespace
} // namespace olv::qwk
