#include "engine/boards/board_list.h"
#include "engine/boards/capture_summary.h"
#include "engine/boards/marks_counts.h"
#include "engine/boards/packet_names.h"
#include "engine/marks/message_identity.h"
#include "engine/mbbs/reply_blocks.h"
#include "engine/qwk/qwk_keys.h"
#include "support/scratch_dir.h"
#include "tests/engine/boards/boards_test_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

namespace olv {
namespace {

using test::ScratchDir;
namespace fs = std::filesystem;

TEST(BoardPackets, NamesAreMatchedAsTheChoosersMatchThem) {
    struct Case {
        const char* name;
        bool board;
        bool qwk;
        bool messageFile;
    };
    const Case cases[] = {
        {"u123@A.ZIP", true, false, false},
        {"U7@b.zi1", true, false, false}, // letter case does not count
        {"u@A.ZIP", true, false, false},  // "*" takes no character too
        {"x123@A.ZIP", false, false, false},
        {"u123A.ZIP", false, false, false},
        {"HARBOR.QWK", false, true, false},
        {"harbor.qw7", false, true, false},
        {"HARBOR.QWX", false, false, false},
        {".QWK", false, false, false}, // no name before the extension
        {"HARBOUR.MSG", false, false, true},
        {"harbour.msg", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isBoardPacketName(c.name), c.board);
        EXPECT_EQ(isQwkPacketName(c.name), c.qwk);
        EXPECT_EQ(isMessageFileName(c.name), c.messageFile);
    }
}

TEST(BoardMarks, NewMailIsTheLastCaptureLessWhatTheMarksFileMarksRead) {
    ScratchDir dir;
    const std::string d = dir.path().string();
    // Five messages, 2 and 4 personal; 1 and 4 read.
    test::writeMail(d, "SBOARD", 5, {2, 4}, {1, 4});
    MarksCounts counts = countMarks(d, "SBOARD");
    EXPECT_TRUE(counts.found);
    EXPECT_EQ(counts.unread, 3u);
    EXPECT_EQ(counts.personal, 1u);

    // A marks file caught half written by the copy that is reading the
    // board counts as no marks: everything is new, nothing breaks.
    const std::string marks = dir.file(marksFileName("SBOARD"));
    const std::string whole = test::readFile(marks);
    test::writeBytes(marks, whole.substr(0, whole.size() - 5));
    counts = countMarks(d, "SBOARD");
    EXPECT_EQ(counts.unread, 5u);
    EXPECT_EQ(counts.personal, 2u);

    // A summary cut short is no summary; a board never opened has none.
    const std::string summary = dir.file(captureSummaryName("SBOARD"));
    test::writeBytes(summary, test::readFile(summary).substr(0, 30));
    EXPECT_FALSE(countMarks(d, "SBOARD").found);
    EXPECT_FALSE(countMarks(d, "NEVER").found);
}

TEST(BoardMarks, SummaryRoundTripsSortedAndRefusesDisorder) {
    const std::vector<unsigned char> bytes = encodeCaptureSummary({{9, 3, 3, 7}, {7}});
    const std::optional<CaptureSummary> decoded = decodeCaptureSummary(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->messages, (std::vector<MessageKey>{3, 7, 9}));
    EXPECT_EQ(decoded->personal, (std::vector<MessageKey>{7}));
    std::vector<unsigned char> swapped = bytes;
    std::swap_ranges(swapped.begin() + 18, swapped.begin() + 26, swapped.begin() + 26);
    EXPECT_FALSE(decodeCaptureSummary(swapped));
    swapped = bytes;
    swapped[14] = 4; // more personal keys than messages
    EXPECT_FALSE(decodeCaptureSummary(swapped));
}

void setModified(const std::string& path, std::int64_t seconds) {
    const utimbuf times{static_cast<time_t>(seconds), static_cast<time_t>(seconds)};
    ::utime(path.c_str(), &times);
}

std::string boardReplyFile(std::size_t blocks) {
    BoardIdentity identity{"/123 (NIGHT OWL)", "   Harbour Lights BBS   ", "Mara Quill"};
    std::string bytes = replyHeaderBlock(identity, std::string("7731-0426"));
    for (std::size_t i = 0; i < blocks; ++i) {
        bytes += newMessageBlock({"Hello", "/-1 ALL", 'A'}, {}, "A reply");
    }
    return bytes;
}

// Two configurations: one of the board format, one whose Zip/Pow directory
// holds QWK packets of two boards (an older packet of one of them too).
struct TwoPlaces {
    ScratchDir dir;
    std::vector<BoardPlace> places;

