// Dialogs from templates: building the dialog window and its controls (dialog
// units converted with the dialog font's metrics), the modal WinDlgBox loop,
// WinDismissDlg, the default dialog procedure, Enter for the default push
// button, Escape and the close box as DID_CANCEL, and the dialog item helpers.
#include "platform/controls/controls.h"
#include "platform/text/code_page.h"
#include "platform/windows/accessibility.h"
#include "platform/windows/test_hooks.h"
#include "platform/windows/window_impl.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QPushButton>
#include <QScreen>
#include <cmath>
#include <cstring>
#include <string_view>

namespace olv::platform {
namespace {

// Pixels per dialog unit: a quarter of the font's average character width
// across, an eighth of its height up.
struct DialogUnits {
    double x;
    double y;
    // Rounds to the nearest pixel, halves away from zero: at 1.75 pixels per unit, 50 units are
    // 87.5 and become 88.
    LONG horizontal(LONG du) const { return std::lround(du * x); }
    LONG vertical(LONG du) const { return std::lround(du * y); }
};

// For example, if the 52 letters are 364 pixels wide, the average is 7 and x is 1.75; a font
// height of 16 makes y 2.
DialogUnits dialogUnits(const QFont& font) {
    const QFontMetricsF fm(font);
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const double average = fm.horizontalAdvance(alphabet) / alphabet.size();
    return DialogUnits{average / 4.0, fm.height() / 8.0};
}

// The smallest dialog font there is any sense in.
constexpr double smallestPointSize = 5.0;

// Prefers the screen the owner is on; the fixed size is a last resort when there is no screen at
// all.
QSize availableRoom(const QWidget* ownerTop) {
    const QScreen* screen =
        ownerTop && ownerTop->screen() ? ownerTop->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(1024, 768);
}

// The dialog font, made smaller in steps until the template fits the room.
QFont fittingFont(QFont font, const DLGTEMPLATE& t, QSize room) {
    for (;;) {
        const DialogUnits du = dialogUnits(font);
        const bool fits = du.horizontal(t.cx) <= room.width() && du.vertical(t.cy) <= room.height();
        // A 10 point font shrinks through 9, 8.1, 7.29, 6.56 and 5.9 to 5.31 and stops there,
        // since the next step would be 4.78. The font returned at that limit may still be too
        // large for the room. A font sized in pixels reports -1 and is returned at once.
        if (fits || font.pointSizeF() * 0.9 < smallestPointSize) {
            return font;
        }
        font.setPointSizeF(font.pointSizeF() * 0.9);
    }
}

class DialogWidget : public QWidget {
public:
    DialogWidget(HWND hwnd, QWidget* parent) : QWidget(parent, Qt::Dialog), hwnd_(hwnd) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        // The widget must not close by itself: the close box becomes a posted command, and the
        // dialog procedure decides what follows.
        event->ignore();
        requestCancel(hwnd_);
    }

private:
    HWND hwnd_;
};

// Null entries are skipped, and the first template with the id wins.
const DLGTEMPLATE* findTemplate(const RESOURCETABLE& res, ULONG id) {
    for (const DLGTEMPLATE* t : res.dialogs) {
        if (t && t->id == id) {
            return t;
        }
    }
    return nullptr;
}

QWidget* topLevelOf(HWND hwnd) {
    HWND__* w = lookup(hwnd);
    return (w && w->widget) ? w->widget->window() : nullptr;
}

// Centres the dialog over its owner's window, or on the screen.
void positionDialog(HWND__& dlg, QWidget* ownerTop) {
    // A hidden or missing owner leaves the rectangle null, which selects the screen instead.
    QRect area = (ownerTop && ownerTop->isVisible()) ? ownerTop->geometry() : QRect();
    if (area.isNull()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    }
    const QPoint topLeft = area.center() - QPoint(dlg.cx / 2, dlg.cy / 2);
    dlg.widget->move(topLeft);
    dlg.x = topLeft.x();
    // y is kept as the distance of the lower edge from the bottom, while Qt counts down from the
    // top. With heightOf(nullptr) at 768, a dialog 200 high whose top is at 299 gets y = 768 - 499
    // = 269.
    dlg.y = heightOf(nullptr) - (topLeft.y() + dlg.cy);
}

bool isStatic(const DLGTITEM& item) {
    // The class is compared by its characters; a string_view cannot be built from null, hence the
    // substitute.
    return std::string_view(item.className ? item.className : "") == WC_STATIC;
}

bool marksMnemonic(const DLGTITEM& item) {
    // The mask isolates the static type, so style bits beyond it do not hide a text label.
    return isStatic(item) && (item.style & 0x007F) == SS_TEXT && item.text &&
           std::string_view(item.text).find('~') != std::string_view::npos;
}

void createItems(HWND dlg, const DLGTEMPLATE& t, const RESOURCETABLE& res, const DialogUnits& du) {
    HWND label = nullptr; // a text label waiting for the control it names
    for (const DLGTITEM& item : t.items) {
        const WindowParams params{item.className,
                                  item.text,
                                  item.style,
                                  du.horizontal(item.x),
                                  du.vertical(item.y),
                                  du.horizontal(item.cx),
                                  du.vertical(item.cy),
                                  dlg,
                                  dlg,
                                  HWND_TOP,
                                  item.id,
                                  &res};
        const HWND control = createWindow(params);
        if (item.accessibleName) {
            WinSetAccessibleName(control, item.accessibleName);
        }
        // Static items in between do not use up the label: after "~Name" and a group box, the next
        // entry field still gets it. Clearing it afterwards gives a label one control. A second
        // marked label that comes before any control replaces the first.
        if (label && !isStatic(item)) {
            giveLabelItsControl(label, control);
            label = nullptr;
        }
        if (marksMnemonic(item)) {
            label = control;
        }
    }
}

// The order matters: the window is registered first so that its handle exists, then the font is
// settled, then the units and size follow from the font, and only then are the items created.
// Positioning comes last and needs the final cx and cy.
HWND buildDialog(HWND owner, PFNWP proc, const RESOURCETABLE& res, const DLGTEMPLATE& t) {
    auto record = std::make_unique<HWND__>();
    record->kind = WindowKind::Dialog;
    record->proc = proc;
    record->style = WS_VISIBLE;
    record->id = t.id;
    record->templateId = t.id;
    // An owner handle that is not known is stored as null.
    record->owner = lookup(owner) ? owner : nullptr;
    record->text = t.title ? t.title : "";
    // The record keeps a pointer, so the resource table must outlive the dialog.
    record->resources = &res;
    HWND dlg = adopt(std::move(record));
    // The record has been moved into adopt, so it is reached through its handle from here on.
    HWND__& w = *lookup(dlg);
    QWidget* ownerTop = topLevelOf(owner);
    attachWidget(dlg, new DialogWidget(dlg, ownerTop)); // deleted by WinDestroyWindow
    w.widget->setFont(fittingFont(w.widget->font(), t, availableRoom(ownerTop)));
    // Measured again from the widget, because fittingFont may have returned a smaller font than
    // the one it was given.
    const DialogUnits du = dialogUnits(w.widget->font());
    w.cx = du.horizontal(t.cx);
    w.cy = du.vertical(t.cy);
    w.widget->setFixedSize(w.cx, w.cy);
    refreshText(w);
    createItems(dlg, t, res, du);
    // Must follow createItems, since it works on the controls made there.
    nameControlsFromLabels(dlg);
    positionDialog(w, ownerTop);
    return dlg;
}

bool takesFocus(const HWND__& c) {
    return c.kind != WindowKind::StaticText && c.kind != WindowKind::StaticIcon &&
           c.kind != WindowKind::GroupBox && (c.style & WS_VISIBLE) && !(c.style & WS_DISABLED);
}

// The first control with a tab stop, else the first that can take focus.
HWND initialFocus(HWND dlg) {
    // Remembers the first focusable child while the search for a tab stop goes on; null is
    // returned when no child can take the focus.
    HWND fallback = nullptr;
    for (HWND child : lookup(dlg)->children) {
        const HWND__& c = *lookup(child);
        if (takesFocus(c) && (c.style & WS_TABSTOP)) {
            return child;
        }
        if (takesFocus(c) && !fallback) {
            fallback = child;
        }
    }
    return fallback;
}

void showModal(HWND dlg, HWND focus, bool procSetFocus) {
    QWidget* widget = lookup(dlg)->widget;
    widget->setWindowModality(Qt::ApplicationModal);
    widget->show();
    widget->activateWindow();
    // A procedure that answered WM_INITDLG with a non-null result has placed the focus itself, and
    // that choice must not be overridden.
    if (!procSetFocus && focus) {
        WinSetFocus(HWND_DESKTOP, focus);
    }
}

bool isDismissed(HWND dlg) {
    // A dialog that no longer exists counts as dismissed; otherwise the modal loop would wait for
    // a flag nobody can set.
    HWND__* w = lookup(dlg);
    return !w || w->dismissed;
}

ULONG finishDialog(HWND dlg, bool quit, QWidget* ownerTop) {
    HWND__* w = lookup(dlg);
    // Read before the window is destroyed, because the result lives in its record. A dialog that
    // ended through quit, or vanished without being dismissed, yields 0.
    const ULONG result = (w && w->dismissed && !quit) ? w->result : 0;
    WinDestroyWindow(dlg);
    if (ownerTop && ownerTop->isVisible()) {
        ownerTop->activateWindow();
    }
    return result;
}

} // namespace

