/*
 * Runs trimmed over a table of texts, each with its own set of blanks, and compares the result
 * with the expected text.
 */
#include "common/trimmed_text.h"

#include <gtest/gtest.h>

namespace olv {
namespace {

using namespace std::string_view_literals;

TEST(TrimmedText, DropsOnlyTheCallersBlanksAndOnlyAroundTheText) {
    struct Case {
        const char* rule;
        std::string_view text;
        std::string_view blanks;
        std::string_view expected;
    };
    // The last row needs the sv literals: a string_view made from a plain literal stops at its
    // first NUL and would be empty here.
    const Case cases[] = {
        {"spaces and tabs on both sides", " \tRe: tide \t", spacesAndTabs, "Re: tide"},
        {"blanks inside stay", "a  b", spacesAndTabs, "a  b"},
        {"nothing but blanks is empty", " \t \t", spacesAndTabs, ""},
        {"empty stays empty", "", spacesAndTabs, ""},
        {"a CR is no blank unless named", "word\r", spacesAndTabs, "word\r"},
        {"a CR named as a blank goes", "word\r", " \t\r", "word"},
        {"NULs of a padded field", "\0\0name \0"sv, " \t\0"sv, "name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(trimmed(c.text, c.blanks), c.expected);
    }
}

} // namespace
} // namespace olv
