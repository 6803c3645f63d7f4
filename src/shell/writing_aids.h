// The menu commands beyond the original ones that shape writing and
// reading: spelling (Check Spelling, the editor's context menu, the
// dictionary's language), the font and the zoom.
#pragma once

#include "platform/pm.h"

namespace olv {

// Brings back the remembered font, zoom and dictionary; once the view exists.
void restoreWritingAids(HWND client);

// False for an id that is not one of these commands.
bool runWritingAidCommand(HWND client, USHORT id);

} // namespace olv
