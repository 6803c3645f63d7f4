// Keeping messages outside the packet: the bytes of both encodings, the
// scopes, append and replace, and a failed write that keeps the old file and
// names its cause, a thing of the wrong kind at the name, and a link.
#include "common/own_file.h"
#include "engine/counts_reader.h"
#include "engine/engine_test_support.h"
#include "engine/keep/kept_file.h"
#include "engine/keep/kept_messages.h"
#include "engine/mbbs/message_text.h"
#include "engine/mbbs/parse_message_file.h"
#include "support/file_size_limit.h"
#include "support/wrong_kind.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <unistd.h>

namespace olv {
namespace {

// KEEP.MSG: conference 0 (A) holds "Café plans" and "Second note",
// conference 1 (B) "Long minutes".
class KeptMessagesTest : public ::testing::Test {
protected:
    // The packet and reply file are one static object shared by all tests, so the setup clears it
    // before it parses anything, and nothing an earlier test opened can show up here.
    void SetUp() override {
        test::resetEngine();
        path = dir.file("KEEP.MSG");
        test::writeFile(path, test::fixture("KEEP.MSG"));
        BoardIdentity board;
        // Stops the setup if the fixture does not parse to two conferences, since every later
        // index into conference 0 or 1 rests on that. The reply file was built over the shared
        // packet, so the text opened below belongs to the packet just parsed.
        ASSERT_EQ(parseMessageFile(test::replies(), path, board).conferenceCount, 2);
        std::vector<char> text(12000);
        openMessageText(test::packet(), path, text);
    }
    // Runs before the fixture's members are destroyed, so the message text and the reply file are
    // closed while the scratch directory still exists.
    void TearDown() override { test::resetEngine(); }

    std::vector<KeptMessage> collect(KeepScope scope, const MessagePredicate& marked = {}) {
        return collectMessages(test::packet(), scope, marked);
    }

