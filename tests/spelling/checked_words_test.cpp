// The words the checker looks at and their places in CP437 bytes.
#include "spelling/checked_words.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace olv::spelling {
namespace {

std::vector<std::string> wordTexts(std::string_view line) {
    std::vector<std::string> texts;
    for (const WordSpan& w : wordsOfLine(line)) {
        texts.emplace_back(line.substr(w.start, w.length));
    }
    return texts;
}

TEST(CheckedWords, WordsOfALine) {
    struct Row {
        const char* rule;
        std::string line;
        std::vector<std::string> words;
    };
    const Row rows[] = {
        {"letters between blanks and punctuation", "Hello, wrld!", {"Hello", "wrld"}},
        {"an apostrophe inside a word belongs to it", "don't 'quote'", {"don't", "quote"}},
        {"CP437 accented letters are letters", "caf\x82 na\x8Bve \x9A" "ber", {"caf\x82", "na\x8Bve", "\x9A" "ber"}},
        {"the pound sign is no letter", "5\x9C price", {"price"}},
        {"a run glued to digits is a code, not a word", "2nd a1b abc123 ok", {"ok"}},
        {"a quoted line is not checked", "> teh quoted", {}},
        {"a quoted line after blanks is not checked", "   >> teh", {}},
        {"the tag line is not checked", "OLVT 1.1: Teh tagg", {}},
        {"a line that only mentions the tag is checked", "see OLVT 1.1: teh", {"see", "OLVT", "teh"}},
        {"an empty line has no words", "", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        EXPECT_EQ(wordTexts(row.line), row.words);
    }
}

TEST(CheckedWords, WordsOfATextKeepTheirOffsetsAcrossLines) {
    // CR LF and LF line ends; the quoted and the tag line in between.
    const std::string text = "one tw\r\n> skip me\nthree\r\n\r\nOLVT 1.1:tag\nfour";
    const std::vector<WordSpan> all = wordsOfText(text);
    const std::vector<WordSpan> expected = {{0, 3}, {4, 2}, {18, 5}, {40, 4}};
    EXPECT_EQ(all, expected);
    // From inside "tw": that word and the ones after it.
    const std::vector<WordSpan> later(expected.begin() + 1, expected.end());
    EXPECT_EQ(wordsOfText(text, 5), later);
    EXPECT_TRUE(wordsOfText(text, text.size()).empty());
}

} // namespace
} // namespace olv::spelling
