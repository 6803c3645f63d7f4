// The About box: the version title and the program's icon.
#pragma once

#include "platform/pm.h"

namespace olv {

MRESULT AboutDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

} // namespace olv
