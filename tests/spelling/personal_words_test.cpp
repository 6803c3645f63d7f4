// The personal word list's file: each word once in the file's order, and a
// file of the wrong kind or a link never costs a word.
#include "spelling/personal_words.h"
#include "support/file_size_limit.h"
#include "support/scratch_dir.h"
#include "support/wrong_kind.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace olv::spelling {
namespace {

// Reads in binary, so the comparison sees the exact bytes. A file that cannot be opened gives an
// empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PersonalWords, EachWordCountsOnceInTheOrderOfTheFile) {
    test::ScratchDir dir;
    // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
    // list reads them. They hold blanks and a tab around words, a CR, an empty line, a repeated
    // word and a last line without an end.
    std::ofstream(dir.file("OLVTWORD.TXT"), std::ios::binary)
        << "  harbour \r\nOlvanta\n\nharbour\n\tquay";
    PersonalWords words(dir.path().string(), "OLVTWORD.TXT");
    EXPECT_EQ(words.words(), (std::vector<std::string>{"harbour", "Olvanta", "quay"}));
    EXPECT_TRUE(words.problem().empty());
    EXPECT_TRUE(words.add("quay").ok());
    EXPECT_TRUE(words.add("jetty").ok());
    // A save writes the whole list in its tidy form, not just the new word: the blanks, the CR and
    // the second "harbour" are gone, and adding "quay" again left one "quay".
    EXPECT_EQ(fileText(dir.file("OLVTWORD.TXT")), "harbour\nOlvanta\nquay\njetty\n");
}

TEST(PersonalWords, AFailedSaveGivesItsCauseAndLeavesTheFile) {
    test::ScratchDir dir;
    std::ofstream(dir.file("OLVTWORD.TXT"), std::ios::binary) << "harbour\n";
    PersonalWords words(dir.path().string(), "OLVTWORD.TXT");
    {
        // The full list "harbour\nquay\n" needs 13 bytes, so a limit of 4 stops the save partway.
        // The block lifts the limit before the file is looked at again.
        const test::FileSizeLimit limit(4);
        EXPECT_EQ(words.add("quay").error, EFBIG);
    }
    EXPECT_TRUE(words.contains("quay")) << "known for this run";
    EXPECT_EQ(fileText(dir.file("OLVTWORD.TXT")), "harbour\n");
}

TEST(PersonalWords, AThingOfTheWrongKindIsToldAndNeverWritten) {
    for (const test::WrongKindCase& wrong : test::wrongKinds()) {
        SCOPED_TRACE(wrong.name);
        test::ScratchDir dir;
        const std::string path = dir.file("OLVTWORD.TXT");
        test::placeWrongKind(path, wrong.kind);
        // Stands before the list is made, because opening a FIFO that has no writer can block
        // forever.
        const test::HangGuard guard("a word list at " + std::string(wrong.name));
        PersonalWords words(dir.path().string(), "OLVTWORD.TXT");
        EXPECT_TRUE(words.words().empty());
        EXPECT_EQ(words.problem(),
                  "OLVTWORD.TXT is " + std::string(wrong.told) + ", not a plain file");
        EXPECT_EQ(words.add("harbour").error, EINVAL);
        EXPECT_TRUE(words.contains("harbour")) << "known for this run";
        struct stat status {};
        // stat follows links, so for the two link cases this judges the FIFO or the device behind
        // the link.
        EXPECT_EQ(::stat(path.c_str(), &status), 0);
        EXPECT_FALSE(S_ISREG(status.st_mode)) << "still what it was";
    }
}

TEST(PersonalWords, ALinkIsReadAndReplacedByAPlainFileAtTheFirstSave) {
    test::ScratchDir dir;
    std::ofstream(dir.file("shared.txt")) << "harbour\n";
    // The relative target is resolved from the link's own directory, so it names the shared.txt
    // beside it.
    ASSERT_EQ(::symlink("shared.txt", dir.file("OLVTWORD.TXT").c_str()), 0);
    PersonalWords words(dir.path().string(), "OLVTWORD.TXT");
    EXPECT_TRUE(words.contains("harbour"));
    EXPECT_TRUE(words.add("quay").ok());
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("OLVTWORD.TXT")));
    EXPECT_EQ(fileText(dir.file("OLVTWORD.TXT")), "harbour\nquay\n");
    // The save replaced the link itself; writing through it would have put "quay" in here.
    EXPECT_EQ(fileText(dir.file("shared.txt")), "harbour\n");
}

} // namespace
} // namespace olv::spelling
