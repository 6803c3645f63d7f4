// Start-up, the first run's directories dialog, the menu's Edit
// Directories and About, and the ways the program ends, played by the
// scripted user against the real program.
#include "config/config_file.h"
#include "harbour_session.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"
#include "shell/main_window_state.h"
#include "shell/olvanta.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace olv {
namespace {

namespace fs = std::filesystem;
using seam::Dialog;
using seam::Key;
using seam::ScriptedUser;
using test::configure;
using test::fileBytes;
namespace item = ids::directories;

constexpr PCSZ questionTitle = "Directory Configuration Message!";

// Builds the whole expected question, so the tests compare the exact wording: for /t/WORKDIRS it
// is "Path : /t/WORKDIRS not found. Create?".
std::string question(const fs::path& path) {
    return "Path : " + path.string() + " not found. Create?";
}

// Holds copies of the texts, since the record they are read from is local to savedConfig and gone
// when it returns.
struct SavedDirectories {
    std::string mainDir;
    std::string workDir;
    std::string zipDir;
};

// Reads the file back with the program's own loader. A failed load is recorded with EXPECT because
// ASSERT cannot be used in a function that returns a value, so the caller still gets a result and
// the test goes on.
SavedDirectories savedConfig() {
    ConfigRecord config;
    EXPECT_EQ(loadConfig(defaultConfigName, config), ConfigLoad::loaded);
    return {config.mainDir.data(), config.workDir.data(), config.zipDir.data()};
}

// No configuration is written first, and that absence is what makes this a first run.
TEST(FirstRun, AsksForEachMissingDirectoryAndSavesTheNewConfiguration) {
    ScriptedUser user;
    const fs::path dir = user.dir();
    user.onDialog(ids::dlg::directories, [&](Dialog& d) {
        // Cancel is disabled because there is no earlier configuration to fall back on.
        EXPECT_FALSE(d.enabled(ids::cancel));
        EXPECT_EQ(d.text(item::fileName), "OLVTCFG.CFG");
        EXPECT_EQ(d.text(item::mainDir), dir.string());
        EXPECT_EQ(d.text(item::workDir), (dir / "WORKDIRS").string());
        EXPECT_EQ(d.text(item::zipDir), (dir / "OUTBOUND").string());
        d.click(ids::ok);
    });
    // One Yes for each missing directory, WORKDIRS before OUTBOUND. The main directory is the
    // user's own, which exists, so no question is asked about it.
    user.answer(MBID_YES).answer(MBID_YES).pressKey(Key::F3);

    EXPECT_EQ(user.run(olvantaMain), 0);
    ASSERT_EQ(user.messageBoxes().size(), 2u);
    EXPECT_EQ(user.messageBoxes()[0].text, question(dir / "WORKDIRS"));
    EXPECT_EQ(user.messageBoxes()[1].text, question(dir / "OUTBOUND"));
    for (const auto& box : user.messageBoxes()) {
        EXPECT_EQ(box.title, questionTitle);
        // The style is compared as a whole, so an added flag, such as another default button,
        // would fail here.
        EXPECT_EQ(box.style, MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(box.ownerId, ids::dlg::directories);
    }
    EXPECT_TRUE(fs::is_directory(dir / "WORKDIRS"));
    EXPECT_TRUE(fs::is_directory(dir / "OUTBOUND"));
    EXPECT_EQ(fs::file_size(dir / "OLVTCFG.CFG"), 1634u);
    EXPECT_EQ(mainWindowState().currentConfig, 0);
    // The two directories have only just been created and are empty, so there is neither a packet
    // nor a message file to offer.
    EXPECT_FALSE(user.wasPosted(WM_COMMAND, ids::menu::unzip));
    EXPECT_FALSE(user.wasPosted(WM_COMMAND, ids::menu::openMessageFile));
}

TEST(FirstRun, CannotBeCancelledAndAsksAgainAfterNo) {
    ScriptedUser user;
    const fs::path dir = user.dir();
    user.onDialog(ids::dlg::directories, [&](Dialog& d) {
        d.pressKey(Key::Escape); // does nothing while the configuration is new
        // Closing the dialog's window is another way of cancelling and must be refused like
        // Escape.
        d.close();
        d.settle();
        // If the dialog had gone, the clicks below would have no target, so the step stops here.
        ASSERT_TRUE(WinIsWindowVisible(d.hwnd()));
        d.click(ids::ok); // No for WORKDIRS, Yes for OUTBOUND
        d.settle();
        ASSERT_TRUE(WinIsWindowVisible(d.hwnd()));
        d.click(ids::ok); // asked again for WORKDIRS only
    });
    // The first click on OK uses up No and Yes, the second click the last Yes. OUTBOUND exists by
    // then, so the total is three questions and not four.
    user.answer(MBID_NO).answer(MBID_YES).answer(MBID_YES).pressKey(Key::F3);

    EXPECT_EQ(user.run(olvantaMain), 0);
    ASSERT_EQ(user.messageBoxes().size(), 3u);
    EXPECT_EQ(user.messageBoxes()[0].text, question(dir / "WORKDIRS"));
    EXPECT_EQ(user.messageBoxes()[1].text, question(dir / "OUTBOUND"));
    EXPECT_EQ(user.messageBoxes()[2].text, question(dir / "WORKDIRS"));
    EXPECT_EQ(fs::file_size(dir / "OLVTCFG.CFG"), 1634u);
}

TEST(FirstRun, CreatesANewPathLevelByLevelAfterOneYes) {
    ScriptedUser user;
    // Neither MAIL nor INBOUND exists, so two levels have to be created for one field.
    const fs::path wanted = user.dir() / "MAIL" / "INBOUND";
    user.onDialog(ids::dlg::directories, [&](Dialog& d) {
        d.replaceText(item::workDir, wanted.string());
        d.click(ids::ok);
    });
    user.answer(MBID_YES).answer(MBID_YES).pressKey(Key::F3);

    EXPECT_EQ(user.run(olvantaMain), 0);
    // One question is for the new path and one for OUTBOUND. Asking for each level would have made
    // three.
    EXPECT_EQ(user.messageBoxes().size(), 2u);
    EXPECT_TRUE(fs::is_directory(wanted));
    EXPECT_EQ(savedConfig().workDir, wanted.string());
}

TEST(LaterRun, ShowsNoDialogWhenTheConfigurationExists) {
    ScriptedUser user;
    configure(user.dir());
    user.pressKey(Key::F3);

    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_TRUE(user.dialogsShown().empty());
    EXPECT_TRUE(user.messageBoxes().empty());
}

TEST(LaterRun, AnUnreadableConfigurationIsReportedAndLeftAsItIs) {
    ScriptedUser user;
    const std::string cut = "/home/ann"; // far shorter than its directories need
    // Written before the run, and the temporary stream closes at once, so the program finds the
    // short file at start-up.
    std::ofstream(user.dir() / "OLVTCFG.CFG", std::ios::binary) << cut;
    // After the report the main window still takes commands, so the program can be left through
    // its menu.
    user.answer(MBID_OK).chooseMenu(ids::menu::exit);

    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_TRUE(user.dialogsShown().empty()); // no directories dialog over it
    ASSERT_EQ(user.messageBoxes().size(), 1u);
    EXPECT_EQ(user.messageBoxes()[0].title, "Olvanta Version 1.13");
    EXPECT_EQ(user.messageBoxes()[0].style, MB_OK | MB_ICONEXCLAMATION);
    // Neither the start nor the exit may write a fresh configuration over the one that could not
    // be read.
    EXPECT_EQ(fileBytes(user.dir() / "OLVTCFG.CFG"), cut);
}

TEST(LaterRun, OffersThePacketsFirstThenTheMessageFiles) {
    // The first two fields say what is put on disk, the last two which command the program should
    // post to itself.
    struct Case {
        bool packet;
        bool messageFile;
        bool unzipPosted;
        bool openPosted;
    };
    const Case cases[] = {
        {true, true, true, false},  // packets come first
        {false, true, false, true}, // only message files
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        ScriptedUser user;
        configure(user.dir());
        if (c.packet) {
            // Packets are placed in the OUTBOUND directory and message files in WORKDIRS, the two
            // directories of the configuration.
            std::ofstream(user.dir() / "OUTBOUND" / "u123@A.ZIP") << "PK";
        }
        if (c.messageFile) {
            std::ofstream(user.dir() / "WORKDIRS" / "MAIL.MSG") << "x";
        }
        // A dialog step is queued only where a command is expected to bring up a dialog. Cancel
        // closes it, so that F3 reaches the main window.
        if (c.unzipPosted || c.openPosted) {
            user.onDialog(c.unzipPosted ? ids::dlg::unzip : ids::dlg::messageFile,
                          [](Dialog& d) { d.click(ids::cancel); });
        }
        user.pressKey(Key::F3);

        EXPECT_EQ(user.run(olvantaMain), 0);
        EXPECT_EQ(user.wasPosted(WM_COMMAND, ids::menu::unzip), c.unzipPosted);
        EXPECT_EQ(user.wasPosted(WM_COMMAND, ids::menu::openMessageFile), c.openPosted);
    }
}

TEST(Shutdown, F3ExitAndTheCloseBoxAllEndTheProgram) {
    // The last two ways send further input after the close has begun, to show that late messages
    // do no harm.
    enum class Way { F3, ExitCommand, CloseBox, F3Twice, CloseThenAButton };
    for (Way way :
         {Way::F3, Way::ExitCommand, Way::CloseBox, Way::F3Twice, Way::CloseThenAButton}) {
        ScriptedUser user;
        configure(user.dir());
        std::ofstream(user.dir() / "ALT.CFG") << "x";
        if (way == Way::F3) {
            user.pressKey(Key::F3);
        } else if (way == Way::ExitCommand) {
            user.chooseMenu(ids::menu::exit);
        } else if (way == Way::CloseBox) {
            user.closeFrame();
        } else if (way == Way::F3Twice) {
            // The second close is queued behind the first.
            user.then([](seam::MainWindow& w) {
                // Both keys are sent within one step, so the script does not wait for the first
                // close to finish.
                w.pressKey(Key::F3);
                w.pressKey(Key::F3);
            });
        } else {
            // A click queued behind the close arrives after the shutdown.
            user.then([](seam::MainWindow& w) {
                w.close();
                w.click(ids::view::nextOrTag);
            });
        }

        EXPECT_EQ(user.run(olvantaMain), 0);
        EXPECT_FALSE(user.failed());
        // The state can be read after run has returned, so the test sees what the shutdown left
        // behind.
        const MainWindowState& state = mainWindowState();
        EXPECT_EQ(state.appState, nullptr); // released by the shutdown
        EXPECT_TRUE(state.configFileList.empty());
    }
}

TEST(EditDirectories, CancelChangesNothing) {
    ScriptedUser user;
    configure(user.dir());
    // Taken before the program starts, so a rewrite at any point of the run would show.
    const std::string before = fileBytes(user.dir() / "OLVTCFG.CFG");
    user.chooseMenu(ids::menu::editDirectories);
    user.onDialog(ids::dlg::directories, [&](Dialog& d) {
        // Unlike on the first run, there is a saved configuration to go back to.
        EXPECT_TRUE(d.enabled(ids::cancel));
        // ELSEWHERE does not exist, so accepting it would bring up the question whether to create
        // it. The absence of message boxes below shows that Cancel skips that check.
        d.replaceText(item::zipDir, (user.dir() / "ELSEWHERE").string());
        d.click(ids::cancel);
    });
    user.pressKey(Key::F3);

    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_TRUE(user.messageBoxes().empty());
    EXPECT_EQ(fileBytes(user.dir() / "OLVTCFG.CFG"), before);
}

TEST(EditDirectories, APathInOtherLetterCaseFindsTheDirectoryAndKeepsItsSpelling) {
    ScriptedUser user;
    configure(user.dir());
    // The directory on disk is WORKDIRS; only the case of the typed name differs.
    std::string shouted = (user.dir() / "workdirs").string();
    user.chooseMenu(ids::menu::editDirectories);
    user.onDialog(ids::dlg::directories, [&](Dialog& d) {
        d.replaceText(item::workDir, shouted);
        d.replaceText(item::zipDir, shouted); // another directory: stored as spelled on disk
        d.click(ids::ok);
    });
    user.pressKey(Key::F3);

    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_TRUE(user.messageBoxes().empty()); // the directory was found
    // What is saved is the spelling found on disk and not the one typed.
    EXPECT_EQ(savedConfig().workDir, (user.dir() / "WORKDIRS").string());
    EXPECT_EQ(savedConfig().zipDir, (user.dir() / "WORKDIRS").string());
    // Where the file system tells case apart, a second directory in small letters could have been
    // created beside the first.
    EXPECT_FALSE(fs::exists(user.dir() / "workdirs"));
}

TEST(EditDirectories, EmptyAndOverLongFieldsKeepTheDialogOpenWithoutAQuestion) {
    // The lengths tried are 0 and 251 characters. Each gets a fresh user and configuration.
    for (const std::string& typed : {std::string(), std::string(251, 'x')}) {
        ScriptedUser user;
        configure(user.dir());
        user.chooseMenu(ids::menu::editDirectories);
        user.onDialog(ids::dlg::directories, [&](Dialog& d) {
            d.replaceText(item::mainDir, typed);
            d.click(ids::ok);
            d.settle();
            // The refused OK leaves the dialog open, so it has to be ended with Cancel before F3
            // can close the program.
            EXPECT_TRUE(WinIsWindowVisible(d.hwnd())) << typed.size() << " characters";
            d.click(ids::cancel);
        });
        user.pressKey(Key::F3);

        EXPECT_EQ(user.run(olvantaMain), 0);
        EXPECT_TRUE(user.messageBoxes().empty());
    }
}

TEST(About, ShowsTheVersionAndEndsWithOkOrEscape) {
    // Either key has to end the dialog, or the F3 queued after it would not reach the main window.
    for (Key key : {Key::Enter, Key::Escape}) {
        ScriptedUser user;
        configure(user.dir());
        user.chooseMenu(ids::menu::about);
        user.onDialog(ids::dlg::about, [&](Dialog& d) {
            EXPECT_EQ(d.title(), "Olvanta Version 1.13");
            EXPECT_EQ(d.text(ids::about::title), "Olvanta Version 1.13");
            d.pressKey(key);
        });
        user.pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
    }
}

} // namespace
} // namespace olv
