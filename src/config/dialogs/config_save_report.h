// Saving the configuration after a change the user made, and telling the
// user when the file could not be written.
#pragma once

#include "config/config_file.h"
#include "platform/pm.h"

#include <string>

namespace olv {

// The cause of a save that did not write, in words for the box.
std::string configSaveCause(const ConfigSaveResult& result);

// Saves the configuration. When the save fails or is refused, a message box
// owned by `owner` names the file and the cause, and false is returned; the
// record in memory keeps the change either way.
bool saveConfigOrTell(HWND owner, ConfigRecord& config);

} // namespace olv
