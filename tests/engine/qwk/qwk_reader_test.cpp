// A QWK packet read through the packet reader every other layer sees: its
// conferences and the Bulletins conference, the header fields with the QWKE
// long fields, the flags, the texts, and the keys its marks are kept under.
#include "engine/marks/message_identity.h"
#include "engine/qwk/qwk_keys.h"
#include "engine/qwk/qwk_reader.h"
#include "qwk_packet_bytes.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace olv::qwk {
namespace {

using test::controlDat;
using test::MessagesDat;
using test::ndxOf;
using test::pi;
using test::write;

constexpr std::string_view twoConferences = "0\r\nMain Board\r\n7\r\nFerries\r\n";

std::unique_ptr<QwkReader> readerOf(const olv::test::ScratchDir& dir) {
    ReaderOpen open = openQwkReader(dir.path().string());
    EXPECT_TRUE(open.result.ok()) << open.result.file;
    return std::move(open.reader);
}

TEST(QwkReader, ShowsConferencesFieldsFlagsAndTextsAsTheSeamNamesThem) {
    const olv::test::ScratchDir dir;
    write(dir, "CONTROL.DAT", controlDat(twoConferences));
    MessagesDat dat; // headers at records 2, 4 and 5 (1-based)
    const std::string longTo = "A CORRESPONDENT WITH A VERY LONG NAME";
    const std::string longSubject = "A subject far longer than the field holds";
    dat.numbered("101")
        .header("2", 7, "A subject far longer th", activeFlag, '*', "A CORRESPONDENT")
        .text("To: " + longTo + std::string(pi) + "Subject: " + longSubject + std::string(pi) +
              std::string(pi) + "First line" + std::string(pi) + "Second line" + std::string(pi));
    dat.numbered("102").header("1", 0, "Hello", activeFlag, ' ', "ann reader");
    dat.numbered("103").header("1", 7, "Third", activeFlag, '-', "ALL");
    write(dir, "MESSAGES.DAT", dat.bytes());
    write(dir, "PERSONAL.NDX", ndxOf({5}));
    write(dir, "HELLO", "Welcome aboard\nSecond line\r\n\x1a junk after the end");
    write(dir, "BLT-0.1", "Bulletin one\r\n");

    const std::unique_ptr<QwkReader> reader = readerOf(dir);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->identity().boardName, "Harbour Lights BBS");
    EXPECT_EQ(reader->identity().sysopName, "Mary Sysop");
    EXPECT_EQ(reader->identity().ownAddress, "Ann Reader");
    // The packet's conferences by number and name, then the Bulletins.
    ASSERT_EQ(reader->conferenceCount(), 3u);
    EXPECT_EQ(reader->conference(0).key, (ConferenceKey{0, "0"}));
    EXPECT_EQ(reader->conference(1).key, (ConferenceKey{7, "7"}));
    EXPECT_EQ(reader->conference(1).label, "Ferries");
    EXPECT_EQ(reader->conference(2).key, bulletinsKey());
    EXPECT_EQ(reader->conference(2).label, "Bulletins");
    const std::vector<ConferenceInfo> writable = reader->writableConferences();
    ASSERT_EQ(writable.size(), 2u);
    EXPECT_EQ(writable[1].key, (ConferenceKey{7, "7"}));

    ASSERT_EQ(reader->messageCount(1), 2u);
    const MessageFields first = reader->fields(1, 0);
    EXPECT_EQ(first.subject, longSubject); // the long fields over the cut ones
    EXPECT_EQ(first.to, longTo);
    EXPECT_EQ(first.from, "BOB");
    EXPECT_EQ(first.reference, "101"); // the message's own number
    EXPECT_EQ(first.date, "01-02-27");
    EXPECT_EQ(reader->readText(1, 0), "First line\r\nSecond line\r\n");
    EXPECT_EQ(reader->fields(1, 1).subject, "Third");
    // Private by status; to the user by To (ignoring case) or PERSONAL.NDX.
    EXPECT_EQ(reader->flags(1, 0), messagePrivate);
    EXPECT_EQ(reader->flags(0, 0), messageToUser);
    EXPECT_EQ(reader->flags(1, 1), messageToUser);

    // The bulletins, in CR LF lines, cut at a DOS end-of-file mark.
    ASSERT_EQ(reader->messageCount(2), 2u);
    EXPECT_EQ(reader->fields(2, 0).subject, "HELLO");
    EXPECT_EQ(reader->readText(2, 0), "Welcome aboard\r\nSecond line\r\n");
    EXPECT_EQ(reader->readText(2, 1), "Bulletin one\r\n");
    EXPECT_EQ(reader->flags(2, 0), 0);
}

TEST(QwkReader, APacketWithoutTextsHasNoBulletinsConference) {
    const olv::test::ScratchDir dir;
    write(dir, "CONTROL.DAT", controlDat(twoConferences));
    write(dir, "MESSAGES.DAT", MessagesDat().header("1", 7).bytes());
    const std::unique_ptr<QwkReader> reader = readerOf(dir);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->conferenceCount(), 2u);
}

