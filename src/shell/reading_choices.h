// The choices of our own that change what the program does, each a check
// item that is off until the user turns it on and remembered in the
// settings file: in the Marks pull-down, moving on to the first new message
// after an open and the new and total counts in the conference chooser; in
// the Configuration pull-down, directories of its own for a new board.
#pragma once

#include "platform/pm.h"

namespace olv {

// Sets the check marks of the frame's menu from the settings.
void showReadingChoices(HWND frame);

// Turns the choice of menu command `id` on or off, remembers it and sets its
// check mark; false for any other id.
bool runReadingChoiceCommand(HWND client, USHORT id);

} // namespace olv
