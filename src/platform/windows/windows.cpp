// Window records: the registry of live handles, window classes, creation and
// destruction, relations between windows, window words and window texts.
#include "platform/controls/controls.h"
#include "platform/text/code_page.h"
#include "platform/windows/test_hooks.h"
#include "platform/windows/window_impl.h"

#include <QVariant>
#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

namespace olv::platform {
namespace {

// Gives each window a heap record, owned by one registry and reached through a numeric handle that
// is looked up afresh on each call. createWindow picks the procedure, fills the record, lets adopt
// issue the handle and link the parent, then builds the Qt widget and stamps it with the handle,
// so that windowOfWidget can find the way back from Qt. WinDestroyWindow sends its messages first
// and only then drops records and widget. A window procedure may destroy windows while it handles
// a message, so a record pointer must be fetched again after WinSendMsg.
constexpr const char* handleProperty = "olvHwnd";

struct Registry {
    // The map owns the records: erasing an entry frees the HWND__, and pointers obtained from
    // lookup dangle from then on.
    std::unordered_map<HWND, std::unique_ptr<HWND__>> windows;
    std::map<std::string, PFNWP> classes;
    // adopt raises this for each window and nothing lowers it, so a stale handle finds no record
    // instead of a newer window's.
    std::uintptr_t nextHandle = 0x10000; // above the reserved handles
};

Registry& registry() {
    static Registry r;
    return r;
}

const ControlClass* controlClassOf(PCSZ cls, ULONG style) {
    // A string_view must not be built from a null pointer, so a null class name is compared as an
    // empty one.
    const std::string_view name = cls ? cls : "";
    if (name == WC_BUTTON) {
        return buttonClass(style);
    }
    if (name == WC_STATIC) {
        return staticClass(style);
    }
    if (name == WC_ENTRYFIELD) {
        return &entryFieldClass;
    }
    if (name == WC_COMBOBOX) {
        return &comboBoxClass;
    }
    if (name == WC_LISTBOX) {
        return &listBoxClass;
    }
    if (name == WC_MLE) {
        return &mleClass;
    }
    if (name == WC_CONTAINER) {
        return &containerClass;
    }
    return nullptr;
}

// The subtree of hwnd, parents before children.
void collectSubtree(HWND hwnd, std::vector<HWND>& out) {
    out.push_back(hwnd);
    if (HWND__* w = lookup(hwnd)) {
        for (HWND child : w->children) {
            collectSubtree(child, out);
        }
    }
}

// The window `step` places from hwnd in its parent's child list, or null.
HWND siblingOf(const HWND__& w, HWND hwnd, std::ptrdiff_t step) {
    const HWND__* parent = lookup(w.parent);
    if (!parent) {
        return nullptr;
    }
    const std::vector<HWND>& siblings = parent->children;
    const std::ptrdiff_t at = std::find(siblings.begin(), siblings.end(), hwnd) - siblings.begin();
    // Signed, so a step off either end can be tested: with three siblings, +1 from the last gives
    // 3 and -1 from the first gives -1, and both return null.
    const std::ptrdiff_t wanted = at + step;
    return wanted >= 0 && wanted < std::ssize(siblings) ? siblings[wanted] : nullptr;
}

void unlinkFromParent(HWND__& w, HWND hwnd) {
    if (HWND__* parent = lookup(w.parent)) {
        std::erase(parent->children, hwnd);
        // The client is remembered apart from the child list; left set, it would make
        // WinWindowFromID hand out a dead handle for FID_CLIENT.
        if (parent->client == hwnd) {
            parent->client = nullptr;
        }
    }
}

QWidget* createWidget(HWND__& w, HWND parent) {
    QWidget* container = containerWidget(parent);
    if (w.control) {
        return w.control->create(w, container);
    }
    return createClientWidget(w, container);
}

void applyZOrder(QWidget* widget, HWND behind) {
    if (behind == HWND_BOTTOM) {
        widget->lower();
    } else {
        widget->raise();
    }
}

} // namespace

HWND__* lookup(HWND hwnd) {
    auto& windows = registry().windows;
    const auto it = windows.find(hwnd);
    return it == windows.end() ? nullptr : it->second.get();
}

HWND adopt(std::unique_ptr<HWND__> record) {
    HWND hwnd = reinterpret_cast<HWND>(registry().nextHandle++);
    record->handle = hwnd;
    // Read before the move, because record is null once the map has taken it over.
    const HWND parentHandle = record->parent;
    registry().windows.emplace(hwnd, std::move(record));
    if (HWND__* parent = lookup(parentHandle)) {
        // Appending keeps the children in creation order, the order that siblingOf and
        // WinWindowFromID walk.
        parent->children.push_back(hwnd);
    }
    return hwnd;
}

void attachWidget(HWND hwnd, QWidget* widget) {
    // hwnd must be live, since the result is used without a test; createWindow calls this right
    // after adopt.
    HWND__* w = lookup(hwnd);
    w->widget = widget;
    widget->setProperty(handleProperty, QVariant::fromValue(reinterpret_cast<quintptr>(hwnd)));
}

// Walks up to the widget of a window. A window of Qt's own on the way (a
// message box over a dialog, say) belongs to no window of ours; a drop-down
// list's popup belongs to its combo box.
HWND windowOfWidget(const QWidget* widget) {
    for (const QWidget* q = widget; q; q = q->parentWidget()) {
        const QVariant v = q->property(handleProperty);
        if (v.isValid()) {
            HWND hwnd = reinterpret_cast<HWND>(v.value<quintptr>());
            // A widget can outlive its record for a moment during destruction, so the stamped
            // handle counts only while the registry still knows it.
            return lookup(hwnd) ? hwnd : nullptr;
        }
        if (q->isWindow() && q->windowType() != Qt::Popup) {
            return nullptr;
        }
    }
    return nullptr;
}

QWidget* containerWidget(HWND hwnd) {
    HWND__* w = lookup(hwnd);
    return w ? w->widget.data() : nullptr;
}

// Climbs from an arbitrary window to its root, so that one WinDestroyWindow takes the whole tree.
// The map is read afresh each round because that call erases entries, and an iterator kept across
// it could be left invalid.
void destroyAll() {
    while (!registry().windows.empty()) {
        HWND any = registry().windows.begin()->first;
        while (lookup(any)->parent) {
            any = lookup(any)->parent;
        }
        WinDestroyWindow(any);
    }
}

namespace {

// Returns the static pointer by reference: WinRegisterResources assigns through it and resourcesOf
// reads the same one.
const RESOURCETABLE*& registeredResources() {
    static const RESOURCETABLE* table = nullptr;
    return table;
}

constexpr RESOURCETABLE noResources{};

} // namespace

const RESOURCETABLE& resourcesOf(HMODULE mod) {
    if (mod == NULLHANDLE) {
        const RESOURCETABLE* table = registeredResources();
        return table ? *table : noResources;
    }
    // A handle other than NULLHANDLE is itself the address of a RESOURCETABLE, which must still be
    // alive.
    return *reinterpret_cast<const RESOURCETABLE*>(mod);
}

PFNWP registeredClass(PCSZ name) {
    const auto& classes = registry().classes;
    const auto it = classes.find(name ? name : "");
    return it == classes.end() ? nullptr : it->second;
}

HWND createWindow(const WindowParams& params) {
    auto record = std::make_unique<HWND__>();
    record->control = controlClassOf(params.cls, params.style);
    // A built-in control wins over a registered class of the same name. The procedure is copied
    // into the record, so registering a class anew affects later windows only.
    record->proc = record->control ? record->control->proc : registeredClass(params.cls);
    if (!record->proc) {
        return nullptr;
    }
    record->style = params.style;
    record->id = static_cast<USHORT>(params.id);
    // A handle the registry does not know is stored as null, and WinQueryWindow reports a null
    // parent as HWND_DESKTOP.
    record->parent = lookup(params.parent) ? params.parent : nullptr;
    record->owner = lookup(params.owner) ? params.owner : nullptr;
    record->x = params.x;
    record->y = params.y;
    record->cx = params.cx;
    record->cy = params.cy;
    record->text = params.text ? params.text : "";
    record->resources = params.resources;
    HWND hwnd = adopt(std::move(record));
    HWND__& w = *lookup(hwnd);
    attachWidget(hwnd, createWidget(w, w.parent));
    placeWidget(w);
    applyZOrder(w.widget, params.behind);
    w.widget->setEnabled(!(params.style & WS_DISABLED));
    refreshText(w);
    // Only controls are shown here; WinCreateWindow shows other windows once WM_CREATE has been
    // accepted.
    if (w.control) {
        w.widget->setVisible(params.style & WS_VISIBLE);
    }
    return hwnd;
}

// Pushes w.text to the screen, so callers store the text first. A control uses its own setText, a
// frame or dialog shows it as its title, and for other kinds the text just stays in the record.
void refreshText(HWND__& w) {
    if (w.control && w.control->setText) {
        w.control->setText(w);
    } else if (w.kind == WindowKind::Frame || w.kind == WindowKind::Dialog) {
        w.widget->setWindowTitle(fromCp437(w.text));
    }
}

} // namespace olv::platform