void pressDefaultButton(HWND dlg) {
    HWND__* w = lookup(dlg);
    if (!w) {
        return;
    }
    for (HWND child : w->children) {
        HWND__* c = lookup(child);
        // The search ends at the first visible default button, even if it is disabled, so Enter
        // does not fall through to another one.
        if (c->kind == WindowKind::PushButton && (c->style & BS_DEFAULT) && c->widget &&
            c->widget->isVisible()) {
            static_cast<QPushButton*>(c->widget.data())->click(); // nothing when disabled
            return;
        }
    }
}

// Shared by the close box and WM_CLOSE. The message is posted, so this returns before the
// procedure sees it. If the procedure passes it on, WinDefDlgProc dismisses the dialog with
// DID_CANCEL.
void requestCancel(HWND dlg) {
    // Posted whatever the state of a Cancel button: whether the dialog may be
    // cancelled is its procedure's decision.
    WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
}

HWND dialogOf(HWND hwnd) {
    // The walk starts at the window itself, so a dialog is its own answer, and it follows parents,
    // not owners.
    for (HWND__* w = lookup(hwnd); w; w = lookup(w->parent)) {
        if (w->kind == WindowKind::Dialog) {
            return w->handle;
        }
    }
    return nullptr;
}

} // namespace olv::platform

