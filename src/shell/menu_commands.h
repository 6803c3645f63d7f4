// The commands of the menu, its accelerators and the program's own posted
// commands.
#pragma once

#include "platform/pm.h"

namespace olv {

// Carries out menu command `id`; false when the id is not a command that
// exists yet, so the caller passes it on.
bool runMenuCommand(HWND hwnd, USHORT id);

} // namespace olv
