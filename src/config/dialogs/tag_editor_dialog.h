// The tag editor (template 40): adds tag lines to the loaded configuration
// and deletes them, saving the configuration after each change.
#pragma once

#include "platform/pm.h"

namespace olv {

// The creation parameter is the ConfigRecord whose tag lines are edited; it
// outlives the dialog. The dialog always ends with 1.
MRESULT TagEditorDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

} // namespace olv
