// An OLVANTA.INI written by an earlier build of the program loads unchanged:
// every remembered choice comes back at the next start, and nothing in it
// is told as a problem.
#include "harbour_session.h"
#include "shell/message_list_commands.h"
#include "shell/olvanta.h"
#include "shell/settings.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace olv {
namespace {

namespace fs = std::filesystem;
using seam::Key;
using seam::MainWindow;
using seam::ScriptedUser;

TEST(OldSettings, AnIniOfAnEarlierBuildLoadsUnchanged) {
    ScriptedUser user;
    test::configure(user.dir());
    fs::copy_file(fs::path(OLV_FIXTURES_DIR) / "shell" / "OLVANTA.INI",
                  user.dir() / settingsFileName);
    user.then([](MainWindow&) {
        const ViewFont font = rememberedViewFont();
        EXPECT_EQ(font.text, "11.DejaVu Sans Mono");
        EXPECT_EQ(font.zoom, 2);
        EXPECT_EQ(rememberedDictionary(), "en_GB");
        EXPECT_TRUE(rememberedFindEveryConference());
        EXPECT_EQ(rememberedEditorCommand(), "vi -n");
        EXPECT_TRUE(rememberedOpenAtFirstNew());
        EXPECT_TRUE(rememberedNewCountsInChooser());
        EXPECT_TRUE(readMessageListShown());
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_TRUE(user.messageBoxes().empty()) << "nothing in it is told as a problem";
}

} // namespace
} // namespace olv
