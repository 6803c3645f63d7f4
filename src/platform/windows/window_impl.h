// The layer's record of one window (what PM knows of it: class, style, id,
// parent, owner, PM position, text) beside the Qt widget that shows it, and
// the registry that turns handles into records. Internal to platform/.
#pragma once

#include "platform/pm.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;

enum class WindowKind {
    Frame,
    Dialog,
    Client,
    PushButton,
    CheckBox,
    StaticText,
    StaticIcon,
    GroupBox,
    EntryField,
    ComboBox,
    ListBox,
    Mle,
    Container,
};

struct ControlClass;

// Handles are numbers given out once, never the record's address, so a
// stale handle can never name a newer window.
struct HWND__ {
    HWND handle = nullptr;
    WindowKind kind = WindowKind::Client;
    const ControlClass* control = nullptr; // null for frames, dialogs, clients
    PFNWP proc = nullptr;
    ULONG style = 0;
    USHORT id = 0;
    HWND parent = nullptr; // null: a top-level window (parent the desktop)
    HWND owner = nullptr;
    QPointer<QWidget> widget;
    // Position and size in the parent's PM coordinates (the screen's for
    // top-level windows). The PM y stays put when the parent is resized.
    LONG x = 0, y = 0, cx = 0, cy = 0;
    std::string text; // CP437; the text of frames, buttons and statics
    PVOID user = nullptr;
    std::vector<HWND> children; // creation order
    HWND client = nullptr;      // a frame's client
    HWND frame = nullptr;       // a client's frame
    std::vector<ACCEL> accels;  // a frame's accelerator table
    const RESOURCETABLE* resources = nullptr;
    bool dismissed = false; // dialogs
    ULONG result = 0;
    ULONG templateId = 0;
    bool fixedFont = false;         // painting uses the fixed-pitch font
    bool accessibleNameSet = false; // WinSetAccessibleName named it
    QFont presFont;                 // the font given by WinSetPresParam, if hasPresFont
    bool hasPresFont = false;
    QPainter* painter = nullptr; // set while its paint event runs
    QRect paintRect;             // that event's rectangle, Qt coordinates
};

// A control class: how its widget is made and how it answers messages.
struct ControlClass {
    QWidget* (*create)(HWND__& w, QWidget* parent);
    PFNWP proc;
    // Null: the text is only kept in HWND__::text and shown by refresh.
    void (*setText)(HWND__& w);
    std::string (*queryText)(const HWND__& w);
    // Null: the widget covers the PM rectangle exactly. Otherwise it gives the
    // widget's rectangle for r, the PM rectangle in the parent's Qt terms.
    QRect (*widgetRect)(const HWND__& w, const QRect& r);
    // Null: the widget itself. Otherwise the inner widget that takes focus.
    QWidget* (*focusTarget)(const HWND__& w);
};

namespace olv::platform {

// The live record of hwnd, or null for an unknown or destroyed handle.
HWND__* lookup(HWND hwnd);
HWND adopt(std::unique_ptr<HWND__> record);
void attachWidget(HWND hwnd, QWidget* widget);

// What WinCreateWindow and the dialog builder pass to createWindow.
struct WindowParams {
    PCSZ cls;
    PCSZ text;
    ULONG style;
    LONG x, y, cx, cy;
    HWND parent;
    HWND owner;
    HWND behind;
    ULONG id;
    const RESOURCETABLE* resources; // where a static icon finds its picture
};

// Makes the record and widget of a control or registered-class window; sends
// no WM_CREATE. Null for an unknown class.
HWND createWindow(const WindowParams& params);
PFNWP registeredClass(PCSZ name);
void refreshText(HWND__& w);
std::string windowText(const HWND__& w);
// The window a widget (or one of its inner widgets) belongs to.
HWND windowOfWidget(const QWidget* widget);
// The widget children of hwnd go into (null for the desktop).
QWidget* containerWidget(HWND hwnd);
void destroyAll();
const RESOURCETABLE& resourcesOf(HMODULE mod);

// Geometry (geometry.cpp).
void placeWidget(HWND__& w);
void placeChildren(HWND__& w);
int heightOf(HWND hwnd); // Qt height of a window, or of the screen for null
QRect toQtRect(const RECTL& r, int height);
RECTL toPmRect(const QRect& r, int height);

// Frames (frame.cpp): client layout and accelerators.
void layoutFrame(HWND__& frame);
bool translateAccelerator(HWND frame, int qtKey, Qt::KeyboardModifiers mods);
QWidget* focusTargetOf(const HWND__& w);

// Dialogs (dialog.cpp).
void pressDefaultButton(HWND dlg);
void requestCancel(HWND dlg);
HWND dialogOf(HWND hwnd); // the dialog a control belongs to, or null

// Message loop (queue.cpp).
// Runs a nested message loop until done() holds. Returns false when WM_QUIT
// ended it; WM_QUIT is then posted again for the loops outside.
// onStart runs inside the loop before its first message.
bool runModalLoop(const std::function<bool()>& done, const std::function<void()>& onStart = {});
void clearQueue();

// Sends WM_CONTROL (id, code) to the control's owner.
void notifyOwner(HWND control, USHORT code);

void installKeyRouter();
void removeKeyRouter();

} // namespace olv::platform
