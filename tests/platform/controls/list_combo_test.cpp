// List boxes and the three combo box styles: the list messages and their
// selection rules, the entry field that selecting fills, EM_CUT, and the
// LN_ENTER and CBN_ENTER notifications for Enter and double clicks.
#include "platform/pm_qt.h"
#include "platform/test_resources.h"
#include "seam/scripted_user.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace olv::seam;
using namespace test_ids;

// Filled by listDialogProc in the order of arrival; the fixture empties it before each test.
std::vector<std::pair<USHORT, USHORT>> notifications; // control id, code

// Records each WM_CONTROL as control id and code, and leaves the rest to WinDefDlgProc, which ends
// the dialog when Cancel is clicked.
MRESULT listDialogProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CONTROL) {
        notifications.emplace_back(SHORT1FROMMP(mp1), SHORT2FROMMP(mp1));
        return nullptr;
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

// Replaces the whole content of a list or combo box. LM_DELETEALL comes first so that a control
// can be filled again within a test, and LIT_END appends, which keeps the order of the texts.
void fill(HWND dlg, ULONG id, std::initializer_list<const char*> texts) {
    WinSendDlgItemMsg(dlg, id, LM_DELETEALL, nullptr, nullptr);
    for (const char* text : texts) {
        WinSendDlgItemMsg(dlg, id, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text));
    }
}

// Sends a list message and gives the low 16 bits of the answer as a signed number. Without the
// cast LIT_NONE would come back as 65535 and not compare equal to -1.
SHORT send(HWND dlg, ULONG id, ULONG msg, MPARAM mp1 = nullptr, MPARAM mp2 = nullptr) {
    return static_cast<SHORT>(SHORT1FROMMR(WinSendDlgItemMsg(dlg, id, msg, mp1, mp2)));
}

class ListComboTest : public testing::Test {
protected:
    void SetUp() override { notifications.clear(); }
    // Runs one script against a fresh list dialog. The handler holds its own copy of the script
    // and clicks Cancel after it, so scripts need not end the dialog; without that click the modal
    // loop would go on.
    void run(std::function<void(Dialog&)> script) {
        user.onDialog(listDialog, [script](Dialog& d) {
            script(d);
            d.click(DID_CANCEL);
        });
        user.runDialog(HWND_DESKTOP, listDialogProc, NULLHANDLE, listDialog, nullptr);
    }
    ScriptedUser user;
};

// The messages under test are common to the plain list and the combo boxes, so one loop covers all
// four. Tests that look at the entry field use everyCombo, as a plain list has none.
constexpr ULONG everyList[] = {list, simpleCombo, dropDown, dropDownList};
constexpr ULONG everyCombo[] = {simpleCombo, dropDown, dropDownList};

TEST_F(ListComboTest, ListMessagesFollowThePmSelectionRules) {
    run([](Dialog& d) {
        for (const ULONG id : everyList) {
            fill(d.hwnd(), id, {"alpha", "beta", "gamma"});
            EXPECT_EQ(d.items(id), (std::vector<std::string>{"alpha", "beta", "gamma"})) << id;
            // Inserting selects nothing.
            EXPECT_EQ(send(d.hwnd(), id, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST)), LIT_NONE)
                << id;
            send(d.hwnd(), id, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
            EXPECT_EQ(send(d.hwnd(), id, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST)), 1) << id;
            // The item text, cut to the size given (terminator included).
            char text[4];
            // Item 2 with room for 4 bytes: "gamma" becomes "gam" and a terminator, and the answer
            // 3 counts the characters without it.
            EXPECT_EQ(send(d.hwnd(), id, LM_QUERYITEMTEXT, MPFROM2SHORT(2, sizeof text), text), 3)
                << id;
            EXPECT_STREQ(text, "gam") << id;
            // Deleting the selected item leaves nothing selected.
            EXPECT_EQ(send(d.hwnd(), id, LM_DELETEITEM, MPFROMSHORT(1)), 2) << id;
            EXPECT_EQ(send(d.hwnd(), id, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST)), LIT_NONE)
                << id;
            send(d.hwnd(), id, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
            // LIT_NONE as the index takes the selection away, so item 0, selected just before,
            // must not stay selected.
            send(d.hwnd(), id, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMSHORT(FALSE));
            EXPECT_EQ(d.selection(id), LIT_NONE) << id;
            send(d.hwnd(), id, LM_DELETEALL);
            EXPECT_EQ(send(d.hwnd(), id, LM_QUERYITEMCOUNT), 0) << id;
        }
    });
}

