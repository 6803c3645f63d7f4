// The bytes the engine writes, held against stored digests: the reply file
// after a few hundred seeded replies and new messages in every conference
// (with and without the private and receipt marks, texts with long lines,
// CR alone, tabs and high bytes), one block deleted and one given a new text
// through review; and the marks file after seeded mark changes, a
// conference read, the answered references, a save, and a second open that
// takes it back. A change to the writers must leave every byte as it was.
//
// When the output is meant to change, OLV_WRITE_WRITE_GOLDEN=1 writes the
// digests anew into the fixture instead of comparing.
#include "common/field_text.h"
#include "engine/engine_test_support.h"
#include "engine/golden_digests.h"
#include "engine/marks/loaded_marks.h"
#include "engine/marks/message_identity.h"
#include "engine/mbbs/parse_message_file.h"
#include "engine/mbbs/reply_file.h"
#include "engine/mbbs/reply_file_review.h"
#include "engine/seeded_random.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace olv {
namespace {

const std::string goldenPath = std::string(OLV_FIXTURES_DIR) + "/engine/write_golden.txt";
constexpr int seededWrites = 300;

using Random = test::SeededRandom;

constexpr std::string_view palette = test::seededPalette;

std::string randomWords(Random& r, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += palette[r.below(palette.size())];
    }
    return text;
}

// An editor's text: lines ended by CR LF, some by CR CR LF (a soft break),
// some by CR alone, now and then one past a whole line, or none at all.
std::string editedText(Random& r) {
    if (r.chance(3)) {
        return {};
    }
    std::string text;
    const std::size_t lines = 1 + r.below(12);
    for (std::size_t i = 0; i < lines; ++i) {
        text += randomWords(r, r.chance(10) ? 80 + r.below(200) : r.below(70));
        if (i + 1 < lines) {
            const std::size_t end = r.below(10);
            text += end == 0 ? "\r\r\n" : end == 1 ? "\r" : "\r\n";
        }
    }
    return text;
}

template <std::size_t N>
void setField(std::array<char, N>& field, const std::string& value) {
    field.fill('\0');
    std::copy_n(value.begin(), std::min(value.size(), N - 1), field.begin());
}

void put(std::ostream& out, std::string_view label, std::string_view bytes) {
    out << label << ' ' << bytes.size() << ':';
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out << '\n';
}

// One seeded write: a reply to a message of the conference, or a new
// message in one of the public conferences.
void writeSeeded(std::ostream& out, Random& r, std::uint16_t conference) {
    MessageFile& file = test::packet().file();
    file.privateFlag = r.chance(40) ? 1 : 0;
    file.receiptFlag = r.chance(30) ? 1 : 0;
    const std::string text = editedText(r);
    if (r.chance(70) && !file.messageTables[conference].empty()) {
        file.currentConference = conference;
        file.currentMessage =
            static_cast<std::uint16_t>(r.below(file.messageTables[conference].size()));
        out << "reply " << static_cast<int>(writeReply(test::replies(), text).status) << '\n';
        return;
    }
    setField(file.newSubject, randomWords(r, r.below(70)));
    setField(file.newTo, r.chance(50) ? "ALL" : randomWords(r, r.below(12)));
    file.newConference = file.publicCount == 0
                             ? 'A'
                             : static_cast<char>(file.publicLetters[r.below(file.publicCount)]);
    out << "new " << static_cast<int>(writeNewMessage(test::replies(), text).status) << '\n';
}

// The reply file of every conference's writes, then one block deleted and
// one rewritten through review.
std::vector<AnsweredMessage> dumpReplies(std::ostream& out, const test::ScratchDir& dir,
                                         const BoardIdentity& board, std::uint64_t seed) {
    Random r(seed);
    const std::string path = dir.file("ID123.POW");
    std::vector<AnsweredMessage> references;
    if (!openReplyFile(test::replies(), path, board, ReplyMode::create)) {
        out << "no reply file\n";
        return references;
    }
    const std::uint16_t conferences = test::packet().file().conferenceCount;
    for (int n = 0; n < seededWrites; ++n) {
        writeSeeded(out, r, static_cast<std::uint16_t>(n % conferences));
    }
    put(out, "written", test::readFile(path));
    ReplyFileImage image;
    out << "read " << static_cast<int>(readOpenReplyFile(test::replies(), image)) << ' '
        << image.blocks.size() << '\n';
    for (const ReplyBlock& block : image.blocks) {
        references.push_back({{}, block.reference}); // the board's blocks name no conference
    }
    if (image.blocks.size() >= 2) {
        const std::size_t gone = r.below(image.blocks.size());
        out << "delete "
            << static_cast<int>(deleteOpenReplyBlock(test::replies(), blockRef(image, gone)).status)
            << '\n';
        ReplyFileImage after;
        static_cast<void>(readOpenReplyFile(test::replies(), after));
        const std::size_t edited = r.below(after.blocks.size());
        out << "replace "
            << static_cast<int>(replaceOpenReplyBlockText(test::replies(), blockRef(after, edited),
                                                          editedText(r))
                                    .status)
            << '\n';
        out << "after " << static_cast<int>(writeReply(test::replies(), "One more.").status)
            << '\n';
    }
    closeReplyFile(test::replies());
    put(out, "rewritten", test::readFile(path));
    return references;
}

