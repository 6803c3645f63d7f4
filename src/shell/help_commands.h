// Help from the menu, from F1 in the main window and from F1 in a dialog.
#pragma once

#include "platform/pm.h"

namespace olv {

// Help > Guide (F1) at the part for where the user is, and Help > Keys;
// false for any other command.
bool runHelpCommand(HWND client, USHORT id);

// WM_HELP from a dialog: the guide at that dialog's part, over the dialog.
MRESULT dialogHelpRequested(HWND client, MPARAM mp1, MPARAM mp2);

} // namespace olv
