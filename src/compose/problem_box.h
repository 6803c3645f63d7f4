// The box that tells the user why a command could not do what was asked.
#pragma once

#include "platform/pm.h"
#include "resources/box_titles.h"

#include <string>

namespace olv {

inline void tellProblem(HWND owner, const std::string& text) {
    WinMessageBox(HWND_DESKTOP, owner, text.c_str(), titles::version, 0,
                  MB_OK | MB_ICONEXCLAMATION);
}

} // namespace olv
