// The reading commands of the command buttons: Previous and Next move
// through the current conference and show the message they reach.
#pragma once

#include "platform/pm.h"

namespace olv {

// One message back; the alarm on the first message.
void showPreviousMessage(HWND mainWindow);

// One message on; the alarm on the last message.
void showNextMessage(HWND mainWindow);

} // namespace olv
