// What a scripted user does to a window and sees in it: clicks, typing, list
// picks and keys through the real widgets (QTest events), and the controls'
// texts and states read through the PM interface.
#include "platform/pm_qt.h"
#include "platform/pm_testhooks.h"
#include "seam/scripted_user.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <gtest/gtest.h>
#include <utility>

namespace olv::seam {
namespace {

// Turns the script's actions into Qt events on the widgets behind PM window handles, and reads
// state back through PM calls, Qt's item models and its accessibility interface. Methods that take
// a control id go through item(), which records a test failure for an unknown id; the platform
// layer then gives the widget, keyboard target, list or tree that belongs to the handle. Text is
// CP437 on the script's side and Unicode on Qt's, converted at the boundary. Events are delivered
// at once, but messages the program posts in answer wait in the queue; apart from contextMenuAt, a
// script has to call settle() before it looks at their effect.
Qt::Key qtKey(Key key) {
    switch (key) {
    case Key::Enter:
        return Qt::Key_Return;
    case Key::Escape:
        return Qt::Key_Escape;
    case Key::Tab:
        return Qt::Key_Tab;
    case Key::Space:
        return Qt::Key_Space;
    case Key::Up:
        return Qt::Key_Up;
    case Key::Down:
        return Qt::Key_Down;
    case Key::F1:
        return Qt::Key_F1;
    case Key::F3:
        return Qt::Key_F3;
    }
    return Qt::Key_unknown;
}

// The Qt key and modifiers of an accelerator's key.
std::pair<int, Qt::KeyboardModifiers> qtChord(USHORT fs, USHORT key) {
    Qt::KeyboardModifiers mods;
    mods.setFlag(Qt::ShiftModifier, (fs & AF_SHIFT) != 0);
    mods.setFlag(Qt::ControlModifier, (fs & AF_CONTROL) != 0);
    mods.setFlag(Qt::AltModifier, (fs & AF_ALT) != 0);
    if (fs & AF_VIRTUALKEY) {
        // Both sets of codes run on without gaps from F1, so the offset carries over: VK_F3 is 2
        // past VK_F1 and gives Qt::Key_F3.
        return {Qt::Key_F1 + (key - VK_F1), mods};
    }
    // Only small letters move, down by 32: 'a' (97) becomes 'A' (65), while digits and capitals
    // pass through unchanged.
    const int c = (key >= 'a' && key <= 'z') ? key - ('a' - 'A') : key;
    return {c, mods}; // Qt's codes of letters and digits are their ASCII capitals
}

// Where a user clicks a button: a check box on its box, others in the middle.
QPoint clickPoint(QWidget* widget) {
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        // The control can be wider than its label, and QCheckBox ignores a press outside its
        // indicator and text, so the middle of the widget could miss.
        return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
    }
    return widget->rect().center();
}

// One typed character: plain ASCII through QTest's keyboard, any other as a
// key event carrying the character, as an input method delivers it.
void typeCharacter(QWidget* target, const QString& c) {
    // The range is space to tilde. An accented letter such as U+00E9 falls outside it and takes
    // the key event below.
    if (c.size() == 1 && c[0].unicode() >= 0x20 && c[0].unicode() < 0x7F) {
        QTest::keyClicks(target, c);
        return;
    }
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, c);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

QWidget* focusWidgetIn(HWND hwnd) {
    QWidget* widget = pmWidget(hwnd);
    if (!widget) {
        return nullptr;
    }
    QWidget* top = widget->window();
    // The window remembers its focus widget even while it is not the active window. When no child
    // has the focus, the window itself gets the keys, so Escape or an accelerator still has a
    // target.
    return top->focusWidget() ? top->focusWidget() : top;
}

std::string queryText(HWND hwnd) {
    // One byte more than the length leaves room for the terminator. For "Hello" the buffer is 6
    // bytes, the query returns 5, and the resize drops the terminator again.
    std::string text(static_cast<std::size_t>(WinQueryWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        WinQueryWindowText(hwnd, static_cast<LONG>(text.size()), text.data())));
    return text;
}

// The list item's rectangle in the viewport, once the list is on screen.
QListWidgetItem* listItem(HWND control, int index, QListWidget*& list) {
    // The list is handed back through the reference; callers may use it only when the returned
    // item is not null.
    list = pmListWidget(control);
    if (!list || index < 0 || index >= list->count()) {
        ADD_FAILURE() << "no list item " << index;
        return nullptr;
    }
    // Only a drop-down's list is a window of its own that can be closed; a list inside the dialog
    // needs no opening.
    if (list->isWindow() && !list->isVisible()) {
        pmShowComboList(control); // a drop-down list opens first
    }
    QListWidgetItem* item = list->item(index);
    // A click needs the item inside the viewport, so it is scrolled into view before the callers
    // ask for its rectangle.
    list->scrollToItem(item);
    return item;
}

// The index of the row shown at `row`, counted from the top, or an invalid one.
QModelIndex shownRow(QTreeView* view, int row) {
    // A null view gives an invalid index, which is reported below like a row that does not exist.
    QModelIndex index = view ? view->model()->index(0, 0, {}) : QModelIndex();
    for (int i = 0; i < row && index.isValid(); ++i) {
        // indexBelow follows the rows as displayed, into expanded branches and past collapsed
        // ones. If the first root is expanded with one child, row 1 is that child and row 2 the
        // next root.
        index = view->indexBelow(index);
    }
    if (!index.isValid()) {
        ADD_FAILURE() << "no row " << row;
    }
    return index;
}

QPoint rowPoint(QTreeView* view, const QModelIndex& index) {
    // Scrolling must come first, because visualRect is in viewport coordinates and changes with
    // the scroll position.
    view->scrollTo(index);
    return view->visualRect(index).center();
}

} // namespace

