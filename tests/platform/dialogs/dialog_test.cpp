// Dialogs through WinDlgBox: the modal loop dispatches posted messages,
// WM_INITDLG carries the creation parameter, Enter, Escape, the close box and
// clicks end the dialog the PM way, and disabled buttons stay unpressable.
#include "platform/pm_qt.h"
#include "platform/test_resources.h"
#include "seam/scripted_user.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace olv::seam;
using namespace test_ids;

constexpr ULONG selfPosted = WM_USER + 1;

struct Seen {
    PVOID param = nullptr;
    std::vector<std::pair<USHORT, USHORT>> commands; // id, source
};
Seen seen;

MRESULT recordingProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        seen.param = PVOIDFROMMP(mp2);
        return MRFROMLONG(FALSE);
    case WM_COMMAND:
        seen.commands.emplace_back(SHORT1FROMMP(mp1), SHORT1FROMMP(mp2));
        break;
    case selfPosted:
        WinDismissDlg(dlg, LONGFROMMP(mp1));
        return nullptr;
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

class DialogTest : public testing::Test {
protected:
    void SetUp() override { seen = Seen{}; }
    ScriptedUser user;
};

TEST_F(DialogTest, MessagesPostedToTheDialogReachItDuringItsModalLoop) {
    user.onDialog(formDialog,
                  [](Dialog& d) { WinPostMsg(d.hwnd(), selfPosted, MPFROMLONG(77), nullptr); });
    int param = 5;
    EXPECT_EQ(user.runDialog(HWND_DESKTOP, recordingProc, NULLHANDLE, formDialog, &param), 77u);
    EXPECT_EQ(seen.param, &param);
}

TEST_F(DialogTest, UserActionsEndTheDialogWithTheCommandTheyGive) {
    struct Case {
        const char* what;
        std::function<void(Dialog&)> act;
        ULONG result;
    };
    const Case cases[] = {
        // Enter in the entry field presses the default push button.
        {"enter", [](Dialog& d) { d.pressKeyOn(entry, Key::Enter); }, DID_OK},
        // Enter on a push button that has the focus presses that button.
        {"enter on a button", [](Dialog& d) { d.pressKeyOn(other, Key::Enter); }, other},
        // Escape is DID_CANCEL, whether or not the Cancel button has the focus.
        {"escape", [](Dialog& d) { d.pressKeyOn(entry, Key::Escape); }, DID_CANCEL},
        // The title bar's close box is DID_CANCEL too.
        {"close box", [](Dialog& d) { d.close(); }, DID_CANCEL},
        // Any push button posts its own id.
        {"click", [](Dialog& d) { d.click(other); }, other},
        // Its mnemonic too (Alt+T for "O~ther").
        {"mnemonic",
         [](Dialog& d) {
             QTest::keyClick(pmKeyboardWidget(d.item(entry)), Qt::Key_T, Qt::AltModifier);
         },
         other},
    };
    for (const Case& c : cases) {
        seen = Seen{};
        user.onDialog(formDialog, c.act);
        EXPECT_EQ(user.runDialog(HWND_DESKTOP, recordingProc, NULLHANDLE, formDialog, nullptr),
                  c.result)
            << c.what;
        ASSERT_EQ(seen.commands.size(), 1u) << c.what;
        EXPECT_EQ(seen.commands[0].first, c.result) << c.what;
        EXPECT_EQ(seen.commands[0].second, CMDSRC_PUSHBUTTON) << c.what;
    }
}

TEST_F(DialogTest, DisabledButtonsCannotBePressed) {
    user.onDialog(formDialog, [](Dialog& d) {
        WinEnableWindow(d.item(other), FALSE);
        WinEnableWindow(d.item(DID_OK), FALSE);
        d.click(other);
        d.pressKeyOn(entry, Key::Enter); // the default button is disabled too
        d.settle();
        EXPECT_TRUE(d.exists());
        EXPECT_FALSE(d.enabled(other));
        d.click(DID_CANCEL);
    });
    EXPECT_EQ(user.runDialog(HWND_DESKTOP, recordingProc, NULLHANDLE, formDialog, nullptr),
              DID_CANCEL);
    EXPECT_EQ(seen.commands.size(), 1u);
}

TEST_F(DialogTest, EscapeGivesDidCancelEvenWhileTheCancelButtonIsDisabled) {
    // The procedure decides whether the dialog may be cancelled.
    user.onDialog(formDialog, [](Dialog& d) {
        WinEnableWindow(d.item(DID_CANCEL), FALSE);
        d.pressKeyOn(entry, Key::Escape);
    });
    EXPECT_EQ(user.runDialog(HWND_DESKTOP, recordingProc, NULLHANDLE, formDialog, nullptr),
              DID_CANCEL);
}

TEST_F(DialogTest, WithoutACancelButtonEscapeStillGivesDidCancel) {
    user.onDialog(noCancelDialog, [](Dialog& d) { d.pressKey(Key::Escape); });
    EXPECT_EQ(user.runDialog(HWND_DESKTOP, recordingProc, NULLHANDLE, noCancelDialog, nullptr),
              DID_CANCEL);
}

TEST_F(DialogTest, AMissingTemplateIsAnError) {
    EXPECT_EQ(user.runDialog(HWND_DESKTOP, recordingProc, NULLHANDLE, 999, nullptr), DID_ERROR);
}

TEST_F(DialogTest, EntryFieldTextLimitHoldsForTypingAndSetting) {
    user.onDialog(formDialog, [](Dialog& d) {
        EXPECT_EQ(d.text(entry), "start");
        WinSendDlgItemMsg(d.hwnd(), entry, EM_SETTEXTLIMIT, MPFROMSHORT(8), nullptr);
        d.replaceText(entry, "abcdefghijkl");
        EXPECT_EQ(d.text(entry), "abcdefgh");
        WinSetDlgItemText(d.hwnd(), entry, "0123456789");
        EXPECT_EQ(WinQueryDlgItemTextLength(d.hwnd(), entry), 8);
        char small[5];
        EXPECT_EQ(WinQueryDlgItemText(d.hwnd(), entry, sizeof small, small), 4u);
        EXPECT_STREQ(small, "0123");
        d.click(DID_OK);
    });
    user.runDialog(HWND_DESKTOP, recordingProc, NULLHANDLE, formDialog, nullptr);
}

} // namespace