using namespace olv::platform;

BOOL WinRegisterClass(HAB, PCSZ className, PFNWP proc, ULONG, ULONG) {
    if (!className || !proc) {
        return FALSE;
    }
    registry().classes[className] = proc;
    return TRUE;
}

BOOL WinRegisterResources(HAB, const RESOURCETABLE* resources) {
    // Only the pointer is kept, so the table must outlive its use; null brings back the empty
    // table.
    registeredResources() = resources;
    return TRUE;
}

HWND WinCreateWindow(HWND parent, PCSZ cls, PCSZ text, ULONG style, LONG x, LONG y, LONG cx,
                     LONG cy, HWND owner, HWND behind, ULONG id, PVOID ctlData, PVOID) {
    WindowParams params{cls, text, style, x, y, cx, cy, parent, owner, behind, id, nullptr};
    HWND hwnd = createWindow(params);
    if (!hwnd) {
        return nullptr;
    }
    // Controls get no WM_CREATE. For other windows a non-null answer refuses creation, and the
    // half-made window is taken down again.
    if (!lookup(hwnd)->control && WinSendMsg(hwnd, WM_CREATE, ctlData, nullptr) != nullptr) {
        WinDestroyWindow(hwnd);
        return nullptr;
    }
    // The WM_CREATE handler may have destroyed the window itself, hence the new lookup here and in
    // the return.
    if (HWND__* w = lookup(hwnd)) {
        w->widget->setVisible(style & WS_VISIBLE);
    }
    return lookup(hwnd) ? hwnd : nullptr;
}

