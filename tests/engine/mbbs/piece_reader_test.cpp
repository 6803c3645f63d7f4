// The piece reader and its cursor: how lines split into pieces in raw and
// translated mode, the true byte offsets they report, seeking inside and
// outside the buffer, and a cursor going short at the end of its bytes.
#include "engine/engine_test_support.h"
#include "engine/mbbs/piece_reader.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace olv {
namespace {

using test::ScratchDir;

// Checks that two readers cut the same bytes into the same pieces, a piece ending at a line feed
// or after 79 characters, whichever comes first. readAll and cursorReadAll turn a file or a string
// into a list of Piece values, so one table of cases serves both readers. Offsets count bytes of
// the file, not characters delivered, which is why they run ahead of the text length in translated
// mode. The search test uses the piece-by-piece reading again as the plain answer that findPiece
// must match.
struct Piece {
    std::string text;
    std::int64_t offsetAfter;
};

// Copies the view into a string before the next read and takes tell right after it, so an offset
// belongs to the piece just read. A failed open is reported with EXPECT, since ASSERT cannot be
// used in a function that returns a value; the loop then ends at once, as an unopened reader
// yields no piece.
std::vector<Piece> readAll(const std::string& path, PieceMode mode) {
    PieceReader reader;
    EXPECT_TRUE(reader.open(path, mode));
    std::vector<Piece> pieces;
    std::string_view piece;
    while (reader.readPiece(piece)) {
        pieces.push_back({std::string(piece), reader.tell()});
    }
    return pieces;
}

// The same through a cursor over the whole content, which reaches the end.
std::vector<Piece> cursorReadAll(const std::string& content, PieceMode mode) {
    // After the bytes come the file offset of the first byte and whether the file ends where the
    // bytes end. With 0 and true the cursor stands for a whole file, so its offsets compare
    // directly with those of the file reader.
    PieceCursor cursor(content, 0, true, mode);
    std::vector<Piece> pieces;
    std::string_view piece;
    while (cursor.readPiece(piece)) {
        pieces.push_back({std::string(piece), cursor.tell()});
    }
    EXPECT_FALSE(cursor.wentShort());
    return pieces;
}

// One input with its pieces in reading order. In translated mode "abc\r\n" is expected as 4
// characters but with offset 5, because the dropped CR still counts as a byte of the file.
struct SplitCase {
    const char* rule;
    PieceMode mode;
    std::string content;
    std::vector<Piece> expected;
};

// Lengths around the limit of 79 characters. In raw mode CR LF adds two, so 77 just fits and 78
// splits; in translated mode the pair adds one, so 78 fits and 79 splits.
const std::string a77(77, 'a');
const std::string a78(78, 'a');
const std::string a79(79, 'a');

TEST(PieceReader, SplitsLinesIntoPiecesWithTrueOffsets) {
    const std::vector<SplitCase> cases = {
        {"raw keeps CR LF", PieceMode::raw, "abc\r\ndef\r\n", {{"abc\r\n", 5}, {"def\r\n", 10}}},
        {"raw: 77 characters and CR LF are one piece",
         PieceMode::raw,
         a77 + "\r\n",
         {{a77 + "\r\n", 79}}},
        {"raw: 78 characters leave the LF for a piece of its own",
         PieceMode::raw,
         a78 + "\r\n",
         {{a78 + "\r", 79}, {"\n", 80}}},
        {"raw: a long line arrives in pieces of 79",
         PieceMode::raw,
         a79 + "bc\r\n",
         {{a79, 79}, {"bc\r\n", 83}}},
        {"raw: a last line without its end", PieceMode::raw, "x\r\nyz", {{"x\r\n", 3}, {"yz", 5}}},
        {"translated reads CR LF as LF",
         PieceMode::translated,
         "abc\r\ndef\r\n",
         {{"abc\n", 5}, {"def\n", 10}}},
        {"translated: 78 characters and LF are one piece",
         PieceMode::translated,
         a78 + "\r\n",
         {{a78 + "\n", 80}}},
        {"translated: 79 characters leave the line end for a piece of its own",
         PieceMode::translated,
         a79 + "\r\n",
         {{a79, 79}, {"\n", 81}}},
        {"translated keeps a CR not followed by LF",
         PieceMode::translated,
         "a\rb\r\nc\r",
         {{"a\rb\n", 5}, {"c\r", 7}}},
        {"translated: CR CR LF keeps the first CR", PieceMode::translated, "\r\r\n", {{"\r\n", 3}}},
        {"translated: a bare LF stays a line end",
         PieceMode::translated,
         "a\nb\n",
         {{"a\n", 2}, {"b\n", 4}}},
        {"an empty file has no piece", PieceMode::raw, "", {}},
    };
    ScratchDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        test::writeFile(dir.file("T.MSG"), c.content);
        const std::pair<const char*, std::vector<Piece>> readers[] = {
            {"file reader", readAll(dir.file("T.MSG"), c.mode)},
            {"cursor", cursorReadAll(c.content, c.mode)},
        };
        for (const auto& [reader, pieces] : readers) {
            SCOPED_TRACE(reader);
            // The sizes must agree before the loop, which indexes both lists with the same
            // counter.
            ASSERT_EQ(pieces.size(), c.expected.size());
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                EXPECT_EQ(pieces[i].text, c.expected[i].text) << "piece " << i;
                EXPECT_EQ(pieces[i].offsetAfter, c.expected[i].offsetAfter) << "piece " << i;
            }
        }
    }
}

