// The Message pull-down's view commands: each item names one command of one
// view button and runs exactly that button's handler when the mode gives
// the button that command; otherwise it sounds the alarm, as a refused
// button does.
#pragma once

#include "compose/view_buttons.h"
#include "platform/pm.h"

namespace olv {

// Carries out menu command `id` when it is one of the view's commands;
// false for any other id.
bool runMessageCommand(HWND mainWindow, USHORT id, ComposeContext& context);

} // namespace olv
