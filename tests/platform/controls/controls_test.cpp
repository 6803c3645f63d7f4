// Static controls, check boxes, pointers and the alarm: what the program sets
// is what the user sees.
#include "platform/pm_qt.h"
#include "platform/pm_testhooks.h"
#include "platform/test_resources.h"
#include "seam/scripted_user.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace olv::seam;
using namespace test_ids;

// Filled by textDialogProc and shared by the tests of this file. Entries stay when a dialog ends,
// so a test that compares the list has to clear it first.
std::vector<std::pair<USHORT, USHORT>> controls; // id, code

// Notes the notifications that controls send their owner and answers them itself. Everything else
// goes to WinDefDlgProc, which ends the dialog on the WM_COMMAND of its OK button.
MRESULT textDialogProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTROL) {
        controls.emplace_back(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return nullptr;
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

TEST(StaticControls, ShowTheirTextsIconAndFrameAsGiven) {
    ScriptedUser user;
    // The script is registered first because runDialog does not return until the dialog has ended;
    // the script runs while it is open.
    user.onDialog(textDialog, [](Dialog& d) {
        auto* text = qobject_cast<QLabel*>(pmWidget(d.item(label)));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), QStringLiteral("A label & more")); // no mnemonic in statics
        EXPECT_TRUE(text->wordWrap());
        // The literal is in two parts because a hex escape takes every hex digit that follows:
        // "\x9b5" would be one character, not the cent sign and a 5.
        WinSetDlgItemText(d.hwnd(), label,
                          "\x9b"
                          "5"); // CP437 cent sign
        EXPECT_EQ(text->text(), QString::fromUtf8("\u00a25"));
        // Reading through the PM side gives the CP437 bytes back, so the conversion has to hold in
        // both directions.
        EXPECT_EQ(d.text(label), "\x9b"
                                 "5");
        auto* picture = qobject_cast<QLabel*>(pmWidget(d.item(icon)));
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->pixmap().isNull());
        auto* frame = qobject_cast<QGroupBox*>(pmWidget(d.item(group)));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), QStringLiteral("Group"));
        d.click(DID_OK);
    });
    user.runDialog(HWND_DESKTOP, textDialogProc, NULLHANDLE, textDialog, nullptr);
}

// "~" in a text label marks the letter that takes the focus to the control
// after it; the mark itself is never shown.
TEST(StaticControls, AMnemonicInALabelTakesTheFocusToTheControlAfterIt) {
    ScriptedUser user;
    user.onDialog(textDialog, [](Dialog& d) {
        auto* text = qobject_cast<QLabel*>(pmWidget(d.item(nameLabel)));
        ASSERT_NE(text, nullptr);
        EXPECT_FALSE(text->text().contains(QLatin1Char('~')));
        // Qt moves the focus to a label's buddy when the label's mnemonic is pressed, so this link
        // is what the next two lines depend on.
        EXPECT_EQ(text->buddy(), pmWidget(d.item(entry)));
        // Alt+N goes to the check box, neither the label nor its target, so the mnemonic has to
        // work from another control of the dialog.
        QTest::keyClick(pmKeyboardWidget(d.item(check)), Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(d.focus(), d.item(entry));
        d.click(DID_OK);
    });
    user.runDialog(HWND_DESKTOP, textDialogProc, NULLHANDLE, textDialog, nullptr);
}

TEST(CheckBoxes, TickOnAClickAndTellTheirOwner) {
    // Dialogs run by earlier tests may have left entries, and the comparison at the end is for the
    // exact list.
    controls.clear();
    ScriptedUser user;
    user.onDialog(textDialog, [](Dialog& d) {
        EXPECT_FALSE(d.checked(check));
        d.click(check);
        EXPECT_TRUE(d.checked(check));
        // From here on nothing may reach the owner: neither a tick changed by message nor a click
        // on the disabled box counts as the user's doing.
        WinSendDlgItemMsg(d.hwnd(), check, BM_SETCHECK, MPFROMSHORT(0), nullptr);
        EXPECT_FALSE(d.checked(check));
        WinEnableWindow(d.item(check), FALSE);
        d.click(check);
        EXPECT_FALSE(d.checked(check));
        d.click(DID_OK);
    });
    user.runDialog(HWND_DESKTOP, textDialogProc, NULLHANDLE, textDialog, nullptr);
    // One entry for the three attempts: only the first click, on the enabled box, is told.
    EXPECT_EQ(controls, (std::vector<std::pair<USHORT, USHORT>>{{check, BN_CLICKED}}));
}

TEST(Pointers, TheWaitPointerIsQtsWaitCursorUntilTheArrowReturns) {
    WinInitialize(0);
    std::vector<LONG> set;
    PmTestHooks hooks;
    // The hooks write into locals of this test by reference, so they must not stay installed after
    // it.
    hooks.pointerSet = [&set](LONG id) { set.push_back(id); };
    std::vector<ULONG> alarms;
    hooks.alarm = [&alarms](ULONG style) { alarms.push_back(style); };
    pmSetTestHooks(hooks);
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE));
    WinShowPointer(HWND_DESKTOP, TRUE);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // The arrow is expected to remove the override cursor, not to put an arrow-shaped one in its
    // place: a null override lets each widget show its own cursor again.
    WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    WinAlarm(HWND_DESKTOP, WA_NOTE);
    pmSetTestHooks({});
    // Both the values and their order count: one call for the wait pointer, one for the arrow, and
    // none from WinShowPointer.
    EXPECT_EQ(set, (std::vector<LONG>{SPTR_WAIT, SPTR_ARROW}));
    EXPECT_EQ(alarms, std::vector<ULONG>{WA_NOTE});
}

