// The message list's commands: the message chosen in the list put on show,
// and the list's scope, threads and filter from the View pull-down's Message List.
#pragma once

#include "platform/pm.h"

namespace olv {

// Enter or a double click in the list: shows the selected message, as the
// jump chooser does; the one already on show is not loaded again.
void showListedMessage(HWND mainWindow);

// Carries out the list's scope, thread and filter commands; false for any
// other id. While a text is written they sound the alarm, as the reading
// buttons do.
bool runListCommand(USHORT id);

} // namespace olv
