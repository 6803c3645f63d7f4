// Start-up and teardown of the program: platform, window class, main
// window, the start command, the message loop.
#include "config/config_record.h"
#include "resources/box_titles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "shell/main_window_state.h"
#include "shell/message_list_commands.h"
#include "shell/olvanta.h"
#include "shell/reading_choices.h"
#include "shell/settings.h"
#include "shell/smallest_size.h"
#include "shell/writing_aids.h"
#include "view/message_list_pane.h"
#include "view/message_view.h"
#include "view/view_layout.h"

namespace olv {
namespace {

HWND createMainWindow(HWND* client) {
    ULONG createFlags = FCF_STANDARD;
    return WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &createFlags, windowClass, nullptr, 0,
                              NULLHANDLE, ids::programResource, client);
}

// Offers the waiting work at once: the packets when there are any, else the
// message files. Posted as a command of no source, so it counts as a menu
// command.
void postStartCommand(HWND client) {
    const MainWindowState& state = mainWindowState();
    if (state.packetCount != 0) {
        WinPostMsg(client, WM_COMMAND, MPFROMSHORT(ids::menu::unzip), MPVOID);
    } else if (state.messageFileCount != 0) {
        WinPostMsg(client, WM_COMMAND, MPFROMSHORT(ids::menu::openMessageFile), MPVOID);
    }
}

void buildView(HWND client) {
    RECTL clientRect{};
    WinQueryWindowRect(client, &clientRect);
    createView(client, clientRect);
}

void runMessageLoop(HAB anchorBlock) {
    QMSG qmsg{};
    while (WinGetMsg(anchorBlock, &qmsg, nullptr, 0, 0)) {
        WinDispatchMsg(anchorBlock, &qmsg);
    }
}

} // namespace

int olvantaMain() {
    resetMainWindowState();
    MainWindowState& state = mainWindowState();
    state.anchorBlock = WinInitialize(0);
    const HMQ queue = WinCreateMsgQueue(state.anchorBlock, 0);
    WinRegisterResources(state.anchorBlock, &res::programResources);
    WinRegisterClass(state.anchorBlock, windowClass, OLVANTAPROC, 0, 0);

    // The smallest window's columns and the frame's border.
    WinSetFixedFontColumns(smallestColumns + 2);
    HWND client = nullptr;
    const HWND frame = createMainWindow(&client);
    WinSetWindowText(frame, titles::mainWindow);
    showReadingChoices(frame);
    buildView(client);
    createMessageListPane(client);
    state.viewReady = 1;
    setSmallestSize(frame);
    restoreWindowPlace(frame);
    startSavingWindowPlace(client);
    tellSettingsProblem(frame);
    restoreWritingAids(client);
    postStartCommand(client);

    runMessageLoop(state.anchorBlock);

    destroyMessageList();
    // A run ended by a signal still holds its state and settings here.
    rememberWindowPlace(frame);
    closeSettings();
    destroyView();
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(queue);
    WinTerminate(state.anchorBlock);
    return 0;
}

} // namespace olv
