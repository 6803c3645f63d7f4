// Spelling marks and the context menu of multi-line edit controls.
#include "platform/mle_marks.h"

#include "platform/code_page.h"
#include "platform/test_hooks.h"
#include "platform/window_impl.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cstring>
#include <vector>

namespace olv::platform {
namespace {

// Asks a control's owner, through WM_CONTROL, which stretches of a paragraph to underline and
// which items to put in the right-click menu. The owner's marks become formats on the block's
// layout, and markAt reads them back from there, so no separate list has to follow edits. Texts go
// out as one CP437 byte per QChar, which lets the owner's offsets serve as Qt positions unchanged.
QTextCharFormat markFormat() {
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

// Sent, not posted: the owner fills the struct behind data before this returns, so callers can
// pass one from their stack. With no owner the struct stays as it was, so callers preset the count
// to 0.
MRESULT askOwner(HWND control, USHORT code, void* data) {
    const HWND__* w = lookup(control);
    if (!w || !w->owner) {
        return nullptr;
    }
    return WinSendMsg(w->owner, WM_CONTROL, MPFROM2SHORT(w->id, code), MPFROMP(data));
}

// The owner's items for a click at `position`, the mark under it named.
MLECONTEXTMENU ownerItems(HWND mle, const QTextEdit& editor, const MarkHighlighter* marks,
                          int position) {
    MLECONTEXTMENU menu{};
    menu.position = position;
    menu.markStart = -1;
    int start = 0;
    int length = 0;
    std::string markText;
    if (marks && marks->markAt(position, start, length)) {
        menu.markStart = start;
        menu.markLength = length;
        markText = cp437PerCharacter(editor.toPlainText().mid(start, length));
        menu.markText = markText.c_str();
    }
    askOwner(mle, MLN_CONTEXTMENU, &menu);
    // markText ends with this function, so its pointer must not leave in the returned copy.
    menu.markText = nullptr;
    // The owner sets the count; the clamp keeps addOwnerItems inside the array.
    menu.count = std::clamp<LONG>(menu.count, 0, MLECM_MAXITEMS);
    return menu;
}

QString itemText(const MLEMENUITEM& item) {
    // A text may fill the whole array without a terminating zero.
    const std::size_t n = strnlen(item.text, sizeof item.text);
    return fromCp437(std::string_view(item.text, n));
}

void addOwnerItems(QMenu& menu, const MLECONTEXTMENU& items, HWND mle) {
    // Inserting before this action keeps the owner's items on top in their order; null makes Qt
    // append.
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
        // The hook's answer indexes all actions, separators included, matching menuTexts.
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

MarkHighlighter::MarkHighlighter(QTextDocument* document, HWND mle)
    : QSyntaxHighlighter(document), mle_(mle) {}

void MarkHighlighter::setMarking(bool on) {
    if (on_ != on) {
        on_ = on;
        // Needed when turning off too: highlightBlock then sets nothing, which clears the old
        // formats.
        rehighlight();
    }
}

bool MarkHighlighter::markAt(int position, int& start, int& length) const {
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid() || !block.layout()) {
        return false;
    }
    const int offset = position - block.position();
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        // The end counts as a hit: a mark at 3 of length 4 answers offsets 3 to 7. Of two touching
        // marks, the first wins.
        if (offset >= range.start && offset <= range.start + range.length) {
            start = block.position() + range.start;
            length = range.length;
            return true;
        }
    }
    return false;
}

// Only this block: Qt calls it for each paragraph whose text changed.
void MarkHighlighter::highlightBlock(const QString& text) {
    if (!on_ || text.isEmpty()) {
        return;
    }
    const std::string bytes = cp437PerCharacter(text);
    // Room for one-character marks with gaps between them: 5 characters hold at most 3, and 5 / 2
    // + 1 = 3.
    std::vector<MLEMARK> marks(bytes.size() / 2 + 1);
    MLEMARKQUERY query{bytes.data(), static_cast<LONG>(bytes.size()), marks.data(),
                       static_cast<LONG>(marks.size()), 0};
    askOwner(mle_, MLN_QUERYMARKS, &query);
    const LONG count = std::clamp<LONG>(query.count, 0, query.maxMarks);
    const QTextCharFormat format = markFormat();
    for (LONG i = 0; i < count; ++i) {
        const LONG start = std::clamp<LONG>(marks[i].start, 0, query.length);
        // Limited by the clamped start: in a text of 10, start 8 with length 5 is cut to 2.
        const LONG length = std::clamp<LONG>(marks[i].length, 0, query.length - start);
        setFormat(static_cast<int>(start), static_cast<int>(length), format);
    }
}

std::string cp437PerCharacter(const QString& text) {
    std::string bytes = toCp437(text);
    if (bytes.size() == static_cast<std::size_t>(text.size())) {
        return bytes;
    }
    bytes.clear();
    for (const QChar c : text) {
        // Each half of a surrogate pair gives its own "?", so such a character takes two bytes,
        // just as it takes two QChars.
        const std::string one = c.isSurrogate() ? std::string("?") : toCp437(QString(c));
        bytes += one.size() == 1 ? one : std::string("?");
    }
    return bytes;
}

void showMleContextMenu(QTextEdit& editor, HWND mle, const MarkHighlighter* marks,
                        const QContextMenuEvent& event) {
    QMenu* standard = editor.createStandardContextMenu(event.pos());
    // Qt leaves deleting the standard menu to the caller.
    std::unique_ptr<QMenu> menu(standard);
    if (!editor.isReadOnly()) {
        const int position = editor.cursorForPosition(event.pos()).position();
        addOwnerItems(*menu, ownerItems(mle, editor, marks, position), mle);
    }
    runMenu(*menu, mle, event.globalPos());
}

} // namespace olv::platform
