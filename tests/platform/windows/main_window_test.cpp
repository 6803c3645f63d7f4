// A small program on the layer, driven by the scripted user: a standard
// window with menu, F3 and character accelerators and close box; commands posted at start,
// message boxes answered from the script, dialogs from the main loop, and a
// script that does not match what the program shows fails instead of hanging.
#include "platform/pm_testhooks.h"
#include "platform/test_resources.h"
#include "seam/scripted_user.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using namespace olv::seam;
using namespace test_ids;

// The tests queue steps on the fixture's ScriptedUser and then hand programMain to run, which
// plays them against the live program. Commands reach clientProc as WM_COMMAND and go on to
// onCommand, which notes them in the global record and may open a box or dialog or post WM_CLOSE.
// WM_CLOSE leads to WM_QUIT, which ends the message loop and lets run return, so the record and
// the user's lists are checked after that.
constexpr PCSZ clientClass = "TestMain";
constexpr USHORT viewButton = 7;

struct Program {
    std::vector<std::pair<USHORT, USHORT>> commands; // id, source
    // Holds the last box's result only: after No and then Yes it is MBID_YES.
    ULONG answer = 0;
    ULONG dialogResult = 0;
    bool closed = false;
};
// Global because clientProc is a plain function that gets no pointer to the fixture; SetUp
// replaces it so that no test sees another's commands.
Program program;

void onCommand(HWND hwnd, USHORT id, USHORT source) {
    // Noted before a box or dialog opens, since those calls return only once they are answered.
    program.commands.emplace_back(id, source);
    if (source == CMDSRC_PUSHBUTTON) {
        return;
    }
    if (id == openCommand) {
        program.answer =
            WinMessageBox(HWND_DESKTOP, hwnd, "Open it?", "Test", 0, MB_YESNO | MB_ICONQUESTION);
    } else if (id == exitCommand) {
        WinPostMsg(hwnd, WM_CLOSE, nullptr, nullptr);
    } else if (id == disabledCommand) {
        // WinDefDlgProc dismisses the dialog with the id of the button clicked, so that id becomes
        // the result.
        program.dialogResult =
            WinDlgBox(HWND_DESKTOP, hwnd, WinDefDlgProc, NULLHANDLE, formDialog, nullptr);
    }
}

MRESULT clientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE:
        // Posted, not sent: WM_CREATE runs inside WinCreateStdWindow, so the command waits for the
        // message loop. A run therefore starts with a box to answer, and the null second parameter
        // reads as CMDSRC_OTHER.
        WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(openCommand), nullptr);
        return nullptr;
    case WM_COMMAND:
        onCommand(hwnd, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2));
        return nullptr;
    case WM_CLOSE:
        program.closed = true;
        WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

int programMain() {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, clientClass, clientProc, 0, 0);
    ULONG flags = FCF_STANDARD;
    HWND client = nullptr;
    // Id 1 names the menu, accelerator table and icon that FCF_STANDARD makes the frame load.
    HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, clientClass, nullptr, 0,
                                    NULLHANDLE, 1, &client);
    // The client is owner as well as parent, so the button's WM_COMMAND comes to clientProc.
    WinCreateWindow(client, WC_BUTTON, " R ", WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 40, 20, client,
                    HWND_TOP, viewButton, nullptr, nullptr);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, nullptr, 0, 0)) {
        WinDispatchMsg(hab, &qmsg);
    }
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 3;
}

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override { program = Program{}; }
    ScriptedUser user;
};

