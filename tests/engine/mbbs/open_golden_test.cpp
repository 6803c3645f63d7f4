// The engine's whole output for a message file, held against stored digests:
// every fixture, the demo packet's message file and a few hundred generated
// captures with their quirks (odd header lines, long and unended lines, LF
// alone, a "CONF:" inside a text, header lines longer than the index pass
// reads ahead, conferences that come back, more than 26 letters, cut-off
// ends). For each the dump holds the header values, the conference part,
// every record's 256 bytes, every text, the reply file written for some
// messages and the marks file of two opens in a row. A change to the open
// must leave every byte of it as it was.
//
// When the output is meant to change, OLV_WRITE_OPEN_GOLDEN=1 writes the
// digests anew into the fixture instead of comparing.
#include "engine/engine_test_support.h"
#include "engine/golden_digests.h"
#include "engine/marks/loaded_marks.h"
#include "engine/marks/message_identity.h"
#include "engine/mbbs/parse_message_file.h"
#include "engine/mbbs/reply_file.h"
#include "engine/seeded_random.h"

#include <archive.h>
#include <archive_entry.h>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <vector>

namespace olv {
namespace {

const std::string goldenPath = std::string(OLV_FIXTURES_DIR) + "/engine/open_golden.txt";
constexpr int generatedCaptures = 300;

using Random = test::SeededRandom;

constexpr std::string_view palette = test::seededPalette;

std::string randomText(Random& r, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        if (r.chance(1)) {
            text += r.chance(50) ? '\r' : '\0';
        } else {
            text += palette[r.below(palette.size())];
        }
    }
    return text;
}

std::size_t lineLength(Random& r) {
    if (r.chance(1)) {
        return 2000 + r.below(1500); // a header past what the index pass reads ahead
    }
    if (r.chance(8)) {
        return 70 + r.below(300); // past one piece, sometimes past 256
    }
    return r.below(60);
}

class CaptureWriter {
public:
    explicit CaptureWriter(Random& r) : r_(r), lfOnly_(r.chance(15)) {}