// The five bytes stand at file offsets 100 to 104, so 105 is the position just after them. The
// third argument tells whether the file ends there: with false, running out of bytes makes the
// cursor short; with true, it is the ordinary end.
TEST(PieceCursor, GoesShortWhereItsBytesEndBeforeTheFile) {
    const std::string bytes = "abc\r\n";
    std::string_view piece;
    PieceCursor open(bytes, 100, false, PieceMode::translated);
    EXPECT_TRUE(open.seek(105));
    EXPECT_FALSE(open.wentShort()) << "the end of its bytes is still inside";
    EXPECT_FALSE(open.seek(106));
    EXPECT_TRUE(open.wentShort()) << "a seek past its bytes";
    // A new cursor is needed, since the first one has already gone short and could not show that
    // reading alone causes it.
    PieceCursor reading(bytes, 100, false, PieceMode::translated);
    // What the read returns is left open here; the point is that the cursor reports itself short
    // even though its bytes hold a complete line.
    reading.readPiece(piece);
    EXPECT_TRUE(reading.wentShort()) << "a piece might run on past its bytes";
    PieceCursor ending(bytes, 100, true, PieceMode::translated);
    ASSERT_TRUE(ending.readPiece(piece));
    EXPECT_EQ(piece, "abc\n");
    EXPECT_EQ(ending.tell(), 105);
    EXPECT_FALSE(ending.readPiece(piece));
    EXPECT_FALSE(ending.wentShort()) << "the file ends with its bytes";
}

// Lines "line NNNNN ..." of 64 bytes with CR LF, far more than one buffer.
std::string numberedLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string line = "line " + std::to_string(100000 + i) + " ";
        // The number has six digits for the counts used here, so the prefix takes 12 characters
        // and dots fill it up to 62. With CR LF that makes 64 bytes, and line i starts at offset i
        // * 64.
        line.resize(62, '.');
        text += line + "\r\n";
    }
    return text;
}

TEST(PieceReader, SeeksBackAndForthInsideAndOutsideItsBuffer) {
    ScratchDir dir;
    const std::string content = numberedLines(6000); // 384000 bytes
    test::writeFile(dir.file("BIG.MSG"), content);
    const std::vector<int> targets = {0, 1, 2500, 10, 5999, 4000, 4001, 3, 5999};
    for (const PieceMode mode : {PieceMode::raw, PieceMode::translated}) {
        PieceReader reader;
        ASSERT_TRUE(reader.open(dir.file("BIG.MSG"), mode));
        for (const int line : targets) {
            SCOPED_TRACE(line);
            ASSERT_TRUE(reader.seek(std::int64_t{line} * 64));
            std::string_view piece;
            ASSERT_TRUE(reader.readPiece(piece));
            std::string expected = content.substr(static_cast<std::size_t>(line) * 64, 64);
            if (mode == PieceMode::translated) {
                expected.replace(62, 2, "\n");
            }
            EXPECT_EQ(piece, expected);
            EXPECT_EQ(reader.tell(), std::int64_t{line + 1} * 64);
        }
    }
}

TEST(PieceReader, SeekingPastTheEndOrBeforeTheStart) {
    ScratchDir dir;
    test::writeFile(dir.file("T.MSG"), "one\r\n");
    PieceReader reader;
    ASSERT_TRUE(reader.open(dir.file("T.MSG"), PieceMode::raw));
    EXPECT_FALSE(reader.seek(-1));
    // A seek past the end of this five-byte file succeeds; it is the read after it that finds
    // nothing. A negative offset, in contrast, is refused by the seek itself.
    ASSERT_TRUE(reader.seek(1000));
    std::string_view piece;
    EXPECT_FALSE(reader.readPiece(piece));
    // Neither the refused seek nor the read without a result spoils the reader: going back to 0
    // delivers the line again.
    ASSERT_TRUE(reader.seek(0));
    ASSERT_TRUE(reader.readPiece(piece));
    EXPECT_EQ(piece, "one\r\n");
    EXPECT_FALSE(PieceReader().readPiece(piece)) << "a reader never opened reads nothing";
    EXPECT_FALSE(reader.open(dir.file("MISSING.MSG"), PieceMode::raw));
}

