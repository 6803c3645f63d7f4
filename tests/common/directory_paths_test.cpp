#include "common/directory_search.h"
#include "support/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace olv {
namespace {

namespace fs = std::filesystem;

class DirectoryPaths : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(scratch.path() / "OLVT" / "WORKDIRS");
        std::ofstream(scratch.path() / "OLVT" / "OLVTCFG.CFG") << "x";
    }
    std::string at(const std::string& relative) const { return scratch.file(relative); }

    test::ScratchDir scratch;
    const fs::path& root = scratch.path();
};

TEST_F(DirectoryPaths, FindsEntriesWhateverTheirLetterCaseAndGivesTheirSpelling) {
    struct Case {
        const char* path;
        const char* found; // relative to the scratch root; null when not found
    };
    const Case cases[] = {
        {"OLVT/WORKDIRS", "OLVT/WORKDIRS"},
        {"olvt/workdirs", "OLVT/WORKDIRS"},       // spelled as on disk, so it works stored
        {"OLVT/olvtcfg.cfg", "OLVT/OLVTCFG.CFG"}, // a file counts, as for a directory search
        {"OLVT/WORKDIRS/", "OLVT/WORKDIRS/"},     // found as typed: kept as typed
        {"OLVT/OUTBOUND", nullptr},
        {"OLVT/OLVTCFG.CFG/X", nullptr}, // nothing lies below a file
    };
    for (const Case& c : cases) {
        const std::optional<std::string> found = findPathEntry(at(c.path));
        if (c.found == nullptr) {
            EXPECT_FALSE(found) << c.path;
        } else {
            EXPECT_EQ(found.value_or("(none)"), at(c.found)) << c.path;
        }
    }
    EXPECT_FALSE(findPathEntry(""));
}

TEST_F(DirectoryPaths, CreatesEveryMissingLevel) {
    createPath(at("OLVT/A/B/C"));
    EXPECT_TRUE(fs::is_directory(root / "OLVT" / "A" / "B" / "C"));

    // relative paths are created from their first component on
    {
        test::WorkingDirectory inside(root);
        createPath("REL/ONE/TWO");
    }
    EXPECT_TRUE(fs::is_directory(root / "REL" / "ONE" / "TWO"));
}

TEST_F(DirectoryPaths, CreationPassesOverWhatCannotBeMade) {
    // a level that is a file cannot become a directory; nothing throws
    createPath(at("OLVT/OLVTCFG.CFG/SUB"));
    EXPECT_TRUE(fs::is_regular_file(root / "OLVT" / "OLVTCFG.CFG"));
    createPath(at("OLVT/WORKDIRS")); // exists already
    EXPECT_TRUE(fs::is_directory(root / "OLVT" / "WORKDIRS"));
}

} // namespace
} // namespace olv