BOOL WinDestroyWindow(HWND hwnd) {
    if (!lookup(hwnd)) {
        return FALSE;
    }
    // A snapshot, because WM_DESTROY handlers may destroy further windows and change the child
    // lists during the walk.
    std::vector<HWND> subtree;
    collectSubtree(hwnd, subtree);
    for (HWND h : subtree) {
        if (lookup(h)) {
            WinSendMsg(h, WM_DESTROY, nullptr, nullptr);
        }
    }
    HWND__* top = lookup(hwnd);
    if (!top) {
        return TRUE; // destroyed itself while handling WM_DESTROY
    }
    unlinkFromParent(*top, hwnd);
    // Taken out before the records go, and deleted on return when their handles no longer resolve.
    // Qt deletes child widgets with their parent, so the top widget is enough.
    std::unique_ptr<QWidget> widget(top->widget.data());
    for (HWND h : subtree) {
        registry().windows.erase(h);
    }
    return TRUE;
}

BOOL WinIsWindow(HAB, HWND hwnd) {
    return lookup(hwnd) ? TRUE : FALSE;
}

HWND WinWindowFromID(HWND parent, ULONG id) {
    HWND__* w = lookup(parent);
    if (!w) {
        return nullptr;
    }
    // Answers from the frame's client field without searching the children, so a frame without a
    // client gives null.
    if (id == FID_CLIENT && w->kind == WindowKind::Frame) {
        return w->client;
    }
    for (HWND child : w->children) {
        if (lookup(child)->id == id) {
            return child;
        }
    }
    return nullptr;
}

HWND WinQueryWindow(HWND hwnd, LONG relation) {
    HWND__* w = lookup(hwnd);
    if (!w) {
        return nullptr;
    }
    switch (relation) {
    case QW_PARENT:
        return w->parent ? w->parent : HWND_DESKTOP;
    case QW_OWNER:
        return w->owner;
    case QW_NEXT:
        return siblingOf(*w, hwnd, 1);
    case QW_PREV:
        return siblingOf(*w, hwnd, -1);
    case QW_TOP:
        return w->children.empty() ? nullptr : w->children.front();
    case QW_BOTTOM:
        return w->children.empty() ? nullptr : w->children.back();
    default:
        return nullptr;
    }
}

USHORT WinQueryWindowUShort(HWND hwnd, LONG index) {
    HWND__* w = lookup(hwnd);
    return (w && index == QWS_ID) ? w->id : 0;
}

PVOID WinQueryWindowPtr(HWND hwnd, LONG index) {
    HWND__* w = lookup(hwnd);
    return (w && index == QWL_USER) ? w->user : nullptr;
}

BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
    HWND__* w = lookup(hwnd);
    if (!w || index != QWL_USER) {
        return FALSE;
    }
    w->user = p;
    return TRUE;
}

BOOL WinSetWindowText(HWND hwnd, PCSZ text) {
    HWND__* w = lookup(hwnd);
    if (!w) {
        return FALSE;
    }
    w->text = text ? text : "";
    refreshText(*w);
    return TRUE;
}

LONG WinQueryWindowText(HWND hwnd, LONG bufferMax, PCH buffer) {
    HWND__* w = lookup(hwnd);
    if (!buffer || bufferMax <= 0) {
        return 0;
    }
    const std::string text = w ? windowText(*w) : std::string();
    // bufferMax includes the terminating zero: with 5, "Olvanta" is cut to the 4 characters "Olva"
    // and 4 is returned. An unknown window yields an empty string.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(bufferMax - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<LONG>(n);
}

LONG WinQueryWindowTextLength(HWND hwnd) {
    HWND__* w = lookup(hwnd);
    return w ? static_cast<LONG>(windowText(*w).size()) : 0;
}

std::string olv::platform::windowText(const HWND__& w) {
    if (w.control && w.control->queryText) {
        return w.control->queryText(w);
    }
    return w.text;
}
