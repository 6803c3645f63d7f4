// Standard windows: the frame (title, menu bar, icon, accelerator table) and
// its client. The frame's close box asks the client with WM_CLOSE and never
// closes by itself; menu items and accelerators arrive as WM_COMMAND.
#include "platform/controls/controls.h"
#include "platform/pm_qt.h"
#include "platform/text/code_page.h"
#include "platform/text/fixed_font.h"
#include "platform/windows/icon.h"
#include "platform/windows/test_hooks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenuBar>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace olv::platform {
namespace {

// The default size of a shell-positioned frame, in average widths and
// heights of the fixed-pitch font: room for an 80-column text and the
// view's buttons beside the header.
constexpr int shellColumns = 104;
constexpr int shellLines = 36;

std::vector<HWND>& frames() {
    static std::vector<HWND> all;
    return all;
}

// The frame with its decorations is held within the available area of its
// screen: after every size change, when it is placed (a remembered place is
// restored before the window manager has added its decorations) and when the
// decorations first become known. A window the user drags off the screen is
// left where it is until its size changes.
void keepOnScreen(QWidget& frame) {
    if (!frame.isVisible() || frame.isMaximized() || frame.isFullScreen()) {
        return;
    }
    const QScreen* screen = frame.screen() ? frame.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect avail = screen->availableGeometry();
    const QSize decoration = frame.frameGeometry().size() - frame.size();
    const QSize room = (avail.size() - decoration).expandedTo(QSize(1, 1));
    if (const QSize smallest = frame.minimumSize().boundedTo(room);
        smallest != frame.minimumSize()) {
        frame.setMinimumSize(smallest);
    }
    const QSize inner = frame.size().boundedTo(room);
    if (inner != frame.size()) {
        frame.resize(inner);
    }
    const QSize outer = inner + decoration;
    const QPoint at = frame.frameGeometry().topLeft();
    const QPoint inside(
        std::clamp(at.x(), avail.left(), avail.left() + avail.width() - outer.width()),
        std::clamp(at.y(), avail.top(), avail.top() + avail.height() - outer.height()));
    if (inside != at) {
        frame.move(inside);
    }
}

// How long the frame looks for the decorations the window manager adds: the
// X server tells their size some time after the window is shown, without an
// event to the widget.
constexpr int decorationLookInterval = 100; // milliseconds
constexpr int decorationLooks = 30;

class FrameWidget : public QWidget {
public:
    explicit FrameWidget(HWND hwnd) : hwnd_(hwnd) {
        decorationWatch_.setInterval(decorationLookInterval);
        QObject::connect(&decorationWatch_, &QTimer::timeout, this,
                         [this] { lookForDecorations(); });
    }

    // Once the events now queued have run, so that a size the window system
    // has still to grant or decorations it has still to add are counted.
    void keepOnScreenSoon() {
        if (!decorationKnown()) {
            watchForDecorations();
        }
        if (keepPending_) {
            return;
        }
        keepPending_ = true;
        QTimer::singleShot(0, this, [this] {
            keepPending_ = false;
            keepOnScreen(*this);
        });
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        if (HWND__* w = lookup(hwnd_)) {
            w->cx = width();
            w->cy = height();
            layoutFrame(*w);
        }
    }

    void moveEvent(QMoveEvent*) override {
        if (HWND__* w = lookup(hwnd_)) {
            w->x = x();
            w->y = heightOf(nullptr) - (y() + height());
        }
    }

    void showEvent(QShowEvent*) override { keepOnScreenSoon(); }

    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (HWND__* w = lookup(hwnd_)) {
            WinPostMsg(w->client ? w->client : hwnd_, WM_CLOSE, nullptr, nullptr);
        }
    }

private:
    bool decorationKnown() const { return frameGeometry().size() != size(); }

    void watchForDecorations() {
        looksLeft_ = decorationLooks;
        if (!decorationWatch_.isActive()) {
            decorationWatch_.start();
        }
    }