    test::ScratchDir dir;
    std::string path;
    // Refers to the shared packet's own record. The reset assigns a fresh value into that object
    // instead of replacing it, so the reference stays good through SetUp, and writing a position
    // through it moves the message on show.
    MessageFile& file = test::packet().file();
};

TEST_F(KeptMessagesTest, WritesTheHeaderTheTextAndTheBoardsCharactersInEitherEncoding) {
    // No position is set here: the one left by the setup must be message 0 of conference 0.
    const std::vector<KeptMessage> first = collect(KeepScope::messageOnShow);
    ASSERT_EQ(first.size(), 1u);
    struct Case {
        const char* rule;
        KeptEncoding encoding;
        std::string bytes;
    };
    // In CP437, 0x82 is the accented e and 0xDA, 0xC4, 0xBF draw the top of the box. A hex escape
    // swallows every hex digit after it, so a letter from a to f must not directly follow one in
    // these literals.
    const Case cases[] = {
        {"UTF-8: accents and box drawing converted, LF line ends", KeptEncoding::utf8,
         "Subject: Caf\u00e9 plans\nFrom: /57 (ODA BRENNAN)\nTo: /-1 (ALL)\n"
         "Reference: 4711\nDate: 12/18/26\n\nThe caf\u00e9 opens at nine.\n"
         "\u250c\u2500\u2500\u2510\n\u2502ok\u2502\n\u2514\u2500\u2500\u2518\n"},
        {"the board's own bytes: CP437 unchanged, CR LF line ends", KeptEncoding::boardBytes,
         "Subject: Caf\x82 plans\r\nFrom: /57 (ODA BRENNAN)\r\nTo: /-1 (ALL)\r\n"
         "Reference: 4711\r\nDate: 12/18/26\r\n\r\nThe caf\x82 opens at nine.\r\n"
         "\xda\xc4\xc4\xbf\r\n\xb3ok\xb3\r\n\xc0\xc4\xc4\xd9\r\n"},
    };
    // Both encodings start from the same collected message, so collecting keeps the board's bytes
    // and the conversion belongs to keptFileBytes alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(keptFileBytes(first, c.encoding), c.bytes);
    }
}

TEST_F(KeptMessagesTest, EachScopeTakesItsMessagesInFileOrder) {
    // Matches two of the three messages: number 1 of conference 0, and the only one in conference
    // 1.
    const MessagePredicate secondAndThird = [](int conference, int message) {
        return (conference == 0 && message == 1) || conference == 1;
    };
    struct Case {
        const char* rule;
        std::uint16_t conference, message; // on show
        KeepScope scope;
        MessagePredicate marked;
        std::vector<std::string> subjects;
    };
    // The second case puts message 1 on show and still expects message 0 first. The bookmark cases
    // keep 0, 0 on show, which the predicate does not match, so the position must not slip into
    // their result.
    const Case cases[] = {
        {"the message on show", 0, 1, KeepScope::messageOnShow, {}, {"Second note"}},
        {"the conference of the message on show, from its first message",
         0,
         1,
         KeepScope::conference,
         {},
         {"Caf\x82 plans", "Second note"}},
        {"another conference", 1, 0, KeepScope::conference, {}, {"Long minutes"}},
        {"the bookmarked messages of every conference",
         0,
         0,
         KeepScope::bookmarked,
         secondAndThird,
         {"Second note", "Long minutes"}},
        {"no bookmarks without a predicate", 0, 0, KeepScope::bookmarked, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The position has to be in the record before collect runs, because the scopes read it
        // from the packet.
        file.currentConference = c.conference;
        file.currentMessage = c.message;
        std::vector<std::string> subjects;
        for (const KeptMessage& message : collect(c.scope, c.marked)) {
            subjects.push_back(message.subject);
        }
        EXPECT_EQ(subjects, c.subjects);
    }
}

// A packet of another format, of more conferences than the board's: every
// scope reaches them all, each text with LF line ends.
TEST(KeptMessages, EveryScopeReachesEveryConferenceOfAnyFormat) {
    // The reader uses texts[c] only for message 0 of conference c, so the distinct text below
    // belongs to "39.0", while "39.1" stays "plain".
    std::vector<std::string> texts(40, "plain\r\n");
    texts[39] = "last\r\nlines\r\n";
    test::CountsReader packet(std::vector<std::size_t>(40, 2), texts);
    packet.show(39, 0);
    const std::vector<KeptMessage> shown = collectMessages(packet, KeepScope::messageOnShow, {});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].conference, "Conference 39");
    EXPECT_EQ(shown[0].subject, "39.0");
    EXPECT_EQ(shown[0].text, "last\nlines\n");
    const std::vector<KeptMessage> conference = collectMessages(packet, KeepScope::conference, {});
    ASSERT_EQ(conference.size(), 2u);
    EXPECT_EQ(conference[1].subject, "39.1");
    const MessagePredicate lastOfEach = [](int, int message) { return message == 1; };
    const std::vector<KeptMessage> marked =
        collectMessages(packet, KeepScope::bookmarked, lastOfEach);
    // Of 80 messages one in each of 40 conferences matches, and the last being "39.1" shows that
    // they come conference by conference.
    ASSERT_EQ(marked.size(), 40u);
    EXPECT_EQ(marked.back().subject, "39.1");
    // Conferences run from 0 to 39. For 40 the reader's messageCount would throw and its
    // conference() indexes unchecked, so the position must be compared with conferenceCount before
    // either is used.
    packet.show(40, 0);
    EXPECT_TRUE(collectMessages(packet, KeepScope::messageOnShow, {}).empty())
        << "a position that names no message";
}

TEST_F(KeptMessagesTest, MessagesFollowEachOtherAfterABlankLineAndKeepLongTextsWhole) {
    file.currentConference = 1;
    const std::vector<KeptMessage> minutes = collect(KeepScope::conference);
    ASSERT_EQ(minutes.size(), 1u);
    EXPECT_EQ(minutes[0].conference, "B - Minutes");
    EXPECT_NE(minutes[0].text.find("that goes on WRAPEND\n"), std::string::npos)
        << "a line longer than a piece stays one line";
    EXPECT_NE(minutes[0].text.find("Line 120 of the minutes.\n"), std::string::npos);

    file.currentConference = 0;
    const std::string text = keptText(collect(KeepScope::conference), "\n");
    // The byte 0xD9 closes the first message's box, the first LF ends that line and the second
    // makes the blank line before the next header. It is still the board's byte, so keptText joins
    // without converting.
    EXPECT_NE(text.find("\xd9\n\nSubject: Second note\n"), std::string::npos);
}