    void line(const std::string& text) {
        bytes_ += text;
        if (lfOnly_ || r_.chance(2)) {
            bytes_ += '\n';
        } else {
            bytes_ += "\r\n";
        }
    }
    std::string& bytes() { return bytes_; }

private:
    Random& r_;
    bool lfOnly_;
    std::string bytes_;
};

std::string headerLine(Random& r, const std::string& keyword) {
    if (r.chance(5)) {
        return randomText(r, lineLength(r)); // no keyword at all
    }
    if (r.chance(5)) {
        return ">" + randomText(r, lineLength(r));
    }
    return keyword + ": " + randomText(r, lineLength(r));
}

std::string fromLine(Random& r, const std::string& keyword) {
    if (r.chance(70)) {
        return keyword + ": /" + std::to_string(r.below(5000)) + " (NAME " +
               std::to_string(r.below(99)) + ")" + (r.chance(30) ? " more text" : "");
    }
    return headerLine(r, keyword);
}

std::string referenceLine(Random& r) {
    switch (r.below(6)) {
    case 0:
        return "Ref: none";
    case 1:
        return "Ref: >Private Msg# " + std::to_string(r.below(100000));
    case 2:
        return ">Private #x" + std::to_string(r.below(100000)) + " tail";
    case 3:
        return headerLine(r, "Ref");
    default:
        return "Ref: Msg# " + std::to_string(r.below(100000)) + (r.chance(20) ? " of 9" : "");
    }
}

void writeMessage(Random& r, CaptureWriter& out, char letter) {
    std::string conf = "CONF: " + std::string(1, letter);
    if (r.chance(3)) {
        conf = randomText(r, r.below(100)) + conf; // "CONF:" elsewhere in the piece
    }
    out.line(conf);
    out.line(headerLine(r, "Subject"));
    out.line(fromLine(r, "From"));
    out.line(fromLine(r, "To"));
    out.line(r.chance(80) ? "Date: 12/" + std::to_string(10 + r.below(20)) + "/26 18:04"
                          : headerLine(r, "Date"));
    out.line(referenceLine(r));
    const std::size_t lines = r.below(8);
    for (std::size_t i = 0; i < lines; ++i) {
        if (r.chance(2)) {
            out.line("CONF: " + std::string(1, static_cast<char>('A' + r.below(26))));
        } else {
            out.line(randomText(r, lineLength(r)));
        }
    }
    if (r.chance(95)) {
        out.line((r.chance(10) ? randomText(r, r.below(20)) : "") +
                 std::string(36 + r.below(50), '-'));
    }
}

// The conference letters of the messages: grouped in list order, a list
// letter coming back, a letter the list lacks, one no file name may hold,
// and now and then more than 26 of them.
std::vector<char> messageLetters(Random& r, const std::string& listed) {
    std::vector<char> letters;
    const std::size_t runs = 1 + r.below(r.chance(10) ? 40 : 8);
    for (std::size_t run = 0; run < runs; ++run) {
        char letter = listed.empty() ? 'A' : listed[std::min(run, listed.size() - 1)];
        if (r.chance(15)) {
            letter = static_cast<char>(r.chance(80) ? '0' + r.below(75) : " ./\x7f"[r.below(4)]);
        } else if (r.chance(10) && !listed.empty()) {
            letter = listed[r.below(listed.size())];
        }
        const std::size_t count = r.chance(3) ? 257 + r.below(50) : r.below(12);
        letters.insert(letters.end(), count, letter);
    }
    return letters;
}

std::string generatedCapture(std::uint64_t seed) {
    Random r(seed);
    CaptureWriter out(r);
    const bool extended = r.chance(50);
    out.line(extended ? "MBBS Message Capture Version 4.02" : "MBBS Message Capture Version 2.1");
    out.line(std::string(40, '*'));
    out.line("*");
    out.line("*   Board " + std::to_string(seed % 7) + "   *");
    if (extended) {
        out.line("PSERNUM: 77" + std::to_string(seed % 5));
    }
    out.line("Sysop: Mara Quill");
    out.line("Created 12/20/26");
    out.line(r.chance(90) ? "Created for /123 (NIGHT OWL)" : "Created for nobody");
    out.line("PUBLIC");
    std::string listed;
    for (char c = 'A'; c <= 'Z'; ++c) {
        if (r.chance(40)) {
            listed += c;
            out.line(std::string(1, c) + " - Conference " + c + randomText(r, r.below(20)));
        }
    }
    out.line("");
    out.line("");
    for (const char letter : messageLetters(r, listed)) {
        writeMessage(r, out, letter);
    }
    std::string& bytes = out.bytes();
    if (r.chance(10) && !bytes.empty()) {
        bytes.resize(bytes.size() - r.below(std::min<std::size_t>(bytes.size(), 300)));
    }
    return bytes;
}

// The message file of the demo packet, as the packet holds it.
std::string sampleMessageFile() {
    const std::string packet = std::string(OLV_FIXTURES_DIR) + "/../../samples/u123@A.ZIP";
    archive* reader = archive_read_new();
    archive_read_support_format_zip(reader);
    std::string bytes;
    if (archive_read_open_filename(reader, packet.c_str(), 16384) == ARCHIVE_OK) {
        archive_entry* entry = nullptr;
        while (archive_read_next_header(reader, &entry) == ARCHIVE_OK) {
            const std::string name = archive_entry_pathname(entry);
            if (name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".MSG") == 0) {
                std::array<char, 16384> block;
                la_ssize_t got = 0;
                while ((got = archive_read_data(reader, block.data(), block.size())) > 0) {
                    bytes.append(block.data(), static_cast<std::size_t>(got));
                }
                break;
            }
        }
    }
    archive_read_free(reader);
    return bytes;
}

void put(std::ostream& out, std::string_view label, std::string_view bytes) {
    out << label << ' ' << bytes.size() << ':';
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out << '\n';
}