// Many texts in one message: in order at the position asked or at the end,
// each as LM_INSERTITEM would have put it, CP437 bytes and all.
TEST_F(ListComboTest, InsertMultiItemsPutsTheTextsInOrderAsSingleInsertsWould) {
    run([](Dialog& d) {
        for (const ULONG id : everyList) {
            // Accented and line-drawing bytes, control codes and an empty text: the cases a
            // conversion or a skipped entry would spoil.
            const std::vector<PCSZ> texts = {"plain", "caf\x82 \xc4\xdb", "\x01\x7f", ""};
            fill(d.hwnd(), id, {"first", "last"});
            // Index 1 puts the four texts between "first" and "last".
            LBOXINFO info{1, static_cast<ULONG>(texts.size()), 0, 0};
            EXPECT_EQ(SHORT1FROMMR(WinSendDlgItemMsg(d.hwnd(), id, LM_INSERTMULTITEMS,
                                                     MPFROMP(&info), MPFROMP(texts.data()))),
                      texts.size())
                << id;
            // The same structure is used again with only the position changed, so the second batch
            // lands after "last" and the list holds ten items.
            info.lItemIndex = LIT_END;
            WinSendDlgItemMsg(d.hwnd(), id, LM_INSERTMULTITEMS, MPFROMP(&info),
                              MPFROMP(texts.data()));
            // Read before the refill below empties the control. The expected list is made by
            // single LM_INSERTITEM calls in the same control, so both sides pass through the same
            // conversions and only the way of inserting differs.
            const std::vector<std::string> inserted = d.items(id);
            fill(d.hwnd(), id,
                 {"first", texts[0], texts[1], texts[2], texts[3], "last", texts[0], texts[1],
                  texts[2], texts[3]});
            EXPECT_EQ(inserted, d.items(id)) << id;
        }
    });
}

TEST_F(ListComboTest, SelectingAComboItemFillsItsEntryFieldAndEmCutEmptiesIt) {
    run([](Dialog& d) {
        for (const ULONG id : everyCombo) {
            fill(d.hwnd(), id, {"/0 SYSOP", "/-1 ALL", "/7 ANN"});
            d.type(id, ""); // the field has the focus
            send(d.hwnd(), id, LM_SELECTITEM, MPFROMSHORT(2), MPFROMSHORT(TRUE));
            EXPECT_EQ(d.text(id), "/7 ANN") << id;
            if (id == dropDownList) {
                continue; // its field cannot be edited
            }
            WinSetFocus(HWND_DESKTOP, d.item(list)); // as a click on a button moves it
            // EM_CUT takes only marked text, so an empty field afterwards shows that selecting the
            // item marked its whole text and that the mark outlived the loss of focus.
            send(d.hwnd(), id, EM_CUT);
            EXPECT_EQ(d.text(id), "") << id;
            EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "/7 ANN") << id;
            EXPECT_EQ(d.selection(id), 2) << "cutting the text keeps the item selected";
            send(d.hwnd(), id, LM_DELETEITEM, MPFROMSHORT(2));
            EXPECT_EQ(d.text(id), "") << "no neighbour's text takes the deleted item's place";
        }
    });
}

TEST_F(ListComboTest, TheUserPicksItemsAndTypingLeavesTheSelectionAlone) {
    run([](Dialog& d) {
        for (const ULONG id : everyCombo) {
            fill(d.hwnd(), id, {"one", "two", "three"});
            d.selectItem(id, 1);
            EXPECT_EQ(d.selection(id), 1) << id;
            EXPECT_EQ(d.text(id), "two") << id;
        }
        // Picking "two" left it marked, so the typed letter replaces it. The list keeps item 1
        // selected although the field no longer shows its text.
        d.type(dropDown, "x");
        EXPECT_EQ(d.text(dropDown), "x"); // the selected text was replaced
        EXPECT_EQ(d.selection(dropDown), 1);
        // No item begins with "x" and this field takes no text, so both the field and the
        // selection stay as they were.
        d.type(dropDownList, "x");
        EXPECT_EQ(d.text(dropDownList), "two");
        fill(d.hwnd(), list, {"a", "b"});
        d.selectItem(list, 1);
        EXPECT_EQ(d.selection(list), 1);
    });
}

