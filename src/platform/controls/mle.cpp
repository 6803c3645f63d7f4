// Multi-line edit controls: a plain-text editor with a text limit in CP437
// bytes that holds for typing, pasting, input methods, MLM_INSERT and
// MLM_IMPORT alike; an import/export buffer and format; a format rectangle
// that wraps at a fixed width whatever the control's width; refresh on/off;
// read-only. Positions (IPT) count characters, a line end as one. What the
// user's input loses to the limit is told to the owner (MLN_OVERFLOW), and
// so is every change of an editable control's text (MLN_CHANGE).
#include "platform/controls/controls.h"
#include "platform/controls/mle_format.h"
#include "platform/controls/mle_underlines.h"
#include "platform/text/code_page.h"
#include "platform/text/fixed_font.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace olv::platform {
namespace {

// A fresh control's limit; -1 would mean none.
constexpr LONG defaultTextLimit = 4096;

// Tab stops every four columns of the fixed-pitch font, as the reply file
// writes a tab: four blanks.
constexpr int tabColumns = 4;

// Runs a QTextEdit as a PM multi-line edit. MleWidget holds what the messages set: limit,
// import/export buffer and format, format rectangle and refresh count. mleProc finds the widget
// and mleMessage picks the helper that works on that state or the text. Text from messages enters
// through insertLimited, which cuts it silently; keys, pastes and input method commits pass the
// event handlers, which also tell the owner of a loss. MLM_SETIMPORTEXPORT must come before
// MLM_IMPORT and MLM_EXPORT, which return 0 without a buffer. A new font or format rectangle needs
// applyWrap again.
class MleWidget : public QTextEdit {
public:
    MleWidget(QWidget* parent, HWND hwnd) : QTextEdit(parent), hwnd_(hwnd) {
        setAcceptRichText(false);
        useFont(fixedPitchFont());
        // A read-only control reports no change, even when a message replaces its text; in an
        // editable one, changes made by messages are reported too.
        connect(this, &QTextEdit::textChanged, this, [this] {
            if (!isReadOnly()) {
                notifyOwner(hwnd_, MLN_CHANGE);
            }
        });
    }