    // A window manager that adds none leaves the look to run out.
    void lookForDecorations() {
        if (decorationKnown() || --looksLeft_ <= 0) {
            decorationWatch_.stop();
            keepOnScreen(*this);
        }
    }

    HWND hwnd_;
    QTimer decorationWatch_;
    int looksLeft_ = 0;
    bool keepPending_ = false;
};

void postCommand(HWND target, USHORT id, USHORT source) {
    WinPostMsg(target, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(source, FALSE));
}

HWND commandTarget(HWND frame) {
    HWND__* w = lookup(frame);
    return (w && w->client) ? w->client : frame;
}

void addMenuItems(QMenu* menu, std::span<const MENUITEM> items, HWND frame);

void addMenuItem(QMenu* menu, const MENUITEM& item, HWND frame) {
    if (item.style & MIS_SEPARATOR) {
        menu->addSeparator();
        return;
    }
    const QString text = withMnemonic(fromCp437(item.text ? item.text : ""));
    if (item.style & MIS_SUBMENU) {
        QMenu* sub = menu->addMenu(text);
        sub->menuAction()->setData(item.id);
        addMenuItems(sub, item.submenu, frame);
        return;
    }
    // "Find...\tCtrl+F": the name before the tab, the key after it shown as
    // the item's shortcut, so that a screen reader says each for itself. The
    // shortcut acts only inside the open menu; elsewhere the accelerator
    // table has the key.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    QAction* action = menu->addAction(tab < 0 ? text : text.left(tab));
    if (tab >= 0 && tab + 1 < text.size()) {
        action->setShortcut(QKeySequence(text.mid(tab + 1)));
        action->setShortcutContext(Qt::WidgetShortcut);
    }
    action->setData(item.id);
    const USHORT id = item.id;
    QObject::connect(action, &QAction::triggered,
                     [frame, id] { postCommand(commandTarget(frame), id, CMDSRC_MENU); });
}

void addMenuItems(QMenu* menu, std::span<const MENUITEM> items, HWND frame) {
    for (const MENUITEM& item : items) {
        addMenuItem(menu, item, frame);
    }
}

void buildMenuBar(HWND frame, QWidget* widget, const MENUTEMPLATE& menu) {
    auto* bar = new QMenuBar(widget); // owned by the frame widget
    for (const MENUITEM& item : menu.items) {
        const QString text = withMnemonic(fromCp437(item.text ? item.text : ""));
        if (item.style & MIS_SUBMENU) {
            QMenu* sub = bar->addMenu(text);
            sub->menuAction()->setData(item.id);
            addMenuItems(sub, item.submenu, frame);
        } else if (!(item.style & MIS_SEPARATOR)) {
            QAction* action = bar->addAction(text);
            action->setData(item.id);
            const USHORT id = item.id;
            QObject::connect(action, &QAction::triggered,
                             [frame, id] { postCommand(commandTarget(frame), id, CMDSRC_MENU); });
        }
    }
}

template <typename T>
const T* findResource(std::span<const T* const> table, ULONG id) {
    for (const T* entry : table) {
        if (entry && entry->id == id) {
            return entry;
        }
    }
    return nullptr;
}

void applyResources(HWND frame, HWND__& w, ULONG flags, HMODULE mod, ULONG resId) {
    const RESOURCETABLE& res = resourcesOf(mod);
    w.resources = &res;
    if (flags & FCF_MENU) {
        if (const MENUTEMPLATE* menu = findResource(res.menus, resId)) {
            buildMenuBar(frame, w.widget, *menu);
        }
    }
    if (flags & FCF_ACCELTABLE) {
        if (const ACCELTABLE* table = findResource(res.accelTables, resId)) {
            w.accels.assign(table->entries.begin(), table->entries.end());
        }
    }
    if (flags & FCF_ICON) {
        if (const ICONRESOURCE* icon = findResource(res.icons, resId)) {
            // Drawn once the message loop runs, when the window is on its way
            // to the screen: showing the window does not wait for the picture.
            QTimer::singleShot(0, w.widget, [widget = w.widget, svg = icon->svg] {
                widget->setWindowIcon(iconFromSvg(svg));
            });
        }
    }
}

