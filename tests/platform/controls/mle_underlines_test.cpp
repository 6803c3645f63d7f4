// Underlines in an MLE: its owner is asked for the paragraphs whose text
// changed and for no other, underlines come back in document positions and
// change no text, and the owner's context menu items lead the menu.
#include "platform/pm_qt.h"
#include "platform/window_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTextEdit>
#include <string>
#include <vector>

namespace {

using Underlines = std::vector<std::pair<LONG, LONG>>;

// Underlines every "teh"; answers a menu with one item for the mark's text.
struct UnderlineOwner {
    // The window procedure is a plain function without an object, so what it records lives in
    // statics. They outlast a test, and SetUp clears this one.
    static std::vector<std::string>& asked() {
        static std::vector<std::string> paragraphs;
        return paragraphs;
    }
    static std::string& menuUnderline() {
        static std::string text;
        return text;
    }

    // Answers both questions by writing into the structure that mp2 points to; the control reads
    // the answer there once the message returns.
    static MRESULT proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
        if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == MLN_QUERYUNDERLINES) {
            auto& q = *static_cast<MLEUNDERLINEQUERY*>(PVOIDFROMMP(mp2));
            // The text is taken by its given length, with no reliance on a terminator.
            const std::string text(q.text, static_cast<std::size_t>(q.length));
            asked().push_back(text);
            // Stops at maxUnderlines so as not to write past the control's array. Positions count
            // from the start of the paragraph: "teh three teh" gives 0 and 10.
            for (std::size_t at = text.find("teh");
                 at != std::string::npos && q.count < q.maxUnderlines;
                 at = text.find("teh", at + 1)) {
                q.underlines[q.count++] = {static_cast<LONG>(at), 3};
            }
            return nullptr;
        }
        if (msg == WM_CONTROL && SHORT2FROMMP(mp1) == MLN_CONTEXTMENU) {
            auto& m = *static_cast<MLECONTEXTMENU*>(PVOIDFROMMP(mp2));
            // A negative start means that the menu was opened away from any underline; the text is
            // then not read.
            menuUnderline() =
                m.underlineStart < 0 ? "" : std::string(m.underlineText, m.underlineLength);
            // The id 77 is what comes back in the WM_COMMAND when the user picks this item.
            m.items[0] = {77, "the"};
            m.count = 1;
            return nullptr;
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
};

class MleUnderlinesTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        WinRegisterClass(hab, "UnderlineOwner", UnderlineOwner::proc, 0, 0);
        // The owner has to exist before the edit control that names it. The control's parent is
        // the client window, so its questions reach UnderlineOwner only through the owner
        // argument.
        owner = child("UnderlineOwner", 0, 9, 0, 0, 1, 1);
        mle = WinCreateWindow(client, WC_MLE, "", WS_VISIBLE | MLS_WORDWRAP, 10, 10, 400, 300,
                              owner, HWND_TOP, 600, nullptr, nullptr);
        // Last, so that anything asked while the windows were being created does not count.
        UnderlineOwner::asked().clear();
    }
    void TearDown() override {
        // Hooks may refer to locals of the test body, which are gone by now, so they are removed
        // before the windows are torn down and further messages can be posted.
        pmSetTestHooks(PmTestHooks{});
        WindowFixture::TearDown();
    }
    // Both ends of the selection are equal, so MLM_INSERT adds at that position and replaces
    // nothing.
    void insertAt(LONG position, PCSZ text) {
        WinSendMsg(mle, MLM_SETSEL, MPFROMLONG(position), MPFROMLONG(position));
        WinSendMsg(mle, MLM_INSERT, MPFROMP(text), MPVOID);
    }
    std::string text() const {
        char buffer[256] = {};
        WinQueryWindowText(mle, sizeof buffer, buffer);
        return buffer;
    }

    HWND owner = nullptr;
    HWND mle = nullptr;
};

TEST_F(MleUnderlinesTest, OnlyTheChangedParagraphIsAskedAgain) {
    WinSetWindowText(mle, "one teh\ntwo\nteh three teh");
    EXPECT_TRUE(UnderlineOwner::asked().empty()) << "nothing is asked while underlining is off";
    EXPECT_TRUE(pmMleUnderlines(mle).empty());

    WinSendMsg(mle, MLM_SETUNDERLINING, MPFROMSHORT(TRUE), MPVOID);
    EXPECT_EQ(UnderlineOwner::asked(),
              (std::vector<std::string>{"one teh", "two", "teh three teh"}));
    // The paragraphs start at 0, 8 and 12, each line end counting as one position: 0 + 4, 12 + 0
    // and 12 + 10.
    EXPECT_EQ(pmMleUnderlines(mle), (Underlines{{4, 3}, {12, 3}, {22, 3}}));

    UnderlineOwner::asked().clear();
    // Position 9 is one past the start of the second paragraph, between "t" and "wo".
    insertAt(9, "teh"); // into "two"
    EXPECT_EQ(UnderlineOwner::asked(), std::vector<std::string>{"ttehwo"});
    UnderlineOwner::asked().clear();
    insertAt(1, "x");
    EXPECT_EQ(UnderlineOwner::asked(), std::vector<std::string>{"oxne teh"});
    // The third paragraph was not asked about again, yet its underlines moved from 12 and 22 to 16
    // and 26, by the three letters and the one inserted before it.
    EXPECT_EQ(pmMleUnderlines(mle), (Underlines{{5, 3}, {10, 3}, {16, 3}, {26, 3}}));
    EXPECT_EQ(text(), "oxne teh\nttehwo\nteh three teh") << "underlines change no text";

    WinSendMsg(mle, MLM_SETUNDERLINING, MPFROMSHORT(FALSE), MPVOID);
    EXPECT_TRUE(pmMleUnderlines(mle).empty());
}

TEST_F(MleUnderlinesTest, TheOwnersItemsLeadTheContextMenuAndComeBackAsCommands) {
    WinSetWindowText(mle, "say teh word");
    WinSendMsg(mle, MLM_SETUNDERLINING, MPFROMSHORT(TRUE), MPVOID);
    std::vector<std::string> shown;
    PmTestHooks hooks;
    // Stands in for the user: it keeps the texts offered and answers with index 0, the owner's
    // item.
    hooks.popupMenu = [&](HWND, const std::vector<std::string>& items) {
        shown = items;
        return 0;
    };
    std::vector<ULONG> posted;
    hooks.messagePosted = [&](HWND hwnd, ULONG msg, MPARAM mp1, MPARAM) {
        if (hwnd == owner && msg == WM_COMMAND) {
            posted.push_back(SHORT1FROMMP(mp1));
        }
    };
    pmSetTestHooks(std::move(hooks));
    auto* editor = static_cast<QTextEdit*>(pmWidget(mle));
    QTextCursor c(editor->document());
    // In "say teh word" the underline covers positions 4 to 6, so 5 is inside it.
    c.setPosition(5);
    const QPoint at = editor->cursorRect(c).center();
    // cursorRect gives viewport coordinates, so the event goes to the viewport, with the same
    // point mapped to the screen as its global position.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->viewport()->mapToGlobal(at));
    QApplication::sendEvent(editor->viewport(), &event);
    EXPECT_EQ(UnderlineOwner::menuUnderline(), "teh");
    // Fatal, because the lines below index into the list. Three entries are the owner's item, the
    // empty text after it and at least one more.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "the");
    EXPECT_EQ(shown[1], "");
    EXPECT_EQ(posted, std::vector<ULONG>{77});
}

} // namespace