TEST_F(MainWindowTest, CommandsArriveWithTheirSourceAndF3EndsTheProgram) {
    user.answer(MBID_NO);
    user.pressButton(viewButton);
    user.chooseMenu(openCommand);
    user.answer(MBID_YES);
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(programMain), 3);
    EXPECT_TRUE(user.wasPosted(WM_COMMAND, openCommand));
    const std::vector<std::pair<USHORT, USHORT>> expected = {
        {openCommand, CMDSRC_OTHER},      // posted by the program at start
        {viewButton, CMDSRC_PUSHBUTTON},  // the view button
        {openCommand, CMDSRC_MENU},       // the menu item
        {exitCommand, CMDSRC_ACCELERATOR} // F3
    };
    EXPECT_EQ(program.commands, expected);
    ASSERT_EQ(user.messageBoxes().size(), 2u);
    EXPECT_EQ(user.messageBoxes()[0].text, "Open it?");
    EXPECT_EQ(user.messageBoxes()[0].title, "Test");
    EXPECT_EQ(user.messageBoxes()[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(user.messageBoxes()[0].ownerId, FID_CLIENT);
    EXPECT_EQ(program.answer, MBID_YES);
}

TEST_F(MainWindowTest, CharacterAcceleratorsNeedTheirShiftKeysExactly) {
    user.answer(MBID_NO);                             // the open command posted at start
    user.pressAccelerator(AF_CHAR | AF_CONTROL, 'O'); // either case of the letter
    user.answer(MBID_YES);
    user.pressAccelerator(AF_CHAR | AF_CONTROL | AF_SHIFT, 'o'); // no such entry
    user.pressAccelerator(AF_CHAR | AF_ALT, 'o');
    user.pressAccelerator(AF_CHAR | AF_CONTROL, '2');
    user.pressKey(Key::F3);
    EXPECT_EQ(user.run(programMain), 3);
    const std::vector<std::pair<USHORT, USHORT>> expected = {
        {openCommand, CMDSRC_OTHER},
        {openCommand, CMDSRC_ACCELERATOR},
        {exitCommand, CMDSRC_ACCELERATOR},
    };
    EXPECT_EQ(program.commands, expected);
}

TEST_F(MainWindowTest, TheCloseBoxAsksTheClientAndDoesNotCloseByItself) {
    user.answer(MBID_YES);
    user.then([](MainWindow& main) {
        main.close();
        EXPECT_TRUE(WinIsWindowVisible(main.frame())); // only WM_CLOSE was posted
    });
    user.run(programMain);
    EXPECT_TRUE(program.closed);
}

TEST_F(MainWindowTest, ADialogFromTheMainLoopIsHandledByItsScript) {
    user.answer(MBID_YES);
    user.then([](MainWindow&) {
        // Goes through the queue straight to the client, so the dialog opens from the program's
        // loop and not inside this script step.
        WinPostMsg(WinWindowFromID(pmTestNewestFrame(), FID_CLIENT), WM_COMMAND,
                   MPFROMSHORT(disabledCommand), nullptr);
    });
    user.onDialog(formDialog, [](Dialog& d) {
        EXPECT_EQ(d.title(), "Form");
        d.click(other);
    });
    user.closeFrame();
    user.run(programMain);
    EXPECT_EQ(program.dialogResult, other);
    EXPECT_EQ(user.dialogsShown(), std::vector<ULONG>{formDialog});
}

// Runs whose script does not match fail at once and still end the program.
ScriptedUser* mismatched = nullptr;

TEST_F(MainWindowTest, AnUnexpectedMessageBoxOrDialogFailsTheRunWithoutHanging) {
    // EXPECT_NONFATAL_FAILURE runs its statement in a static function, which cannot reach the
    // fixture's members, so the user is reached through a global pointer. No answer is queued, so
    // the box opened at start is the mismatch.
    mismatched = &user;
    EXPECT_NONFATAL_FAILURE(mismatched->run(programMain), "unexpected message box");
    EXPECT_TRUE(user.failed());
}

TEST_F(MainWindowTest, AScriptThatRunsOutOfActionsEndsTheRun) {
    mismatched = &user;
    // Covers the start box; after it the program waits in its loop with no step left to close it.
    user.answer(MBID_YES);
    EXPECT_NONFATAL_FAILURE(mismatched->run(programMain), "the script ended");
}

TEST_F(MainWindowTest, UnusedScriptStepsAreReported) {
    mismatched = &user;
    user.answer(MBID_YES);
    user.onDialog(formDialog, [](Dialog& d) { d.click(DID_OK); });
    // Ends the program before a dialog opens, which leaves the onDialog step unused.
    user.pressKey(Key::F3);
    EXPECT_NONFATAL_FAILURE(mismatched->run(programMain), "was expected but not shown");
}

} // namespace
