// Saving the configuration after a change the user made, and telling the
// user when the file could not be written.
#pragma once

#include "config/config_record.h"
#include "platform/pm.h"

namespace olv {

// Saves the configuration. When the save fails or is refused, a message box
// owned by `owner` names the file and the cause, and false is returned; the
// record in memory keeps the change either way.
bool saveConfigOrTell(HWND owner, const ConfigRecord& config);

} // namespace olv
