// Start-up and teardown of the program: platform, window class, main
// window, the start command, the message loop.
#include "config/config_record.h"
#include "resources/ids.h"
#include "shell/main_window_state.h"
#include "shell/olvanta.h"
#include "shell/settings.h"
#include "shell/writing_aids.h"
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

// Text columns the message view shows side by side, and lines of it that
// stay visible at the smallest size.
constexpr LONG textColumns = 80;
constexpr LONG smallestTextLines = 10;
// The smallest width also leaves room before the command buttons for the
// Date painted beside its label at half the width (a date is ten
// characters): 96 columns.
constexpr LONG smallestColumns = 96;
static_assert(smallestColumns > textColumns + 1);

void buildView(HWND client) {
    RECTL clientRect{};
    WinQueryWindowRect(client, &clientRect);
    createView(client, clientRect);
}

// Set once the view exists, so that a frame grown to it lays the view out.
void setSmallestSize(HWND frame) {
    const ViewMetrics& m = viewMetrics();
    WinSetClientMinSize(frame, smallestColumns * m.charWidth,
                        layout::textAreaRowsLess * m.rowHeight + smallestTextLines * m.lineHeight);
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
    openSettings(state.anchorBlock);
    const HMQ queue = WinCreateMsgQueue(state.anchorBlock, 0);
    WinRegisterClass(state.anchorBlock, windowClass, OLVANTAPROC, 0, 0);

    HWND client = nullptr;
    const HWND frame = createMainWindow(&client);
    WinSetWindowText(frame, windowTitle);
    buildView(client);
    state.viewReady = 1;
    setSmallestSize(frame);
    restoreWindowPlace(frame);
    restoreWritingAids(client);
    postStartCommand(client);

    runMessageLoop(state.anchorBlock);

    rememberWindowPlace(frame);
    closeSettings();
    destroyView();
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(queue);
    WinTerminate(state.anchorBlock);
    return 0;
}

} // namespace olv
