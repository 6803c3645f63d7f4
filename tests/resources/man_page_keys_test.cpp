// The manual page the build made tells of exactly the keys the program has:
// its KEYS section lists the key list's entries, in order, under their
// pull-downs, and the Help window's Keys part lists the same.
#include "resources/help_text.h"
#include "resources/key_list.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace olv {
namespace {

std::string unroff(std::string text) {
    for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) {
        text.replace(at, 2, "-");
    }
    return text.starts_with("\\&") ? text.substr(2) : text;
}

// The KEYS section's entries: a ".SS" line names the place, a ".B" line the
// key, and the line after it the command.
std::vector<res::KeyLine> manPageKeys(std::ifstream& page) {
    std::vector<res::KeyLine> keys;
    std::string place;
    bool inKeys = false;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH ")) {
            inKeys = line == ".SH KEYS";
        } else if (inKeys && line.starts_with(".SS \"")) {
            place = unroff(line.substr(5, line.size() - 6));
        } else if (inKeys && line.starts_with(".B ")) {
            std::string command;
            std::getline(page, command);
            keys.push_back({place, unroff(command), unroff(line.substr(3))});
        }
    }
    return keys;
}

TEST(ManPageKeys, TheBuiltPageListsExactlyTheProgramsKeys) {
    std::ifstream page(OLV_MAN_PAGE);
    ASSERT_TRUE(page) << OLV_MAN_PAGE;
    const std::vector<res::KeyLine> expected = res::programKeyLines();
    const std::vector<res::KeyLine> listed = manPageKeys(page);
    ASSERT_EQ(listed.size(), expected.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].place, expected[i].place) << i;
        EXPECT_EQ(listed[i].command, expected[i].command) << i;
        EXPECT_EQ(listed[i].key, expected[i].key) << i;
    }
}

// A few entries as a reader looks them up: the place names the submenu, the
// command is the item's text without its mnemonic, the key as written.
TEST(KeyList, NamesEachCommandWhereTheMenuHoldsItWithItsKey) {
    const std::vector<res::KeyLine> keys = res::programKeyLines();
    const res::KeyLine cases[] = {
        {"File", "Exit Olvanta", "F3"},
        {"File", "Save Message As...", "Ctrl+Shift+S"},
        {"Message > Jump by", "Subject...", "Ctrl+1"},
        {"View", "Zoom Out", "Ctrl+-"},
        {"View > Message List", "List Personal Messages", "Ctrl+Alt+P"},
        {"Help", "Guide", "F1"},
        {"In the editor", "Redo", "Ctrl+Shift+Z"},
    };
    for (const res::KeyLine& c : cases) {
        const auto found = std::ranges::find_if(keys, [&c](const res::KeyLine& k) {
            return k.place == c.place && k.command == c.command && k.key == c.key;
        });
        EXPECT_NE(found, keys.end()) << c.place << " / " << c.command << " / " << c.key;
    }
    const auto about = std::ranges::find_if(
        keys, [](const res::KeyLine& k) { return k.command.starts_with("About"); });
    EXPECT_EQ(about, keys.end()) << "a command without a key is not listed";
}

TEST(HelpText, EachHeadingLiesWhereItIsNamedAndTheKeysPartHoldsEveryKey) {
    const std::vector<res::KeyLine> keys = res::programKeyLines();
    const res::HelpText help = res::helpText(keys);
    ASSERT_EQ(help.headings.size(), res::guideParts().size());
    for (std::size_t i = 0; i < help.headings.size(); ++i) {
        const res::HelpText::Heading& h = help.headings[i];
        EXPECT_EQ(help.text.substr(h.begin, h.end - h.begin), res::guideParts()[i].heading);
        EXPECT_TRUE(h.begin == 0 || help.text.substr(h.begin - 2, 2) == "\n\n")
            << "a line of its own";
    }
    const std::size_t keysAt = help.headingOf(res::HelpTopic::keys).end;
    for (const res::KeyLine& k : keys) {
        std::string line = "  " + k.key;
        line.resize(std::max<std::size_t>(16, line.size() + 1), ' ');
        EXPECT_NE(help.text.find(line + k.command + "\n", keysAt), std::string::npos) << k.command;
    }
    for (const char c : help.text) {
        ASSERT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << "plain ASCII, as the code page has it";
    }
}

} // namespace
} // namespace olv
