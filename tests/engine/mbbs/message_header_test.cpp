// The header of a message file: the search order of its items, the values
// cut from them, files that end early, and the public conference list.
#include "engine/engine_test_support.h"
#include "engine/mbbs/message_header.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace olv {
namespace {

using Lines = std::vector<std::string>;

// Ends the last line with "\r\n" too, so an empty entry becomes a bare "\r\n" and an empty list
// becomes an empty file. The expected next pieces in the tests below carry that same line end.
std::string joined(const Lines& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// The tests address these lines by position: 0 is the version, 3 the board name, 4 the Sysop line,
// 5 and 6 the two creation lines. Moving a line here means changing the indexes passed to with()
// and inserted().
const Lines plainHeader = {
    "Capture Version 2.1",
    "**********",
    "*",
    "*   Example Board   *",
    "Sysop: Night Owl",
    "Created 12/20/26 18:12",
    "Created for /123 (NIGHT OWL)",
    "PUBLIC",
    "A - General",
    "",
    "dropped",
    "first line after the list",
};

// When readHeader gives nothing, ok stays false and the values keep their defaults. An empty
// nextPiece means that no further piece could be read.
struct HeaderRead {
    bool ok = false;
    BoardIdentity board;
    bool extended = false;
    std::optional<std::string> psernum;
    std::string nextPiece; // what the stream reads right after readHeader
};

class HeaderTest : public ::testing::Test {
protected:
    // Returns void because the ASSERT macros need that. A failed assertion leaves only this
    // method, and the caller carries on with whatever state the stream has.
    void open(const Lines& lines) {
        test::writeFile(dir.file("H.MSG"), joined(lines));
        ASSERT_TRUE(stream.open(dir.file("H.MSG"), PieceMode::raw));
    }

    // Leaves the stream open after reading one piece past the header, so a test that calls this in
    // a loop closes the stream itself between cases.
    HeaderRead readFrom(const Lines& lines) {
        HeaderRead read;
        open(lines);
        if (std::optional<ParsedHeader> header = readHeader(stream)) {
            read.ok = true;
            read.board = header->identity;
            read.extended = header->extended;
            read.psernum = header->serial;
        }
        std::string_view piece;
        if (stream.readPiece(piece)) {
            // Copies the characters out of the view, so the result doesn't depend on the stream
            // once this method returns.
            read.nextPiece = piece;
        }
        return read;
    }

    test::ScratchDir dir;
    PieceReader stream;
};

// Works on its own copy, so the shared plainHeader stays as it is. Replacing a line keeps the
// other positions, which is why nested calls can go on using the original indexes; the position
// must exist.
Lines with(Lines lines, std::size_t at, const std::string& line) {
    lines[at] = line;
    return lines;
}

// Moves the lines from that position on one place down. After an insertion at 4, the Sysop line of
// plainHeader stands at 5.
Lines inserted(Lines lines, std::size_t at, const std::string& line) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    return lines;
}

TEST_F(HeaderTest, TakesTheValuesInTheirSearchOrder) {
    struct Case {
        const char* rule;
        Lines lines;
        std::string board, sysop, own;
        bool extended;
        std::optional<std::string> psernum;
    };
    const std::string own = "/123 (NIGHT OWL)";
    // Places the version mark on either side of the piece limit of 79 characters. After 72 fill
    // characters, " 4." takes places 73 to 75 and is seen; with seven more, the fill takes all 79
    // places and " 4.0" begins at the 80th, in the next piece.
    const std::string pad(72, 'v');
    // The serial line goes in at 4, between the board name and the Sysop line, where the extended
    // layout looks for it.
    const Lines extendedLines =
        inserted(with(plainHeader, 0, "Capture Version 3.10"), 4, "PSERNUM:   7731-0426");
    // The values begin at a marker: the board name after the first "*" and up to the second, the
    // sysop at the first blank, the own address at the "/" of the second creation line. So
    // "Sysop:Ann" yields nothing, while "Sysop: Ann" yields " Ann". In the long Sysop case the
    // value has 1 + 120 = 121 characters, of which 79 are kept: the blank and 78 letters. An
    // absent serial is expected as nullopt, which differs from an empty one.
    const std::vector<Case> cases = {
        {"plain layout: board name with its blanks, sysop with its leading blank", plainHeader,
         "   Example Board   ", " Night Owl", own, false, std::nullopt},
        {"\" 3.\" sets the extended layout; the serial value starts at its first non-blank",
         extendedLines, "   Example Board   ", " Night Owl", own, true, "7731-0426"},
        {"\"3.\" without the blank before it is the plain layout",
         with(plainHeader, 0, "Capture Version3.1"), "   Example Board   ", " Night Owl", own,
         false, std::nullopt},
        {"\" 4.\" within the first 79 characters sets it too",
         inserted(with(plainHeader, 0, pad + " 4.0"), 4, "PSERNUM: 9"), "   Example Board   ",
         " Night Owl", own, true, "9"},
        {"\" 4.\" past the first piece does not", with(plainHeader, 0, pad + "xxxxxxx 4.0"),
         "   Example Board   ", " Night Owl", own, false, std::nullopt},
        {"a serial line in the plain layout is not looked for",
         inserted(plainHeader, 4, "PSERNUM: 1234"), "   Example Board   ", " Night Owl", own, false,
         std::nullopt},
        {"only the second creation line counts",
         with(plainHeader, 5, "Created for /999 (SOMEONE ELSE)"), "   Example Board   ",
         " Night Owl", own, false, std::nullopt},
        {"creation lines may follow the conference list",
         Lines{"V 2.0", "***", "*", "*Board*", "Sysop: Ann", "PUBLIC", "A - General", "", "x",
               "Created 1", "Created for /5 (ANN)"},
         "Board", " Ann", "/5 (ANN)", false, std::nullopt},
        {"the board name line is the second piece after the banner, not the next \"*\" line",
         Lines{"V 2.0", "***", "no star here", "*Board*", "Sysop: Ann", "Created 1",
               "Created for /5 (ANN)"},
         "Board", " Ann", "/5 (ANN)", false, std::nullopt},
        {"a board name without a second \"*\" runs to the line end",
         with(plainHeader, 3, "*  Lone Board"), "  Lone Board", " Night Owl", own, false,
         std::nullopt},
        {"values without their marker character are empty",
         with(with(with(plainHeader, 3, "Board"), 4, "Sysop:Ann"), 6, "Created for nobody"), "", "",
         "", false, std::nullopt},
        {"a Sysop line longer than a piece is cut to one piece's width",
         with(plainHeader, 4, "Sysop: " + std::string(120, 's')), "   Example Board   ",
         " " + std::string(78, 's'), own, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const HeaderRead read = readFrom(c.lines);
        // A header that fails ends the whole test here, because the value checks below would only
        // compare defaults.
        ASSERT_TRUE(read.ok);
        EXPECT_EQ(read.board.boardName, c.board);
        EXPECT_EQ(read.board.sysopName, c.sysop);
        EXPECT_EQ(read.board.ownAddress, c.own);
        EXPECT_EQ(read.extended, c.extended);
        EXPECT_EQ(read.psernum, c.psernum);
        stream.close();
    }
}

// readHeader has to read beyond the Sysop line to find both creation lines, yet the next piece is
// the first of them. It therefore goes back before it returns, which lets readConferenceList find
// a list that stands before the creation lines as well as one after them.
TEST_F(HeaderTest, LeavesTheStreamRightAfterTheSysopLine) {
    const HeaderRead read = readFrom(plainHeader);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.nextPiece, "Created 12/20/26 18:12\r\n");
}

TEST_F(HeaderTest, AFileThatEndsEarlyFails) {
    // Each input lacks one thing the search needs, and the search then runs into the end of the
    // file. With "***" and "*" only one piece follows the banner, but the name is expected in the
    // second. In the extended case the Sysop and creation lines are present, but the search for
    // the serial line comes first and uses them up.
    const std::vector<std::pair<const char*, Lines>> cases = {
        {"empty file", {}},
        {"no banner", {"V 2.0", "no star", "Sysop: Ann"}},
        {"ends before the board name line", {"V 2.0", "***", "*"}},
        {"extended layout without a serial line",
         {"V 3.0", "***", "*", "*B*", "Sysop: Ann", "Created 1", "Created for /5 (ANN)"}},
        {"no Sysop line", {"V 2.0", "***", "*", "*B*", "Created 1", "Created for /5 (ANN)"}},
        {"a single creation line", {"V 2.0", "***", "*", "*B*", "Sysop: Ann", "Created for /5"}},
    };
    for (const auto& [rule, lines] : cases) {
        SCOPED_TRACE(rule);
        test::writeFile(dir.file("H.MSG"), joined(lines));
        ASSERT_TRUE(stream.open(dir.file("H.MSG"), PieceMode::raw));
        EXPECT_FALSE(readHeader(stream).has_value());
        stream.close();
    }
}

struct ListRead {
    std::uint16_t count = 0;
    std::vector<std::string> names;
    std::vector<std::int16_t> letters;
    std::string nextPiece;
};

class ConferenceListTest : public HeaderTest {
protected:
    // Puts a complete plain header before the given lines, so that a result depends on the list
    // alone. The search for the heading starts at the first creation line and has to pass over
    // both. The MessageFile is new for each call and the stream is closed at the end, so one test
    // may call this repeatedly.
    ListRead listFrom(const Lines& afterSysop) {
        Lines lines = {"V 2.0", "***", "*", "*B*", "Sysop: Ann", "Created 1", "Created for /5"};
        lines.insert(lines.end(), afterSysop.begin(), afterSysop.end());
        open(lines);
        // An EXPECT, because an ASSERT can't be used in a method that returns a value.
        EXPECT_TRUE(readHeader(stream).has_value());
        MessageFile file;
        ListRead read;
        read.count = readConferenceList(stream, file);
        EXPECT_EQ(file.publicCount, read.count);
        for (std::size_t j = 0; j < file.publicCount; ++j) {
            // Reads the slot up to its first zero, so even an entry that was cut must leave room
            // for a terminator.
            read.names.emplace_back(file.publicNames[j].data());
            read.letters.push_back(file.publicLetters[j]);
        }
        std::string_view piece;
        if (stream.readPiece(piece)) {
            read.nextPiece = piece;
        }
        stream.close();
        return read;
    }
};

TEST_F(ConferenceListTest, EndsAndConsumesAsTheFormatSays) {
    struct Case {
        const char* rule;
        Lines lines;
        std::vector<std::string> names;
        std::string nextPiece;
    };
    // An entry is recognised by its first "-", and its letter stands two places before it. In "  A
    // - General" the "-" is at index 4, so letter and name start at index 2 and the leading blanks
    // fall away. In "------" it is at index 0, which leaves no place for a letter. The long entry
    // has 106 characters; its slot keeps 79, the four of "A - " and 75 more, and the rest of the
    // line must not be taken for another entry.
    const std::vector<Case> cases = {
        {"an empty line ends the list and the line after it is consumed too",
         {"PUBLIC", "A - General", "B - Ham Radio", "", "dropped", "CONF: A"},
         {"A - General", "B - Ham Radio"},
         "CONF: A\r\n"},
        {"a line without \"-\" ends the list and is followed by one more dropped line",
         {"PUBLIC", "A - General", "Messages follow", "dropped", "CONF: A"},
         {"A - General"},
         "CONF: A\r\n"},
        {"the heading is not an entry; lines without \"-\" before the first entry are skipped",
         {"PUBLIC - conferences", "", "  the list:", "  A - General", "", "x", "next"},
         {"A - General"},
         "next\r\n"},
        {"a \"-\" in the first two places names no letter and is passed over",
         {"PUBLIC", "A - General", "------", "B - Ham Radio", "", "x", "next"},
         {"A - General", "B - Ham Radio"},
         "next\r\n"},
        {"the list may end with the file", {"PUBLIC", "A - General"}, {"A - General"}, ""},
        {"an entry longer than a piece is read whole and cut to its slot",
         {"PUBLIC", "  A - " + std::string(100, 'g'), "B - Beta", "", "x", "next"},
         {"A - " + std::string(75, 'g'), "B - Beta"},
         "next\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const ListRead read = listFrom(c.lines);
        EXPECT_EQ(read.names, c.names);
        EXPECT_EQ(read.nextPiece, c.nextPiece);
    }
}

// Without the heading the "A - General" line doesn't count as an entry. With it, the empty line
// can't end the list, because no entry has come yet, so reading goes on to the end of the file.
TEST_F(ConferenceListTest, FindsNoEntryWhenTheFileEndsFirst) {
    EXPECT_EQ(listFrom({"no heading here", "A - General"}).count, 0);
    EXPECT_EQ(listFrom({"PUBLIC", "no entry", ""}).count, 0);
}

TEST_F(ConferenceListTest, KeepsTwentySixEntriesAndReadsPastTheRest) {
    Lines lines = {"PUBLIC"};
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        lines.push_back(std::string(1, letter) + " - Conference");
    }
    // Entries 27 and 28 are read but not stored. If reading stopped at the full table instead, the
    // next piece would be one of them and not "next".
    lines.insert(lines.end(), {"0 - One too many", "1 - Two too many", "", "x", "next"});
    const ListRead read = listFrom(lines);
    EXPECT_EQ(read.count, 26);
    EXPECT_EQ(read.names.back(), "Z - Conference");
    EXPECT_EQ(read.nextPiece, "next\r\n");
}

TEST_F(ConferenceListTest, StoresTheLetterSignExtended) {
    const ListRead read = listFrom({"PUBLIC", "\x82 - Caf\x82", "", "x"});
    ASSERT_EQ(read.count, 1);
    // The byte 0x82 is stored as -126, not 130. The cast through signed char keeps the expected
    // value the same whether plain char is signed or not.
    EXPECT_EQ(read.letters[0], static_cast<std::int16_t>(static_cast<signed char>('\x82')));
    EXPECT_EQ(read.names[0], "\x82 - Caf\x82");
}

} // namespace
} // namespace olv
