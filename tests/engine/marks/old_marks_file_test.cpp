// A marks file written by an earlier build of the program loads unchanged:
// every message of the capture it was written for gets the marks it had,
// and saving them again writes the same bytes.
#include "engine/engine_test_support.h"
#include "engine/marks/loaded_marks.h"
#include "engine/marks/message_identity.h"
#include "engine/mbbs/parse_message_file.h"

#include <gtest/gtest.h>
#include <string>

namespace olv {
namespace {

// The marks of HARBOUR.MSG's messages, conference by conference, that the
// stored file holds.
std::string marksTable(const MessageFile& file) {
    std::string table;
    for (int c = 0; c < file.conferenceCount; ++c) {
        for (int m = 0; m < static_cast<int>(file.messageTables[c].size()); ++m) {
            table += std::to_string(marksOf(test::marks(), c, m)) + ' ';
        }
        table += '\n';
    }
    return table;
}

TEST(OldMarksFile, AFileOfAnEarlierBuildLoadsUnchanged) {
    test::resetEngine();
    const test::ScratchDir dir;
    const std::string path = dir.file("HARBOUR.MSG");
    test::writeFile(path, test::fixture("HARBOUR.MSG"));
    BoardIdentity board;
    const ParsedMessageFile parsed = parseMessageFile(test::replies(), path, board);
    ASSERT_NE(parsed.conferenceCount, 0);
    const std::string key = boardKey(test::packet().layout().serial, board.boardName);
    const std::string name = marksFileName(key);
    test::writeFile(dir.file(name), test::fixture("HARBOUR.MRK"));
    const MarksOpening opening =
        openMarks(test::marks(), dir.path().string(), key, test::packet(), board.ownAddress);
    EXPECT_EQ(opening.load, MarksLoad::loaded);
    EXPECT_TRUE(opening.writable);
    EXPECT_EQ(marksTable(*parsed.file), "11 0 1 12 \n0 1 \n1 8 1 \n8 \n");
    EXPECT_TRUE(saveMarks(test::marks()).ok());
    EXPECT_EQ(test::readFile(opening.path), test::fixture("HARBOUR.MRK"))
        << "the same capture saved again gives the same bytes";
    closeMarks(test::marks());
    test::resetEngine();
}

} // namespace
} // namespace olv
