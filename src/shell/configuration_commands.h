// The configuration menu's commands that switch, create and delete
// configurations and edit their lists.
#pragma once

#include "platform/pm.h"

#include <string_view>

namespace olv {

// Open Configuration: the loader, then loading, creating or deleting what
// the user chose.
void openConfiguration(HWND hwnd);
void editAddressList(HWND hwnd);
void editTagLines(HWND hwnd);

// Tells that the configuration file `name` exists but could not be read, so
// defaults are used and the file is left alone.
void reportUnreadableConfig(HWND hwnd, std::string_view name);

} // namespace olv
