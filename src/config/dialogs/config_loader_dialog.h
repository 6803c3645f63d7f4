// The configuration loader (template 10): the user picks a configuration of
// the current directory to load or delete, or names a new one to create.
// The dialog only chooses; the main window carries the choice out.
#pragma once

#include "config/dialogs/file_dialog_params.h"
#include "platform/pm.h"

namespace olv {

// The creation parameter is the FileDialogParams: it reads `selection` (the
// number of entries), `action` (the loaded configuration's position) and
// `files`. On a choice it ends with 1 and sets `action`: actionNone when the
// loaded configuration was chosen to load, actionFirst (Load) or
// actionDelete with the position in `selection`, actionLoadNew with the new
// name in `newName`. Cancel ends with 0 and leaves the record as it was.
MRESULT ConfigLoaderDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Runs the loader modally with `owner`; 1 for a choice, 0 for Cancel.
ULONG chooseConfiguration(HWND owner, FileDialogParams& params);

} // namespace olv
