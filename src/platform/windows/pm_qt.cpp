// The seam's view of the widgets behind handles.
#include "platform/pm_qt.h"

#include "platform/controls/controls.h"
#include "platform/text/code_page.h"

#include <QLineEdit>
#include <QListWidget>

using namespace olv::platform;

// The record holds a QPointer, so this turns null once the widget is deleted, even if the handle
// is still known.
QWidget* pmWidget(HWND hwnd) {
    HWND__* w = lookup(hwnd);
    return w ? w->widget.data() : nullptr;
}

// May be an inner widget, when the control's class names one as its focus target.
QWidget* pmKeyboardWidget(HWND hwnd) {
    HWND__* w = lookup(hwnd);
    return (w && w->widget) ? focusTargetOf(*w) : nullptr;
}

std::vector<std::pair<LONG, LONG>> pmMleUnderlines(HWND hwnd) {
    const HWND__* w = olv::platform::lookup(hwnd);
    // The kind is checked before the record is passed on; any other window gives an empty list.
    if (!w || w->kind != WindowKind::Mle || !w->widget) {
        return {};
    }
    return olv::platform::mleUnderlines(*w);
}

QListWidget* pmListWidget(HWND hwnd) {
    HWND__* w = lookup(hwnd);
    return (w && w->widget) ? listWidgetOf(*w) : nullptr;
}

QTreeView* pmTreeView(HWND hwnd) {
    HWND__* w = lookup(hwnd);
    return (w && w->widget) ? containerView(*w) : nullptr;
}

// 0 also stands for an unknown handle or a window without a widget.
std::size_t pmContainerRowBytes(HWND hwnd) {
    HWND__* w = lookup(hwnd);
    return (w && w->widget) ? containerRowBytes(*w) : 0;
}

void pmShowComboList(HWND hwnd) {
    HWND__* w = lookup(hwnd);
    // Does nothing for a window that is not a combo box.
    if (w && w->widget && w->kind == WindowKind::ComboBox) {
        showComboPopup(*w);
    }
}

HWND pmWindowOfWidget(const QWidget* widget) {
    return windowOfWidget(widget);
}

QString pmFromCp437(std::string_view bytes) {
    return fromCp437(bytes);
}

std::string pmToCp437(const QString& text) {
    return toCp437(text);
}
