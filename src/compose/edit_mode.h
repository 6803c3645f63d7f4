// Entering and leaving the editor: the label sets of the six command
// buttons, which text control is shown, the focus and the mode flags.
#pragma once

#include "platform/pm.h"

namespace olv {

// Writing labels, the editor shown in place of the message and given the
// focus, `tagInserted` cleared. The caller sets `replying` or
// `originating` and repaints the header.
void enterEditor(HWND mainWindow);

// Reading labels, the message shown again with the focus, `replying`,
// `viewingMessage`, `originating` and `editingReviewed` cleared, the header
// repainted.
void leaveEditor(HWND mainWindow);

// While replying: shows the answered message in place of the editor, or
// the editor again. Labels and focus stay; the strip is painted again.
void toggleAnsweredMessage(HWND mainWindow);

} // namespace olv
