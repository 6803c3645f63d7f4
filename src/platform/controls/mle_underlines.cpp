// Spelling underlines and the context menu of multi-line edit controls.
#include "platform/controls/mle_underlines.h"

#include "platform/text/code_page.h"
#include "platform/windows/test_hooks.h"
#include "platform/windows/window_impl.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPolygonF>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace olv::platform {
namespace {

// Asks a control's owner which stretches of text to underline and which items to add to the
// context menu, and shows the answers. A text change makes the tracker query the owner for the
// paragraphs touched; the answers are stored with the text blocks, as offsets from the paragraph's
// start, where painting and hit tests read them. Both requests hand over a struct that is read
// back as soon as the call returns, and without an owner it stays as it was filled in.
MRESULT askOwner(HWND control, USHORT code, void* data) {
    const HWND__* w = lookup(control);
    if (!w || !w->owner) {
        return nullptr;
    }
    return WinSendMsg(w->owner, WM_CONTROL, MPFROM2SHORT(w->id, code), MPFROMP(data));
}

// The owner's items for a click at `position`, the underline under it named.
MLECONTEXTMENU ownerItems(HWND mle, const QTextEdit& editor, const UnderlineTracker* underlines,
                          int position) {
    MLECONTEXTMENU menu{};
    menu.position = position;
    menu.underlineStart = -1;
    int start = 0;
    int length = 0;
    std::string underlineText;
    if (underlines && underlines->underlineAt(position, start, length)) {
        menu.underlineStart = start;
        menu.underlineLength = length;
        underlineText = cp437PerCharacter(editor.toPlainText().mid(start, length));
        menu.underlineText = underlineText.c_str();
    }
    askOwner(mle, MLN_CONTEXTMENU, &menu);
    // The bytes belong to a local string that ends with this function, so the pointer must not
    // leave in the returned struct.
    menu.underlineText = nullptr;
    menu.count = std::clamp<LONG>(menu.count, 0, MLECM_MAXITEMS);
    return menu;
}

QString itemText(const MLEMENUITEM& item) {
    // A text that fills its whole array has no terminating NUL, so the search stops at the array's
    // size.
    const std::size_t n = strnlen(item.text, sizeof item.text);
    return fromCp437(std::string_view(item.text, n));
}

void addOwnerItems(QMenu& menu, const MLECONTEXTMENU& items, HWND mle) {
    // Items go in before the action that was first at the outset, which keeps the owner's order.
    // In an empty menu this is null and they are appended.
    QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().front();
    HWND owner = lookup(mle) ? lookup(mle)->owner : nullptr;
    for (LONG i = 0; i < items.count; ++i) {
        const MLEMENUITEM& item = items.items[i];
        if (item.id == 0) {
            menu.insertSeparator(first);
            continue;
        }
        auto* action = new QAction(itemText(item), &menu);
        const USHORT id = item.id;
        // The command is posted, not sent, so the owner handles it later from its message queue;
        // the lambda therefore needs only copies of the handle and the id.
        QObject::connect(action, &QAction::triggered, [owner, id] {
            WinPostMsg(owner, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
        });
        menu.insertAction(first, action);
    }
    if (items.count > 0 && first) {
        menu.insertSeparator(first);
    }
}

// What a script sees of a menu: the texts, "" for a separator.
std::vector<std::string> menuTexts(const QMenu& menu) {
    std::vector<std::string> texts;
    for (const QAction* action : menu.actions()) {
        texts.push_back(action->isSeparator() ? std::string() : toCp437(action->text()));
    }
    return texts;
}

void runMenu(QMenu& menu, HWND mle, const QPoint& globalPos) {
    if (const auto& hook = testHooks().popupMenu) {
        // The hook answers with an index into the texts. Separators count too, so with "Add", "",
        // "Undo" the answer 2 picks Undo; an index out of range or a disabled action triggers
        // nothing.
        const int chosen = hook(mle, menuTexts(menu));
        const QList<QAction*> actions = menu.actions();
        if (chosen >= 0 && chosen < actions.size() && actions[chosen]->isEnabled()) {
            actions[chosen]->trigger();
        }
        return;
    }
    menu.exec(globalPos);
}

} // namespace

namespace {

// The underlines of one paragraph, kept with it by the document.
struct BlockUnderlines : QTextBlockUserData {
    std::vector<MLEUNDERLINE> underlines;
};

const std::vector<MLEUNDERLINE>* underlinesOf(const QTextBlock& block) {
    // The cast is unchecked and relies on these documents carrying no other kind of block user
    // data.
    const auto* data = static_cast<const BlockUnderlines*>(block.userData());
    return data ? &data->underlines : nullptr;
}

// A wave under [left, right) whose crests touch the baseline.
void drawWave(QPainter& painter, qreal left, qreal right, qreal baseline) {
    constexpr qreal step = 2;
    QPolygonF wave;
    // From 10 to 16 the points lie at x 10, 12, 14 and 16, at 0, 2, 0 and 2 below the baseline.
    for (qreal x = left; x <= right; x += step) {
        wave << QPointF(x, baseline + (static_cast<int>((x - left) / step) % 2 == 0 ? 0 : step));
    }
    painter.drawPolyline(wave);
}

} // namespace

// The editor is the parent, so the tracker is destroyed with it. Only the document the editor has
// at this moment is watched.
UnderlineTracker::UnderlineTracker(QTextEdit& editor, HWND mle)
    : QObject(&editor), editor_(editor), mle_(mle) {
    connect(editor.document(), &QTextDocument::contentsChange, this,
            &UnderlineTracker::contentsChanged);
}

void UnderlineTracker::setUnderlining(bool on) {
    if (on_ == on) {
        return;
    }
    // Set before the walk because reunderline reads it: once off, the same walk clears the stored
    // underlines.
    on_ = on;
    reunderlineAll();
}

void UnderlineTracker::reunderlineAll() {
    for (QTextBlock b = editor_.document()->begin(); b.isValid(); b = b.next()) {
        reunderline(b);
    }
    editor_.viewport()->update();
}

// Only the paragraphs the change touched are asked again.
void UnderlineTracker::contentsChanged(int position, int, int added) {
    if (!on_) {
        return;
    }
    const QTextDocument* doc = editor_.document();
    // Three characters pasted at 5 give 8, the paragraph where the new text ends. If no block is
    // found there, the walk runs to the document's end.
    const QTextBlock last = doc->findBlock(position + added);
    for (QTextBlock b = doc->findBlock(position); b.isValid(); b = b.next()) {
        reunderline(b);
        if (b == last) {
            break;
        }
    }
    editor_.viewport()->update();
}

void UnderlineTracker::reunderline(const QTextBlock& block) {
    QTextBlock changing = block;
    if (!on_ || block.text().isEmpty()) {
        changing.setUserData(nullptr);
        return;
    }
    const std::string bytes = cp437PerCharacter(block.text());
    auto data = std::make_unique<BlockUnderlines>();
    // Room for separate one-letter words: five characters give 3 entries, enough for "a b c".
    data->underlines.resize(bytes.size() / 2 + 1);
    MLEUNDERLINEQUERY query{bytes.data(), static_cast<LONG>(bytes.size()), data->underlines.data(),
                            static_cast<LONG>(data->underlines.size()), 0};
    askOwner(mle_, MLN_QUERYUNDERLINES, &query);
    data->underlines.resize(
        static_cast<std::size_t>(std::clamp<LONG>(query.count, 0, query.maxUnderlines)));
    // Start is clamped first because the room left for the length depends on it: in 10 characters,
    // start 8 and length 5 become 8 and 2.
    for (MLEUNDERLINE& m : data->underlines) {
        m.start = std::clamp<LONG>(m.start, 0, query.length);
        m.length = std::clamp<LONG>(m.length, 0, query.length - m.start);
    }
    // The block takes ownership and deletes the data it held before. With nothing to underline it
    // keeps no data, and the unique_ptr frees the empty list.
    changing.setUserData(data->underlines.empty() ? nullptr : data.release());
}

bool UnderlineTracker::underlineAt(int position, int& start, int& length) const {
    const QTextBlock block = editor_.document()->findBlock(position);
    const std::vector<MLEUNDERLINE>* found = block.isValid() ? underlinesOf(block) : nullptr;
    const int offset = position - block.position();
    for (const MLEUNDERLINE& m : found ? *found : std::vector<MLEUNDERLINE>()) {
        // The end counts as a hit: start 4 and length 3 match offsets 4 to 7, so a cursor right
        // after the last letter still finds the underline. The first match in stored order wins.
        if (offset >= m.start && offset <= m.start + m.length) {
            start = block.position() + static_cast<int>(m.start);
            length = static_cast<int>(m.length);
            return true;
        }
    }
    return false;
}

std::vector<std::pair<LONG, LONG>> UnderlineTracker::allUnderlines() const {
    std::vector<std::pair<LONG, LONG>> all;
    for (QTextBlock b = editor_.document()->begin(); b.isValid(); b = b.next()) {
        for (const MLEUNDERLINE& m :
             underlinesOf(b) ? *underlinesOf(b) : std::vector<MLEUNDERLINE>()) {
            all.emplace_back(b.position() + m.start, m.length);
        }
    }
    return all;
}

// A word wider than its line is underlined on its first line only.
void UnderlineTracker::paint(QPainter& painter, const QRect& area) const {
    if (!on_) {
        return;
    }
    painter.setPen(QPen(Qt::red, 1));
    const int first = editor_.cursorForPosition(area.topLeft()).block().blockNumber();
    const int last = editor_.cursorForPosition(area.bottomRight()).block().blockNumber();
    QTextBlock b = editor_.document()->findBlockByNumber(first);
    for (; b.isValid() && b.blockNumber() <= last; b = b.next()) {
        for (const MLEUNDERLINE& m :
             underlinesOf(b) ? *underlinesOf(b) : std::vector<MLEUNDERLINE>()) {
            QTextCursor c(b);
            c.setPosition(b.position() + static_cast<int>(m.start));
            // Cursor rectangles are in viewport coordinates, so the painter must draw on the
            // viewport.
            const QRect from = editor_.cursorRect(c);
            c.setPosition(b.position() + static_cast<int>(m.start + m.length));
            const QRect to = editor_.cursorRect(c);
            // A different top means the end lies on another line, so the wave runs on to the
            // viewport's right edge.
            const int right = to.top() == from.top() ? to.left() : editor_.viewport()->width();
            drawWave(painter, from.left(), right, from.bottom() - 1);
        }
    }
}

std::string cp437PerCharacter(const QString& text) {
    std::string bytes = toCp437(text);
    if (bytes.size() == static_cast<std::size_t>(text.size())) {
        return bytes;
    }
    bytes.clear();
    for (const QChar c : text) {
        const std::string one = c.isSurrogate() ? std::string("?") : toCp437(QString(c));
        bytes += one.size() == 1 ? one : std::string("?");
    }
    return bytes;
}

// From the keyboard (the menu key) the menu is for the insertion point.
void showMleContextMenu(QTextEdit& editor, HWND mle, const UnderlineTracker* underlines,
                        const QContextMenuEvent& event) {
    const bool byKey = event.reason() == QContextMenuEvent::Keyboard;
    const QPoint at = byKey ? editor.cursorRect().bottomLeft() : event.pos();
    std::unique_ptr<QMenu> menu(editor.createStandardContextMenu(at));
    // The owner is asked only when the text can be edited; a read-only control shows just the
    // standard menu.
    if (!editor.isReadOnly()) {
        const int position =
            byKey ? editor.textCursor().position() : editor.cursorForPosition(at).position();
        addOwnerItems(*menu, ownerItems(mle, editor, underlines, position), mle);
    }
    runMenu(*menu, mle, editor.viewport()->mapToGlobal(at));
}

} // namespace olv::platform