// Every face the font dialog lists can be chosen: its characters measure
// alike, where the system's own list of monospaced faces also names some
// whose letters differ in width. The face in use is preselected.
TEST(FontDialog, ListsOnlyFixedPitchFacesAndGivesTheChosenFaceAndSize) {
    const QString mono = QStringLiteral("DejaVu Sans Mono");
    if (!QFontDatabase::families().contains(mono)) {
        GTEST_SKIP() << "needs the DejaVu fonts";
    }
    QStringList offered;
    QString preselected;
    QTimer guard; // closes a dialog the script could not answer; gone with the test
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* left = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            left->reject();
        }
    });
    guard.start(5000);
    // Queued before the dialog exists and run by the dialog's own event loop, since
    // WinFixedFontDlg blocks until it closes. A failed ASSERT leaves only this lambda, with the
    // dialog still open; the guard then rejects it after 5 seconds.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* families = dialog->findChild<QListWidget*>();
        ASSERT_NE(families, nullptr);
        for (int row = 0; row < families->count(); ++row) {
            offered.push_back(families->item(row)->text());
        }
        // With no current row the name stays empty, so a missing preselection fails the comparison
        // below instead of dereferencing null.
        preselected = families->currentItem() ? families->currentItem()->text() : QString();
        dialog->findChild<QSpinBox*>()->setValue(14);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // The value goes in and comes out as size, dot, face. Only the size is changed in the dialog,
    // so "10." becomes "14." and the face has to survive.
    char value[64] = "10.DejaVu Sans Mono";
    EXPECT_EQ(WinFixedFontDlg(HWND_DESKTOP, "Font", value, sizeof value), DID_OK);
    EXPECT_STREQ(value, "14.DejaVu Sans Mono");
    EXPECT_EQ(preselected, mono);
    EXPECT_TRUE(offered.contains(mono));
    // The proportional sibling of the face in use shows that the list is filtered and not merely
    // complete.
    EXPECT_FALSE(offered.contains(QStringLiteral("DejaVu Sans")));
    for (const QString& family : offered) {
        const QFontMetrics metrics(QFont(family, 12));
        // A narrow and a wide letter are compared: in a proportional face "i" advances less than
        // "W", in a fixed pitch face by the same amount.
        EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('i')),
                  metrics.horizontalAdvance(QLatin1Char('W')))
            << family.toStdString();
    }
}

} // namespace
