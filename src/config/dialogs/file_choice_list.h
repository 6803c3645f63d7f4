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

// Empties combo box `id`, inserts the offered names at the end in order and
// selects the first.
void fillFileChoices(HWND dlg, ULONG id, const FileDialogParams& params);

// On CBN_ENTER from combo box `id`: posts the dialog the OK command.
MRESULT fileChoiceNotified(HWND dlg, ULONG id, MPARAM mp1);

} // namespace olv
