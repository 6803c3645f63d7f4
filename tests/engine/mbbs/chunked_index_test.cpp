// The index pass searching a file in chunks at once gives what one search
// from the start gives: the same counts, names, index files and record
// bytes, whatever the cuts meet (a long line, a "CONF:" inside a text, a
// header longer than the pass reads ahead, a conference that comes back,
// more than 26 letters, a conference past 65,535 messages, a cut-off end).
// Run under ThreadSanitizer too.
#include "engine/engine_test_support.h"
#include "engine/mbbs/message_header.h"
#include "engine/mbbs/message_index.h"
#include "engine/seeded_random.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace olv {
namespace {

using Random = test::SeededRandom;

std::string randomLine(Random& r, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += test::seededPalette[r.below(test::seededPalette.size())];
    }
    return text;
}

// Lines of every length the pieces care about, now and then LF alone.
std::string line(Random& r, std::string text) {
    return text + (r.chance(10) ? "\n" : "\r\n");
}

std::string message(Random& r, char letter) {
    const std::size_t lengths[] = {0, 20, 76, 77, 78, 79, 80, 160, 2100};
    std::string text = line(r, (r.chance(5) ? randomLine(r, 90) : "") + "CONF: " + letter);
    for (const char* keyword : {"Subject: ", "From: ", "To: ", "Date: ", "Ref: Msg# "}) {
        text += line(r, keyword + randomLine(r, lengths[r.below(std::size(lengths))]));
    }
    for (std::size_t i = r.below(6); i > 0; --i) {
        text += line(r, r.chance(10) ? "CONF: " + std::string(1, char('A' + r.below(30)))
                                     : randomLine(r, lengths[r.below(std::size(lengths))]));
    }
    return text + line(r, std::string(40, '-'));
}

std::string capture(std::uint64_t seed) {
    Random r(seed);
    std::string text = test::crlf({"V 4.0", "***", "*", "*B*", "PSERNUM: 1", "Sysop: Ann",
                                   "Created 1", "Created for /5 (ANN)", "PUBLIC"});
    for (char c = 'A'; c <= 'Z'; ++c) {
        text += test::crlf({std::string(1, c) + " - Conference " + c});
    }
    text += "\r\n\r\n";
    for (std::size_t run = 0, runs = 1 + r.below(35); run < runs; ++run) {
        const char letter = r.chance(10) ? " .0a"[r.below(4)] : char('A' + r.below(28));
        for (std::size_t m = r.below(6); m > 0; --m) {
            text += message(r, letter);
        }
    }
    if (r.chance(20)) {
        text.resize(text.size() - r.below(std::min<std::size_t>(text.size(), 200)));
    }
    return text;
}

// Everything the pass and the loader leave: counts, names, each index file
// as written, every record's bytes, and the files left in the directory.
std::string indexAndLoad(const std::string& path, const ChunkPlan& plan,
                         const test::ScratchDir& dir) {
    auto file = std::make_unique<MessageFile>();
    IndexedMessages indexed;
    PieceReader stream;
    EXPECT_TRUE(stream.open(path, PieceMode::raw));
    EXPECT_TRUE(readHeader(stream).has_value());
    EXPECT_NE(readConferenceList(stream, *file), 0);
    const std::uint16_t count =
        indexMessages(*file, stream, path, indexed, IndexFiles::byThePass, plan);
    std::ostringstream out;
    out << "conferences " << count << " error " << indexed.writeError << '\n';
    for (std::size_t i = 0; i < count; ++i) {
        out << file->conferenceNames[i].data() << ' ' << file->messageCounts[i] << ' '
            << test::readFile(indexed.indexFileNames[i]) << '\n';
    }
    file->conferenceCount = count;
    out << "loaded " << (count != 0 && loadMessageRecords(*file, path, indexed)) << '\n';
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t m = 0; m < file->messageTables[i].size(); ++m) {
            const MessageRecord record = file->messageTables[i][m];
            out.write(reinterpret_cast<const char*>(&record), sizeof record);
        }
    }
    out << dir.names().size();
    return out.str();
}

const ChunkPlan oneSearch{1, 0};
// Cuts wherever a line starts, as finely as the plan allows.
const ChunkPlan plans[] = {{2, 1}, {5, 1}, {8, 1}};

TEST(ChunkedIndexTest, EveryPlanGivesWhatOneSearchGives) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        test::ScratchDir dir;
        const std::string path = dir.file("M.MSG");
        test::writeFile(path, capture(seed));
        const std::string expected = indexAndLoad(path, oneSearch, dir);
        for (const ChunkPlan& plan : plans) {
            SCOPED_TRACE(plan.mostChunks);
            EXPECT_EQ(indexAndLoad(path, plan, dir), expected);
        }
    }
}

TEST(ChunkedIndexTest, AConferencePastItsMostMessagesKeepsItsFirstOnes) {
    test::ScratchDir dir;
    const std::string path = dir.file("M.MSG");
    std::string text =
        test::crlf({"V 2.0", "***", "*", "*B*", "Sysop: Ann", "Created 1", "Created for /5 (ANN)",
                    "PUBLIC", "A - Alpha", "B - Beta", "", ""});
    for (int m = 0; m < 65600; ++m) {
        text += test::crlf({"CONF: A", "Subject: " + std::to_string(m)});
    }
    text += test::crlf({"CONF: B", "Subject: last"});
    test::writeFile(path, text);
    const std::string expected = indexAndLoad(path, oneSearch, dir);
    ASSERT_NE(expected.find("A - Alpha 65535 "), std::string::npos);
    for (const ChunkPlan& plan : plans) {
        SCOPED_TRACE(plan.mostChunks);
        EXPECT_EQ(indexAndLoad(path, plan, dir), expected);
    }
}

TEST(ChunkedIndexTest, ChunksStartWhereLinesStartAndCoverTheRest) {
    test::ScratchDir dir;
    const std::string path = dir.file("M.MSG");
    const std::string text = std::string(500, 'x') + "\r\n" + capture(7);
    test::writeFile(path, text);
    const std::vector<ChunkScan> chunks = planChunks(path, 3, {8, 1});
    ASSERT_EQ(chunks.size(), 8u);
    EXPECT_EQ(chunks.front().start, 3);
    EXPECT_EQ(chunks.back().end, PieceReader::noLimit);
    for (std::size_t i = 1; i < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i - 1].end, chunks[i].start);
        EXPECT_GE(chunks[i].start, 502) << "no cut inside the long first line";
        EXPECT_EQ(text[static_cast<std::size_t>(chunks[i].start) - 1], '\n');
    }
}

} // namespace
} // namespace olv