// Two opens of the marks: seeded changes, a conference read and the
// answered references, saved; then taken back, shown, changed and saved.
void dumpMarks(std::ostream& out, const test::ScratchDir& dir, const MessageFile& file,
               const BoardIdentity& board, const std::optional<std::string>& serial,
               const std::vector<AnsweredMessage>& references, std::uint64_t seed) {
    Random r(seed * 31 + 7);
    const std::string key = boardKey(serial, board.boardName);
    for (int round = 0; round < 2; ++round) {
        const MarksOpening opening =
            openMarks(test::marks(), dir.path().string(), key, test::packet(), board.ownAddress);
        out << "marks " << static_cast<int>(opening.load) << '\n';
        for (int c = 0; c < file.conferenceCount; ++c) {
            for (int m = 0; m < static_cast<int>(file.messageTables[c].size()); ++m) {
                out << static_cast<int>(marksOf(test::marks(), c, m)) << ' ';
            }
            out << markedMessageCount(test::marks(), c) << ' ' << newMessageCount(test::marks(), c)
                << '\n';
        }
        for (int n = 0; n < 200 && file.conferenceCount != 0; ++n) {
            const int c = static_cast<int>(r.below(file.conferenceCount));
            const std::size_t count = file.messageTables[c].size();
            if (count != 0) {
                const std::uint8_t bit = static_cast<std::uint8_t>(1u << r.below(4));
                setMarks(test::marks(), c, static_cast<int>(r.below(count)), bit, r.chance(70));
            }
        }
        if (round == 0) {
            markConferenceRead(test::marks(), static_cast<int>(r.below(file.conferenceCount)));
            markAnsweredReferences(test::marks(), test::packet(), references);
        }
        out << "conferences " << markedConferenceCount(test::marks()) << " saved "
            << saveMarks(test::marks()).ok() << '\n';
        put(out, "marks", test::readFile(opening.path));
        closeMarks(test::marks());
    }
}

std::string dumpWrites(const std::string& bytes, std::uint64_t seed) {
    test::resetEngine();
    const test::ScratchDir dir;
    const std::string path = dir.file("CAPTURE.MSG");
    test::writeFile(path, bytes);
    BoardIdentity board;
    std::ostringstream out;
    const ParsedMessageFile parsed = parseMessageFile(test::replies(), path, board);
    out << "conferences " << parsed.conferenceCount << '\n';
    if (parsed.conferenceCount != 0) {
        const std::optional<std::string> serial = test::packet().layout().serial;
        const std::vector<AnsweredMessage> references = dumpReplies(out, dir, board, seed);
        dumpMarks(out, dir, *parsed.file, board, serial, references, seed);
    }
    test::resetEngine();
    return out.str();
}

using test::digestOf;

// Every fixture message file, each written to with three seeds.
std::map<std::string, std::string> digests() {
    std::map<std::string, std::string> all;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(OLV_FIXTURES_DIR) + "/engine")) {
        if (entry.path().extension() != ".MSG") {
            continue;
        }
        const std::string bytes = test::readFile(entry.path().string());
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            all[entry.path().filename().string() + " " + std::to_string(seed)] =
                digestOf(dumpWrites(bytes, seed));
        }
    }
    return all;
}

TEST(WriteGoldenTest, EveryWriteGivesTheStoredBytes) {
    const std::map<std::string, std::string> made = digests();
    if (test::expectStoredDigests(goldenPath, made, "OLV_WRITE_WRITE_GOLDEN",
                                  " writes other bytes than stored")) {
        GTEST_SKIP() << "wrote " << goldenPath;
    }
}

// The dump sees what is written: replies and new messages both reach the
// file, and the marks of the second open are those the first saved.
TEST(WriteGoldenTest, TheDumpSeesTheWrittenBlocks) {
    const std::string dump = dumpWrites(test::fixture("MANY.MSG"), 1);
    EXPECT_NE(dump.find("reply 0"), std::string::npos);
    EXPECT_NE(dump.find("new 0"), std::string::npos);
    EXPECT_NE(dump.find("PRIVATE: Y"), std::string::npos);
    EXPECT_NE(dump.find("RECEIPT: Y"), std::string::npos);
    EXPECT_NE(dump.find("delete 0"), std::string::npos);
    EXPECT_NE(dump.find("replace 0"), std::string::npos);
    EXPECT_NE(dump.find("marks 1\n"), std::string::npos) << "the second open loads the file";
}

} // namespace
} // namespace olv
