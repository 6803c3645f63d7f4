// Multi-line edit controls (being written).
#include "platform/controls.h"

#include <QTextEdit>

namespace olv::platform {
namespace {

// Supplies the control class of multi-line edits: a plain QTextEdit as the widget, with each
// message handed on to the default window procedure.
QWidget* createMle(HWND__& w, QWidget* parent) {
    w.kind = WindowKind::Mle;
    return new QTextEdit(parent);
}

MRESULT mleProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace

const ControlClass mleClass{createMle, mleProc, nullptr, nullptr, nullptr, nullptr};

} // namespace olv::platform
