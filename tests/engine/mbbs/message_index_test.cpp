// The index pass: index file names, one file of 4-byte positions per
// conference, grouping by conference letter, and the files it refuses or
// cleans up.
#include "engine/engine_test_support.h"
#include "engine/mbbs/message_header.h"
#include "engine/mbbs/message_index.h"

#include <gtest/gtest.h>
#include <vector>

namespace olv {
namespace {

using test::crlf;

// Of the two empty lines at the end, the first closes the list and the second is the extra line
// that readConferenceList consumes. Without the second, the first "CONF:" line appended by a test
// would be swallowed and its message lost.
const std::string tinyHeader =
    crlf({"V 2.0", "***", "*", "*B*", "Sysop: Ann", "Created 1", "Created for /5 (ANN)", "PUBLIC",
          "A - Alpha", "B - Beta", "C - Gamma", "", ""});

// Only the first of these lines holds "CONF:", so one note counts as exactly one message. The
// number serves to tell notes apart and doesn't affect the grouping.
std::string note(char letter, int number) {
    return crlf({std::string("CONF: ") + letter, "Subject: Note " + std::to_string(number),
                 "From: /5 (ANN)", "To: /-1 (ALL)", "Date: 01/02/27 10:00",
                 "Ref: Msg# " + std::to_string(number), "text", std::string(40, '-')});
}

// Puts the numbers together byte by byte, lowest first, so the result doesn't depend on the
// machine's byte order: 10 01 00 00 in hex gives 16 + 256 = 272. The top byte is widened to
// unsigned before its shift to keep it out of the sign bit of an int. A tail of fewer than four
// bytes is ignored, so tests that care about the exact length check the file size.
std::vector<std::int32_t> positionsIn(const std::string& path) {
    const std::string bytes = test::readFile(path);
    std::vector<std::int32_t> positions;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i);
        positions.push_back(static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 |
                                                      static_cast<std::uint32_t>(b[3]) << 24));
    }
    return positions;
}

class IndexTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetEngine(); }
    void TearDown() override {
        // Passes the full number of slots instead of the count a test reached, so the cleanup is
        // the same for all tests. Some have already removed their files by then, so the call must
        // cope with names whose files are gone.
        removeIndexFiles(indexed, static_cast<std::uint16_t>(conferenceSlots));
        test::resetEngine();
    }

    // Header and list, then the index pass; the index files stay for
    // inspection.
    std::uint16_t index(const std::string& content, const std::string& name = "M.MSG") {
        path = dir.file(name);
        test::writeFile(path, content);
        PieceReader stream;
        // The three steps share one stream and depend on its position: the list is searched from
        // where the header left off, and the index pass starts right after the list. Content given
        // to this method needs at least one list entry, or the check on the list fails.
        EXPECT_TRUE(stream.open(path, PieceMode::raw));
        EXPECT_TRUE(readHeader(stream).has_value());
        EXPECT_NE(readConferenceList(stream, file), 0);
        return indexMessages(file, stream, path, indexed);
    }

    std::string conferenceName(std::size_t i) const { return file.conferenceNames[i].data(); }

    test::ScratchDir dir;
    std::string path;
    // Refers to the engine's own packet, so results outlive a single call and have to be reset
    // between runs. The reference is bound before SetUp runs, which means resetEngine must keep
    // this object in place.
    MessageFile& file = test::packet().file();
    IndexedMessages indexed;
};

// Only the part after the last "/" is searched for a ".", and the conference letter becomes the
// last character of the new extension.
TEST(IndexFileName, ReplacesTheFileNamesExtension) {
    const std::vector<std::tuple<std::string, char, std::string>> cases = {
        {"/in/MAIL.MSG", 'A', "/in/MAIL.IXA"},
        {"MAIL.MSG", 'Z', "MAIL.IXZ"},
        {"/in/A.B.MSG", 'C', "/in/A.IXC"},   // from the first "." of the name
        {"/in/NODOT", 'D', "/in/NODOT.IXD"}, // a name without "." gains the extension
        // a "." in a directory name leaves the index file beside the message file
        {"/home/ann/olvt.d/WORK/MAIL.MSG", 'E', "/home/ann/olvt.d/WORK/MAIL.IXE"},
        {"/in.d/.MSG", 'F', "/in.d/.IXF"},
    };
    for (const auto& [path, letter, expected] : cases) {
        EXPECT_EQ(indexFileName(path, letter), expected) << path;
    }
}

TEST_F(IndexTest, WritesOnePositionPerMessageGroupedByConference) {
    std::string content = tinyHeader;
    std::vector<std::int32_t> expectedA, expectedC;
    for (int i = 0; i < 10; ++i) {
        // Taken before the note is appended: the size so far plus the 9 characters of the "CONF:"
        // line with its line end. A stored position thus points at the Subject line, not at the
        // line that starts the message.
        const auto at =
            static_cast<std::int32_t>(content.size() + std::string("CONF: A\r\n").size());
        expectedA.push_back(at);
        content += note('A', i);
    }
    for (int i = 0; i < 3; ++i) {
        const auto at =
            static_cast<std::int32_t>(content.size() + std::string("CONF: C\r\n").size());
        expectedC.push_back(at);
        content += note('C', 10 + i);
    }
    // The result counts conferences that have messages, not list entries, so C takes slot 1
    // directly after A.
    ASSERT_EQ(index(content), 2);
    EXPECT_EQ(file.messageCounts[0], 10);
    EXPECT_EQ(file.messageCounts[1], 3);
    EXPECT_EQ(conferenceName(0), "A - Alpha");
    EXPECT_EQ(conferenceName(1), "C - Gamma") << "B has no message and no conference";
    EXPECT_EQ(positionsIn(dir.file("M.IXA")), expectedA);
    EXPECT_EQ(positionsIn(dir.file("M.IXC")), expectedC);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"M.MSG", "M.IXA", "M.IXC"}));
}

