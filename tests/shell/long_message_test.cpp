// A message of 40 KB, more than three times the editor's 12,000 bytes,
// played by the scripted user on LONG.MSG (A: the long minutes, B: a short
// note): the view shows it whole, Find, Copy Message and Save Message As
// reach its last word, and quoting it keeps to the editor's limit and says so.
#include "compose/editing_state.h"
#include "harbour_session.h"
#include "shell/olvanta.h"
#include "view/message_view.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace olv {
namespace {

namespace fs = std::filesystem;
using seam::Dialog;
using seam::Key;
using seam::MainWindow;
using seam::ScriptedUser;

constexpr USHORT ctrl = AF_CHAR | AF_CONTROL;
constexpr USHORT ctrlShift = ctrl | AF_SHIFT;
// The view and the clipboard end lines with a bare line feed. The file saved in the board's bytes
// has CR LF, so its ending is spelled out separately below.
constexpr PCSZ lastLine = "Signed at the very end: QUILLMARK\n";

void readLongAtStart(ScriptedUser& user) {
    test::configure(user.dir());
    fs::copy_file(OLV_FIXTURES_DIR "/engine/LONG.MSG", user.dir() / "WORKDIRS" / "LONG.MSG");
    user.onDialog(ids::dlg::messageFile, [](Dialog& d) { d.pressKey(Key::Enter); });
}

// One run takes the message through view, search, clipboard and file, checking the last line each
// time, since a buffer of fixed size anywhere on the way would cut that line off first.
TEST(LongMessage, IsShownWholeAndFindCopyAndSaveReachItsEnd) {
    ScriptedUser user;
    readLongAtStart(user);
    user.then([](MainWindow& main) {
        main.settle();
        const std::string shown = test::windowText(messageView());
        EXPECT_GT(shown.size(), 3 * viewBufferSize);
        EXPECT_TRUE(shown.starts_with("Line 001: the full minutes"));
        EXPECT_TRUE(shown.ends_with(lastLine));
    });
    // This Next has nowhere to go and sounds the one alarm counted at the end of the test.
    user.pressAccelerator(AF_CHAR | AF_ALT, 'N'); // no second message in A
    user.pressAccelerator(ctrl, 'L');
    user.onDialog(ids::dlg::chooser, [](Dialog& d) {
        d.selectItem(ids::chooser::list, 1);
        d.click(ids::chooser::choose);
    });
    // B's short note has to be on show before the search, so that finding the word proves a move
    // back to A.
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(test::windowText(messageView()), "Nothing more.\n");
    });
    user.pressAccelerator(ctrl, 'F');
    user.onDialog(ids::dlg::find, [](Dialog& d) {
        // Typed in small letters while the message has capitals, so the search must ignore case.
        // The option for all conferences is needed because the word stands in A and B is open.
        d.type(ids::find::text, "quillmark");
        d.click(ids::find::allConferences);
        d.click(ids::ok);
    });
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_EQ(test::subjectOnShow(), "Annual meeting minutes");
        EXPECT_EQ(test::selectedText(), "QUILLMARK");
    });
    user.pressAccelerator(ctrlShift, 'C');
    user.then([](MainWindow&) {
        const std::string copied = seam::clipboardText();
        EXPECT_TRUE(copied.starts_with("Subject: Annual meeting minutes\n"))
            << copied.substr(0, 80);
        EXPECT_TRUE(copied.ends_with(lastLine));
    });
    const fs::path kept = user.dir() / "minutes.txt";
    user.pressAccelerator(ctrlShift, 'S'); // Save Message As, the board's own bytes
    user.onFileChooser([&](FILECHOOSER& chooser) {
        chooser.fullFile = kept.string();
        // 1 is the second file type, the board's own bytes; the choices stay as the chooser offers
        // them.
        chooser.type = 1;
        return ULONG{DID_OK};
    });
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    EXPECT_EQ(user.alarms().size(), 1u); // Next at the conference's end
    EXPECT_TRUE(user.messageBoxes().empty());
    const std::string saved = test::fileBytes(kept);
    EXPECT_GT(saved.size(), 40000u);
    EXPECT_TRUE(saved.ends_with("Signed at the very end: QUILLMARK\r\n"));
}

// Ctrl+R starts the reply and Ctrl+K quotes into it. The quote is cut at a line end, and a box
// tells the user, so one OK is queued before the editor is read.
TEST(LongMessage, AQuoteOfItTakesTheWholeLinesThatFitTheEditorAndSaysSo) {
    ScriptedUser user;
    readLongAtStart(user);
    user.pressAccelerator(ctrl, 'R');
    user.pressAccelerator(ctrl, 'K');
    user.answer(MBID_OK);
    user.then([&](MainWindow& main) {
        main.settle();
        const std::string quoted = test::windowText(editorView());
        EXPECT_LE(quoted.size(), viewBufferSize);
        // With a limit of 12,000 the quote must be between 11,901 and 12,000 bytes: less would
        // mean that a further line of the minutes could have been taken.
        EXPECT_GT(quoted.size(), viewBufferSize - 100);
        EXPECT_TRUE(quoted.starts_with("/5 (ANN VEY) wrote on 12/20/26:\n> Line 001: the full"));
        EXPECT_TRUE(quoted.ends_with(" read aloud.\n")) << "whole lines only";
        ASSERT_EQ(user.messageBoxes().size(), 1u);
        EXPECT_EQ(user.messageBoxes()[0].text, "The answered message does not fit in the "
                                               "editor; only the lines that fit were quoted.");
    });
    user.pressAccelerator(ctrl, 'W'); // the answered message, shown whole
    user.then([](MainWindow& main) {
        main.settle();
        EXPECT_TRUE(test::windowText(messageView()).ends_with(lastLine));
    });
    // The second Ctrl+W goes back from the answered message to the editor, where Ctrl+Q gives up
    // the reply and its box is answered.
    user.pressAccelerator(ctrl, 'W');
    user.pressAccelerator(ctrl, 'Q');
    user.answer(MBID_OK);
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(olvantaMain), 0);
    // The shortened quote is reported by the box alone, without an alarm.
    EXPECT_TRUE(user.alarms().empty());
}

} // namespace
} // namespace olv