std::vector<ContainerRow> Window::rows(ULONG id) const {
    std::vector<ContainerRow> out;
    QTreeView* view = pmTreeView(item(id));
    if (!view) {
        return out;
    }
    const QAbstractItemModel& model = *view->model();
    // The same walk as in shownRow, so a row's place in the result is the number that clickRow and
    // doubleClickRow take.
    for (QModelIndex i = model.index(0, 0, {}); i.isValid(); i = view->indexBelow(i)) {
        ContainerRow row{0, {}};
        // Depth is the number of valid parents: 0 for a root row, 2 for a grandchild.
        for (QModelIndex p = i.parent(); p.isValid(); p = p.parent()) {
            ++row.depth;
        }
        for (int c = 0; c < model.columnCount(i.parent()); ++c) {
            row.cells.push_back(pmToCp437(i.siblingAtColumn(c).data().toString()));
        }
        out.push_back(std::move(row));
    }
    return out;
}

void Window::clickRow(ULONG id, int row) {
    QTreeView* view = pmTreeView(item(id));
    const QModelIndex index = shownRow(view, row);
    if (index.isValid()) {
        // Item views take mouse events on their viewport, and the point is in its coordinates. A
        // null view never gets this far, since shownRow then returns an invalid index.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(view, index));
    }
}

