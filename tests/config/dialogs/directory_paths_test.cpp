#include "config/dialogs/directory_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace olv {
namespace {

namespace fs = std::filesystem;

class DirectoryPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path() /
               ("olv-dirs-" + std::string(::testing::UnitTest::GetInstance()
                                               ->current_test_info()
                                               ->name()));
        fs::remove_all(root);
        fs::create_directories(root / "OLVT" / "WORKDIRS");
        std::ofstream(root / "OLVT" / "OLVTCFG.CFG") << "x";
    }
    void TearDown() override { fs::remove_all(root); }
    std::string at(const std::string& relative) const { return (root / relative).string(); }

    fs::path root;
};

TEST_F(DirectoryPaths, ExistenceIgnoresLetterCaseInEveryComponent)
{
    struct Case {
        const char* path;
        bool exists;
    };
    const Case cases[] = {
        {"OLVT/WORKDIRS", true},
        {"olvt/workdirs", true},      // other letter case finds the same directory
        {"OLVT/olvtcfg.cfg", true},   // a file counts as found, as a directory search does
        {"OLVT/WORKDIRS/", true},     // a trailing separator
        {"OLVT/OUTBOUND", false},
        {"OLVT/OLVTCFG.CFG/X", false}, // nothing lies below a file
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathEntryExists(at(c.path)), c.exists) << c.path;
    EXPECT_FALSE(pathEntryExists(""));
}

TEST_F(DirectoryPaths, CreatesEveryMissingLevel)
{
    createPath(at("OLVT/A/B/C"));
    EXPECT_TRUE(fs::is_directory(root / "OLVT" / "A" / "B" / "C"));

    // relative paths are created from their first component on
    fs::path previous = fs::current_path();
    fs::current_path(root);
    createPath("REL/ONE/TWO");
    fs::current_path(previous);
    EXPECT_TRUE(fs::is_directory(root / "REL" / "ONE" / "TWO"));
}

TEST_F(DirectoryPaths, CreationPassesOverWhatCannotBeMade)
{
    // a level that is a file cannot become a directory; nothing throws
    createPath(at("OLVT/OLVTCFG.CFG/SUB"));
    EXPECT_TRUE(fs::is_regular_file(root / "OLVT" / "OLVTCFG.CFG"));
    createPath(at("OLVT/WORKDIRS")); // exists already
    EXPECT_TRUE(fs::is_directory(root / "OLVT" / "WORKDIRS"));
}

} // namespace
} // namespace olv
