// The two choosers of the reading mode: Jump lists one header field of every
// message of the current conference; the conference chooser lists the
// conferences that hold messages.
#pragma once

#include "platform/pm.h"

namespace olv {

// Header label button `labelId` (0-4) pressed: choose a message by that
// field and show it. The chooser's owner is the label button.
void jumpToMessage(HWND mainWindow, USHORT labelId);

// Choose a conference and show its first message; with `newCounts` (a
// choice the user turns on) each line ends with the conference's new and
// total counts while the marks are loaded.
void chooseConference(HWND mainWindow, bool newCounts);

} // namespace olv
