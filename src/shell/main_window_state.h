// The main window's state: there is one main window, so this is one set of
// module-level values, owned here and reached through mainWindowState().
#pragma once

#include "config/dialogs/file_dialog_params.h"
#include "config/file_list.h"
#include "platform/pm.h"
#include "shell/app_state.h"

#include <cstdint>
#include <memory>
#include <string>

namespace olv {

class QwkCapture;

struct MainWindowState {
    HAB anchorBlock = 0;
    std::unique_ptr<AppState> appState; // from window creation to shutdown
    std::uint16_t packetCount = 0;
    FileList packetList;
    std::uint16_t messageFileCount = 0;
    FileList messageFileList;
    std::uint16_t configFileCount = 0;
    FileList configFileList;
    std::int16_t currentConfig = -1; // the loaded configuration's place in configFileList
    std::int16_t messageFileLoaded = 0;
    std::int16_t viewReady = 0; // size changes are ignored until the view exists
    FileDialogParams fileDialogParams;
    // The message file the last unpack brought, offered first by the next
    // message file chooser; empty when there is none.
    std::string unpackedMessageFile;
    // The QWK packet on show, whose session is then the published one.
    std::unique_ptr<QwkCapture> qwkCapture;

    MainWindowState();
    ~MainWindowState();
    MainWindowState(MainWindowState&&) noexcept;
    MainWindowState& operator=(MainWindowState&&) noexcept;
};

MainWindowState& mainWindowState();

// Starts a run with a fresh state.
void resetMainWindowState();

} // namespace olv