// The long line has 202 bytes with its CR LF and arrives in raw pieces of 79, 79 and 44.
// readWholeLine joins them up to the length to keep, but must read on to the line end even when it
// keeps less.
TEST(PieceReader, ReadsAWholeLineKeepingOnlyItsStart) {
    ScratchDir dir;
    const std::string longLine(200, 'x');
    test::writeFile(dir.file("T.MSG"), longLine + "\r\nnext\r\n");
    const std::vector<std::pair<std::size_t, std::string>> cases = {
        {256, longLine + "\r\n"}, // kept whole
        {100, longLine.substr(0, 100)},
    };
    for (const auto& [keep, expected] : cases) {
        PieceReader reader;
        ASSERT_TRUE(reader.open(dir.file("T.MSG"), PieceMode::raw));
        std::string_view piece;
        // The first piece is read by the caller and handed over, so readWholeLine continues from a
        // line already begun.
        ASSERT_TRUE(reader.readPiece(piece));
        EXPECT_EQ(readWholeLine(reader, piece, keep), expected);
        ASSERT_TRUE(reader.readPiece(piece));
        EXPECT_EQ(piece, "next\r\n") << "the rest of the long line is consumed";
    }
}

// What reading piece by piece finds: each piece holding `what`, with the
// offset after it.
std::vector<Piece> matchesOneByOne(const std::string& path, std::string_view what) {
    // Searches the pieces separately, so a text divided between two pieces is not found, and a
    // piece holding it twice is listed once. findPiece has to keep both rules.
    std::vector<Piece> found;
    for (const Piece& piece : readAll(path, PieceMode::raw)) {
        if (piece.text.find(what) != std::string::npos) {
            found.push_back(piece);
        }
    }
    return found;
}

std::vector<Piece> matchesFound(const std::string& path, std::string_view what) {
    PieceReader reader;
    EXPECT_TRUE(reader.open(path, PieceMode::raw));
    std::vector<Piece> found;
    std::string_view piece;
    while (reader.findPiece(what, piece)) {
        found.push_back({std::string(piece), reader.tell()});
    }
    return found;
}

// Lines of varied lengths, some far longer than a piece or the buffer, with
// the text placed at the start, the end and across piece boundaries.
std::string mixedContent() {
    std::string text;
    // A fixed seed gives the same content on each run, so a failure can be repeated. The unsigned
    // arithmetic wraps by definition, and the shift drops the low bits, which vary least in a
    // generator of this kind.
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    for (int line = 0; line < 4000; ++line) {
        std::size_t length = next() % 200;
        if (line % 997 == 0) {
            length = 300000; // longer than the buffer
        }
        std::string body(length, 'x');
        // The bound keeps the five characters inside the line, so replacing never changes its
        // length; a line too short for the first position gets no match. Steps of 20 to 169 put
        // matches at shifting places relative to the piece limit.
        for (std::size_t at = next() % 90; at + 5 <= length; at += 20 + next() % 150) {
            body.replace(at, 5, "CONF:");
        }
        text += body + (line % 7 == 0 ? "\n" : "\r\n");
    }
    return text + "CONF: at the end without a line end CONF:";
}

TEST(PieceReader, FindsThePiecesThatReadingOneByOneFinds) {
    // With 74 characters before it, the five-character text fills the piece to exactly 79. With 77
    // before it, the first piece ends in "CO" and the second begins with "NF:", so neither holds
    // the text.
    const std::string a74(74, 'a');
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"at a line start and in the middle", "CONF: A\r\nxx CONF: B\r\nnone\r\n"},
        {"in the second piece of a long line", a79 + "CONF: C\r\n"},
        {"across two pieces: in neither", a77 + "CONF: D\r\n"},
        {"ending just at the piece's end", a74 + "CONF:\r\n"},
        {"twice in one piece: found once", "CONF: A CONF: B\r\n"},
        {"after a CR at a piece's end", a78 + "\rCONF: E\r\n"},
        {"in the last line, without a line end", "x\r\nCONF: F"},
        {"nowhere", "a\r\nb\r\n"},
        {"varied lines past the buffer's end", mixedContent()},
    };
    ScratchDir dir;
    for (const auto& [rule, content] : cases) {
        SCOPED_TRACE(rule);
        test::writeFile(dir.file("T.MSG"), content);
        // The expected matches are computed rather than written out, which is what makes the large
        // mixed content usable as a case.
        const auto expected = matchesOneByOne(dir.file("T.MSG"), "CONF:");
        const auto found = matchesFound(dir.file("T.MSG"), "CONF:");
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            // Stops at the first difference, so that one wrong match in the mixed content does not
            // bring a long run of further failures.
            ASSERT_EQ(found[i].text, expected[i].text) << "match " << i;
            ASSERT_EQ(found[i].offsetAfter, expected[i].offsetAfter) << "match " << i;
        }
    }
}

} // namespace
} // namespace olv