void Window::doubleClickRow(ULONG id, int row) {
    QTreeView* view = pmTreeView(item(id));
    const QModelIndex index = shownRow(view, row);
    if (index.isValid()) {
        const QPoint at = rowPoint(view, index);
        // As with a real mouse, a single click on the row comes before the double click; both use
        // the same point.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
}

void Window::clickHeading(ULONG id, int column) {
    QTreeView* view = pmTreeView(item(id));
    if (!view) {
        ADD_FAILURE() << "no container " << id;
        return;
    }
    QHeaderView* heading = view->header();
    // The middle of the section keeps the click away from the resize handles at its edges. A
    // column that starts at 100 and is 60 wide is clicked at 130; the start already allows for
    // horizontal scrolling.
    const QPoint at(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2,
                    heading->height() / 2);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

bool Window::exists() const {
    return WinIsWindow(0, hwnd_) != FALSE;
}

// The failure recorded here does not stop the test; callers carry on with a null handle.
HWND Window::item(ULONG id) const {
    HWND control = WinWindowFromID(hwnd_, id);
    if (!control) {
        ADD_FAILURE() << "window has no control " << id;
    }
    return control;
}

void Window::click(ULONG id) {
    if (QWidget* widget = pmWidget(item(id))) {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, clickPoint(widget));
    }
}

void Window::type(ULONG id, std::string_view text) {
    QWidget* target = pmKeyboardWidget(item(id));
    if (!target) {
        return;
    }
    // Focus by mouse leaves a line edit's text unselected. Focus by tab would select it all, and
    // the first character typed would replace it.
    target->setFocus(Qt::MouseFocusReason);
    for (const char32_t c : pmFromCp437(text).toUcs4()) {
        // A line break is pressed as the Return key, so "a\nb" arrives as a, Return, b, and the
        // control decides what Return does.
        if (c == U'\n') {
            QTest::keyClick(target, Qt::Key_Return);
        } else {
            typeCharacter(target, QString::fromUcs4(&c, 1));
        }
    }
}

void Window::replaceText(ULONG id, std::string_view text) {
    if (QWidget* target = pmKeyboardWidget(item(id))) {
        target->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        // The delete is needed for an empty replacement: type() then sends no keys, and the old
        // text would stay selected.
        QTest::keyClick(target, Qt::Key_Delete);
        type(id, text);
    }
}

void Window::selectItem(ULONG id, int index) {
    QListWidget* list = nullptr;
    if (QListWidgetItem* it = listItem(item(id), index, list)) {
        // listItem has set the list and scrolled the item into view, so the centre of its
        // rectangle is a point that can be clicked.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(it).center());
    }
}

void Window::doubleClickItem(ULONG id, int index) {
    QListWidget* list = nullptr;
    if (QListWidgetItem* it = listItem(item(id), index, list)) {
        const QPoint at = list->visualItemRect(it).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
}

void Window::pressKey(Key key) {
    if (QWidget* target = focusWidgetIn(hwnd_)) {
        QTest::keyClick(target, qtKey(key));
    }
}

void Window::pressKeyOn(ULONG id, Key key) {
    if (QWidget* target = pmKeyboardWidget(item(id))) {
        // Arriving by tab selects the whole text of a line edit that did not have the focus, as it
        // does for a keyboard user.
        target->setFocus(Qt::TabFocusReason);
        QTest::keyClick(target, qtKey(key));
    }
}

void Window::settle() const {
    pmTestProcessPending();
}

std::string Window::text(ULONG id) const {
    return queryText(item(id));
}

std::string Window::title() const {
    return queryText(hwnd_);
}

bool Window::enabled(ULONG id) const {
    return WinIsWindowEnabled(item(id)) != FALSE;
}

bool Window::visible(ULONG id) const {
    return WinIsWindowVisible(item(id)) != FALSE;
}

bool Window::checked(ULONG id) const {
    // A three-state box in its indeterminate state answers 2 and so counts as checked.
    return SHORT1FROMMR(WinSendMsg(item(id), BM_QUERYCHECK, nullptr, nullptr)) != 0;
}

int Window::selection(ULONG id) const {
    // The low word is unsigned, so LIT_NONE (-1) arrives as 65535; the cast to SHORT makes it -1
    // again.
    return static_cast<SHORT>(
        SHORT1FROMMR(WinSendMsg(item(id), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), nullptr)));
}

std::vector<std::string> Window::items(ULONG id) const {
    HWND list = item(id);
    const int count = SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr));
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        const int length =
            SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(i), nullptr));
        std::string text(static_cast<std::size_t>(length) + 1, '\0');
        // The first parameter packs the item's index in the low word and the buffer size,
        // terminator included, in the high word. The number copied leaves the terminator out,
        // which is why the text is cut to it afterwards.
        const int copied = SHORT1FROMMR(
            WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(i, length + 1), text.data()));
        text.resize(static_cast<std::size_t>(copied));
        out.push_back(text);
    }
    return out;
}

HWND Window::focus() const {
    QWidget* widget = pmWidget(hwnd_);
    // The focus may lie on a widget inside a control, so it is mapped back to the PM window it
    // belongs to.
    return widget ? pmWindowOfWidget(widget->window()->focusWidget()) : nullptr;
}

std::vector<ControlInfo> Window::controls() const {
    std::vector<ControlInfo> out;
    // Children come in z-order from the topmost down; one without a Qt widget is left out of the
    // result.
    for (HWND control = WinQueryWindow(hwnd_, QW_TOP); control;
         control = WinQueryWindow(control, QW_NEXT)) {
        QWidget* child = pmWidget(control);
        if (!child) {
            continue;
        }
        const bool list = pmListWidget(control) != nullptr;
        // For a combo box this is its line edit, so a combo box counts as typable, even a
        // drop-down list whose edit is read-only.
        const QWidget* keyboard = pmKeyboardWidget(control);
        // The values are matched by position, so their order must follow the fields of
        // ControlInfo.
        out.push_back(ControlInfo{
            WinQueryWindowUShort(control, QWS_ID),
            qobject_cast<QAbstractButton*>(child) != nullptr,
            qobject_cast<const QLineEdit*>(keyboard) != nullptr ||
                qobject_cast<const QTextEdit*>(keyboard) != nullptr,
            list,
            WinIsWindowEnabled(control) != FALSE,
            WinIsWindowVisible(control) != FALSE,
        });
    }
    return out;
}