TEST_F(ListComboTest, UpAndDownInTheFieldOfEveryComboBoxMoveItsSelection) {
    run([](Dialog& d) {
        for (const ULONG id : everyCombo) {
            SCOPED_TRACE(id);
            fill(d.hwnd(), id, {"one", "two", "three"});
            // From item 0 two Downs reach item 2, a third has nowhere to go, and one Up gives item
            // 1.
            d.selectItem(id, 0);
            d.pressKeyOn(id, Key::Down);
            d.pressKeyOn(id, Key::Down);
            EXPECT_EQ(d.selection(id), 2);
            EXPECT_EQ(d.text(id), "three");
            d.pressKeyOn(id, Key::Down); // stays on the last
            EXPECT_EQ(d.selection(id), 2);
            d.pressKeyOn(id, Key::Up);
            EXPECT_EQ(d.selection(id), 1);
            EXPECT_EQ(d.text(id), "two");
            // A simple combo box shows its list all the time as a child widget, so visibility
            // alone proves nothing; only a visible list that is a window of its own has dropped
            // down.
            EXPECT_FALSE(pmListWidget(d.item(id))->isWindow() &&
                         pmListWidget(d.item(id))->isVisible()); // no list dropped down
        }
    });
}

// Where the field cannot be typed into, a letter picks the next item that
// begins with it, in either letter case, round to the first again.
TEST_F(ListComboTest, ALetterInADropDownListSelectsTheNextItemBeginningWithIt) {
    run([](Dialog& d) {
        fill(d.hwnd(), dropDownList, {"apple", "Banana", "blueberry", "cherry"});
        struct Step {
            const char* typed;
            int selected;
        };
        // Nothing is selected at first. "b" finds Banana (1), then blueberry (2); "B" goes round
        // past the end to Banana (1); "z" matches nothing and leaves 1; "c" gives 3, and "a" goes
        // round to 0.
        const Step steps[] = {{"b", 1}, {"b", 2}, {"B", 1}, {"z", 1}, {"c", 3}, {"a", 0}};
        for (const Step& step : steps) {
            d.type(dropDownList, step.typed);
            EXPECT_EQ(d.selection(dropDownList), step.selected) << step.typed;
        }
        EXPECT_EQ(d.text(dropDownList), "apple");
        fill(d.hwnd(), dropDown, {"apple", "cherry"});
        d.selectItem(dropDown, 0);
        d.type(dropDown, "c"); // typed into a field that takes text
        EXPECT_EQ(d.text(dropDown), "c");
        // Although "cherry" begins with the letter, the selection stays on "apple": typing into an
        // editable field does not search the list.
        EXPECT_EQ(d.selection(dropDown), 0);
    });
}

TEST_F(ListComboTest, SelectionEnterAndDoubleClickInAListNotifyTheOwner) {
    run([](Dialog& d) {
        fill(d.hwnd(), list, {"a", "b"});
        fill(d.hwnd(), simpleCombo, {"a", "b"});
        // Selecting by message is told to the owner just as a user's choice is: this gives the
        // first LN_SELECT.
        send(d.hwnd(), list, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
        // A double click on an item not yet selected gives two notifications, LN_SELECT for the
        // change and then LN_ENTER.
        d.doubleClickItem(list, 1);
        d.pressKeyOn(list, Key::Enter);
        d.doubleClickItem(simpleCombo, 0);
        // The key goes to the list part of the combo box, not to its entry field.
        QTest::keyClick(pmListWidget(d.item(simpleCombo)), Qt::Key_Return);
    });
    // The exact list also shows what is not told: filling the controls adds nothing, and neither
    // does the move of the selection in the simple combo box.
    const std::vector<std::pair<USHORT, USHORT>> expected = {
        {list, LN_SELECT}, {list, LN_SELECT},        {list, LN_ENTER},
        {list, LN_ENTER},  {simpleCombo, CBN_ENTER}, {simpleCombo, CBN_ENTER}};
    EXPECT_EQ(notifications, expected);
}

} // namespace
