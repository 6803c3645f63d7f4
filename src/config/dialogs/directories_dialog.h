// The directories dialog: edits the loaded configuration's three working
// directories, offers to create missing ones, and saves the configuration.
#pragma once

#include "platform/pm.h"

namespace olv {

// Dialog procedure of template 20; the creation parameter is the AppState.
// While the AppState's newFile is set the dialog cannot be cancelled.
MRESULT DirectoriesDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

} // namespace olv
