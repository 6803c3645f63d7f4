// The address editor (template 45): deletes entries of the loaded
// configuration's address list and saves the configuration after each.
#pragma once

#include "platform/pm.h"

namespace olv {

// The creation parameter is the ConfigRecord whose address list is edited;
// it outlives the dialog. The dialog always ends with 1.
MRESULT AddressEditorDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

} // namespace olv
