// Real message boxes (no test hooks): the buttons of each style, the first
// button as the default that Enter presses, Escape's answer (none in a box of
// several buttons without Cancel), and queued messages dispatched while the
// box is up.
#include "platform/test_resources.h"
#include "platform/window_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

bool dispatched = false;

MRESULT markingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_USER) {
        dispatched = true;
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Presses key in the message box once it is up, noting what it shows.
void pressInBox(Qt::Key key, std::vector<QString>& buttons, QMessageBox::Icon& icon) {
    QTimer::singleShot(0, [key, &buttons, &icon] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            pressInBox(key, buttons, icon);
            return;
        }
        for (QAbstractButton* b : box->buttons()) {
            buttons.push_back(b->text().remove(QLatin1Char('&')));
        }
        icon = box->icon();
        QTest::keyClick(box, key);
    });
}

ULONG answerOverDialog = 0;

// Shows a Yes/No box over the dialog and presses Enter in it; a box that
// does not end by then is closed so that the test reports instead of hanging.
MRESULT boxOverDialogProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        WinPostMsg(dlg, WM_USER, nullptr, nullptr);
        return MRFROMLONG(FALSE);
    }
    if (msg != WM_USER) {
        return WinDefDlgProc(dlg, msg, mp1, mp2);
    }
    std::vector<QString> buttons;
    QMessageBox::Icon icon;
    pressInBox(Qt::Key_Return, buttons, icon);
    QTimer::singleShot(3000, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->reject();
        }
    });
    answerOverDialog = WinMessageBox(HWND_DESKTOP, dlg, "Create?", "Title", 0, MB_YESNO);
    WinDismissDlg(dlg, 5);
    return nullptr;
}

class MessageBoxTest : public WindowFixture {};

TEST_F(MessageBoxTest, ABoxOverADialogTakesItsOwnKeys) {
    // Enter answers the box, not the dialog's default button under it.
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, client, boxOverDialogProc, NULLHANDLE, test_ids::formDialog,
                        nullptr),
              5u);
    EXPECT_EQ(answerOverDialog, MBID_YES);
}

TEST_F(MessageBoxTest, StylesGiveTheirButtonsAndEnterPressesTheFirst) {
    struct Case {
        ULONG style;
        Qt::Key key;
        ULONG answer;
        QMessageBox::Icon icon;
        std::size_t buttons;
    };
    const Case cases[] = {
        {MB_OK, Qt::Key_Return, MBID_OK, QMessageBox::NoIcon, 1},
        {MB_OK | MB_ICONEXCLAMATION, Qt::Key_Escape, MBID_OK, QMessageBox::Warning, 1},
        {MB_YESNO | MB_ICONQUESTION, Qt::Key_Return, MBID_YES, QMessageBox::Question, 2},
        {MB_OKCANCEL | MB_ICONHAND, Qt::Key_Return, MBID_OK, QMessageBox::Critical, 2},
        {MB_OKCANCEL | MB_ICONHAND, Qt::Key_Escape, MBID_CANCEL, QMessageBox::Critical, 2},
        {MB_OKCANCEL | MB_ICONHAND | MB_DEFBUTTON2, Qt::Key_Return, MBID_CANCEL,
         QMessageBox::Critical, 2},
    };
    for (const Case& c : cases) {
        std::vector<QString> buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        pressInBox(c.key, buttons, icon);
        EXPECT_EQ(WinMessageBox(HWND_DESKTOP, client, "Text", "Title", 0, c.style), c.answer)
            << c.style;
        EXPECT_EQ(buttons.size(), c.buttons) << c.style;
        EXPECT_EQ(icon, c.icon) << c.style;
    }
}

// Escape and the close box, then Enter: a box whose only answers are its
// buttons is still up for Enter, and Enter gives the default button.
TEST_F(MessageBoxTest, ABoxWithoutCancelTakesNeitherEscapeNorItsCloseBox) {
    const std::vector<std::pair<ULONG, ULONG>> cases = {
        {MB_YESNO | MB_ICONQUESTION, MBID_YES},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, MBID_NO},
        {MB_ABORTRETRYIGNORE, MBID_ABORT},
    };
    for (const auto& [style, enterAnswer] : cases) {
        int stillUp = 0;
        QTimer::singleShot(0, [&stillUp] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box, Qt::Key_Escape);
            QTest::keyClick(box->defaultButton(), Qt::Key_Escape);
            stillUp += box->isVisible() ? 1 : 0;
            box->close();
            stillUp += box->isVisible() ? 1 : 0;
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(WinMessageBox(HWND_DESKTOP, client, "Save?", "Title", 0, style), enterAnswer)
            << style;
        EXPECT_EQ(stillUp, 2) << style;
    }
}

TEST_F(MessageBoxTest, QueuedMessagesAreDispatchedWhileTheBoxIsUp) {
    WinRegisterClass(hab, "Marking", markingProc, 0, 0);
    HWND target = child("Marking", 0, 3);
    dispatched = false;
    WinPostMsg(target, WM_USER, nullptr, nullptr);
    bool seenDuringBox = false;
    QTimer::singleShot(50, [&seenDuringBox] {
        seenDuringBox = dispatched;
        if (QWidget* box = QApplication::activeModalWidget()) {
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    WinMessageBox(HWND_DESKTOP, client, "Text", "Title", 0, MB_OK);
    EXPECT_TRUE(seenDuringBox);
}

} // namespace
