// The warning beep of a refused command.
#pragma once

#include "platform/pm.h"

namespace olv {

inline void soundAlarm() {
    WinAlarm(HWND_DESKTOP, WA_NOTE);
}

} // namespace olv
