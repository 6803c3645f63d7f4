// Keyboard routing of the PM conventions, ahead of Qt's own handling: in a
// dialog, Enter presses the default push button (or the push button that has
// the focus, or is LN_ENTER / CBN_ENTER in a list, or a new line in an
// editable MLE), Escape is DID_CANCEL, Alt and a mnemonic press its button, F1
// sends WM_HELP; in a standard window, the frame's accelerator table turns
// keys into commands.
#include "platform/controls/controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace olv::platform {
namespace {

HWND frameOf(HWND hwnd) {
    for (HWND__* w = lookup(hwnd); w; w = lookup(w->parent)) {
        if (w->kind == WindowKind::Frame) {
            return w->handle;
        }
    }
    return nullptr;
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool routeEnter(HWND hwnd, HWND dlg, const QWidget* target) {
    const HWND__& w = *lookup(hwnd);
    if (w.kind == WindowKind::ListBox) {
        notifyOwner(hwnd, LN_ENTER);
        return true;
    }
    if (w.kind == WindowKind::ComboBox && isComboPopup(target)) {
        return false; // the drop-down list takes its own Enter
    }
    if (w.kind == WindowKind::ComboBox && isComboList(target)) {
        notifyOwner(hwnd, CBN_ENTER);
        return true;
    }
    if (w.kind == WindowKind::Mle && !(w.style & MLS_READONLY)) {
        return false;
    }
    if (w.kind == WindowKind::PushButton) {
        // A push button with the focus is the one Enter presses.
        static_cast<QAbstractButton*>(w.widget.data())->click();
        return true;
    }
    pressDefaultButton(dlg);
    return true;
}

// The button whose label marks c with "~", or null.
HWND buttonWithMnemonic(HWND dlg, QChar c) {
    for (HWND child : lookup(dlg)->children) {
        const HWND__& w = *lookup(child);
        if (w.kind != WindowKind::PushButton && w.kind != WindowKind::CheckBox) {
            continue;
        }
        const std::size_t at = w.text.find('~');
        if (at != std::string::npos && at + 1 < w.text.size() &&
            QChar::fromLatin1(w.text[at + 1]).toUpper() == c.toUpper()) {
            return child;
        }
    }
    return nullptr;
}

// Alt and a letter press the button that has that mnemonic.
bool routeMnemonic(HWND dlg, const QKeyEvent& key) {
    if (key.modifiers() != Qt::AltModifier || key.text().size() != 1) {
        return false;
    }
    HWND__* button = lookup(buttonWithMnemonic(dlg, key.text().front()));
    if (!button || !button->widget) {
        return false;
    }
    static_cast<QAbstractButton*>(button->widget.data())->click();
    return true;
}

// F1 asks the dialog for its help, which it passes to its owner.
bool routeHelp(HWND dlg, const QKeyEvent& key) {
    if (key.key() != Qt::Key_F1 || key.modifiers() != Qt::NoModifier) {
        return false;
    }
    WinSendMsg(dlg, WM_HELP, MPFROMSHORT(WinQueryWindowUShort(dlg, QWS_ID)), MPFROMHWND(dlg));
    return true;
}

bool routeDialogKey(HWND hwnd, HWND dlg, const QWidget* target, const QKeyEvent& key) {
    if (routeMnemonic(dlg, key) || routeHelp(dlg, key)) {
        return true;
    }
    if (isEnter(key.key()) && !(key.modifiers() & ~Qt::KeypadModifier)) {
        return routeEnter(hwnd, dlg, target);
    }
    if (key.key() == Qt::Key_Escape) {
        if (isComboPopup(target)) {
            return false;
        }
        requestCancel(dlg);
        return true;
    }
    return false;
}

class KeyRouter : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !object->isWidgetType()) {
            return false;
        }
        const auto* target = static_cast<QWidget*>(object);
        HWND hwnd = windowOfWidget(target);
        if (!hwnd) {
            return false;
        }
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (HWND dlg = dialogOf(hwnd)) {
            return routeDialogKey(hwnd, dlg, target, key);
        }
        HWND frame = frameOf(hwnd);
        return frame && translateAccelerator(frame, key.key(), key.modifiers());
    }
};

std::unique_ptr<KeyRouter>& router() {
    static std::unique_ptr<KeyRouter> instance;
    return instance;
}

} // namespace

void installKeyRouter() {
    if (!router()) {
        router() = std::make_unique<KeyRouter>();
        qApp->installEventFilter(router().get());
    }
}

void removeKeyRouter() {
    if (router() && qApp) {
        qApp->removeEventFilter(router().get());
    }
    router().reset();
}

void notifyOwner(HWND control, USHORT code) {
    HWND__* w = lookup(control);
    if (w && w->owner) {
        WinSendMsg(w->owner, WM_CONTROL, MPFROM2SHORT(w->id, code), MPFROMHWND(control));
    }
}

} // namespace olv::platform