    TwoPlaces() {
        const fs::path root = dir.path();
        for (const char* sub : {"harbour/work", "harbour/zip", "qwk/work", "qwk/zip"}) {
            fs::create_directories(root / sub);
        }
        places = {
            {"HARBOUR.CFG", root.string(), (root / "harbour/work").string(),
             (root / "harbour/zip").string()},
            {"QWK.CFG", root.string(), (root / "qwk/work").string(), (root / "qwk/zip").string()}};
    }
    std::string in(const char* sub, const char* name) const {
        return (dir.path() / sub / name).string();
    }
};

TEST(BoardList, EachBoardOnceWithItsCountsReplyPacketAndNewMailFirst) {
    TwoPlaces disk;
    test::writeBytes(disk.in("harbour/work", "HARBOUR.MSG"),
                     test::readFile(std::string(OLV_FIXTURES_DIR) + "/engine/HARBOUR.MSG"));
    test::writeBytes(disk.in("harbour/zip", "u123@A.ZIP"), "not read here");
    test::writeBytes(disk.in("harbour/zip", "ID123.POW"), boardReplyFile(2));
    test::writeMail(disk.dir.path().string(), "S7731-0426", 3, {2}, {3});
    setModified(disk.in("harbour/zip", "u123@A.ZIP"), 1000);
    setModified(disk.dir.file(captureSummaryName("S7731-0426")), 2000); // opened since it came

    ASSERT_TRUE(test::writeQwkPacket(disk.in("qwk/zip", "HARBOR.QWK"), "Harbor Town", "HARBOR"));
    ASSERT_TRUE(test::writeQwkPacket(disk.in("qwk/zip", "HARBOR.QW1"), "Old Name", "HARBOR"));
    ASSERT_TRUE(test::writeQwkPacket(disk.in("qwk/zip", "ZEPHYR.QWK"), "Zephyr BBS", "ZEPHYR"));
    ASSERT_TRUE(test::writeRep(disk.in("qwk/zip", "HARBOR.REP"), "HARBOR", 3));
    setModified(disk.in("qwk/zip", "HARBOR.QW1"), 500);
    // The QWK board's marks are named by its BBSID and the user's name.
    const std::string harborKey = qwk::qwkBoardKey("HARBOR", "ANN READER");
    test::writeMail(disk.dir.path().string(), harborKey, 2, {}, {1, 2});
    setModified(disk.in("qwk/zip", "HARBOR.QWK"), 1000);
    setModified(disk.dir.file(captureSummaryName(harborKey)), 2000);

    const std::vector<BoardSummary> boards = listBoards(disk.places);
    ASSERT_EQ(boards.size(), 3u); // the QWK configuration has no board-format board
    // Zephyr's packet was never read: new mail, first. Then Harbour's two new
    // messages; Harbor, all read, last.
    EXPECT_EQ(boards[0].name, "Zephyr BBS");
    EXPECT_TRUE(boards[0].packetUnread);
    EXPECT_EQ(boards[0].unsentReplies, 0u);

    const BoardSummary& harbour = boards[1];
    EXPECT_EQ(harbour.name, "Harbour Lights BBS");
    EXPECT_EQ(harbour.format, BoardFormat::board);
    EXPECT_EQ(harbour.newestPacket, "u123@A.ZIP");
    EXPECT_FALSE(harbour.packetUnread);
    EXPECT_EQ(harbour.newMessages, 2u);
    EXPECT_EQ(harbour.personalMessages, 1u);
    EXPECT_EQ(harbour.unsentReplies, 2u);
    EXPECT_EQ(harbour.replyPacket, disk.in("harbour/zip", "ID123.POW"));

    const BoardSummary& harbor = boards[2];
    EXPECT_EQ(harbor.name, "Harbor Town"); // from the newest packet
    EXPECT_EQ(harbor.format, BoardFormat::qwk);
    EXPECT_EQ(harbor.newestPacket, "HARBOR.QWK");
    EXPECT_EQ(harbor.newMessages, 0u);
    EXPECT_EQ(harbor.unsentReplies, 3u);
    EXPECT_EQ(harbor.replyPacket, disk.in("qwk/zip", "HARBOR.REP"));
}

TEST(BoardList, ListingReadsOnlyAndTakesNoLock) {
    TwoPlaces disk;
    test::writeBytes(disk.in("harbour/zip", "u123@A.ZIP"), "x");
    const std::set<std::string> before = disk.dir.names();
    const std::vector<BoardSummary> boards = listBoards(disk.places);
    ASSERT_EQ(boards.size(), 2u); // both configurations are known, however empty
    // Nothing is known of the board yet: its configuration names it, and the
    // packet's user number names its reply packet.
    EXPECT_EQ(boards[0].name, "HARBOUR");
    EXPECT_TRUE(boards[0].packetUnread);
    EXPECT_EQ(boards[0].replyPacket, disk.in("harbour/zip", "ID123.POW"));
    EXPECT_EQ(disk.dir.names(), before);
    EXPECT_FALSE(fs::exists(disk.in("harbour/zip", "ID123.POW")));
}

TEST(BoardList, TwoConfigurationsOfOneDirectoryGiveOneRow) {
    TwoPlaces disk;
    disk.places.push_back(disk.places[0]);
    disk.places.back().configFile = "SAME.CFG";
    EXPECT_EQ(listBoards(disk.places).size(), 2u);
}

} // namespace
} // namespace olv
