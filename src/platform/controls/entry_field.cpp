// Entry fields: a one-line edit with its text limit (CP437 bytes, one per
// character, for typing and pasting alike), selection, cut, copy, paste and
// clear, a border with ES_MARGIN, and horizontal scrolling.
#include "platform/controls/controls.h"
#include "platform/text/code_page.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace olv::platform {
namespace {

// Turns PM entry field messages into calls on a Qt line edit. A window's messages reach
// entryFieldProc, which finds the widget and passes them to entryFieldMessage; what that leaves
// unhandled goes on to WinDefWindowProc. The message function takes a bare line edit, so it needs
// no window record. Text crosses between the CP437 window text and Qt's Unicode in setEntryText
// and entryText.
class PmLineEdit : public QLineEdit {
public:
    explicit PmLineEdit(QWidget* parent) : QLineEdit(parent) {}

protected:
    void focusOutEvent(QFocusEvent* event) override {
        // The base handler may drop the selection, so it is read first; selectionStart is -1 when
        // nothing is selected.
        const int start = selectionStart();
        const int length = static_cast<int>(selectedText().size());
        QLineEdit::focusOutEvent(event);
        if (start >= 0 && length > 0) {
            setSelection(start, length);
        }
    }
};

QLineEdit* editOf(const HWND__& w) {
    return static_cast<QLineEdit*>(w.widget.data());
}

QWidget* createEntryField(HWND__& w, QWidget* parent) {
    w.kind = WindowKind::EntryField;
    QLineEdit* edit = createLineEdit(parent);
    edit->setFrame((w.style & ES_MARGIN) != 0);
    edit->setReadOnly((w.style & ES_READONLY) != 0);
    return edit;
}

MRESULT entryFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    HWND__* w = lookup(hwnd);
    if (!w || !w->widget) {
        return nullptr;
    }
    bool handled = false;
    MRESULT result = entryFieldMessage(editOf(*w), msg, mp1, mp2, handled);
    // The flag decides and not the result, because a null result is also a valid answer, such as
    // FALSE from EM_QUERYCHANGED.
    return handled ? result : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void setEntryText(HWND__& w) {
    editOf(w)->setText(fromCp437(w.text));
    editOf(w)->setModified(false);
}

std::string entryText(const HWND__& w) {
    return toCp437(editOf(w)->text());
}

// PM entry fields draw their margin outside the rectangle; Qt's line edit
// needs its frame inside, so the widget grows about its centre to fit.
QRect entryRect(const HWND__& w, const QRect& r) {
    // Without a widget the height counts as enough and the rectangle stays as it is.
    const int needed = w.widget ? w.widget->sizeHint().height() : r.height();
    if (needed <= r.height()) {
        return r;
    }
    // Needing 23 for a height of 18 gives 5: the top moves up 2 and the bottom down 3, so an odd
    // pixel goes below.
    const int grow = needed - r.height();
    return r.adjusted(0, -(grow / 2), 0, grow - grow / 2);
}

} // namespace

QLineEdit* createLineEdit(QWidget* parent) {
    return new PmLineEdit(parent); // owned by its Qt parent
}

MRESULT entryFieldMessage(QLineEdit* edit, ULONG msg, MPARAM mp1, MPARAM, bool& handled) {
    handled = true;
    switch (msg) {
    case EM_SETTEXTLIMIT:
        edit->setMaxLength(std::max<int>(SHORT1FROMMP(mp1), 0));
        return MRFROMLONG(TRUE);
    case EM_CUT:
        edit->cut();
        return MRFROMLONG(TRUE);
    case EM_COPY:
        edit->copy();
        return MRFROMLONG(TRUE);
    case EM_PASTE:
        edit->paste();
        return MRFROMLONG(TRUE);
    case EM_CLEAR:
        edit->del();
        return MRFROMLONG(TRUE);
    case EM_SETSEL: {
        const int from = SHORT1FROMMP(mp1);
        const int to = SHORT2FROMMP(mp1);
        // The offsets may come in either order: 7 and 3 select 4 characters from 3.
        edit->setSelection(std::min(from, to), std::abs(to - from));
        return MRFROMLONG(TRUE);
    }
    case EM_QUERYSEL: {
        // selectionStart is -1 without a selection, so the cursor position serves as both ends: a
        // cursor at 5 gives (5, 5).
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
        return MRFROM2SHORT(start, end);
    }
    case EM_QUERYCHANGED: {
        const bool changed = edit->isModified();
        // Asking resets the flag, so a second query reports FALSE until the text is edited again.
        edit->setModified(false);
        return MRFROMLONG(changed ? TRUE : FALSE);
    }
    case EM_SETREADONLY:
        edit->setReadOnly(SHORT1FROMMP(mp1) != 0);
        return MRFROMLONG(TRUE);
    default:
        handled = false;
        return nullptr;
    }
}

const ControlClass entryFieldClass{createEntryField, entryFieldProc, setEntryText,
                                   entryText,        entryRect,      nullptr};

} // namespace olv::platform
