// The handlers behind the message view's push buttons, reached from the main
// window procedure with the button's id.
#pragma once

#include "platform/pm.h"

#include <string_view>

namespace olv {

struct ConfigRecord;

// What the handlers use of the application state; the shell fills it.
struct ComposeContext {
    ConfigRecord* config = nullptr;
    std::string_view ownAddress;
};

// Runs the command of button `id` in the current mode, or sounds the alarm
// where the mode does not allow it.
void runViewButton(HWND mainWindow, USHORT id, ComposeContext& context);

} // namespace olv