// The largest size a top-level widget may take on the screen it is on: the
// screen's available area less the window manager's frame, once known.
QSize roomOnScreen(const QWidget& widget) {
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    const QSize avail = screen ? screen->availableGeometry().size() : QSize(1024, 768);
    const QSize decoration = widget.frameGeometry().size() - widget.size();
    return (avail - decoration).expandedTo(QSize(1, 1));
}

void shellPosition(HWND__& w) {
    const QFontMetrics fm(fixedPitchFont());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    w.cx = std::min(shellColumns * fm.horizontalAdvance(QLatin1Char('x')), avail.width());
    w.cy = std::min(shellLines * fm.height(), avail.height());
    w.x = avail.x() + (avail.width() - w.cx) / 2;
    w.y = heightOf(nullptr) - (avail.y() + (avail.height() + w.cy) / 2);
}

HWND createClient(HWND frame, PCSZ clientClass, ULONG clientStyle) {
    PFNWP proc = registeredClass(clientClass);
    if (!proc) {
        return nullptr;
    }
    auto record = std::make_unique<HWND__>();
    record->kind = WindowKind::Client;
    record->proc = proc;
    record->style = clientStyle | WS_VISIBLE;
    record->id = FID_CLIENT;
    record->parent = frame;
    record->owner = frame;
    record->frame = frame;
    record->fixedFont = true;
    HWND client = adopt(std::move(record));
    attachWidget(client, createClientWidget(*lookup(client), lookup(frame)->widget));
    lookup(frame)->client = client;
    return client;
}

HWND createFrame(ULONG frameStyle, PCSZ title, ULONG resId) {
    auto record = std::make_unique<HWND__>();
    record->kind = WindowKind::Frame;
    record->proc = WinDefWindowProc;
    record->style = frameStyle;
    record->id = static_cast<USHORT>(resId);
    record->text = title ? title : "";
    HWND frame = adopt(std::move(record));
    attachWidget(frame, new FrameWidget(frame)); // deleted by WinDestroyWindow
    frames().push_back(frame);
    return frame;
}

} // namespace

void layoutFrame(HWND__& frame) {
    if (auto* widget = dynamic_cast<FrameWidget*>(frame.widget.data())) {
        widget->keepOnScreenSoon(); // placed or resized by the program
    }
    int menuHeight = 0;
    if (auto* bar = frame.widget->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        menuHeight = bar->sizeHint().height();
        bar->setGeometry(0, 0, frame.cx, menuHeight);
    }
    HWND__* client = lookup(frame.client);
    if (!client || !client->widget) {
        return;
    }
    client->x = 0;
    client->y = 0;
    client->cx = frame.cx;
    client->cy = std::max(0, frame.cy - menuHeight);
    client->widget->setGeometry(0, menuHeight, client->cx, client->cy);
    placeChildren(*client);
}

namespace {

// The accelerator key of a Qt key: F1 to F12 as virtual keys, letters (as
// capitals), digits, "+", "-" and "=" as characters; 0 for any other key.
std::pair<USHORT, USHORT> acceleratorKey(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) {
        return {AF_VIRTUALKEY, static_cast<USHORT>(VK_F1 + (qtKey - Qt::Key_F1))};
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) ||
        qtKey == Qt::Key_Plus || qtKey == Qt::Key_Minus || qtKey == Qt::Key_Equal) {
        return {AF_CHAR, static_cast<USHORT>(qtKey)}; // Qt's codes are the ASCII characters
    }
    return {0, 0};
}

USHORT acceleratorKeyOf(const ACCEL& a) {
    if ((a.fs & AF_CHAR) && a.key >= 'a' && a.key <= 'z') {
        return static_cast<USHORT>(a.key - ('a' - 'A'));
    }
    return a.key;
}

} // namespace

