// The packet chooser (template 6) and the message file chooser (template 7):
// the user picks one file of the list to act on (unzip or read) or to
// delete. The dialog only chooses; the main window carries the choice out.
#pragma once

#include "config/dialogs/file_dialog_params.h"
#include "platform/pm.h"

namespace olv {

// One procedure for both templates. The creation parameter is the
// FileDialogParams: it reads `selection` (the number of entries) and
// `files`; on a choice it writes `selection` (the chosen position) and
// `action` (actionFirst or actionDelete) and ends with 1. Cancel ends with
// 0 and leaves the record as it was.
MRESULT FileChooserDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Sent to an open chooser when its file list was scanned again: it offers
// the new list (refillFileChoices).
inline constexpr ULONG WM_FILESCHANGED = WM_USER + 0x62;

// Runs template `templateId` (6 or 7) modally with `owner`; 1 for a choice,
// 0 for Cancel.
ULONG chooseFile(HWND owner, ULONG templateId, FileDialogParams& params);

} // namespace olv