    void useFont(const QFont& f) {
        setFont(f);
        // Measured from font(), the font in effect after setFont. With blanks 8 pixels wide the
        // stops are 32 apart; without this line they would keep the old font's width.
        setTabStopDistance(tabColumns * QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')));
    }

    void setUnderlining(bool on) {
        // The tracker is made at the first switch-on and kept when switched off, so a control that
        // never underlined has none and users of underlines_ must test for null.
        if (!underlines_ && on) {
            underlines_ = new UnderlineTracker(*this, hwnd_); // owned by the widget
        }
        if (underlines_) {
            underlines_->setUnderlining(on);
        }
    }

    void reunderline() {
        if (underlines_ && underlines_->underlining()) {
            underlines_->reunderlineAll();
        }
    }

    const UnderlineTracker* underlines() const { return underlines_; }

    LONG limit = defaultTextLimit;
    // The caller's memory, neither copied nor freed here; it must stay valid as long as imports
    // and exports use it.
    char* buffer = nullptr;
    ULONG bufferSize = 0;
    ULONG format = MLFIE_CFTEXT;
    RECTL formatRect{};
    int refreshOff = 0;

    // Qt counts the closing paragraph separator too: an empty document has 1 character, "abc" has
    // 4.
    int length() const { return document()->characterCount() - 1; }

    // How many characters still fit when the selection is replaced.
    std::size_t room() const {
        if (limit < 0) {
            return static_cast<std::size_t>(-1);
        }
        // Selected text is about to go, so it does not count: with a limit of 10, 8 bytes in the
        // text and 3 of them selected, 5 are used and 5 more fit.
        const std::size_t used =
            cp437Length(toPlainText()) - cp437Length(textCursor().selection().toPlainText());
        // A limit lowered below the current text gives 0; the plain subtraction would wrap.
        return used >= static_cast<std::size_t>(limit) ? 0 : limit - used;
    }

    // The owner learns how many bytes of the user's input were left out.
    void tellOverflow(std::size_t bytes) const {
        const HWND__* w = lookup(hwnd_);
        if (bytes > 0 && w && w->owner) {
            WinSendMsg(w->owner, WM_CONTROL, MPFROM2SHORT(w->id, MLN_OVERFLOW),
                       MPFROMLONG(static_cast<LONG>(bytes)));
        }
    }

    // What fits of the user's text, inserted; the rest is told.
    void insertTyped(const QString& text) {
        // With room for 3, "hello" leaves "hel" in the text and the owner hears of 2 bytes.
        const int inserted = insertLimited(text);
        tellOverflow(cp437Length(text.mid(inserted)));
    }

    // Inserts at the cursor what fits of text; returns the characters inserted.
    int insertLimited(const QString& text) {
        QString fitting = text.left(static_cast<qsizetype>(
            std::min<std::size_t>(room(), static_cast<std::size_t>(text.size()))));
        // The cut may fall inside a surrogate pair; the lone first half is dropped, and one
        // character fewer is inserted and returned.
        if (!fitting.isEmpty() && fitting.back().isHighSurrogate()) {
            fitting.chop(1);
        }
        // textCursor() is a copy, but it edits the shared document, so a selection is replaced and
        // the widget's own cursor moves along.
        textCursor().insertText(fitting);
        return static_cast<int>(fitting.size());
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        // The text is drawn first so that the underlines lie on top; a scroll area paints on its
        // viewport, not on itself.
        QTextEdit::paintEvent(event);
        if (underlines_) {
            QPainter painter(viewport());
            underlines_->paint(painter, event->rect());
        }
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        showMleContextMenu(*this, hwnd_, underlines_, *event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (isReadOnly() && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
            pageOrNotify();
            return;
        }
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const QString typed = enter ? QStringLiteral("\n") : event->text();
        // Backspace, Delete, arrows and control combinations carry no printable text, so they
        // still work when the text is full.
        const bool inserts = !isReadOnly() && !typed.isEmpty() &&
                             (enter || typed.front().isPrint() || typed == QLatin1String("\t"));
        // room() counts a selection as free, so typing over one works at the limit.
        if (inserts && cp437Length(typed) > room()) {
            QApplication::beep();
            tellOverflow(cp437Length(typed));
            return;
        }
        QTextEdit::keyPressEvent(event);
    }

    // Space reads on: a page further down, or, with the end in view, the
    // owner is told so that it can show the next message.
    void pageOrNotify() {
        QScrollBar* bar = verticalScrollBar();
        if (bar->value() < bar->maximum()) {
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            return;
        }
        notifyOwner(windowOfWidget(this), MLN_SPACEATEND);
    }

    void insertFromMimeData(const QMimeData* source) override {
        if (isReadOnly() || !source->hasText()) {
            return;
        }
        QString text = source->text();
        // Line ends become one character before the limit is applied, so "a\r\nb" takes 3 and not
        // 4.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.remove(QLatin1Char('\r'));
        insertTyped(text);
        ensureCursorVisible();
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        const QString commit = event->commitString();
        // An empty commit brings composition text at most, which is not in the document yet, so
        // the limit does not apply.
        if (commit.isEmpty() || cp437Length(commit) <= room()) {
            QTextEdit::inputMethodEvent(event);
            return;
        }
        // Kept in a variable because the base handler uses up the room; with 2 free, a commit of 5
        // puts in 2 and reports 3.
        const qsizetype fits = static_cast<qsizetype>(room());
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(commit.left(fits), event->replacementStart(),
                            event->replacementLength());
        QTextEdit::inputMethodEvent(&cut);
        tellOverflow(cp437Length(commit.mid(fits)));
    }

private:
    HWND hwnd_;
    UnderlineTracker* underlines_ = nullptr;
};

MleWidget* mleOf(const HWND__& w) {
    return static_cast<MleWidget*>(w.widget.data());
}

// QTextCursor refuses a position outside the document; clamping takes 99 to the end of a text of 5
// and -1 to its start.
int clampPosition(const MleWidget& mle, LONG pos) {
    return static_cast<int>(std::clamp<LONG>(pos, 0, mle.length()));
}

// Positions where word wrap starts a new line, in order.
std::vector<int> softBreaks(MleWidget& mle) {
    std::vector<int> breaks;
    QTextDocument* doc = mle.document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        doc->documentLayout()->blockBoundingRect(block); // lays the block out
        const QTextLayout* layout = block.layout();
        for (int i = 1; layout && i < layout->lineCount(); ++i) {
            breaks.push_back(block.position() + layout->lineAt(i).textStart());
        }
    }
    return breaks;
}

// A format width wraps after as many average character widths as fit in it.
// Qt wraps at a pixel width, so that count of the font's real advances is
// given, plus the document's margins.
void applyWrap(MleWidget& mle, ULONG style) {
    const LONG width = mle.formatRect.xRight - mle.formatRect.xLeft;
    if (width <= 0) {
        mle.setLineWrapMode((style & MLS_WORDWRAP) ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
        return;
    }
    // The inner maximum avoids a division by 0, the outer one keeps at least one column. A width
    // of 400 with an average of 8 gives 50 columns; at an advance of 7.5 and margins of 8 in all,
    // the wrap width becomes 383.
    const LONG columns =
        std::max<LONG>(1, width / std::max<LONG>(1, fontAverageCharWidth(mle.font())));
    const double advance = QFontMetricsF(mle.font()).horizontalAdvance(QLatin1Char('x'));
    const double margins = 2 * mle.document()->documentMargin();
    mle.setLineWrapMode(QTextEdit::FixedPixelWidth);
    mle.setLineWrapColumnOrWidth(static_cast<int>(std::ceil(columns * advance + margins)));
}

QWidget* createMle(HWND__& w, QWidget* parent) {
    w.kind = WindowKind::Mle;
    auto* mle = new MleWidget(parent, w.handle); // owned by its Qt parent
    mle->setReadOnly((w.style & MLS_READONLY) != 0);
    mle->setFrameShape((w.style & MLS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    mle->setVerticalScrollBarPolicy((w.style & MLS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
    mle->setHorizontalScrollBarPolicy((w.style & MLS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                              : Qt::ScrollBarAlwaysOff);
    // The format rectangle is still empty here, so the style alone decides the wrapping.
    applyWrap(*mle, w.style);
    return mle;
}

MRESULT importFromBuffer(MleWidget& mle, PIPT ipt, ULONG count) {
    if (!mle.buffer || !ipt) {
        return MRFROMLONG(0);
    }
    const std::size_t n = std::min<std::size_t>(count, mle.bufferSize);
    const ImportedText imported = importBytes(std::string_view(mle.buffer, n), mle.format);
    QTextCursor cursor = mle.textCursor();
    // A negative position means the cursor. Setting the position also drops a selection, which the
    // insertion would otherwise replace.
    cursor.setPosition(*ipt < 0 ? cursor.position() : clampPosition(mle, *ipt));
    mle.setTextCursor(cursor);
    const int inserted = mle.insertLimited(imported.text);
    *ipt = mle.textCursor().position();
    // The answer counts buffer bytes and not characters, read from consumed at the last inserted
    // character; with nothing inserted there is no entry to read and it is 0.
    return MRFROMLONG(inserted > 0 ? static_cast<LONG>(imported.consumed[inserted - 1]) : 0);
}

MRESULT exportToBuffer(MleWidget& mle, PIPT ipt, PULONG count) {
    if (!mle.buffer || !ipt || !count) {
        return MRFROMLONG(0);
    }
    const QString text = mle.toPlainText();
    const int start = clampPosition(mle, *ipt);
    const std::size_t budget = std::min<std::size_t>(*count, mle.bufferSize);
    const ExportedText out =
        exportText(text, start, static_cast<int>(text.size()), softBreaks(mle), mle.format, budget);
    // The budget keeps the output within the buffer. Afterwards ipt holds where the export stopped
    // and count what is left of the request: 100 asked and 40 written leave 60, so the caller can
    // go on from there.
    std::memcpy(mle.buffer, out.bytes.data(), out.bytes.size());
    *ipt = out.end;
    *count -= static_cast<ULONG>(out.bytes.size());
    return MRFROMLONG(static_cast<LONG>(out.bytes.size()));
}

MRESULT formatTextLength(MleWidget& mle, LONG from, LONG length) {
    const QString text = mle.toPlainText();
    const int start = clampPosition(mle, from);
    const int end = length < 0 ? static_cast<int>(text.size()) : clampPosition(mle, from + length);
    // A trial export without a byte bound, so the length follows the same format and soft breaks
    // as MLM_EXPORT. A negative length has set the end to that of the text.
    const ExportedText out =
        exportText(text, start, end, softBreaks(mle), mle.format, static_cast<std::size_t>(-1));
    return MRFROMLONG(static_cast<LONG>(out.bytes.size()));
}

MRESULT deleteText(MleWidget& mle, LONG from, LONG length) {
    const int start = clampPosition(mle, from);
    // Both ends are clamped: in a text of 10, deleting 5 from position 8 removes 2 and returns 2.
    const int end = clampPosition(mle, from + std::max<LONG>(length, 0));
    QTextCursor cursor = mle.textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return MRFROMLONG(end - start);
}

MRESULT insertText(MleWidget& mle, PCSZ text) {
    if (!text) {
        return MRFROMLONG(0);
    }
    // The format set by MLM_FORMAT does not matter here: the text is read as MLFIE_CFTEXT.
    const ImportedText imported = importBytes(text, MLFIE_CFTEXT);
    return MRFROMLONG(mle.insertLimited(imported.text));
}

MRESULT setSelection(MleWidget& mle, LONG anchor, LONG cursorPos) {
    QTextCursor cursor = mle.textCursor();
    cursor.setPosition(clampPosition(mle, anchor));
    // The cursor may lie before the anchor: anchor 9 and cursor 4 select 4 to 9, and
    // querySelection then gives 4 for MLFQS_MINSEL and 9 for MLFQS_ANCHORSEL.
    cursor.setPosition(clampPosition(mle, cursorPos), QTextCursor::KeepAnchor);
    mle.setTextCursor(cursor);
    return MRFROMLONG(TRUE);
}

MRESULT querySelection(const MleWidget& mle, USHORT mode) {
    const QTextCursor c = mle.textCursor();
    switch (mode) {
    case MLFQS_MINSEL:
        return MRFROMLONG(c.selectionStart());
    case MLFQS_MAXSEL:
        return MRFROMLONG(c.selectionEnd());
    case MLFQS_ANCHORSEL:
        return MRFROMLONG(c.anchor());
    case MLFQS_CURSORSEL:
        return MRFROMLONG(c.position());
    default:
        return MRFROM2SHORT(c.selectionStart(), c.selectionEnd());
    }
}

MRESULT charRect(MleWidget& mle, LONG position, RECTL* rect) {
    if (!rect || !mle.isVisible()) {
        return MRFROMLONG(FALSE);
    }
    QTextCursor cursor = mle.textCursor();
    cursor.setPosition(clampPosition(mle, position));
    const QRect box = mle.cursorRect(cursor);
    // cursorRect is relative to the viewport, so the viewport does the mapping; the widget's own
    // origin lies outside its frame.
    const QRect onScreen(mle.viewport()->mapToGlobal(box.topLeft()), box.size());
    *rect = toPmRect(onScreen, heightOf(nullptr));
    return MRFROMLONG(TRUE);
}

MRESULT setFormatRect(MleWidget& mle, ULONG style, const RECTL* rect, ULONG flags) {
    // Matching the window wins over a rectangle. A rectangle without MLFFMTRECT_LIMITHORZ is
    // ignored and the old one stays in force.
    if (flags & MLFFMTRECT_MATCHWINDOW) {
        mle.formatRect = RECTL{};
    } else if (rect && (flags & MLFFMTRECT_LIMITHORZ)) {
        mle.formatRect = *rect;
    }
    applyWrap(mle, style);
    return MRFROMLONG(TRUE);
}

MRESULT setRefresh(MleWidget& mle, bool on) {
    // Disabling nests: after two disables, one enable leaves 1 and the view still frozen, the
    // second brings 0. A surplus enable stays at 0 and cannot outweigh a later disable.
    mle.refreshOff = on ? std::max(0, mle.refreshOff - 1) : mle.refreshOff + 1;
    mle.setUpdatesEnabled(mle.refreshOff == 0);
    return MRFROMLONG(TRUE);
}

MRESULT visualLineCount(MleWidget& mle) {
    // Hard lines plus soft breaks: 3 paragraphs, one of them wrapped onto a second line, make 4;
    // an empty text has 1.
    return MRFROMLONG(mle.document()->blockCount() + static_cast<LONG>(softBreaks(mle).size()));
}

MRESULT changedFlag(MleWidget& mle, bool set, bool value) {
    // Taken before the flag is set, as both messages answer with the old state. Unlike the entry
    // field's query, asking does not reset it.
    const bool was = mle.document()->isModified();
    if (set) {
        mle.document()->setModified(value);
    }
    return MRFROMLONG(was ? TRUE : FALSE);
}

// The view's own copy: Unicode, as the text shows.
MRESULT copySelection(MleWidget& mle) {
    if (!mle.textCursor().hasSelection()) {
        return MRFROMLONG(FALSE);
    }
    mle.copy();
    return MRFROMLONG(TRUE);
}

MRESULT mleMessage(HWND__& w, MleWidget& mle, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case MLM_RESETUNDO:
        mle.document()->clearUndoRedoStacks();
        return MRFROMLONG(TRUE);
    case MLM_SETUNDERLINING:
        mle.setUnderlining(SHORT1FROMMP(mp1) != 0);
        return MRFROMLONG(TRUE);
    case MLM_REUNDERLINE:
        mle.reunderline();
        return MRFROMLONG(TRUE);
    case MLM_SETTEXTLIMIT:
        // Negative values all become -1, which MLM_QUERYTEXTLIMIT then returns. Text already
        // longer than a new limit is not cut.
        mle.limit = LONGFROMMP(mp1) < 0 ? -1 : LONGFROMMP(mp1);
        return nullptr;
    case MLM_QUERYTEXTLIMIT:
        return MRFROMLONG(mle.limit);
    case MLM_SETFORMATRECT:
        return setFormatRect(mle, w.style, static_cast<const RECTL*>(mp1), ULONGFROMMP(mp2));
    case MLM_QUERYFORMATRECT:
        if (auto* rect = static_cast<RECTL*>(mp1)) {
            *rect = mle.formatRect;
        }
        return MRFROMLONG(TRUE);
    case MLM_SETREADONLY:
        mle.setReadOnly(SHORT1FROMMP(mp1) != 0);
        return MRFROMLONG(TRUE);
    case MLM_QUERYREADONLY:
        return MRFROMLONG(mle.isReadOnly() ? TRUE : FALSE);
    case MLM_QUERYCHANGED:
        return changedFlag(mle, false, false);
    case MLM_SETCHANGED:
        return changedFlag(mle, true, SHORT1FROMMP(mp1) != 0);
    case MLM_QUERYLINECOUNT:
        return visualLineCount(mle);
    case MLM_QUERYTEXTLENGTH:
        return MRFROMLONG(mle.length());
    case MLM_FORMAT:
        mle.format = ULONGFROMMP(mp1);
        return MRFROMLONG(TRUE);
    case MLM_SETIMPORTEXPORT:
        mle.buffer = static_cast<char*>(mp1);
        mle.bufferSize = ULONGFROMMP(mp2);
        return MRFROMLONG(TRUE);
    case MLM_IMPORT:
        return importFromBuffer(mle, static_cast<PIPT>(mp1), ULONGFROMMP(mp2));
    case MLM_EXPORT:
        return exportToBuffer(mle, static_cast<PIPT>(mp1), static_cast<PULONG>(mp2));
    case MLM_DELETE:
        return deleteText(mle, LONGFROMMP(mp1), LONGFROMMP(mp2));
    case MLM_QUERYFORMATTEXTLENGTH:
        return formatTextLength(mle, LONGFROMMP(mp1), LONGFROMMP(mp2));
    case MLM_INSERT:
        return insertText(mle, static_cast<PCSZ>(mp1));
    case MLM_SETSEL:
        return setSelection(mle, LONGFROMMP(mp1), LONGFROMMP(mp2));
    case MLM_QUERYSEL:
        return querySelection(mle, SHORT1FROMMP(mp1));
    case MLM_COPY:
        return copySelection(mle);
    case MLM_QUERYCHARRECT:
        return charRect(mle, LONGFROMMP(mp1), static_cast<RECTL*>(mp2));
    case MLM_ENABLEREFRESH:
        return setRefresh(mle, true);
    case MLM_DISABLEREFRESH:
        return setRefresh(mle, false);
    default:
        return WinDefWindowProc(w.handle, msg, mp1, mp2);
    }
}

MRESULT mleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    HWND__* w = lookup(hwnd);
    // mleOf needs a live widget, so a window without one answers null here.
    if (!w || !w->widget) {
        return nullptr;
    }
    return mleMessage(*w, *mleOf(*w), msg, mp1, mp2);
}

// The window text replaces the whole text, within the limit.
void setMleText(HWND__& w) {
    MleWidget& mle = *mleOf(w);
    // Clearing first gives the new text the whole limit. What does not fit is dropped without
    // MLN_OVERFLOW.
    mle.clear();
    mle.insertLimited(importBytes(w.text, MLFIE_CFTEXT).text);
}

std::string mleText(const HWND__& w) {
    return toCp437(mleOf(w)->toPlainText());
}

QWidget* mleFocus(const HWND__& w) {
    return w.widget;
}

} // namespace

std::vector<std::pair<LONG, LONG>> mleUnderlines(const HWND__& w) {
    const UnderlineTracker* tracker = mleOf(w)->underlines();
    // The tracker is null until underlining is first switched on, which counts as no underlines.
    return tracker ? tracker->allUnderlines() : std::vector<std::pair<LONG, LONG>>();
}

void setMleFont(HWND__& w, const QFont& font) {
    MleWidget& mle = *mleOf(w);
    mle.useFont(font);
    // Must follow useFont, as a format width is measured with the widget's current font.
    applyWrap(mle, w.style);
}

const ControlClass mleClass{createMle, mleProc, setMleText, mleText, nullptr, mleFocus};

} // namespace olv::platform
