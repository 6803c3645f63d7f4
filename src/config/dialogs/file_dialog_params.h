// The parameter block the main window hands to the file choosers and the
// configuration loader, and through which they return the user's choice.
#pragma once

#include "config/config_record.h"
#include "config/file_list.h"
#include "platform/pm.h"

#include <cstdint>
#include <string>

namespace olv {

// Actions a chooser returns in `action`.
inline constexpr std::uint16_t actionNone = 0;  // the loaded configuration was chosen
inline constexpr std::uint16_t actionFirst = 1; // UnZip, Read or Load
inline constexpr std::uint16_t actionLoadNew = 2;
inline constexpr std::uint16_t actionDelete = 3;

struct FileDialogParams {
    std::uint16_t selection = 0;   // in: number of entries; out: the chosen position
    std::uint16_t action = 0;      // in (loader): currentConfig; out: what to do
    std::uint16_t preselected = 0; // in: the position selected when the list opens;
                                   // the chooser sets it back to 0
    std::string newName;           // out, Load New only: the typed configuration name
    const FileList* files = nullptr;
    ConfigRecord* config = nullptr; // the loaded configuration
    HWND window = nullptr;          // the chooser while it is open
};

} // namespace olv
