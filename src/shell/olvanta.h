// The program's entry and its main window procedure.
#pragma once

#include "platform/pm.h"

namespace olv {

inline constexpr PCSZ windowClass = "Olvanta";

// Brings up the platform and the main window, runs the message loop, and
// tears everything down. Takes no arguments and reads no environment.
int olvantaMain();

MRESULT OLVANTAPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

} // namespace olv