TEST_F(KeptMessagesTest, AppendsAfterTheOldBytesOrReplacesThem) {
    const std::string target = dir.file("kept.txt");
    struct Case {
        const char* rule;
        const char* old; // null: no file yet
        ExistingFile existing;
        KeptEncoding encoding;
        std::string bytes;
    };
    // The separators follow the encoding, but the new text is written as given. With boardBytes,
    // "old" first gets its missing CR LF, then a blank CR LF line, and "new" keeps its bare LF.
    const Case cases[] = {
        {"a new file holds the message alone", nullptr, ExistingFile::append, KeptEncoding::utf8,
         "new\n"},
        {"append: after the old text and a blank line", "old\n", ExistingFile::append,
         KeptEncoding::utf8, "old\n\nnew\n"},
        {"append: an old last line without its end gets one", "old", ExistingFile::append,
         KeptEncoding::boardBytes, "old\r\n\r\nnew\n"},
        {"append to an empty file", "", ExistingFile::append, KeptEncoding::utf8, "new\n"},
        {"replace: the old text is gone", "old\n", ExistingFile::replace, KeptEncoding::utf8,
         "new\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Without this the case with no old file would find the one written by the case before.
        // Removing a name that does not exist is no error.
        std::filesystem::remove(target);
        if (c.old != nullptr) {
            test::writeFile(target, c.old);
        }
        const WriteResult write = writeKeptFile(target, "new\n", c.encoding, c.existing);
        EXPECT_TRUE(write.ok());
        EXPECT_EQ(test::readFile(target), c.bytes);
    }
    EXPECT_EQ(dir.names(), (std::set<std::string>{"KEEP.MSG", "kept.txt"}))
        << "no temporary file is left behind";
}

TEST_F(KeptMessagesTest, AFailedWriteKeepsTheOldFileAndNamesTheCause) {
    const std::string target = dir.file("kept.txt");
    test::writeFile(target, "old\n");
    {
        // The old file's 4 bytes fit under 8, the new contents do not: 64 bytes when replacing, 4
        // + 1 + 64 = 69 when appending. The limit ends with the block, before the file is read
        // back.
        const test::FileSizeLimit limit(8);
        for (const ExistingFile existing : {ExistingFile::append, ExistingFile::replace}) {
            const WriteResult write =
                writeKeptFile(target, std::string(64, 'x'), KeptEncoding::utf8, existing);
            EXPECT_FALSE(write.ok());
            EXPECT_EQ(write.error, EFBIG);
        }
    }
    EXPECT_EQ(test::readFile(target), "old\n");
    EXPECT_EQ(dir.names(), (std::set<std::string>{"KEEP.MSG", "kept.txt"}));

    // A missing file is fine for an append, so the ENOENT here comes from the missing directory.
    const WriteResult missing =
        writeKeptFile(dir.file("gone/kept.txt"), "new\n", KeptEncoding::utf8, ExistingFile::append);
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error, ENOENT);
}

TEST_F(KeptMessagesTest, AThingOfTheWrongKindIsToldAndNeitherReadNorWritten) {
    for (const test::WrongKindCase& wrong : test::wrongKinds()) {
        for (const ExistingFile existing : {ExistingFile::append, ExistingFile::replace}) {
            SCOPED_TRACE(std::string(wrong.name) +
                         (existing == ExistingFile::append ? ", append" : ", replace"));
            // A directory of its own for each pass, so nothing placed for one kind is met by the
            // next.
            test::ScratchDir place;
            const std::string target = place.file("kept.txt");
            test::placeWrongKind(target, wrong.kind);
            // Opening a FIFO can block until its other end is opened, so the guard is in place
            // before the write starts.
            const test::HangGuard guard("keeping into " + std::string(wrong.name));
            const WriteResult write = writeKeptFile(target, "new\n", KeptEncoding::utf8, existing);
            EXPECT_FALSE(write.ok());
            // Replacing is refused like appending, although it would not need the old contents.
            EXPECT_EQ(write.error, EINVAL);
            EXPECT_EQ(fileKindName(wrongKindAt(target)), wrong.told);
            EXPECT_NE(wrongKindAt(target), 0u) << "still what it was";
        }
    }
}

TEST_F(KeptMessagesTest, AnAppendToALinkReplacesTheLinkAndLeavesItsTarget) {
    const std::string target = dir.file("kept.txt");
    test::writeFile(dir.file("real.txt"), "old");
    // The link text is relative, so it resolves within the scratch directory.
    ASSERT_EQ(::symlink("real.txt", target.c_str()), 0);
    const WriteResult write =
        writeKeptFile(target, "new\n", KeptEncoding::boardBytes, ExistingFile::append);
    // The old text is read through the link, and the joined result then takes the link's own name.
    // So the target keeps its three bytes while "kept.txt" becomes a plain file.
    EXPECT_TRUE(write.ok());
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    EXPECT_EQ(test::readFile(target), "old\r\n\r\nnew\n");
    EXPECT_EQ(test::readFile(dir.file("real.txt")), "old");
}

} // namespace
} // namespace olv
