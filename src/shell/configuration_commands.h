// The configuration menu's commands that switch, create and delete
// configurations and edit their lists.
#pragma once

#include "config/config_file.h"
#include "platform/pm.h"

#include <string>
#include <string_view>

namespace olv {

// Open Configuration: the loader, then loading, creating or deleting what
// the user chose.
void openConfiguration(HWND hwnd);
void editAddressList(HWND hwnd);
void editTagLines(HWND hwnd);

// Loads the configuration file `name` in place of the loaded one, which the
// caller has unloaded its message file from; the file lists follow it.
void loadConfiguration(HWND hwnd, const std::string& name);

// Tells what the user must know of a load of the configuration file
// `name`: that it exists but could not be read, so defaults are used and the
// file is left alone; or that another Olvanta holds it, so changes made
// here wait for it and never replace what it saved. Nothing otherwise.
void reportConfigLoad(HWND hwnd, std::string_view name, ConfigLoad loaded);

} // namespace olv
