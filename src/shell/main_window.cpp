// The main window procedure: creation and shutdown of the main window's
// state, painting, and the routing of commands by their source.
#include "config/config_file.h"
#include "config/dialogs/directories_dialog.h"
#include "resources/ids.h"
#include "shell/configuration_commands.h"
#include "shell/file_lists.h"
#include "shell/main_window_state.h"
#include "shell/menu_commands.h"
#include "shell/olvanta.h"

namespace olv {
namespace {

// A new configuration must get its directories before it is saved whole.
void setUpNewConfig(HWND hwnd, AppState& appState) {
    appState.newFile = 1;
    setUpNewConfigDirectories(hwnd, *appState.config);
}

MRESULT createWindow(HWND hwnd) {
    MainWindowState& state = mainWindowState();
    state.viewReady = 0;
    state.appState = std::make_unique<AppState>();
    AppState& appState = *state.appState;
    appState.config = std::make_unique<ConfigRecord>();

    const ConfigLoad loaded = loadConfig(defaultConfigName, *appState.config);
    state.configFileList = scanFiles(configFilePattern, true, state.configFileCount);
    state.currentConfig = static_cast<std::int16_t>(
        findFileEntry(state.configFileList, state.configFileCount, defaultConfigName));
    if (loaded == ConfigLoad::created)
        setUpNewConfig(hwnd, appState);
    else if (loaded == ConfigLoad::unreadable)
        reportUnreadableConfig(hwnd, defaultConfigName);
    appState.newFile = 0;
    refreshFileLists(true);
    return MRFROMLONG(0);
}

// Releases the state in a fixed order and ends the message loop.
// FIXME: an open message file is closed first (offering to save a reply in
// progress) once message files can be opened.
MRESULT closeWindow(HWND hwnd) {
    MainWindowState& state = mainWindowState();
    std::unique_ptr<ConfigRecord> config = std::move(state.appState->config);
    state.appState.reset();
    state.configFileList.clear();
    refreshFileLists(false);
    if (config)
        freeConfigLists(*config);
    config.reset();
    WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
    return MRFROMLONG(0);
}

// FIXME: the header panel is painted over the white once the view exists.
MRESULT paintWindow(HWND hwnd) {
    RECTL update{};
    const HPS ps = WinBeginPaint(hwnd, 0, &update);
    WinFillRect(ps, &update, CLR_WHITE);
    WinEndPaint(ps);
    return MRFROMLONG(0);
}

// Buttons of the message view and commands of the menu, the accelerator and
// the program itself are told apart by the source alone.
MRESULT routeCommand(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    const USHORT id = SHORT1FROMMP(mp1);
    if (SHORT1FROMMP(mp2) == CMDSRC_PUSHBUTTON) {
        // FIXME: the view's buttons reach their reading and writing handlers
        // once the message view exists.
        return WinDefWindowProc(hwnd, WM_COMMAND, mp1, mp2);
    }
    if (runMenuCommand(hwnd, id))
        return MRFROMLONG(0);
    return WinDefWindowProc(hwnd, WM_COMMAND, mp1, mp2);
}

} // namespace

MRESULT OLVANTAPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE:
        return createWindow(hwnd);
    case WM_SIZE:
        // FIXME: the view is laid out anew here once it exists (viewReady).
        return MRFROMLONG(0);
    case WM_COMMAND:
        return routeCommand(hwnd, mp1, mp2);
    case WM_PAINT:
        return paintWindow(hwnd);
    case WM_CLOSE:
        return closeWindow(hwnd);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace olv
