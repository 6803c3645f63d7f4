// Wildcard scans, the existence test and name lookup in a scanned list.
#include "config/file_bytes.h"
#include "config/file_list.h"
#include "support/scratch_dir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace olv {
namespace {

namespace fs = std::filesystem;
using test::ScratchDir;

TEST(MatchesWildcard, StarsQuestionMarksAndCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.cfg", "OLVTCFG.CFG", true}, // letter case is ignored both ways
        {"*.CFG", "olvtcfg.cfg", true},
        {"*.cfg", "OLVTCFG.CFGX", false},
        {"*", "", true}, // a star may stand for nothing
        {"*", "anything", true},
        {"?", "", false}, // a question mark needs one character
        {"?", "a", true},
        {"u*@?.ZI?", "u1234@A.ZIP", true},
        {"u*@?.ZI?", "U1@b.zi9", true},
        {"u*@?.ZI?", "u1234@AB.ZIP", false},
        {"u*@?.ZI?", "u1234@A.ZI", false},
        {"*a*b", "xaxxbab", true}, // a later star retries after a failed run
        {"a*a*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
        {"MAIL.MSG", "mail.msg", true},
        {"MAIL.MSG", "MAIL.MS", false},
        {"", "", true},
        {"", "x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
    }
}

class ScanFiles : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {"OLVTCFG.CFG", "other.cfg", "u1234@A.ZIP", "MAIL.MSG",
              "A-Message-File-With-A-Long-Name.msg", "notes.txt", ".hidden.cfg"}) {
            test::writeFile(dir.file(name), {'x'});
        }
        fs::create_directory(dir.path() / "SUBDIR.CFG");
        fs::create_directory(dir.path() / "inner");
        test::writeFile(dir.file("inner/DEEP.CFG"), {'x'});
    }

    std::set<std::string> scannedNames(const std::string& pattern, std::uint16_t& count) {
        FileList list = scanFiles(pattern, true, count);
        EXPECT_EQ(list.size(), count) << pattern;
        std::set<std::string> names;
        for (const FileEntry& entry : list) {
            names.insert(entry.name);
        }
        return names;
    }

    ScratchDir dir;
};

TEST_F(ScanFiles, ListsMatchingRegularFilesOnly) {
    const std::string base = dir.path().string();
    struct Case {
        std::string pattern;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        // directories and names beginning with "." are not listed, nor
        // files of subdirectories
        {base + "/*.cfg", {"OLVTCFG.CFG", "other.cfg"}},
        {base + "/u*@?.ZI?", {"u1234@A.ZIP"}},
        // names longer than 12 characters are listed whole
        {base + "/*.MSG", {"MAIL.MSG", "A-Message-File-With-A-Long-Name.msg"}},
        // a doubled separator still names the directory
        {base + "//*.msg", {"MAIL.MSG", "A-Message-File-With-A-Long-Name.msg"}},
        {base + "/inner/*.cfg", {"DEEP.CFG"}},
        {base + "/*.zip", {"u1234@A.ZIP"}},
        {base + "/*.none", {}},
        {base + "/missing/*.cfg", {}},
        {base + "/", {}},
        // a file given as the directory part holds no entries
        {base + "/notes.txt/*", {}},
    };
    for (const Case& c : cases) {
        std::uint16_t count = 99;
        EXPECT_EQ(scannedNames(c.pattern, count), c.expected) << c.pattern;
    }
}

TEST_F(ScanFiles, CountsWithoutFillingAsTheExistenceTest) {
    const std::string base = dir.path().string();
    struct Case {
        std::string pattern;
        std::uint16_t count;
    };
    const Case cases[] = {
        {base + "/OLVTCFG.CFG", 1}, {base + "/olvtcfg.cfg", 1}, // found whatever its case on disk
        {base + "/Missing.CFG", 0}, {base + "/missing/OLVTCFG.CFG", 0},
        {base + "/SUBDIR.CFG", 0}, // a directory is not a file
        {base + "/.hidden.cfg", 0}, {base + "/*.cfg", 2},
    };
    for (const Case& c : cases) {
        std::uint16_t count = 99;
        FileList list = scanFiles(c.pattern, false, count);
        EXPECT_EQ(count, c.count) << c.pattern;
        EXPECT_TRUE(list.empty()) << c.pattern;
    }
}

TEST_F(ScanFiles, BarePatternScansTheWorkingDirectory) {
    test::WorkingDirectory inside(dir.path());
    std::uint16_t count = 0;
    EXPECT_EQ(scannedNames("*.cfg", count), (std::set<std::string>{"OLVTCFG.CFG", "other.cfg"}));
    EXPECT_EQ(count, 2);
}

TEST(FindFileEntry, FirstEqualNameIgnoringCase) {
    const FileList list = {{"other.cfg"}, {"OLVTCFG.CFG"}, {"olvtcfg.cfg"}};
    struct Case {
        std::uint16_t count;
        const char* name;
        int index;
    };
    const Case cases[] = {
        {3, "olvtcfg.cfg", 1}, // the first of two names equal but for case
        {3, "OTHER.CFG", 0},
        {3, "OLVTCFG", -1}, // whole names only
        {3, "", -1},
        {1, "OLVTCFG.CFG", -1}, // entries beyond the count are not looked at
        {0, "other.cfg", -1},
        {9, "olvtcfg.cfg", 1}, // a count larger than the list stops at its end
        {9, "missing", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findFileEntry(list, c.count, c.name), c.index) << c.name << " in " << c.count;
    }
}

} // namespace
} // namespace olv
