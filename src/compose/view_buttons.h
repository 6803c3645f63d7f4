// The handlers behind the message view's push buttons, reached from the main
// window procedure with the button's id.
#pragma once

#include "compose/compose_context.h"
#include "platform/pm.h"

namespace olv {

// Runs the command of button `id` in the current mode, or sounds the alarm
// where the mode does not allow it.
void runViewButton(HWND mainWindow, USHORT id, ComposeContext& context);

} // namespace olv
