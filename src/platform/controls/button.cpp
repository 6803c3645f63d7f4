// Push buttons and automatic check boxes. A click posts WM_COMMAND (id,
// CMDSRC_PUSHBUTTON) to the owner; a check box tells its owner with
// WM_CONTROL BN_CLICKED. "~" in a label marks the mnemonic.
#include "platform/controls/controls.h"
#include "platform/text/code_page.h"
#include "platform/windows/accessibility.h"

#include <QCheckBox>
#include <QPushButton>

namespace olv::platform {
namespace {

// The cast is unchecked. It holds because both create functions below make a QAbstractButton
// subclass, and w.widget must be set: buttonProc tests that first.
QAbstractButton* buttonOf(const HWND__& w) {
    return static_cast<QAbstractButton*>(w.widget.data());
}

// Looks the handle up at click time, so a click on a window that is gone or has no owner does
// nothing. The message is posted, so the owner acts on it after the click handler has returned.
void postClick(HWND hwnd) {
    if (HWND__* w = lookup(hwnd); w && w->owner) {
        WinPostMsg(w->owner, WM_COMMAND, MPFROMSHORT(w->id),
                   MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    }
}

QWidget* createPushButton(HWND__& w, QWidget* parent) {
    w.kind = WindowKind::PushButton;
    auto* button = new QPushButton(parent); // owned by its Qt parent
    // Qt would otherwise let the focused button of a dialog become its default; here BS_DEFAULT
    // alone decides.
    button->setAutoDefault(false);
    button->setDefault((w.style & BS_DEFAULT) != 0);
    const HWND hwnd = w.handle;
    QObject::connect(button, &QPushButton::clicked, [hwnd] { postClick(hwnd); });
    return button;
}

QWidget* createCheckBox(HWND__& w, QWidget* parent) {
    w.kind = WindowKind::CheckBox;
    auto* box = new QCheckBox(parent); // owned by its Qt parent
    const HWND hwnd = w.handle;
    // Qt emits clicked for a real click or click(), not for setChecked(), so BM_SETCHECK does not
    // notify the owner.
    QObject::connect(box, &QCheckBox::clicked, [hwnd] { notifyOwner(hwnd, BN_CLICKED); });
    return box;
}

MRESULT buttonProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    HWND__* w = lookup(hwnd);
    if (!w || !w->widget) {
        return nullptr;
    }
    QAbstractButton* button = buttonOf(*w);
    switch (msg) {
    case BM_QUERYCHECK:
        return MRFROMSHORT(button->isChecked() ? 1 : 0);
    case BM_SETCHECK: {
        // Read before the change, because the answer is the former state: checking an unchecked
        // box returns 0.
        const bool was = button->isChecked();
        button->setChecked(SHORT1FROMMP(mp1) != 0);
        return MRFROMSHORT(was ? 1 : 0);
    }
    case BM_CLICK:
        button->click(); // a disabled button stays unpressed
        return nullptr;
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void setButtonText(HWND__& w) {
    buttonOf(w)->setText(withMnemonic(fromCp437(w.text)));
    nameFromText(w);
}

const ControlClass pushButtonClass{createPushButton, buttonProc, setButtonText,
                                   nullptr,          nullptr,    nullptr};
const ControlClass checkBoxClass{createCheckBox, buttonProc, setButtonText,
                                 nullptr,        nullptr,    nullptr};

} // namespace

// The low four bits hold the button type; the mask keeps other style bits out of the comparison.
// Both check box types share one self-toggling class, and any other type becomes a push button.
const ControlClass* buttonClass(ULONG style) {
    const ULONG type = style & 0x000F;
    return (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX) ? &checkBoxClass : &pushButtonClass;
}

// Qt marks a mnemonic with "&", so a literal one must be doubled: "~Save" becomes "&Save" and
// "R&D" becomes "R&&D".
QString withMnemonic(const QString& text) {
    QString out;
    out.reserve(text.size() + 1);
    for (const QChar c : text) {
        if (c == QLatin1Char('&')) {
            out += QStringLiteral("&&");
        } else if (c == QLatin1Char('~')) {
            out += QLatin1Char('&');
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace olv::platform
