// System pointers and the alarm: the wait pointer is Qt's wait cursor over
// the whole application, the arrow restores the normal cursor; the alarm is
// the system beep.
#include "platform/windows/test_hooks.h"
#include "platform/windows/window_impl.h"

#include <QApplication>

namespace olv::platform {

void restoreAllPointers() {
    if (!QApplication::instance()) {
        return;
    }
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
}

} // namespace olv::platform

using namespace olv::platform;

HPOINTER WinQuerySysPointer(HWND, LONG id, BOOL) {
    return (id == SPTR_ARROW || id == SPTR_TEXT || id == SPTR_WAIT) ? static_cast<HPOINTER>(id) : 0;
}

BOOL WinSetPointer(HWND, HPOINTER pointer) {
    if (const auto& hook = testHooks().pointerSet) {
        hook(static_cast<LONG>(pointer));
    }
    if (!QApplication::instance()) {
        return FALSE;
    }
    restoreAllPointers();
    if (pointer == static_cast<HPOINTER>(SPTR_WAIT)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (pointer == static_cast<HPOINTER>(SPTR_TEXT)) {
        QApplication::setOverrideCursor(Qt::IBeamCursor);
    }
    return TRUE;
}

BOOL WinShowPointer(HWND, BOOL) {
    return TRUE;
}

BOOL WinAlarm(HWND, ULONG style) {
    if (const auto& hook = testHooks().alarm) {
        hook(style);
    }
    if (QApplication::instance()) {
        QApplication::beep();
    }
    return TRUE;
}
