// The wait pointer for as long as the object lives; the arrow comes back
// however the work ends.
#pragma once

#include "platform/pm.h"

namespace olv {

class WaitPointer {
public:
    WaitPointer() { show(SPTR_WAIT); }
    ~WaitPointer() { show(SPTR_ARROW); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

private:
    static void show(LONG pointer) {
        WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, pointer, FALSE));
        WinShowPointer(HWND_DESKTOP, TRUE);
    }
};

} // namespace olv