std::string_view bytesOf(const MessageRecord& record) {
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

void dumpParse(std::ostream& out, const ParsedMessageFile& parsed, const BoardIdentity& board) {
    const MessageFile& file = *parsed.file;
    out << "conferences " << parsed.conferenceCount << " error " << parsed.indexWriteError << '\n';
    put(out, "board", board.boardName);
    put(out, "sysop", board.sysopName);
    put(out, "own", board.ownAddress);
    put(out, "serial", test::packet().layout().serial.value_or("(none)"));
    out << "extended " << test::packet().layout().extended << " public " << file.publicCount
        << '\n';
    for (std::size_t i = 0; i < conferenceSlots; ++i) {
        put(out, "public", {file.publicNames[i].data(), conferenceNameSize});
        out << file.publicLetters[i] << ' ' << file.messageCounts[i] << ' '
            << file.messageTables[i].size() << '\n';
        put(out, "name", {file.conferenceNames[i].data(), conferenceNameSize});
        for (std::size_t m = 0; m < file.messageTables[i].size(); ++m) {
            put(out, "record", bytesOf(file.messageTables[i][m]));
        }
    }
}

void dumpTexts(std::ostream& out, const std::string& path) {
    MessageFile& file = test::packet().file();
    std::vector<char> buffer(12000, '\0');
    out << "first " << openMessageText(test::packet(), path, buffer) << '\n';
    put(out, "text", buffer.data());
    for (std::uint16_t c = 0; c < file.conferenceCount; ++c) {
        for (std::size_t m = 0; m < file.messageTables[c].size() && m < 0xFFFF; ++m) {
            file.currentConference = c;
            file.currentMessage = static_cast<std::uint16_t>(m);
            out << "lines " << loadMessageText(test::packet(), buffer) << '\n';
            put(out, "text", buffer.data());
        }
    }
}

// Replies to every seventh message, after a keyword header of a new file.
void dumpReplies(std::ostream& out, const test::ScratchDir& dir, const BoardIdentity& board) {
    MessageFile& file = test::packet().file();
    const std::string path = dir.file("ID123.POW");
    if (!openReplyFile(test::replies(), path, board, ReplyMode::create)) {
        out << "no reply file\n";
        return;
    }
    std::size_t n = 0;
    for (std::uint16_t c = 0; c < file.conferenceCount; ++c) {
        for (std::size_t m = 0; m < file.messageTables[c].size() && m < 0xFFFF; ++m, ++n) {
            if (n % 7 == 0) {
                file.currentConference = c;
                file.currentMessage = static_cast<std::uint16_t>(m);
                out << "reply "
                    << static_cast<int>(writeReply(test::replies(), "Thanks.\r\nSee you.").status);
            }
        }
    }
    closeReplyFile(test::replies());
    put(out, "replies", test::readFile(path));
}

// Two opens of the marks in a row: the first starts the marks file, the
// second takes it back, gives the stored marks to the messages and saves
// again with some changed.
void dumpMarks(std::ostream& out, const test::ScratchDir& dir, const ParsedMessageFile& parsed,
               const BoardIdentity& board, const std::optional<std::string>& serial) {
    const MessageFile& file = *parsed.file;
    const std::string key = boardKey(serial, board.boardName);
    for (int round = 0; round < 2; ++round) {
        const MarksOpening opening =
            openMarks(test::marks(), dir.path().string(), key, test::packet(), board.ownAddress);
        out << "marks " << static_cast<int>(opening.load) << ' ' << opening.writable << '\n';
        for (int c = 0; c < file.conferenceCount; ++c) {
            const int count = static_cast<int>(file.messageTables[c].size());
            for (int m = 0; m < count; ++m) {
                out << static_cast<int>(marksOf(test::marks(), c, m)) << ' ';
                if ((m + round) % 3 == 0) {
                    setMarks(test::marks(), c, m, markRead, true);
                }
                if ((m + c) % 5 == round) {
                    setMarks(test::marks(), c, m, markBookmarked, round == 0);
                }
            }
            out << newMessageCount(test::marks(), c) << '\n';
        }
        out << "saved " << saveMarks(test::marks()).ok() << '\n';
        put(out, "marks", test::readFile(opening.path));
        closeMarks(test::marks());
    }
}

// How the file is opened: parsed by the open itself, or parsed apart first
// (as a worker thread does while the user decides) and taken by the open.
enum class Parse { byTheOpen, apart };

ParsedMessageFile openCapture(const std::string& path, BoardIdentity& board, Parse how,
                              const test::ScratchDir& dir) {
    if (how == Parse::byTheOpen) {
        return parseMessageFile(test::replies(), path, board);
    }
    SeparateParse apart = parseApart(path);
    EXPECT_EQ(dir.names(), std::set<std::string>{"CAPTURE.MSG"})
        << "a parse made apart changes nothing on the disk";
    return adoptParse(test::replies(), std::move(apart), board);
}

std::string dumpOpen(const std::string& bytes, Parse how = Parse::byTheOpen) {
    test::resetEngine();
    const test::ScratchDir dir;
    const std::string path = dir.file("CAPTURE.MSG");
    test::writeFile(path, bytes);
    BoardIdentity board;
    std::ostringstream out;
    const ParsedMessageFile parsed = openCapture(path, board, how, dir);
    const std::optional<std::string> serial = test::packet().layout().serial;
    dumpParse(out, parsed, board);
    for (const std::string& name : dir.names()) {
        out << "left " << name << '\n';
    }
    if (parsed.conferenceCount != 0) {
        dumpTexts(out, path);
        dumpReplies(out, dir, board);
        dumpMarks(out, dir, parsed, board, serial);
    }
    test::resetEngine();
    return out.str();
}

using test::digestOf;

std::map<std::string, std::string> inputs() {
    std::map<std::string, std::string> all;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(OLV_FIXTURES_DIR) + "/engine")) {
        if (entry.path().extension() == ".MSG") {
            all["fixture " + entry.path().filename().string()] =
                test::readFile(entry.path().string());
        }
    }
    all["sample"] = sampleMessageFile();
    for (int seed = 1; seed <= generatedCaptures; ++seed) {
        all["generated " + std::to_string(seed)] =
            generatedCapture(static_cast<std::uint64_t>(seed));
    }
    return all;
}

