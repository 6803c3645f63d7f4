// The commands of the marks while reading: the next and previous new
// message, the read and bookmark toggles, the whole conference read, the
// next bookmarked and personal message; and, when the user chose it, the
// move to the first new message once a file is open.
#pragma once

#include "platform/pm.h"

namespace olv {

// Carries out menu command `id` when it is one of the marks commands (each
// sounds the alarm outside reading); false for any other id.
bool runMarksCommand(HWND mainWindow, USHORT id);

// The message on show after an open is read. With `atFirstNew` (a choice
// the user turns on) and that message read before, the first new message
// after it is shown instead and the strip says so. The message text gets
// the focus, as reading gives it.
void resumeReading(HWND mainWindow, bool atFirstNew);

} // namespace olv
