// Our own files with a thing of the wrong kind in their place (a FIFO, a
// directory, a link to a FIFO, a link to a device), played against the real
// program: OLVANTA.INI at the start, the marks file when a message file is
// opened, OLVTWORD.TXT when writing starts and a kept file appended to.
// Nothing blocks (a watchdog fails the run instead), each is told in a box
// by its name and kind, and the program reads on. Also a settings save that
// fails, told with its cause.
#include "common/failure_cause.h"
#include "compose/spelling_session.h"
#include "engine/marks/loaded_marks.h"
#include "engine/marks/message_identity.h"
#include "harbour_session.h"
#include "shell/olvanta.h"
#include "shell/settings.h"
#include "spelling/dictionaries.h"
#include "support/file_size_limit.h"
#include "support/wrong_kind.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace olv {
namespace {

namespace fs = std::filesystem;
using seam::Dialog;
using seam::Key;
using seam::MainWindow;
using seam::ScriptedUser;

// Each test queues a script on a ScriptedUser (menus, buttons, dialog handlers, box answers), then
// user.run(olvantaMain) plays it against the real program, and the boxes and files are checked
// afterwards. Locals captured by the queued steps are therefore filled or changed during the run,
// not where they are written. The wrong-kind tests go through test::wrongKinds() with a fresh user
// for each kind, put the object in place before the run, and compare the box with a text begun by
// toldKind. The settings-save tests switch a file size limit on and off between steps to make
// saves fail and then succeed.
constexpr USHORT ctrlShift = AF_CHAR | AF_CONTROL | AF_SHIFT;

// Builds the start of the expected box text. The caller passes the name just as the box shows it:
// the bare name for OLVANTA.INI and the word list, the full path for the marks file and the kept
// file.
std::string toldKind(const test::WrongKindCase& wrong, const std::string& name) {
    return name + " is " + wrong.told + ", not a plain file";
}

TEST(OwnFilesOfTheWrongKind, SettingsAreToldOnceAndKeptInMemory) {
    for (const test::WrongKindCase& wrong : test::wrongKinds()) {
        SCOPED_TRACE(wrong.name);
        ScriptedUser user;
        test::configure(user.dir());
        test::placeWrongKind((user.dir() / settingsFileName).string(), wrong.kind);
        user.answer(MBID_OK);
        user.pressKey(Key::F3);
        // Opening a FIFO can block until its other end is opened, so a mistaken open would hang
        // the run rather than fail it. The guard is made just before the run and lasts to the end
        // of this pass.
        const test::HangGuard guard("a start with OLVANTA.INI as " + std::string(wrong.name));
        EXPECT_EQ(user.run(olvantaMain), 0);
        // This has to be an ASSERT, since the next check indexes the first box. A failure leaves
        // the whole test, so the remaining kinds are not tried.
        ASSERT_EQ(user.messageBoxes().size(), 1u) << "told at the start, not again at the end";
        EXPECT_EQ(user.messageBoxes()[0].text,
                  toldKind(wrong, settingsFileName) +
                      "; Olvanta neither reads nor writes it, and keeps its settings in memory "
                      "until it ends.");
        // is_regular_file follows links, so a link to a FIFO or a device counts as not regular
        // too. It would turn true if the program had put a fresh file in the object's place.
        EXPECT_FALSE(fs::is_regular_file(user.dir() / settingsFileName)) << "left as it was";
    }
}

TEST(OwnFilesOfTheWrongKind, AMarksFileIsToldAndReadingGoesOn) {
    // The name comes from the program's own functions, so the object lands where the program looks
    // for this board's marks.
    const std::string marksName = marksFileName(boardKey(std::string("7731-0426"), ""));
    for (const test::WrongKindCase& wrong : test::wrongKinds()) {
        SCOPED_TRACE(wrong.name);
        ScriptedUser user;
        test::readHarbourAtStart(user);
        const fs::path marks = user.dir() / marksName;
        test::placeWrongKind(marks.string(), wrong.kind);
        user.answer(MBID_OK);
        std::string subject;
        // Runs after the box is answered. The subject stays empty if the message is not on show by
        // then, which is what the check after the run looks for.
        user.then([&](MainWindow&) { subject = test::subjectOnShow(); });
        user.pressKey(Key::F3);
        const test::HangGuard guard("opening a file with its marks as " + std::string(wrong.name));
        EXPECT_EQ(user.run(olvantaMain), 0);
        EXPECT_FALSE(subject.empty()) << "reading went on";
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        EXPECT_EQ(user.messageBoxes()[0].text,
                  toldKind(wrong, marks.string()) +
                      "; Olvanta neither reads nor writes it. The marks you set while reading "
                      "this file are not saved.");
        EXPECT_FALSE(fs::is_regular_file(marks));
    }
}

TEST(OwnFilesOfTheWrongKind, AWordListIsToldWhenWritingStarts) {
    for (const test::WrongKindCase& wrong : test::wrongKinds()) {
        SCOPED_TRACE(wrong.name);
        // This setting outlives the ScriptedUser, so it is put back after the run.
        setDictionaryDirectory(OLV_FIXTURES_DIR "/spelling");
        ScriptedUser user;
        test::readHarbourAtStart(user);
        const fs::path words = user.dir() / std::string(spelling::personalWordsName);
        test::placeWrongKind(words.string(), wrong.kind);
        user.pressButton(ids::view::replyOrSave);
        user.answer(MBID_OK);
        // While a reply is being written this button means Quit; while reading it starts a new
        // message.
        user.pressButton(ids::view::originateOrQuit);
        user.answer(MBID_OK); // quitting the reply
        user.pressKey(Key::F3);
        const test::HangGuard guard("writing with the word list as " + std::string(wrong.name));
        EXPECT_EQ(user.run(olvantaMain), 0);
        // Restored before the ASSERT below, because a failed ASSERT returns at once and would
        // leave the fixture dictionaries set for later tests.
        setDictionaryDirectory(spelling::systemDictionaryDirectory);
        // Quitting the reply is answered with a box as well, so only the first box is held to the
        // word list's text.
        ASSERT_GE(user.messageBoxes().size(), 1u);
        EXPECT_EQ(user.messageBoxes()[0].text,
                  toldKind(wrong, std::string(spelling::personalWordsName)) +
                      ". The personal word list is empty, and words added to it are known "
                      "until Olvanta ends.");
        EXPECT_FALSE(fs::is_regular_file(words));
    }
}

TEST(OwnFilesOfTheWrongKind, AKeptFileIsToldAndNotWritten) {
    for (const test::WrongKindCase& wrong : test::wrongKinds()) {
        SCOPED_TRACE(wrong.name);
        ScriptedUser user;
        test::configure(user.dir());
        fs::copy_file(OLV_FIXTURES_DIR "/engine/KEEP.MSG", user.dir() / "WORKDIRS" / "KEEP.MSG");
        user.onDialog(ids::dlg::messageFile, [](Dialog& d) { d.pressKey(Key::Enter); });
        const fs::path kept = user.dir() / "kept.txt";
        test::placeWrongKind(kept.string(), wrong.kind);
        user.pressAccelerator(ctrlShift, 'S');
        // Stands in for the user in the file chooser: it fills in the path and the append choice,
        // then returns DID_OK as if OK had been pressed.
        user.onFileChooser([&](FILECHOOSER& chooser) {
            chooser.fullFile = kept.string();
            chooser.choices[1].selected = 0; // append
            return ULONG{DID_OK};
        });
        user.answer(MBID_OK);
        user.pressKey(Key::F3);
        const test::HangGuard guard("appending to " + std::string(wrong.name));
        EXPECT_EQ(user.run(olvantaMain), 0);
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        EXPECT_EQ(user.messageBoxes()[0].text,
                  toldKind(wrong, kept.string()) + "; Olvanta neither reads nor writes it.");
        EXPECT_FALSE(fs::is_regular_file(kept));
    }
}

TEST(SettingsSave, AFailedSaveIsToldOnceWithItsCauseAndTheNextChangeSavesIt) {
    ScriptedUser user;
    test::configure(user.dir());
    // Declared outside the steps so that the limit set in one step holds until a later step resets
    // it.
    std::unique_ptr<test::FileSizeLimit> full;
    user.then([&](MainWindow& main) {
        full = std::make_unique<test::FileSizeLimit>(0);
        WinSetWindowPos(main.frame(), nullptr, 40, 50, 700, 500, SWP_MOVE | SWP_SIZE);
        // Sending the timer message by hand has the new window place handled within this step,
        // without waiting for the clock.
        WinSendMsg(main.hwnd(), WM_TIMER, MPFROMSHORT(windowPlaceTimer), MPVOID);
        // A second change under the same limit makes a second failed save, which must not bring a
        // second box.
        WinSetWindowPos(main.frame(), nullptr, 60, 70, 700, 500, SWP_MOVE);
        WinSendMsg(main.hwnd(), WM_TIMER, MPFROMSHORT(windowPlaceTimer), MPVOID);
    });
    user.answer(MBID_OK);
    user.then([&](MainWindow& main) {
        full.reset();
        WinSetWindowPos(main.frame(), nullptr, 80, 90, 700, 500, SWP_MOVE);
        WinSendMsg(main.hwnd(), WM_TIMER, MPFROMSHORT(windowPlaceTimer), MPVOID);
    });
    std::string saved;
    // Read while the program still runs, so the file shows what the change itself saved and not
    // what a save at the end might add.
    user.then([&](MainWindow&) { saved = test::fileBytes(user.dir() / settingsFileName); });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    ASSERT_EQ(user.messageBoxes().size(), 1u) << "one box for the series of failed saves";
    EXPECT_EQ(user.messageBoxes()[0].text,
              "The settings could not be saved in OLVANTA.INI: " + failureCause(EFBIG) +
                  ". Olvanta keeps them in memory and saves them with the next change.");
    // X=80 is the third place, set after the limit was lifted. The width was last applied by the
    // first move, since the later ones lack SWP_SIZE, so Width=700 shows that the value of a
    // failed save was kept in memory.
    EXPECT_NE(saved.find("X=80"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Width=700"), std::string::npos) << saved;
}

TEST(SettingsSave, AFailedSaveOfTheEditorsCommandIsTold) {
    ScriptedUser user;
    test::configure(user.dir());
    std::unique_ptr<test::FileSizeLimit> full;
    // The limit starts in a step, so it does not touch what the program does before the script
    // begins.
    user.then([&](MainWindow&) { full = std::make_unique<test::FileSizeLimit>(0); });
    user.onDialog(ids::dlg::editorCommand, [](Dialog& d) {
        d.replaceText(ids::editorCommand::command, "vi");
        d.click(ids::ok);
    });
    user.chooseMenu(ids::menu::editorCommand);
    user.answer(MBID_OK);
    user.then([&](MainWindow&) { full.reset(); });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    ASSERT_GE(user.messageBoxes().size(), 1u);
    EXPECT_EQ(user.messageBoxes()[0].text,
              "The settings could not be saved in OLVANTA.INI: " + failureCause(EFBIG) +
                  ". Olvanta keeps them in memory and saves them with the next change.");
}

} // namespace
} // namespace olv