namespace {

std::string accessibleText(HWND hwnd, QAccessible::Text which) {
    QWidget* widget = pmWidget(hwnd);
    QAccessibleInterface* face = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return face ? pmToCp437(face->text(which)) : std::string();
}

} // namespace

std::string Window::accessibleName(ULONG id) const {
    return accessibleText(item(id), QAccessible::Name);
}

std::string Window::accessibleDescription(ULONG id) const {
    return accessibleText(item(id), QAccessible::Description);
}

std::string Window::accessibleDescription() const {
    return accessibleText(hwnd_, QAccessible::Description);
}

std::string Window::toolTip(ULONG id) const {
    QWidget* widget = pmWidget(item(id));
    return widget ? pmToCp437(widget->toolTip()) : std::string();
}

void Dialog::close() {
    if (QWidget* widget = pmWidget(hwnd())) {
        widget->close(); // the window system's close request
    }
}

// The handle passed in is the client's; its parent is the frame, to which the menu, close and
// resize actions go.
MainWindow::MainWindow(HWND client) : Window(client), frame_(WinQueryWindow(client, QW_PARENT)) {}

void MainWindow::chooseMenu(USHORT id) {
    QAction* action = pmMenuAction(frame_, id);
    if (!action) {
        ADD_FAILURE() << "no menu item " << id;
        return;
    }
    action->trigger(); // nothing when the item is disabled
}

// This hides Window::pressKey rather than overriding it, so a call through a Window reference
// looks for the focus from the client instead of the frame.
void MainWindow::pressKey(Key key) {
    if (QWidget* target = focusWidgetIn(frame_)) {
        QTest::keyClick(target, qtKey(key));
    }
}

void Window::contextMenuAt(ULONG id, LONG position) {
    auto* editor = qobject_cast<QTextEdit*>(pmWidget(item(id)));
    if (!editor) {
        ADD_FAILURE() << "control " << id << " is not a multi-line edit control";
        return;
    }
    // A separate cursor finds the place, so the editor's own caret and selection stay as they
    // were.
    QTextCursor cursor(editor->document());
    cursor.setPosition(static_cast<int>(position));
    // The cursor's rectangle is a thin line in front of the character; two pixels to the right
    // puts the click on the character itself.
    const QPoint at = editor->cursorRect(cursor).center() + QPoint(2, 0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->viewport()->mapToGlobal(at));
    QApplication::sendEvent(editor->viewport(), &event);
    // Lets messages posted in answer to the click run before the script goes on.
    settle();
}

std::vector<std::pair<LONG, LONG>> Window::underlines(ULONG id) const {
    return pmMleUnderlines(item(id));
}

void MainWindow::pressAccelerator(USHORT fs, USHORT key) {
    if (QWidget* target = focusWidgetIn(frame_)) {
        // Inside this block the name qtKey is the key code and hides the function of that name.
        const auto [qtKey, mods] = qtChord(fs, key);
        QTest::keyClick(target, static_cast<Qt::Key>(qtKey), mods);
    }
}

std::vector<USHORT> MainWindow::menuCommands() const {
    std::vector<USHORT> out;
    if (QWidget* widget = pmWidget(frame_)) {
        for (QAction* action : widget->findChildren<QAction*>()) {
            // Only an action that carries an id is a command; separators without one, entries that
            // open a submenu and disabled items are passed over.
            if (action->data().isValid() && !action->menu() && action->isEnabled()) {
                out.push_back(static_cast<USHORT>(action->data().toUInt()));
            }
        }
    }
    return out;
}

void MainWindow::close() {
    if (QWidget* widget = pmWidget(frame_)) {
        widget->close(); // the close box: the program is asked with WM_CLOSE
    }
}

void MainWindow::resize(LONG cx, LONG cy) {
    if (QWidget* widget = pmWidget(frame_)) {
        // Qt's size leaves out the window system's decorations, so cx and cy are the size of the
        // frame's widget itself.
        widget->resize(cx, cy);
    }
}

} // namespace olv::seam