// A later capture of the board holds the same messages at other places.
TEST(QwkReader, MarkKeysFollowConferenceAndNumberAcrossCaptures) {
    const olv::test::ScratchDir earlier;
    const olv::test::ScratchDir later;
    for (const olv::test::ScratchDir* dir : {&earlier, &later}) {
        write(*dir, "CONTROL.DAT", controlDat(twoConferences));
    }
    write(earlier, "MESSAGES.DAT",
          MessagesDat().numbered("5").header("1", 7).numbered("6").header("1", 7).bytes());
    write(later, "MESSAGES.DAT",
          MessagesDat()
              .numbered("6")
              .header("2", 7, "Other subject")
              .text("x")
              .numbered("5")
              .header("1", 0)
              .numbered("9")
              .header("1", 7)
              .bytes());
    const std::unique_ptr<QwkReader> a = readerOf(earlier);
    const std::unique_ptr<QwkReader> b = readerOf(later);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->markKey(1, 1), b->markKey(1, 0)); // number 6 of conference 7
    EXPECT_NE(a->markKey(1, 0), b->markKey(0, 0)); // number 5, another conference
    EXPECT_NE(a->markKey(1, 0), b->markKey(1, 1));
    EXPECT_EQ(a->boardKey(), b->boardKey());
}

// The reader keys a message from the number its open scanned: the same key
// the whole header gives, whatever blanks or NULs pad the field, and the
// hashed key where the field holds no number.
TEST(QwkReader, MarkKeysAreThoseOfTheWholeHeader) {
    using namespace std::string_view_literals;
    const std::string_view numbers[] = {"5",  "   42", "9999999", " 7\0\0"sv, "",
                                        "x5", "5x",    "-3",      "1 2"};
    for (const std::string_view number : numbers) {
        SCOPED_TRACE(testing::PrintToString(std::string(number)));
        const olv::test::ScratchDir dir;
        write(dir, "CONTROL.DAT", controlDat(twoConferences));
        write(dir, "MESSAGES.DAT", MessagesDat().numbered(number).header("1", 7, "Hi").bytes());
        const std::unique_ptr<QwkReader> reader = readerOf(dir);
        ASSERT_NE(reader, nullptr);
        const MessageFields fields = reader->fields(1, 0);
        EXPECT_EQ(reader->markKey(1, 0),
                  qwkMessageKey(7, fields.reference, fields.from, fields.subject));
    }
}

TEST(QwkKeys, NeverMeetTheBoardFormatsKeysOrEachOther) {
    // The board's own format keys a board by its serial value or its name.
    for (const std::string_view id : {"HARBOR", "S4242", "NHARBOR", "Q"}) {
        SCOPED_TRACE(id);
        const std::string qwk = qwkBoardKey(id, "Ann Reader");
        EXPECT_NE(qwk, boardKey(std::string(id), "Harbour"));
        EXPECT_NE(qwk, boardKey(std::nullopt, id));
        EXPECT_NE(marksFileName(qwk), marksFileName(boardKey(std::string(id), "Harbour")));
    }
    // The user's name counts, its letter case does not.
    EXPECT_EQ(qwkBoardKey("HARBOR", "Ann Reader"), qwkBoardKey("HARBOR", "ANN READER"));
    EXPECT_NE(qwkBoardKey("HARBOR", "Ann Reader"), qwkBoardKey("HARBOR", "Bob Writer"));
    EXPECT_NE(qwkBoardKey("HARBOR", "Ann Reader"), qwkBoardKey("HARBOUR", "Ann Reader"));
    // Numbered, unnumbered and bulletin keys are told apart by their top bits.
    const std::set<std::uint64_t> keys = {qwkMessageKey(7, "5", "BOB", "Hi"),
                                          qwkMessageKey(7, "", "BOB", "Hi"),
                                          qwkMessageKey(7, "x5", "BOB", "Hi"),
                                          qwkMessageKey(0, "5", "BOB", "Hi"),
                                          qwkMessageKey(7, "", "BOB", "Other"),
                                          qwkBulletinKey("HELLO"),
                                          qwkBulletinKey("NEWS")};
    EXPECT_EQ(keys.size(), 7u);
    EXPECT_EQ(qwkMessageKey(7, "5", "BOB", "Hi"), qwkMessageKey(7, " 5 ", "ANN", "Other"));
}

// Whatever a hostile packet holds, every message the reader lists can be
// read through it, and a text without 0xE3 reads as one line.
TEST(QwkReader, HostilePacketsReadWholeThroughTheReader) {
    struct Case {
        const char* rule;
        MessagesDat dat;
        std::size_t messages; // in conference 7
        std::string lastText;
    };
    const Case cases[] = {
        {"a block count past the end", std::move(MessagesDat().header("999999", 7).text("cut")), 1,
         "cut\r\n"},
        {"a 0-block message", std::move(MessagesDat().header("0", 7).header("1", 7)), 2, ""},
        {"a conference CONTROL.DAT does not list",
         std::move(MessagesDat().header("2", 9).text("x").header("1", 7)), 1, ""},
        {"a text without 0xE3", std::move(MessagesDat().header("2", 7).text("no line end", '\0')),
         1, "no line end\r\n"},
        {"long-field lines and nothing else",
         std::move(MessagesDat().header("2", 7).text("Subject: " + std::string(pi))), 1,
         "Subject: \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const olv::test::ScratchDir dir;
        write(dir, "CONTROL.DAT", controlDat(twoConferences));
        write(dir, "MESSAGES.DAT", c.dat.bytes());
        const std::unique_ptr<QwkReader> reader = readerOf(dir);
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(reader->messageCount(1), c.messages);
        for (std::size_t m = 0; m < c.messages; ++m) {
            EXPECT_TRUE(reader->readText(1, m).has_value());
            (void)reader->fields(1, m);
        }
        EXPECT_EQ(reader->readText(1, c.messages - 1), c.lastText);
    }
}

} // namespace
} // namespace olv::qwk
