// The writing commands beyond the view's buttons: Reply Privately, Edit in
// External Editor and Configuration > Editor..., which remembers the
// editor's command in the settings.
#pragma once

#include "platform/pm.h"

namespace olv {

// False when `id` is none of them.
bool runEditorCommand(HWND client, USHORT id);

} // namespace olv
