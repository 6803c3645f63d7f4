// What assistive technology reads of a window: the accessible names,
// descriptions and tooltips the program sets, a dialog's controls named from
// the static text a template places before them, the names of pictures, and
// an MLE's hint while it is empty.
#include "platform/windows/accessibility.h"

#include "platform/controls/controls.h"
#include "platform/text/code_page.h"
#include "platform/windows/window_impl.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QTextEdit>

namespace olv::platform {
namespace {

QWidget* widgetOf(HWND hwnd) {
    HWND__* w = lookup(hwnd);
    return (w && w->widget) ? w->widget.data() : nullptr;
}

bool isInput(WindowKind kind) {
    return kind == WindowKind::EntryField || kind == WindowKind::ComboBox ||
           kind == WindowKind::ListBox || kind == WindowKind::Mle;
}

// A static text as a screen reader should say it: no mnemonic mark, no
// blanks around it, no colon after a field's label.
QString labelName(const std::string& text) {
    QString name = fromCp437(text);
    name.remove(QLatin1Char('~'));
    name = name.trimmed();
    if (name.endsWith(QLatin1Char(':'))) {
        name.chop(1);
    }
    return name.trimmed();
}

} // namespace

void setAccessibleName(HWND__& w, const QString& name) {
    w.widget->setAccessibleName(name);
    if (w.control && w.control->focusTarget) {
        if (QWidget* inner = w.control->focusTarget(w); inner && inner != w.widget) {
            inner->setAccessibleName(name);
        }
    }
    if (w.kind == WindowKind::ComboBox) {
        if (QListWidget* list = comboListOf(w)) {
            list->setAccessibleName(name);
        }
        for (QAbstractButton* arrow : w.widget->findChildren<QAbstractButton*>()) {
            arrow->setAccessibleName(QStringLiteral("Open the list: ") + name);
        }
    }
}

void nameControlsFromLabels(HWND dlg) {
    HWND__* d = lookup(dlg);
    if (!d) {
        return;
    }
    const HWND__* label = nullptr; // the last static text seen
    for (HWND child : d->children) {
        HWND__& c = *lookup(child);
        if (c.kind == WindowKind::StaticText && !labelName(c.text).isEmpty()) {
            label = &c;
            continue;
        }
        if (!isInput(c.kind) || !c.widget) {
            label = nullptr;
            continue;
        }
        if (label && !c.accessibleNameSet) {
            setAccessibleName(c, labelName(label->text));
            if (auto* qlabel = qobject_cast<QLabel*>(label->widget.data())) {
                qlabel->setBuddy(c.widget);
            }
        }
        label = nullptr;
    }
}

void nameFromText(HWND__& w) {
    if (w.widget && !w.accessibleNameSet) {
        w.widget->setAccessibleName(labelName(w.text));
    }
}

} // namespace olv::platform

using namespace olv::platform;

BOOL WinSetAccessibleName(HWND hwnd, PCSZ name) {
    QWidget* widget = widgetOf(hwnd);
    if (!widget || !name) {
        return FALSE;
    }
    HWND__& w = *lookup(hwnd);
    w.accessibleNameSet = true;
    setAccessibleName(w, fromCp437(name));
    return TRUE;
}

BOOL WinSetAccessibleDescription(HWND hwnd, PCSZ description) {
    QWidget* widget = widgetOf(hwnd);
    if (!widget || !description) {
        return FALSE;
    }
    widget->setAccessibleDescription(fromCp437(description));
    return TRUE;
}

BOOL WinSetToolTip(HWND hwnd, PCSZ text) {
    QWidget* widget = widgetOf(hwnd);
    if (!widget || !text) {
        return FALSE;
    }
    widget->setToolTip(fromCp437(text));
    return TRUE;
}

BOOL WinSetEmptyHint(HWND mle, PCSZ hint) {
    auto* edit = qobject_cast<QTextEdit*>(widgetOf(mle));
    if (!edit || !hint) {
        return FALSE;
    }
    edit->setPlaceholderText(fromCp437(hint));
    return TRUE;
}
