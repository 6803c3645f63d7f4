// What the file choosers and the configuration loader share: a combo box
// filled from the parameter block's file list in list order, so that a list
// position is a position in the file list, and Enter or a double click in it
// answering as the default button.
#pragma once

#include "config/dialogs/file_dialog_params.h"
#include "platform/pm.h"

#include <cstddef>

namespace olv {

// The entries to offer: `selection` of them, never more than the list holds.
std::size_t offeredFileCount(const FileDialogParams& params);

// The parameter block the dialog was created with.
FileDialogParams& fileDialogParamsOf(HWND dlg);

// WM_INITDLG: keeps `params` with the dialog, fills combo box `id` with the
// offered names in order and selects the preselected one (the first unless
// the caller asked for another).
MRESULT initFileChoices(HWND dlg, ULONG id, FileDialogParams* params);

// The parameter block's list was scanned again while the dialog is up:
// combo box `id` offers the whole new list, with the file that was selected
// still selected when it is there, else the first.
void refillFileChoices(HWND dlg, ULONG id);

// The selected position of combo box `id`, or LIT_NONE.
SHORT selectedFileChoice(HWND dlg, ULONG id);

// On CBN_ENTER from combo box `id`: posts the dialog the OK command.
MRESULT fileChoiceNotified(HWND dlg, ULONG id, MPARAM mp1);

} // namespace olv
