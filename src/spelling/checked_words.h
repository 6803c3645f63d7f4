// The words of a CP437 text that are spell checked, each with its place:
// runs of letters (the accented letters of the code page among them) with
// apostrophes inside; a run touching a digit is a code or a number, not a
// word. Lines quoted with ">" and the tag line are left alone.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace olv::spelling {

struct WordSpan {
    std::size_t start = 0; // byte offset in the text handed in
    std::size_t length = 0;
    friend bool operator==(const WordSpan&, const WordSpan&) = default;
};

// The line a tag line starts with.
inline constexpr std::string_view tagLinePrefix = "OLVT 1.1:";

// False for a line quoted with ">" (after any blanks) and for the tag line.
bool isCheckedLine(std::string_view line);

// Whether a CP437 byte is a letter.
bool isWordLetter(unsigned char c);

// The words of one line, in order; none when the line is not checked.
std::vector<WordSpan> wordsOfLine(std::string_view line);

// The words of a whole text whose lines end in LF or CR LF, with offsets
// into the whole text, from the line that holds `from` onward, starting at
// the first word that does not end before `from`.
std::vector<WordSpan> wordsOfText(std::string_view text, std::size_t from = 0);

} // namespace olv::spelling