TEST(OpenGoldenTest, EveryInputOpensToTheStoredOutput) {
    const std::map<std::string, std::string> all = inputs();
    ASSERT_FALSE(all.at("sample").empty()) << "the demo packet holds a message file";
    std::map<std::string, std::string> digests;
    for (const auto& [name, bytes] : all) {
        digests[name] = digestOf(dumpOpen(bytes));
    }
    if (test::expectStoredDigests(goldenPath, digests, "OLV_WRITE_OPEN_GOLDEN",
                                  " opens to other output than stored")) {
        GTEST_SKIP() << "wrote " << goldenPath;
    }
}

// A parse made apart and taken by the open gives the open's output to the
// byte, the index files created and deleted within the open.
TEST(OpenGoldenTest, AParseMadeApartOpensToTheSameOutput) {
    for (const auto& [name, bytes] : inputs()) {
        EXPECT_EQ(digestOf(dumpOpen(bytes, Parse::apart)), digestOf(dumpOpen(bytes))) << name;
    }
}

// The dump sees what the open gives: a generated capture yields messages,
// and one changed byte in a header line changes its digest.
TEST(OpenGoldenTest, TheDumpSeesARecordByte) {
    const std::string bytes = test::fixture("HARBOUR.MSG");
    std::string changed = bytes;
    const std::size_t subject = changed.find("Subject: ") + 9;
    changed[subject] = changed[subject] == 'x' ? 'y' : 'x';
    EXPECT_NE(digestOf(dumpOpen(bytes)), digestOf(dumpOpen(changed)));
    EXPECT_NE(dumpOpen(generatedCapture(1)).find("record 256:"), std::string::npos);
}

} // namespace
} // namespace olv
