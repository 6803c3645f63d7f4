/*
 * Checks the lookup of names regardless of letter case against real files in a scratch directory.
 * findEntryIgnoringCase is given a directory and a name and answers with the spelling on disk,
 * narrowed by a filter; resolveFilePath takes a whole path and accepts only files. Both report a
 * miss as an empty optional.
 */
#include "common/directory_search.h"
#include "support/scratch_dir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace olv {
namespace {

namespace fs = std::filesystem;

class DirectorySearch : public ::testing::Test {
protected:
    void SetUp() override {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before a test body runs.
        std::ofstream(scratch.file("Mail.Msg")).put('x');
        std::ofstream(scratch.file(".Hidden")).put('x');
        fs::create_directory(scratch.path() / "WorkDirs");
    }

    test::ScratchDir scratch;
};

TEST_F(DirectorySearch, FindsTheNameAsSpelledOnDiskWithinTheFilter) {
    struct Case {
        const char* name;
        EntryFilter filter;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"MAIL.MSG", EntryFilter::anyEntry, "Mail.Msg"},
        {"mail.msg", EntryFilter::visibleRegularFile, "Mail.Msg"},
        {"WORKDIRS", EntryFilter::anyEntry, "WorkDirs"},
        {"workdirs", EntryFilter::visibleRegularFile, std::nullopt}, // a directory
        {".hidden", EntryFilter::anyEntry, ".Hidden"},
        {".hidden", EntryFilter::visibleRegularFile, std::nullopt},
        {"MAIL.MS", EntryFilter::anyEntry, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findEntryIgnoringCase(scratch.path(), c.name, c.filter), c.expected) << c.name;
    }
}

TEST_F(DirectorySearch, AMissingDirectoryFindsNothing) {
    EXPECT_EQ(findEntryIgnoringCase(scratch.path() / "none", "MAIL.MSG"), std::nullopt);
}

TEST(ResolveFilePath, FindsTheFileInItsCaseOnDisk) {
    test::ScratchDir dir;
    std::ofstream(dir.file("olvtcfg.cfg")).put('x');
    std::ofstream(dir.file("Both.cfg")).put('x');
    // Needs a file system that tells letter case apart; otherwise this would reopen Both.cfg and
    // the two exact-name cases could not both hold.
    std::ofstream(dir.file("BOTH.CFG")).put('x');
    fs::create_directory(dir.path() / "DIR.CFG");
    // With its trailing separator, base also serves below as a path whose file name is empty.
    const std::string base = dir.path().string() + "/";
    struct Case {
        std::string path;
        std::optional<std::string> resolved;
    };
    const Case cases[] = {
        {base + "OLVTCFG.CFG", base + "olvtcfg.cfg"},
        {base + "olvtcfg.cfg", base + "olvtcfg.cfg"},
        {base + "BOTH.CFG", base + "BOTH.CFG"}, // the exact name wins
        {base + "Both.cfg", base + "Both.cfg"},
        {base + "dir.cfg", std::nullopt},
        {base + "missing.cfg", std::nullopt},
        {base, std::nullopt},
        {base + "..", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(resolveFilePath(c.path), c.resolved) << c.path;
    }

    // Declared after dir and therefore destroyed before it. A relative path stays relative: only
    // the case of the name changes, and no directory is put in front.
    test::WorkingDirectory inside(dir.path());
    EXPECT_EQ(resolveFilePath("OLVTCFG.CFG"), std::optional<std::string>("olvtcfg.cfg"));
}

} // namespace
} // namespace olv
