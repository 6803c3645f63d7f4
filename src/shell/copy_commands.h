// Copying from the view to the clipboard, in Unicode: the selection of the
// text on show (the editor's while writing) and the whole message on show.
#pragma once

#include "platform/pm.h"

namespace olv {

// Copies what is selected in the visible text control; nothing when
// nothing is selected. It works in every mode.
void copySelectionCommand();

// Copies the message on show, its header lines and its text, as Save
// Message As writes it; refused with the alarm while writing.
void copyMessageCommand();

} // namespace olv
