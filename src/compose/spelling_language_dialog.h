// Configuration > Spelling Language...: chooses the dictionary among those
// installed; the editor is marked again with the new one.
#pragma once

#include "platform/pm.h"

#include <optional>
#include <string>

namespace olv {

// The chosen dictionary's name, for the caller to remember; nothing when the
// user cancelled or none is installed (a box says so).
std::optional<std::string> chooseSpellingLanguage(HWND mainWindow);

} // namespace olv
