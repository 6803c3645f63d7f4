/*
 * Splits CP437 text into the words to be spell checked, giving places rather than copies.
 * wordsOfText cuts the text into lines and hands those that reach past the starting offset to
 * wordsOfLine, which turns away unchecked lines, finds runs of letters through wordEnd and drops
 * those next to a digit. The spans of wordsOfLine count from the start of the line; wordsOfText
 * shifts them to the whole text.
 */
#include "spelling/checked_words.h"

namespace olv::spelling {
namespace {

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Letters of the upper half of the code page: the accented Latin letters
// (0x80-0xA5) and the sharp s (0xE1).
bool isUpperHalfLetter(unsigned char c) {
    constexpr unsigned char notLetters[] = {0x9B, 0x9C, 0x9D, 0x9E, 0x9F};
    if (c == 0xE1) {
        return true;
    }
    if (c < 0x80 || c > 0xA5) {
        return false;
    }
    for (unsigned char n : notLetters) {
        if (c == n) {
            return false;
        }
    }
    return true;
}

bool isApostrophe(unsigned char c) {
    return c == '\'';
}

// The end of the word that starts at `start`: letters, and an apostrophe
// only between two letters.
std::size_t wordEnd(std::string_view line, std::size_t start) {
    // The caller starts on a letter, so an apostrophe taken here has a letter on both sides.
    // "it''s" stops at 2, as the first apostrophe is followed by another, and the s becomes a word
    // of its own.
    std::size_t end = start;
    while (end < line.size()) {
        const auto c = static_cast<unsigned char>(line[end]);
        if (isWordLetter(c)) {
            ++end;
        } else if (isApostrophe(c) && end + 1 < line.size() &&
                   isWordLetter(static_cast<unsigned char>(line[end + 1]))) {
            ++end;
        } else {
            break;
        }
    }
    return end;
}

bool touchesDigit(std::string_view line, std::size_t start, std::size_t end) {
    const bool before = start > 0 && isDigit(static_cast<unsigned char>(line[start - 1]));
    const bool after = end < line.size() && isDigit(static_cast<unsigned char>(line[end]));
    return before || after;
}

} // namespace

bool isWordLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || isUpperHalfLetter(c);
}

bool isCheckedLine(std::string_view line) {
    // Only spaces are skipped before the mark, while the tag prefix must stand at the very start
    // of the line. A blank line has no first character and counts as checked.
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string_view::npos && line[first] == '>') {
        return false;
    }
    return !line.starts_with(tagLinePrefix);
}

std::vector<WordSpan> wordsOfLine(std::string_view line) {
    std::vector<WordSpan> words;
    if (!isCheckedLine(line)) {
        return words;
    }
    std::size_t at = 0;
    while (at < line.size()) {
        if (!isWordLetter(static_cast<unsigned char>(line[at]))) {
            ++at;
            continue;
        }
        const std::size_t end = wordEnd(line, at);
        if (!touchesDigit(line, at, end)) {
            words.push_back({at, end - at});
        }
        // A run glued to digits ("2nd", "a1b") is skipped whole.
        at = end;
        while (at < line.size() && (isDigit(static_cast<unsigned char>(line[at])) ||
                                    isWordLetter(static_cast<unsigned char>(line[at])))) {
            ++at;
        }
    }
    return words;
}

std::vector<WordSpan> wordsOfText(std::string_view text, std::size_t from) {
    std::vector<WordSpan> words;
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        // With no further LF, next lies one past the size and ends the loop; the size itself would
        // keep it running for ever.
        const std::size_t next = lineEnd == std::string_view::npos ? text.size() + 1 : lineEnd + 1;
        lineEnd = lineEnd == std::string_view::npos ? text.size() : lineEnd;
        std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        while (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (next > from) {
            for (const WordSpan& w : wordsOfLine(line)) {
                const WordSpan whole{lineStart + w.start, w.length};
                // A word that ends right at `from` is left out: in "ab cd" with `from` 2, ab ends
                // at 2 and is dropped, while cd is kept.
                if (whole.start + whole.length > from) {
                    words.push_back(whole);
                }
            }
        }
        lineStart = next;
    }
    return words;
}

} // namespace olv::spelling
