// The application state record shared by the shell, the dialogs and the
// command handlers: the loaded configuration, the new-file switch, the
// board's identity taken from the header of the loaded message file, the
// settings profile, and the session of the loaded capture.
#pragma once

#include "engine/board_identity.h"
#include "shell/board_session_owner.h"
#include "shell/settings_profile.h"

#include <cstdint>
#include <memory>
#include <string>

namespace olv {

struct ConfigRecord;

struct AppState {
    // The one loaded configuration. The shell creates it for loadConfig to
    // fill and releases it (freeConfigLists, then reset) whenever it is
    // replaced.
    // Whoever destroys an AppState must see the complete ConfigRecord.
    std::unique_ptr<ConfigRecord> config;
    // 1 while a new configuration's directories are confirmed, and while the
    // reply file is opened a request to start it anew instead of appending.
    std::int16_t newFile = 0;
    // From the message file header; every parse replaces it.
    BoardIdentity board;
    // OLVANTA.INI, open while the state lives (openSettings, closeSettings).
    SettingsProfile settings;
    // The loaded capture: its packet, reply file, marks and their streams.
    BoardSessionOwner capture;

    const std::string& ownAddress() const { return board.ownAddress; }
    const std::string& boardName() const { return board.boardName; }
    const std::string& sysopName() const { return board.sysopName; }
};

} // namespace olv
