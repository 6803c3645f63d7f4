// Quoting the answered message: the attribution line, the prefixes, the
// wrap at 78 columns with the prefix, and an empty text.
#include "engine/quote_text.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace olv {
namespace {

TEST(QuoteText, PrefixesEveryLineAndWrapsWithThePrefix) {
    // The line that comes before the quoted text; with an empty text it is the whole result.
    const std::string attribution = "/57 (ODA BRENNAN) wrote on 12/18/26:\n";
    const std::string words = "the tide tables for January and the radio log template, both "
                              "due before the winter meeting";
    struct Case {
        const char* rule;
        std::string text;
        std::string quoted; // after the attribution line
    };
    // The prefix counts toward the 78 columns. After "> " 76 remain, so a word of 100 is cut into
    // 76 and 24; after ">>> " 74 remain, so the same sentence breaks one word earlier, before
    // "the". An already quoted line gets ">" without a blank, so "> a" becomes ">> a", and lines
    // left with blanks alone shrink to the bare prefix.
    const Case cases[] = {
        {"plain lines get \"> \"", "Thanks Mara!\nOda\n", "> Thanks Mara!\n> Oda\n"},
        {"a quoted line gets one more \">\"", "> a\n>> b\n>c\n", ">> a\n>>> b\n>>c\n"},
        {"an empty line gets a bare \">\"", "one\n\ntwo\n> \n", "> one\n>\n> two\n>>\n"},
        {"a last line without its line end, and CR LF", "one\r\ntwo", "> one\n> two\n"},
        {"empty lines at the end are dropped", "one\n\n\n", "> one\n"},
        {"a TAB takes four columns", "\tx\n", ">     x\n"},
        {"a long line breaks at a blank within 78 columns", words,
         "> the tide tables for January and the radio log template, both due before the\n"
         "> winter meeting\n"},
        {"a long quoted line keeps its longer prefix on each piece", ">> " + words,
         ">>> the tide tables for January and the radio log template, both due before\n"
         ">>> the winter meeting\n"},
        {"a word longer than the line is cut", std::string(100, 'w'),
         "> " + std::string(76, 'w') + "\n> " + std::string(24, 'w') + "\n"},
        {"an empty text", "", ""},
        {"a word that fits only without the blank before it is not cut",
         " " + std::string(76, 'w') + " x", "> " + std::string(76, 'w') + "\n> x\n"},
        {"nor without the blanks before it, and no empty line comes first",
         "   " + std::string(76, 'w'), "> " + std::string(76, 'w') + "\n"},
        {"blanks alone wider than the line give an empty line", std::string(90, ' ') + "\nx",
         ">\n> x\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::string quoted = quoteMessage(c.text, "/57 (ODA BRENNAN)", "12/18/26");
        EXPECT_EQ(quoted, attribution + c.quoted);
        // Checks the width on the finished text, attribution line included. getline drops the LF,
        // so size() counts just the characters of the line, and a wrong expectation in a case
        // above cannot hide a line that is too wide.
        std::istringstream lines(quoted);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), quoteColumns) << line;
        }
    }
}

} // namespace
} // namespace olv
