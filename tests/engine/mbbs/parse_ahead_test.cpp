// The parse made on a worker thread while the user decides: taken only for
// the file it parsed while that file is unchanged, writing nothing to the
// disk, and opening to what the open's own parse gives.
#include "common/field_text.h"
#include "engine/engine_test_support.h"
#include "engine/mbbs/parse_ahead.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace olv {
namespace {

namespace fs = std::filesystem;

class ParseAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetEngine();
        path = dir.file("HARBOUR.MSG");
        test::writeFile(path, test::fixture("HARBOUR.MSG"));
    }
    void TearDown() override { test::resetEngine(); }

    test::ScratchDir dir;
    std::string path;
};

TEST_F(ParseAheadTest, TheUnchangedFileOpensFromTheParseMadeAhead) {
    std::optional<SeparateParse> early;
    {
        ParseAhead ahead(path);
        early = ahead.take(path);
    }
    ASSERT_TRUE(early.has_value());
    EXPECT_EQ(dir.names(), std::set<std::string>{"HARBOUR.MSG"}) << "nothing written ahead";
    BoardIdentity board;
    const ParsedMessageFile parsed = adoptParse(test::replies(), std::move(*early), board);
    ASSERT_EQ(parsed.conferenceCount, 4);
    EXPECT_EQ(board.ownAddress, "/123 (NIGHT OWL)");
    EXPECT_EQ(test::packet().layout().serial, "7731-0426");
    EXPECT_EQ(fieldText(parsed.file->messageTables[0][0].subject), "Welcome to the winter season");
    EXPECT_EQ(dir.names(), std::set<std::string>{"HARBOUR.MSG"}) << "index files deleted";
}

// Whatever happens to the file between the start and Read, or a Read of
// another file, leaves the parse unused.
TEST_F(ParseAheadTest, AChangedOrOtherFileIsParsedAnew) {
    const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>>
        cases = {
            {"a byte added",
             [](const std::string& p) {
                 std::ofstream(p, std::ios::app | std::ios::binary) << 'x';
                 return p;
             }},
            {"the same size, modified later",
             [](const std::string& p) {
                 fs::last_write_time(p, fs::last_write_time(p) + std::chrono::seconds(5));
                 return p;
             }},
            {"removed",
             [](const std::string& p) {
                 fs::remove(p);
                 return p;
             }},
            {"another file",
             [this](const std::string&) {
                 const std::string other = dir.file("OTHER.MSG");
                 test::writeFile(other, test::fixture("HARBOUR.MSG"));
                 return other;
             }},
        };
    for (const auto& [change, apply] : cases) {
        test::writeFile(path, test::fixture("HARBOUR.MSG"));
        ParseAhead ahead(path);
        const std::string read = apply(path);
        EXPECT_FALSE(ahead.take(read).has_value()) << change;
    }
    ParseAhead none(dir.file("MISSING.MSG"));
    EXPECT_FALSE(none.take(dir.file("MISSING.MSG")).has_value());
}

} // namespace
} // namespace olv
