// Configuration > Editor...: the command that runs the external editor.
#pragma once

#include "platform/pm.h"

#include <optional>
#include <string>

namespace olv {

inline constexpr LONG editorCommandLimit = 255;

// The dialog with `current` offered; the command on OK, nothing on Cancel.
std::optional<std::string> chooseEditorCommand(HWND owner, const std::string& current);

} // namespace olv