using namespace olv::platform;

// Builds the dialog, sends WM_INITDLG while it is still hidden so that the procedure can fill the
// controls, then shows it and loops until it is dismissed. The return value is the one given to
// WinDismissDlg.
ULONG WinDlgBox(HWND, HWND owner, PFNWP proc, HMODULE mod, ULONG id, PVOID createParams) {
    const RESOURCETABLE& res = resourcesOf(mod);
    const DLGTEMPLATE* t = findTemplate(res, id);
    // Checked before anything is built, so this return has nothing to clean up.
    if (!t || !proc || !QApplication::instance()) {
        return DID_ERROR;
    }
    QWidget* ownerTop = topLevelOf(owner);
    HWND dlg = buildDialog(owner, proc, res, *t);
    HWND focus = initialFocus(dlg);
    const bool procSetFocus =
        WinSendMsg(dlg, WM_INITDLG, MPFROMHWND(focus), createParams) != nullptr;
    bool quit = false;
    // The procedure may dismiss or destroy the dialog during WM_INITDLG; it is then never shown
    // and no loop runs.
    if (!isDismissed(dlg)) {
        showModal(dlg, focus, procSetFocus);
        const auto announce = [dlg, id] {
            // The dialog may be gone by the time this runs, hence the second lookup.
            if (const auto& hook = testHooks().dialogShown; hook && lookup(dlg)) {
                hook(dlg, id);
            }
        };
        // runModalLoop returns false when it was ended by quit and not by the condition.
        quit = !runModalLoop([dlg] { return isDismissed(dlg); }, announce);
    }
    return finishDialog(dlg, quit, ownerTop);
}

BOOL WinDismissDlg(HWND dlg, ULONG result) {
    HWND__* w = lookup(dlg);
    if (!w || w->kind != WindowKind::Dialog) {
        return FALSE;
    }
    // Marks and hides the window but does not destroy it: the modal loop sees the flag, and
    // finishDialog then reads the result and destroys the window. The handle therefore stays
    // usable for the rest of the calling procedure.
    w->dismissed = true;
    w->result = result;
    if (w->widget) {
        w->widget->hide();
    }
    return TRUE;
}

MRESULT WinDefDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_COMMAND:
        // The command's id becomes the dialog's result, so a button with id 5 ends WinDlgBox with
        // 5. A procedure that wants to stay open on a command must handle it and not pass it here.
        WinDismissDlg(dlg, SHORT1FROMMP(mp1));
        return nullptr;
    case WM_CLOSE:
        requestCancel(dlg);
        return nullptr;
    case WM_INITDLG:
        // FALSE tells WinDlgBox that no focus was set, so it gives the focus to the control found
        // by initialFocus.
        return MRFROMLONG(FALSE);
    case WM_HELP:
        // Help the dialog did not handle is passed on to its owner; without one it is dropped.
        if (HWND owner = WinQueryWindow(dlg, QW_OWNER)) {
            return WinSendMsg(owner, WM_HELP, mp1, mp2);
        }
        return nullptr;
    default:
        return WinDefWindowProc(dlg, msg, mp1, mp2);
    }
}

MRESULT WinSendDlgItemMsg(HWND dlg, ULONG id, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // The item is looked up by id on each call, so no child handle has to be kept.
    return WinSendMsg(WinWindowFromID(dlg, id), msg, mp1, mp2);
}

BOOL WinSetDlgItemText(HWND dlg, ULONG id, PCSZ text) {
    return WinSetWindowText(WinWindowFromID(dlg, id), text);
}

ULONG WinQueryDlgItemText(HWND dlg, ULONG id, LONG bufferMax, PSZ buffer) {
    return static_cast<ULONG>(WinQueryWindowText(WinWindowFromID(dlg, id), bufferMax, buffer));
}

LONG WinQueryDlgItemTextLength(HWND dlg, ULONG id) {
    return WinQueryWindowTextLength(WinWindowFromID(dlg, id));
}
