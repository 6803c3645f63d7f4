// What goes to and comes back from an external editor: the command split
// into words with nothing expanded, and the edited text turned back into
// the board's code page with what it cannot hold named.
#include "compose/command_words.h"
#include "compose/edited_text.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace olv {
namespace {

using Words = std::vector<std::string>;

TEST(CommandWords, QuotesGroupAndNothingIsExpanded) {
    struct Case {
        const char* command;
        std::optional<Words> words;
    };
    const Case cases[] = {
        {"", Words{}},
        {"  \t ", Words{}},
        {"vi", Words{"vi"}},
        {"  emacs   -nw\t+3 ", Words{"emacs", "-nw", "+3"}},
        {"'/opt/My Editor/ed' --wait", Words{"/opt/My Editor/ed", "--wait"}},
        {R"("a \"b\" \\ \x" c)", Words{R"(a "b" \ \x)", "c"}},
        {R"(a\ b \'c)", Words{"a b", "'c"}},
        {"x''y \"\"", Words{"xy", ""}},
        // What a shell would expand reaches the program as typed.
        {"ed $HOME ~/f *.txt `id` $(id) a;b >out |c",
         Words{"ed", "$HOME", "~/f", "*.txt", "`id`", "$(id)", "a;b", ">out", "|c"}},
        {"ed 'open", std::nullopt},
        {"ed \"open", std::nullopt},
        {"ed \\", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(commandWords(c.command), c.words) << c.command;
    }
}

TEST(EditedText, ComesBackInTheCodePageWithItsLineEnds) {
    struct Case {
        std::string utf8;
        std::string cp437;
    };
    const Case cases[] = {
        {"", ""},
        {"Hi\n", "Hi"},
        {"Hi\n\n", "Hi\n"},
        {"one\r\ntwo\rthree\n", "one\ntwo\nthree"},
        {"caf\xC3\xA9 \xE2\x94\x80 \xC2\xBD", "caf\x82 \xC4 \xAB"},
    };
    for (const Case& c : cases) {
        const EditedText edited = editedText(c.utf8);
        EXPECT_EQ(edited.cp437, c.cp437) << c.utf8;
        EXPECT_TRUE(edited.missing.empty()) << c.utf8;
        EXPECT_TRUE(edited.validUtf8) << c.utf8;
    }
}

TEST(EditedText, AnUnchangedTextMakesTheRoundTripWhole) {
    for (const std::string text : {"", "Hi", "Hi\n", "a\n\nb\n\n", "caf\x82 \xC4\xB3"}) {
        EXPECT_EQ(editedText(editFileText(text)).cp437, text);
    }
    EXPECT_EQ(editFileText("caf\x82"), "caf\xC3\xA9\n");
}

TEST(EditedText, NamesEachCharacterTheCodePageCannotHoldOnce) {
    // An em dash twice, a left quote, an emoji and a NUL.
    const EditedText edited = editedText("a\xE2\x80\x94 b\xE2\x80\x94 \xE2\x80\x9C"
                                         "c \xF0\x9F\x98\x80" +
                                         std::string(1, '\0') + "d");
    EXPECT_EQ(edited.missing, (Words{"U+2014", "U+201C", "U+1F600", "U+0000"}));
    EXPECT_TRUE(edited.validUtf8);
}

TEST(EditedText, BytesThatAreNotUtf8AreTold) {
    for (const std::string bytes :
         {"caf\xE9", "\xC3", "\xED\xA0\x80", "\xC0\xAF", "\xF5\x80\x80\x80"}) {
        EXPECT_FALSE(editedText(bytes).validUtf8) << bytes;
    }
}

} // namespace
} // namespace olv
