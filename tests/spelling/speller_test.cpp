// The Hunspell wrapper over a tiny dictionary of the fixtures: misspelled
// words found with their places, CP437 words converted both ways, the
// personal list kept on disk, and what happens without a dictionary.
#include "spelling/dictionaries.h"
#include "spelling/speller.h"
#include "support/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace olv::spelling {
namespace {

const std::string fixtures = OLV_FIXTURES_DIR "/spelling";

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct TinySpeller : ::testing::Test {
    test::ScratchDir dir;
    PersonalWords personal{dir.path().string(), std::string(personalWordsName)};
    std::unique_ptr<Speller> speller = Speller::open(fixtures, "tiny", personal);
};

TEST_F(TinySpeller, FindsTheMisspelledWordsOfALine) {
    ASSERT_TRUE(speller);
    // "caf\x82" is CP437 for the dictionary's UTF-8 "café"; "cafe" is not in it.
    const std::string line = "The quikc brown fox, caf\x82 over cafe, don't dont";
    const std::vector<WordSpan> wrong = speller->misspelledWords(line);
    const std::vector<WordSpan> expected = {{4, 5}, {31, 4}, {43, 4}};
    EXPECT_EQ(wrong, expected);
    EXPECT_TRUE(speller->misspelledWords("> quikc dont").empty());
}

TEST_F(TinySpeller, OffersOnlySuggestionsTheCodePageCanWrite) {
    ASSERT_TRUE(speller);
    // The dictionary offers "lazy" and "łazy"; CP437 has no "ł".
    EXPECT_EQ(speller->suggestions("xazy"), std::vector<std::string>{"lazy"});
    // A suggestion with an accent comes back in CP437.
    EXPECT_EQ(speller->suggestions("cafe"), std::vector<std::string>{"caf\x82"});
}

TEST_F(TinySpeller, AddedWordsPersistInThePersonalList) {
    ASSERT_TRUE(speller);
    ASSERT_TRUE(speller->add("Olvanta").ok());
    ASSERT_TRUE(speller->add("s\x82" "ance").ok()); // CP437 "séance"
    EXPECT_TRUE(speller->isCorrect("Olvanta"));
    EXPECT_EQ(fileText(dir.file(std::string(personalWordsName))), "Olvanta\ns\xC3\xA9" "ance\n");
    // A later run reads them back into its dictionary.
    PersonalWords again(dir.path().string(), std::string(personalWordsName));
    const auto next = Speller::open(fixtures, "tiny", again);
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->isCorrect("Olvanta"));
    EXPECT_TRUE(next->isCorrect("s\x82" "ance"));
    EXPECT_FALSE(next->isCorrect("Olvantaa"));
    // No temporary file is left beside the list.
    EXPECT_EQ(dir.names(), std::set<std::string>{std::string(personalWordsName)});
}

TEST_F(TinySpeller, IgnoredWordsAreRightForTheRunOnly) {
    ASSERT_TRUE(speller);
    EXPECT_FALSE(speller->isCorrect("quikc"));
    speller->ignore("quikc");
    EXPECT_TRUE(speller->isCorrect("quikc"));
    EXPECT_TRUE(dir.names().empty());
}

TEST(SpellerWithoutDictionary, OpensNothingAndFindsNoneInstalled) {
    test::ScratchDir empty;
    PersonalWords personal(empty.path().string(), std::string(personalWordsName));
    EXPECT_FALSE(Speller::open(empty.path().string(), "en_US", personal));
    EXPECT_FALSE(Speller::open(fixtures, "missing", personal));
    EXPECT_TRUE(installedDictionaries(empty.path().string()).empty());
    EXPECT_TRUE(installedDictionaries(empty.file("nowhere")).empty());
    EXPECT_EQ(chooseDictionary({}, "en_US"), "");
}

TEST(Dictionaries, TheInstalledOnesAndTheChoice) {
    test::ScratchDir dir;
    for (const char* name : {"de_DE.dic", "de_DE.aff", "en_US.dic", "en_US.aff", "fr.dic"}) {
        std::ofstream(dir.file(name)) << "";
    }
    // fr has no affix file, so it is not a dictionary.
    const std::vector<std::string> installed = installedDictionaries(dir.path().string());
    EXPECT_EQ(installed, (std::vector<std::string>{"de_DE", "en_US"}));
    struct Row {
        const char* rule;
        std::vector<std::string> installed;
        const char* remembered;
        const char* chosen;
    };
    const Row rows[] = {
        {"the remembered one when installed", installed, "de_DE", "de_DE"},
        {"else the preferred one", installed, "fr", "en_US"},
        {"else the first", {"de_DE", "nl"}, "", "de_DE"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        EXPECT_EQ(chooseDictionary(row.installed, row.remembered), row.chosen);
    }
}

} // namespace
} // namespace olv::spelling
