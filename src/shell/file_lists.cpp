/*
 * Fills the main window's packet and message file lists by scanning the loaded configuration's
 * directories. Each scan also sets the matching count, so list and count are renewed together.
 */
#include "shell/file_lists.h"

#include "common/join_path.h"
#include "config/config_record.h"
#include "shell/main_window_state.h"

namespace olv {
namespace {

const ConfigRecord& config() {
    return *mainWindowState().appState->config;
}

} // namespace

void refreshPacketList() {
    MainWindowState& state = mainWindowState();
    state.packetList =
        scanFiles(joinPath(config().zipDir.data(), packetPattern), true, state.packetCount);
}

void refreshMessageFileList() {
    MainWindowState& state = mainWindowState();
    state.messageFileList = scanFiles(joinPath(config().workDir.data(), messageFilePattern), true,
                                      state.messageFileCount);
}

void refreshFileLists(bool rebuild) {
    MainWindowState& state = mainWindowState();
    state.packetList.clear();
    state.messageFileList.clear();
    // Without a rebuild the configuration is not touched; closeWindow relies on this, as it calls
    // here after releasing the application state.
    if (rebuild) {
        refreshPacketList();
        refreshMessageFileList();
    }
}

} // namespace olv
