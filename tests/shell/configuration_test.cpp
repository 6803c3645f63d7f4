// Open Configuration and the list editors from the menu of the real
// program: loading another configuration and the loaded one, creating one
// with its directories, deleting one, the unload question, and a
// configuration that cannot be read.
#include "common/field_text.h"
#include "compose/editing_state.h"
#include "config/config_file.h"
#include "harbour_session.h"
#include "resources/ids.h"
#include "seam/scripted_user.h"
#include "shell/main_window_state.h"
#include "shell/olvanta.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace olv {
namespace {

namespace fs = std::filesystem;
using seam::Dialog;
using seam::Key;
using seam::MainWindow;
using seam::ScriptedUser;
using test::fileBytes;
namespace item = ids::loader;

// A configuration `name` of the current directory whose directories exist,
// `dir`/`sub`/WORKDIRS and OUTBOUND.
void writeConfig(const fs::path& dir, const std::string& name, const std::string& sub) {
    ConfigRecord config;
    loadConfig(name, config);
    // An empty `sub` puts the two directories straight under `dir`: "" gives `dir`/WORKDIRS, while
    // "board" gives `dir`/board/WORKDIRS. Two configurations share directories only if they are
    // written with the same `sub`.
    const fs::path base = sub.empty() ? dir : dir / sub;
    fs::create_directories(base / "WORKDIRS");
    fs::create_directories(base / "OUTBOUND");
    setFieldText(config.workDir, (base / "WORKDIRS").string());
    setFieldText(config.zipDir, (base / "OUTBOUND").string());
    // The file is saved by bare name, so the test's ScriptedUser must exist before this is called.
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(saveConfig(config), ConfigSave::written);
}

// OLVTCFG.CFG with empty directories, so nothing is offered at start, and
// BOARD.CFG whose message work directory holds a message file.
void writeTwoConfigs(const fs::path& dir) {
    writeConfig(dir, "OLVTCFG.CFG", "");
    writeConfig(dir, "BOARD.CFG", "board");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the program starts. The single byte is enough because the tests count this file and never
    // open it.
    std::ofstream(dir / "board" / "WORKDIRS" / "MAIL.MSG") << "x";
}

// Looks the row up by name so that no test depends on the order in which the loader lists its
// files.
int positionIn(const Dialog& d, const std::string& name) {
    const std::vector<std::string> names = d.items(item::files);
    const auto at = std::ranges::find(names, name);
    // ASSERT_NE cannot be used in a function that returns a value. After a failure here the result
    // is `names.size()`, one past the last row.
    EXPECT_NE(at, names.end()) << name;
    return static_cast<int>(at - names.begin());
}

// Picks `name` in the loader and presses `button`.
auto pick(const std::string& name, ULONG button) {
    // `name` is captured by copy because the step runs later, inside `run`, when the string passed
    // to `pick` may be gone. The position is also looked up only then, from the list the dialog
    // really shows.
    return [name, button](Dialog& d) {
        d.selectItem(item::files, positionIn(d, name));
        d.click(button);
    };
}

std::string loadedName() {
    return std::string(fieldText(mainWindowState().appState->config->fileName));
}

std::string listedName(int position) {
    const MainWindowState& state = mainWindowState();
    // A negative position means no entry and gives an empty name, so a comparison fails readably.
    // A position past the end makes `at` throw instead of reading outside the list.
    return position < 0 ? "" : state.configFileList.at(static_cast<std::size_t>(position)).name;
}

TEST(OpenConfiguration, LoadsAnotherAndItsDirectoriesGiveTheLists) {
    ScriptedUser user;
    writeTwoConfigs(user.dir());
    // These calls only queue the steps; `run` plays them in this order against the running
    // program. Checks of live state therefore belong in `then`, and checks of the outcome after
    // `run`.
    user.chooseMenu(ids::menu::openConfiguration)
        .onDialog(ids::dlg::configLoader, pick("BOARD.CFG", item::load))
        .then([](MainWindow&) {
            const MainWindowState& state = mainWindowState();
            EXPECT_EQ(loadedName(), "BOARD.CFG");
            // The loaded record and the index into the list are separate pieces of state, so both
            // are checked: a load that changed only one would leave the list pointing at another
            // configuration.
            EXPECT_EQ(listedName(state.currentConfig), "BOARD.CFG");
            // The one file is MAIL.MSG in board/WORKDIRS. The work directory of OLVTCFG.CFG is
            // empty, so a count left over from before the load would be 0.
            EXPECT_EQ(state.messageFileCount, 1);
        })
        .pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    // No message file was open, so the unload question must not appear.
    EXPECT_TRUE(user.messageBoxes().empty());
    EXPECT_FALSE(user.paintedText("BOARD.CFG").empty()) << "the header shows the new name";
}

TEST(OpenConfiguration, AConfigurationCopiedInWhileRunningIsOfferedAndLoads) {
    ScriptedUser user;
    writeConfig(user.dir(), "OLVTCFG.CFG", "");
    // BOARD.CFG is written by the first step, when the main window is already up. A list gathered
    // only at start could not hold it, so the loader has to pick it up when it is opened.
    user.then([&](MainWindow&) {
            writeConfig(user.dir(), "BOARD.CFG", "board");
            std::ofstream(user.dir() / "board" / "WORKDIRS" / "MAIL.MSG") << "x";
        })
        .chooseMenu(ids::menu::openConfiguration)
        .onDialog(ids::dlg::configLoader, pick("BOARD.CFG", item::load))
        .then([](MainWindow&) {
            EXPECT_EQ(loadedName(), "BOARD.CFG");
            EXPECT_EQ(listedName(mainWindowState().currentConfig), "BOARD.CFG");
        })
        .pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

TEST(OpenConfiguration, ChoosingTheLoadedOneReloadsNothing) {
    ScriptedUser user;
    writeTwoConfigs(user.dir());
    // Filled by the first step and read by a later one, hence the captures by reference; it has to
    // outlive `run`.
    const ConfigRecord* before = nullptr;
    user.then([&](MainWindow&) { before = mainWindowState().appState->config.get(); })
        .chooseMenu(ids::menu::openConfiguration)
        .onDialog(ids::dlg::configLoader, pick("OLVTCFG.CFG", item::load))
        .then([&](MainWindow&) {
            // Compares addresses, not contents: a reload that replaced the record with an equal
            // one would still count as a reload.
            EXPECT_EQ(mainWindowState().appState->config.get(), before) << "the same record";
            EXPECT_EQ(mainWindowState().fileDialogParams.action, actionNone);
            EXPECT_EQ(listedName(mainWindowState().currentConfig), "OLVTCFG.CFG");
        })
        .pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

TEST(OpenConfiguration, LoadNewCreatesTheConfigurationWithItsDirectories) {
    ScriptedUser user;
    const fs::path dir = user.dir();
    writeTwoConfigs(dir);
    user.chooseMenu(ids::menu::openConfiguration)
        .onDialog(ids::dlg::configLoader,
                  [](Dialog& d) {
                      // The name is typed without an extension; the directories dialog must then
                      // show it as home.CFG.
                      d.replaceText(item::files, "home");
                      d.click(item::loadNew);
                  })
        .onDialog(ids::dlg::directories,
                  [&](Dialog& d) {
                      EXPECT_EQ(d.text(ids::directories::fileName), "home.CFG");
                      EXPECT_FALSE(d.enabled(ids::cancel));
                      // With the choice Board's Own Directories left off, the proposal is the
                      // plain WORKDIRS, even though OLVTCFG.CFG already uses it.
                      EXPECT_EQ(d.text(ids::directories::workDir), (dir / "WORKDIRS").string());
                      d.pressKey(Key::Escape); // a new configuration cannot be cancelled
                      // Lets the Escape take effect first; without this the dialog could still be
                      // visible merely because the key had not been handled.
                      d.settle();
                      ASSERT_TRUE(WinIsWindowVisible(d.hwnd()));
                      d.click(ids::ok);
                  })
        .then([](MainWindow&) {
            EXPECT_EQ(loadedName(), "home.CFG");
            EXPECT_EQ(listedName(mainWindowState().currentConfig), "home.CFG");
            // OLVTCFG.CFG, BOARD.CFG and the new home.CFG.
            EXPECT_EQ(mainWindowState().configFileCount, 3);
            EXPECT_EQ(mainWindowState().appState->newFile, 0);
        })
        .pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_TRUE(user.messageBoxes().empty()) << "its directories exist already";
    EXPECT_EQ(fs::file_size(dir / "home.CFG"), 1634u);
    ConfigRecord saved;
    EXPECT_EQ(loadConfig("home.CFG", saved), ConfigLoad::loaded);
    // Nothing was added in this test, so these are the entries a new configuration starts with.
    EXPECT_EQ(saved.tagCount, 3);
    EXPECT_EQ(saved.addressCount, 2);
}

// With the choice Board's Own Directories on, a new board that would share
// another's directories gets directories of its own, so its reply file
// never mixes with another board's.
TEST(OpenConfiguration, WithTheChoiceOnLoadNewProposesDirectoriesOfItsOwn) {
    ScriptedUser user;
    const fs::path dir = user.dir();
    writeTwoConfigs(dir);
    // Answers are queued apart from the steps that raise the questions, so they can be given
    // before the menu is chosen. One is for WORKDIRS/home, the other for OUTBOUND/home.
    user.answer(MBID_YES).answer(MBID_YES); // create the two new directories
    user.chooseMenu(ids::menu::ownBoardDirectories)
        .chooseMenu(ids::menu::openConfiguration)
        .onDialog(ids::dlg::configLoader,
                  [](Dialog& d) {
                      d.replaceText(item::files, "home");
                      d.click(item::loadNew);
                  })
        .onDialog(
            ids::dlg::directories,
            [&](Dialog& d) {
                EXPECT_EQ(d.text(ids::directories::fileName), "home.CFG");
                EXPECT_FALSE(d.enabled(ids::cancel));
                // OLVTCFG.CFG uses WORKDIRS and OUTBOUND already.
                EXPECT_EQ(d.text(ids::directories::workDir), (dir / "WORKDIRS" / "home").string());
                // The directory of its own is a subdirectory named after the configuration without
                // its extension: home.CFG gets OUTBOUND/home.
                EXPECT_EQ(d.text(ids::directories::zipDir), (dir / "OUTBOUND" / "home").string());
                d.pressKey(Key::Escape); // a new configuration cannot be cancelled
                d.settle();
                ASSERT_TRUE(WinIsWindowVisible(d.hwnd()));
                d.click(ids::ok);
            })
        .then([](MainWindow&) {
            EXPECT_EQ(loadedName(), "home.CFG");
            EXPECT_EQ(listedName(mainWindowState().currentConfig), "home.CFG");
            EXPECT_EQ(mainWindowState().configFileCount, 3);
            EXPECT_EQ(mainWindowState().appState->newFile, 0);
        })
        .pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_EQ(user.messageBoxes().size(), 2u) << "one question for each new directory";
    EXPECT_TRUE(fs::is_directory(dir / "OUTBOUND" / "home"));
    // The same size as in the test without the choice, although the directory names stored here
    // are longer: the length of a field's text does not change the size of the file.
    EXPECT_EQ(fs::file_size(dir / "home.CFG"), 1634u);
    ConfigRecord saved;
    EXPECT_EQ(loadConfig("home.CFG", saved), ConfigLoad::loaded);
    EXPECT_EQ(saved.tagCount, 3);
    EXPECT_EQ(saved.addressCount, 2);
    // Read back from disk, so the proposal shown in the dialog is also what was saved.
    EXPECT_EQ(std::string(saved.zipDir.data()), (dir / "OUTBOUND" / "home").string());
}

TEST(OpenConfiguration, LoadNewAloneKeepsTheDirectoriesItIsGiven) {
    ScriptedUser user;
    const fs::path dir = user.dir();
    // Its directories are board/WORKDIRS and board/OUTBOUND, so the plain ones proposed for
    // home.CFG clash with nobody's and must stay as they are, even with the choice on.
    writeConfig(dir, "OLVTCFG.CFG", "board"); // its directories are elsewhere
    user.chooseMenu(ids::menu::ownBoardDirectories)
        .chooseMenu(ids::menu::openConfiguration)
        .onDialog(ids::dlg::configLoader,
                  [](Dialog& d) {
                      d.replaceText(item::files, "home");
                      d.click(item::loadNew);
                  })
        .onDialog(ids::dlg::directories,
                  [&](Dialog& d) {
                      EXPECT_EQ(d.text(ids::directories::zipDir), (dir / "OUTBOUND").string());
                      d.click(ids::ok);
                  })
        .pressKey(Key::F3);
    // Neither plain directory exists yet, since the helper made only those under board, so
    // creating each one is confirmed.
    user.answer(MBID_YES).answer(MBID_YES);
    EXPECT_EQ(user.run(olvantaMain), 0);
}

TEST(OpenConfiguration, DeleteRemovesAnotherConfigurationAndItsEntry) {
    ScriptedUser user;
    writeTwoConfigs(user.dir());
    user.chooseMenu(ids::menu::openConfiguration)
        .onDialog(ids::dlg::configLoader, pick("BOARD.CFG", item::remove))
        .then([](MainWindow&) {
            const MainWindowState& state = mainWindowState();
            EXPECT_EQ(state.configFileCount, 1);
            // The index must still name the loaded configuration after the list shrinks. If
            // BOARD.CFG stood at 0 and OLVTCFG.CFG at 1, removing the first means the index has to
            // move from 1 to 0.
            EXPECT_EQ(listedName(state.currentConfig), "OLVTCFG.CFG");
            EXPECT_EQ(loadedName(), "OLVTCFG.CFG") << "the loaded one stays loaded";
        })
        .pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_FALSE(fs::exists(user.dir() / "BOARD.CFG"));
}

TEST(OpenConfiguration, TheUnloadQuestionComesFirstAndNoKeepsTheMessageFile) {
    // Each answer gets a fresh user and directory, so the second pass starts with the message file
    // unopened again.
    for (const bool unload : {false, true}) {
        SCOPED_TRACE(unload ? "Yes" : "No");
        ScriptedUser user;
        writeTwoConfigs(user.dir());
        // Goes into the work directory of OLVTCFG.CFG, which makes the program offer it at start;
        // the first dialog step opens it with Enter.
        fs::copy_file(fs::path(OLV_FIXTURES_DIR) / "engine" / "HARBOUR.MSG",
                      user.dir() / "WORKDIRS" / "HARBOUR.MSG");
        user.onDialog(ids::dlg::messageFile, [](Dialog& d) { d.pressKey(Key::Enter); })
            .answer(unload ? MBID_YES : MBID_NO)
            .chooseMenu(ids::menu::openConfiguration);
        // After No the loader never opens, so a step for it is queued only for Yes.
        if (unload) {
            user.onDialog(ids::dlg::configLoader, [](Dialog& d) { d.click(ids::cancel); });
        }
        user.then([&](MainWindow&) {
                // After Yes the loader is cancelled, yet the message file stays unloaded: the
                // unloading happens on the answer, not on a later choice. The main window and the
                // editor each keep their own flag, and the two must agree.
                EXPECT_EQ(mainWindowState().messageFileLoaded, unload ? 0 : 1);
                EXPECT_EQ(editingState().messageFileOpen, unload ? 0 : 1);
                EXPECT_EQ(loadedName(), "OLVTCFG.CFG");
            })
            .pressKey(Key::F3);
        EXPECT_EQ(user.run(olvantaMain), 0);
        // ASSERT, because the next line indexes the first record.
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        const seam::MessageBoxRecord& box = user.messageBoxes()[0];
        EXPECT_EQ(box.text, "To Open Another Configuration Requires Unloading the current "
                            "message file. Do you wish to continue with this operation?");
        EXPECT_EQ(box.title, "Olvanta Version 1.13");
        EXPECT_EQ(box.style, MB_YESNO | MB_ICONQUESTION);
        // Opening the message file accounts for one dialog in both passes; the loader is the
        // second.
        EXPECT_EQ(user.dialogsShown().size(), unload ? 2u : 1u) << "the loader only after Yes";
    }
}

TEST(OpenConfiguration, AnUnreadableConfigurationIsToldAndNeverWrittenOver) {
    ScriptedUser user;
    writeTwoConfigs(user.dir());
    // Nine bytes, far short of the 1634 of a saved configuration, so it cannot be read as a whole
    // record.
    const std::string cut = "/home/ann";
    std::ofstream(user.dir() / "BAD.CFG", std::ios::binary) << cut;
    user.chooseMenu(ids::menu::openConfiguration)
        .onDialog(ids::dlg::configLoader, pick("BAD.CFG", item::load))
        .answer(MBID_OK)
        .chooseMenu(ids::menu::editTagLines)
        .onDialog(ids::dlg::tagEditor,
                  [](Dialog& d) {
                      // The added tag line gives OK something to save. That save has to be
                      // refused, because it would replace the unreadable file with a record that
                      // never came from it.
                      d.replaceText(ids::listEditor::entries, "a new tag line");
                      d.click(ids::listEditor::add);
                      d.settle();
                      d.click(ids::ok);
                  })
        .answer(MBID_OK)
        .pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    // In order: the failed load, then the refused save when the tag editor is closed with OK.
    ASSERT_EQ(user.messageBoxes().size(), 2u);
    EXPECT_NE(user.messageBoxes()[0].text.find("BAD.CFG exists but could not be read"),
              std::string::npos);
    EXPECT_NE(user.messageBoxes()[1].text.find("could not be read when it was loaded"),
              std::string::npos);
    // Compared byte for byte, so even a partial write or an appended record would show.
    EXPECT_EQ(fileBytes(user.dir() / "BAD.CFG"), cut);
}

TEST(EditLists, TheMenuOpensBothEditorsOnTheLoadedConfiguration) {
    ScriptedUser user;
    writeTwoConfigs(user.dir());
    user.chooseMenu(ids::menu::editAddressList)
        .onDialog(ids::dlg::addressEditor,
                  [](Dialog& d) {
                      EXPECT_EQ(d.text(ids::listEditor::fileName), "OLVTCFG.CFG");
                      d.click(ids::ok);
                  })
        .chooseMenu(ids::menu::editTagLines)
        .onDialog(ids::dlg::tagEditor,
                  [](Dialog& d) {
                      d.replaceText(ids::listEditor::entries, "Sent from my reader");
                      d.click(ids::listEditor::add);
                      d.settle();
                      d.click(ids::ok);
                  })
        .pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    ConfigRecord saved;
    loadConfig("OLVTCFG.CFG", saved);
    // The three tag lines the configuration was written with and the one added here. The record is
    // loaded afresh from disk, so this also shows that OK in the editor saved it.
    EXPECT_EQ(saved.tagCount, 4);
}

} // namespace
} // namespace olv
