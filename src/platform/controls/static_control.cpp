// Static controls: text (aligned, optionally word-wrapped), an icon from the
// resources ("#1" names icon 1), and the group box frame.
#include "platform/controls/controls.h"
#include "platform/text/code_page.h"
#include "platform/windows/icon.h"

#include <QGroupBox>
#include <QLabel>

namespace olv::platform {
namespace {

constexpr ULONG staticTypeMask = 0x007F;

Qt::Alignment alignmentOf(ULONG style) {
    // DT_CENTER wins over DT_RIGHT, and DT_VCENTER over DT_BOTTOM; with none of them set the text
    // sits at the top left.
    Qt::Alignment a = Qt::AlignLeft;
    if (style & DT_CENTER) {
        a = Qt::AlignHCenter;
    } else if (style & DT_RIGHT) {
        a = Qt::AlignRight;
    }
    if (style & DT_VCENTER) {
        return a | Qt::AlignVCenter;
    }
    return a | ((style & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop);
}

QWidget* createText(HWND__& w, QWidget* parent) {
    w.kind = WindowKind::StaticText;
    auto* label = new QLabel(parent); // owned by its Qt parent
    // Without this QLabel would guess the format, and text that looks like markup would be
    // rendered instead of shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignmentOf(w.style));
    label->setWordWrap((w.style & DT_WORDBREAK) != 0);
    return label;
}

// "~" marks the letter that takes the focus to the label's control (its
// buddy); until it has one the mark is left out, never shown.
void setLabelText(HWND__& w) {
    auto* label = static_cast<QLabel*>(w.widget.data());
    QString text = fromCp437(w.text);
    if (text.contains(QLatin1Char('~'))) {
        // The outcome depends on the buddy, so giveLabelItsControl runs this function again once
        // it has set one.
        text = label->buddy() ? withMnemonic(text) : text.remove(QLatin1Char('~'));
    }
    label->setText(text);
}

const ICONRESOURCE* iconNamed(const HWND__& w) {
    // A lone "#" or text without it names no icon.
    if (w.text.size() < 2 || w.text[0] != '#') {
        return nullptr;
    }
    // atoi stops at the first character that is no digit: "#12" and "#12a" both give 12.
    const USHORT id = static_cast<USHORT>(std::atoi(w.text.c_str() + 1));
    // A window without a resource table of its own falls back to the one for NULLHANDLE.
    const RESOURCETABLE& res = w.resources ? *w.resources : resourcesOf(NULLHANDLE);
    for (const ICONRESOURCE* icon : res.icons) {
        if (icon && icon->id == id) {
            return icon;
        }
    }
    return nullptr;
}

QWidget* createIcon(HWND__& w, QWidget* parent) {
    w.kind = WindowKind::StaticIcon;
    auto* label = new QLabel(parent); // owned by its Qt parent
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void setIconPicture(HWND__& w) {
    auto* label = static_cast<QLabel*>(w.widget.data());
    const ICONRESOURCE* icon = iconNamed(w);
    // The shorter side keeps the picture square inside the control: 40 by 32 gives 32. The lower
    // bound of 1 covers a control that has no size yet.
    const int side = std::max(1, static_cast<int>(std::min(w.cx, w.cy)));
    // When no icon matches, the empty pixmap and name clear what an earlier text had set.
    label->setPixmap(icon ? pixmapFromSvg(icon->svg, QSize(side, side)) : QPixmap());
    label->setAccessibleName(icon ? QStringLiteral("Olvanta icon") : QString());
}

QWidget* createGroupBox(HWND__& w, QWidget* parent) {
    w.kind = WindowKind::GroupBox;
    return new QGroupBox(parent); // owned by its Qt parent
}

void setGroupTitle(HWND__& w) {
    QString title = fromCp437(w.text);
    // QGroupBox reads a single "&" as a mnemonic mark; doubled, it is shown as itself, so "R&D" is
    // passed as "R&&D".
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    static_cast<QGroupBox*>(w.widget.data())->setTitle(title);
}

MRESULT staticProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The text setter casts the widget to the type its creator made, without a check, so the creator
// and setter in one table must stay a pair.
const ControlClass textClass{createText, staticProc, setLabelText, nullptr, nullptr, nullptr};
const ControlClass iconClass{createIcon, staticProc, setIconPicture, nullptr, nullptr, nullptr};
const ControlClass groupBoxClass{createGroupBox, staticProc, setGroupTitle,
                                 nullptr,        nullptr,    nullptr};

} // namespace

// Called while a dialog's items are created. The buddy must be set before the text, because
// setLabelText decides by it whether "~" becomes a mnemonic or is dropped.
void giveLabelItsControl(HWND label, HWND control) {
    HWND__* w = lookup(label);
    HWND__* c = lookup(control);
    if (!w || !c || w->kind != WindowKind::StaticText || !w->widget || !c->widget) {
        return;
    }
    static_cast<QLabel*>(w->widget.data())->setBuddy(c->widget.data());
    setLabelText(*w);
}

// Style bits outside the mask do not affect the choice, and a type other than icon or group box is
// treated as text.
const ControlClass* staticClass(ULONG style) {
    switch (style & staticTypeMask) {
    case SS_ICON:
        return &iconClass;
    case SS_GROUPBOX:
        return &groupBoxClass;
    default:
        return &textClass;
    }
}

} // namespace olv::platform
