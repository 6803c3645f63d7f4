// What assistive technology reads of the layer's windows beyond their
// texts. Internal to platform/; the program sets names and descriptions
// through pm.h.
#pragma once

#include "platform/windows/window_impl.h"

namespace olv::platform {

// Names the control and the inner widget that takes its keyboard.
void setAccessibleName(HWND__& w, const QString& name);

// Gives every entry field, combo box, list box and MLE of a dialog that has
// no name yet the text of the static text placed right before it, and makes
// that static its buddy.
void nameControlsFromLabels(HWND dlg);

// A button's name: its text without the mnemonic mark and the blanks that
// pad it, unless the program named it.
void nameFromText(HWND__& w);

} // namespace olv::platform