TEST_F(IndexTest, GroupsByTheLetterAfterTheFirstBlankOfAnyConfLine) {
    struct Case {
        const char* rule;
        std::string messages;
        std::vector<std::string> names;
        std::vector<std::uint16_t> counts;
    };
    // Two cases are easy to misread. In "see CONF: A" the first blank comes after "see", so the
    // letter is the C of "CONF:" and the message goes to Gamma. After a note for C, the list is
    // searched from C's entry onward, so A isn't found there and gets the bare name "A". In the
    // last case six messages are refused and only the one for A counts.
    const std::vector<Case> cases = {
        {"a text line holding \"CONF:\" starts a further message",
         note('A', 1) + crlf({"CONF: B is where the radio talk goes"}) + note('A', 2),
         {"A - Alpha", "B - Beta"},
         {2, 1}},
        {"the letter follows the first blank of the piece, wherever \"CONF:\" stands",
         note('A', 1) + crlf({"see CONF: A"}),
         {"A - Alpha", "C - Gamma"},
         {1, 1}},
        {"a conference that comes back continues its earlier one",
         note('A', 1) + note('B', 2) + note('A', 3) + note('A', 4),
         {"A - Alpha", "B - Beta"},
         {3, 1}},
        {"a letter before the previous conference's entry is named by itself",
         note('C', 1) + note('A', 2),
         {"C - Gamma", "A"},
         {1, 1}},
        {"a letter missing from the list is named by itself, and the search goes on",
         note('Q', 1) + note('B', 2),
         {"Q", "B - Beta"},
         {1, 1}},
        {"letters that cannot stand in a file name are refused with their messages",
         note('/', 1) + note('.', 2) + note(' ', 3) + note('\\', 4) + note('\x01', 5) +
             crlf({"CONF:"}) + note('A', 6),
         {"A - Alpha"},
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        // The packet is shared by all cases, so the conferences and counts of the previous case
        // must go before the next index pass.
        test::resetEngine();
        const std::uint16_t count = index(tinyHeader + c.messages);
        ASSERT_EQ(count, c.names.size());
        for (std::size_t i = 0; i < count; ++i) {
            EXPECT_EQ(conferenceName(i), c.names[i]);
            EXPECT_EQ(file.messageCounts[i], c.counts[i]);
            // Four bytes for each message, so a position written twice or left out shows up in the
            // size.
            EXPECT_EQ(test::fs::file_size(indexed.indexFileNames[i]), 4u * c.counts[i]);
        }
        // Empties the directory down to the message file, so an index file found in the next case
        // was made by that case.
        removeIndexFiles(indexed, count);
        EXPECT_EQ(dir.names(), std::set<std::string>{"M.MSG"});
    }
}

TEST_F(IndexTest, SplitRunsAppendToTheFirstRunsIndexFile) {
    ASSERT_EQ(index(test::fixture("SPLIT.MSG")), 2);
    EXPECT_EQ(file.messageCounts[0], 3);
    EXPECT_EQ(positionsIn(dir.file("M.IXA")).size(), 3u);
    const auto positions = positionsIn(dir.file("M.IXA"));
    // The first B message lies between the second and the third A message. A's file therefore
    // holds positions from both of its runs, in the order of the file.
    EXPECT_LT(positions[1], positionsIn(dir.file("M.IXB"))[0]);
    EXPECT_GT(positions[2], positionsIn(dir.file("M.IXB"))[0]) << "the second run is kept";
}

TEST_F(IndexTest, SkipsTheConferencesPastTwentySix) {
    ASSERT_EQ(index(test::fixture("MANY.MSG")), 26);
    EXPECT_EQ(conferenceName(25), "Z - Conference Z");
    EXPECT_EQ(file.messageCounts[25], 1);
    EXPECT_EQ(dir.names().size(), 27u) << "26 index files and the message file";
    EXPECT_FALSE(test::fs::exists(dir.file("M.IXa")));
}

TEST_F(IndexTest, KeepsMoreThan256MessagesOfAConference) {
    std::string content = tinyHeader;
    for (int i = 0; i < 300; ++i) {
        // A bare "CONF:" line is enough to count as a message, which keeps the content short. 300
        // messages need 1200 bytes of positions, and a count held in one byte would come out as
        // 44.
        content += crlf({"CONF: A"});
    }
    ASSERT_EQ(index(content), 1);
    EXPECT_EQ(file.messageCounts[0], 300);
    EXPECT_EQ(test::fs::file_size(dir.file("M.IXA")), 1200u);
}

TEST_F(IndexTest, AFileWithoutMessagesCreatesNoIndexFile) {
    EXPECT_EQ(index(tinyHeader + crlf({"no messages today"})), 0);
    EXPECT_EQ(dir.names(), std::set<std::string>{"M.MSG"});
}

TEST_F(IndexTest, AnIndexFileThatCannotBeCreatedLeavesNoIndexFileBehind) {
    // Makes creating B's file fail after A already has a message. The pass then has to undo its
    // work: it returns 0, M.IXA is gone, the count of A is back to 0, and nothing is left for C.
    // The directory itself stays.
    test::fs::create_directory(dir.file("M.IXB")); // a directory where the file would go
    EXPECT_EQ(index(tinyHeader + note('A', 1) + note('B', 2) + note('C', 3)), 0);
    EXPECT_EQ(dir.names(), (std::set<std::string>{"M.MSG", "M.IXB"}));
    EXPECT_EQ(file.messageCounts[0], 0);
}

} // namespace
} // namespace olv