bool translateAccelerator(HWND frame, int qtKey, Qt::KeyboardModifiers mods) {
    HWND__* w = lookup(frame);
    const auto [kind, key] = acceleratorKey(qtKey);
    if (!w || kind == 0) {
        return false;
    }
    USHORT fs = kind;
    // A sign says by itself whether Shift was needed for it ("+" is Shift
    // and "=" on some keyboards, a key of its own on others).
    const bool sign = kind == AF_CHAR && !QChar(key).isLetterOrNumber();
    fs |= (mods & Qt::ShiftModifier) && !sign ? AF_SHIFT : 0;
    fs |= (mods & Qt::ControlModifier) ? AF_CONTROL : 0;
    fs |= (mods & Qt::AltModifier) ? AF_ALT : 0;
    constexpr USHORT matched = AF_CHAR | AF_VIRTUALKEY | AF_SHIFT | AF_CONTROL | AF_ALT;
    for (const ACCEL& a : w->accels) {
        if (acceleratorKeyOf(a) == key && (a.fs & matched) == fs) {
            postCommand(commandTarget(frame), a.cmd, CMDSRC_ACCELERATOR);
            return true;
        }
    }
    return false;
}

} // namespace olv::platform

using namespace olv::platform;

HWND WinCreateStdWindow(HWND, ULONG frameStyle, ULONG* createFlags, PCSZ clientClass, PCSZ title,
                        ULONG clientStyle, HMODULE mod, ULONG resId, HWND* client) {
    const ULONG flags = createFlags ? *createFlags : 0;
    HWND frame = createFrame(frameStyle, title, resId);
    HWND__& w = *lookup(frame);
    applyResources(frame, w, flags, mod, resId);
    refreshText(w);
    shellPosition(w);
    placeWidget(w);
    HWND clientWindow = clientClass ? createClient(frame, clientClass, clientStyle) : nullptr;
    if (clientClass && !clientWindow) {
        WinDestroyWindow(frame);
        return nullptr;
    }
    layoutFrame(w);
    if (client) {
        *client = clientWindow;
    }
    if (clientWindow && WinSendMsg(clientWindow, WM_CREATE, nullptr, nullptr) != nullptr) {
        WinDestroyWindow(frame);
        if (client) {
            *client = nullptr;
        }
        return nullptr;
    }
    if (lookup(frame) && (frameStyle & WS_VISIBLE)) {
        lookup(frame)->widget->show();
    }
    return lookup(frame) ? frame : nullptr;
}

BOOL WinSetClientMinSize(HWND frame, LONG cx, LONG cy) {
    HWND__* w = lookup(frame);
    if (!w || w->kind != WindowKind::Frame || !w->widget) {
        return FALSE;
    }
    int menuHeight = 0;
    if (auto* bar = w->widget->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        menuHeight = bar->sizeHint().height();
    }
    const QSize wanted(static_cast<int>(std::max<LONG>(cx, 0)),
                       static_cast<int>(std::max<LONG>(cy, 0)) + menuHeight);
    w->widget->setMinimumSize(wanted.boundedTo(roomOnScreen(*w->widget)));
    return TRUE;
}

HWND pmTestNewestFrame() {
    auto& all = frames();
    std::erase_if(all, [](HWND f) { return !lookup(f); });
    return all.empty() ? nullptr : all.back();
}

QAction* pmMenuAction(HWND frame, USHORT id) {
    HWND__* w = lookup(frame);
    if (!w || !w->widget) {
        return nullptr;
    }
    for (QAction* action : w->widget->findChildren<QAction*>()) {
        if (action->data().isValid() && action->data().toUInt() == id && !action->menu()) {
            return action;
        }
    }
    return nullptr;
}

BOOL WinCheckFrameMenuItem(HWND frame, USHORT id, BOOL checked) {
    QAction* action = pmMenuAction(frame, id);
    if (!action) {
        return FALSE;
    }
    action->setCheckable(true);
    action->setChecked(checked != FALSE);
    return TRUE;
}

BOOL WinIsFrameMenuItemChecked(HWND frame, USHORT id) {
    const QAction* action = pmMenuAction(frame, id);
    return action && action->isChecked() ? TRUE : FALSE;
}
