// Open Configuration and the list editors. A configuration is switched by
// releasing the loaded record and loading another; the file lists then
// follow the new configuration's directories. A configuration that cannot be
// read is told and never written over: its record refuses saves.
#include "shell/configuration_commands.h"

#include "compose/problem_box.h"
#include "config/config_directories.h"
#include "config/config_file.h"
#include "config/dialogs/address_editor_dialog.h"
#include "config/dialogs/config_loader_dialog.h"
#include "config/dialogs/directories_dialog.h"
#include "config/dialogs/tag_editor_dialog.h"
#include "resources/box_titles.h"
#include "resources/ids.h"
#include "shell/file_lists.h"
#include "shell/main_window_state.h"
#include "shell/message_file_open_close.h"
#include "shell/olvanta.h"
#include "shell/settings.h"
#include "view/message_view.h"

#include <cstdio>
#include <string>

namespace olv {
namespace {

constexpr PCSZ unloadQuestion =
    "To Open Another Configuration Requires Unloading the current message file. Do you wish "
    "to continue with this operation?";

ConfigRecord& loadedConfig() {
    return *mainWindowState().appState->config;
}

// True when no message file is loaded any more.
bool unloadMessageFile(HWND hwnd) {
    MainWindowState& state = mainWindowState();
    if (WinMessageBox(HWND_DESKTOP, hwnd, unloadQuestion, titles::version, 0,
                      MB_YESNO | MB_ICONQUESTION) == MBID_NO) {
        return false;
    }
    state.messageFileLoaded = closeMessageFile(hwnd, *state.appState, 0);
    return state.messageFileLoaded == 0;
}

void rescanConfigFiles() {
    MainWindowState& state = mainWindowState();
    state.configFileList = scanFiles(configFilePattern, true, state.configFileCount);
}

void findLoadedConfig() {
    MainWindowState& state = mainWindowState();
    state.currentConfig = static_cast<std::int16_t>(
        findFileEntry(state.configFileList, state.configFileCount, loadedConfig().fileName.data()));
}

// Replaces the loaded configuration with the file `name`.
ConfigLoad replaceLoadedConfig(HWND hwnd, const std::string& name) {
    std::unique_ptr<ConfigRecord>& config = mainWindowState().appState->config;
    freeConfigLists(*config);
    config = std::make_unique<ConfigRecord>();
    const ConfigLoad loaded = loadConfig(name, *config);
    reportConfigLoad(hwnd, name, loaded);
    return loaded;
}

void loadChosenConfig(HWND hwnd, const std::string& name) {
    replaceLoadedConfig(hwnd, name);
    findLoadedConfig();
    refreshFileLists(true);
}

// Load New: the new configuration gets its directories, which cannot be
// cancelled, and is saved. One whose name is taken by something unreadable
// is not set up, as it could not be saved.
void createConfig(HWND hwnd, const std::string& name) {
    mainWindowState().configFileList.clear();
    AppState& appState = *mainWindowState().appState;
    if (replaceLoadedConfig(hwnd, name) != ConfigLoad::unreadable) {
        if (rememberedOwnBoardDirectories()) {
            proposeOwnDirectories(*appState.config, readConfigDirectories());
        }
        appState.newFile = 1;
        setUpNewConfigDirectories(hwnd, *appState.config);
        appState.newFile = 0;
    }
    rescanConfigFiles();
    findLoadedConfig();
    refreshFileLists(true);
}

// The loaded configuration stays loaded; a delete that fails changes nothing.
// The name is a copy, as the rescan replaces the list it came from.
void deleteConfig(std::string name) {
    if (std::remove(name.c_str()) != 0) {
        return;
    }
    rescanConfigFiles();
    findLoadedConfig();
}

void carryOut(HWND hwnd, const FileDialogParams& params) {
    const FileList& files = mainWindowState().configFileList;
    const bool listed = params.selection < files.size();
    if (params.action == actionFirst && listed) {
        loadChosenConfig(hwnd, files[params.selection].name);
    } else if (params.action == actionLoadNew) {
        createConfig(hwnd, params.newName);
    } else if (params.action == actionDelete && listed) {
        deleteConfig(files[params.selection].name);
    }
}

} // namespace

// The loader offers the configuration files there are now: one copied in
// while the program runs is listed, one removed is not.
void openConfiguration(HWND hwnd) {
    MainWindowState& state = mainWindowState();
    rescanConfigFiles();
    findLoadedConfig();
    if (state.currentConfig >= 0) {
        if (state.messageFileLoaded && !unloadMessageFile(hwnd)) {
            return;
        }
        FileDialogParams& params = state.fileDialogParams;
        params = FileDialogParams{};
        params.selection = state.configFileCount;
        params.action = static_cast<std::uint16_t>(state.currentConfig);
        params.files = &state.configFileList;
        params.config = &loadedConfig();
        if (chooseConfiguration(hwnd, params) != 0) {
            carryOut(hwnd, params);
        }
    }
    invalidateHeader(hwnd);
}

void loadConfiguration(HWND hwnd, const std::string& name) {
    loadChosenConfig(hwnd, name);
}

void editAddressList(HWND hwnd) {
    WinDlgBox(HWND_DESKTOP, hwnd, AddressEditorDlgProc, NULLHANDLE, ids::dlg::addressEditor,
              &loadedConfig());
}

void editTagLines(HWND hwnd) {
    WinDlgBox(HWND_DESKTOP, hwnd, TagEditorDlgProc, NULLHANDLE, ids::dlg::tagEditor,
              &loadedConfig());
}

void reportConfigLoad(HWND hwnd, std::string_view name, ConfigLoad loaded) {
    if (loaded == ConfigLoad::unreadable) {
        tellProblem(hwnd, "The configuration file " + std::string(name) +
                              " exists but could not be read. Olvanta runs with default "
                              "settings and leaves that file as it is.");
    } else if (loaded == ConfigLoad::heldElsewhere) {
        tellProblem(hwnd, "The configuration file " + std::string(name) +
                              " is open in another Olvanta. Changes made here are kept in memory "
                              "and saved only once the other has let the file go, never over "
                              "changes it saved.");
    }
}

} // namespace olv
