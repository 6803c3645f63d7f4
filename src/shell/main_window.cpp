// The main window procedure: creation and shutdown of the main window's
// state, painting, and the routing of commands by their source.
#include "common/field_text.h"
#include "compose/editing_state.h"
#include "compose/editor_text.h"
#include "compose/reply_draft_keeping.h"
#include "compose/reviewed_reply_edit.h"
#include "compose/spelling_underlines.h"
#include "compose/view_buttons.h"
#include "config/config_file.h"
#include "config/dialogs/directories_dialog.h"
#include "engine/published_packet.h"
#include "resources/ids.h"
#include "shell/board_commands.h"
#include "shell/compose_context_of.h"
#include "shell/configuration_commands.h"
#include "shell/file_lists.h"
#include "shell/help_commands.h"
#include "shell/main_window_state.h"
#include "shell/marks_session.h"
#include "shell/menu_commands.h"
#include "shell/message_file_open_close.h"
#include "shell/message_list_commands.h"
#include "shell/olvanta.h"
#include "shell/settings.h"
#include "view/client_layout.h"
#include "view/header_panel.h"
#include "view/message_view.h"
#include "view/strip_notice.h"

namespace olv {
namespace {

// A signal that ends the session (SIGHUP, SIGTERM), posted by the platform.
constexpr ULONG WM_ENDSIGNAL = WM_USER + 0x51;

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
    openSettings(appState, state.anchorBlock);
    appState.config = std::make_unique<ConfigRecord>();

    const ConfigLoad loaded = loadConfig(defaultConfigName, *appState.config);
    state.configFileList = scanFiles(configFilePattern, true, state.configFileCount);
    state.currentConfig = static_cast<std::int16_t>(
        findFileEntry(state.configFileList, state.configFileCount, defaultConfigName));
    if (loaded == ConfigLoad::created) {
        setUpNewConfig(hwnd, appState);
    } else {
        reportConfigLoad(hwnd, defaultConfigName, loaded);
    }
    appState.newFile = 0;
    refreshFileLists(true);
    holdDrafts(false);
    WinPostOnEndSignals(hwnd, WM_ENDSIGNAL);
    watchMarks(hwnd);
    watchPacketDirectories(hwnd);
    return MRFROMLONG(0);
}

// The session ends without its questions once what is being written and
// the marks are kept.
MRESULT endForSignal(HWND hwnd) {
    MainWindowState& state = mainWindowState();
    if (state.appState) {
        endSessionForSignal(hwnd, *state.appState);
        state.messageFileLoaded = 0;
    }
    WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
    return MRFROMLONG(0);
}

MRESULT timerFired(HWND hwnd, ULONG timerId) {
    const AppState* app = mainWindowState().appState.get();
    if (app && draftTimerFired(hwnd, timerId, composeContextOf(*app))) {
        return MRFROMLONG(0);
    }
    if (!marksTimerFired(timerId)) {
        windowPlaceTimerTick(hwnd, timerId);
        endStripNotice(hwnd, timerId);
    }
    return MRFROMLONG(0);
}

// Closes the message file in its final form, then releases the state in a
// fixed order and ends the message loop. A close that arrives after the
// state is gone (a second F3 queued behind the first) has nothing to do.
MRESULT closeWindow(HWND hwnd) {
    MainWindowState& state = mainWindowState();
    if (!state.appState) {
        return MRFROMLONG(0);
    }
    if (closeMessageFile(hwnd, *state.appState, 1) == 0) {
        return MRFROMLONG(0);
    }
    state.messageFileLoaded = 0;
    // The settings go with the state: the frame's place is saved first.
    rememberWindowPlace(WinQueryWindow(hwnd, QW_PARENT));
    std::unique_ptr<ConfigRecord> config = std::move(state.appState->config);
    state.appState.reset();
    state.configFileList.clear();
    refreshFileLists(false);
    if (config) {
        freeConfigLists(*config);
    }
    config.reset();
    WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
    return MRFROMLONG(0);
}

HeaderContent headerContent(HWND hwnd) {
    const EditingState& editing = editingState();
    const AppState* app = mainWindowState().appState.get();
    HeaderContent content;
    content.messageFileOpen = editing.messageFileOpen != 0;
    content.replying = editing.replying != 0;
    content.originating = editing.originating != 0;
    content.viewingAnswered = editing.replying != 0 && editing.viewingMessage != 0;
    content.packet = loadedPacket();
    if (content.packet != nullptr && editing.originating != 0) {
        const NewMessage& fields = editing.newMessage;
        content.newSubject = fields.subject;
        content.newTo = addresseeOf(fields, content.packet->addresseesByName());
        content.newConference = fields.conference;
    }
    if (const ReviewedHeader* reviewed = reviewedHeader()) {
        content.editingReviewed = true;
        content.reviewedSubject = reviewed->subject;
        content.reviewedTo = reviewed->to;
        content.reviewedReference = reviewed->reference;
        if (reviewed->reference.empty() && !reviewed->conference.tag.empty()) {
            content.reviewedNewConference = reviewed->conference;
        }
    }
    content.notice = stripNotice(hwnd).full;
    content.briefNotice = stripNotice(hwnd).brief;
    if (app) {
        content.ownAddress = app->ownAddress();
        if (app->config) {
            content.configName = fieldText(app->config->fileName);
        }
    }
    return content;
}

MRESULT paintWindow(HWND hwnd) {
    RECTL update{};
    const HPS ps = WinBeginPaint(hwnd, 0, &update);
    WinFillRect(ps, &update, CLR_WHITE);
    if (mainWindowState().viewReady != 0) {
        paintHeader(hwnd, ps, update, headerContent(hwnd));
    }
    WinEndPaint(ps);
    return MRFROMLONG(0);
}

MRESULT sizeWindow(MPARAM mp2) {
    if (mainWindowState().viewReady != 0) {
        layoutWindow(static_cast<SHORT>(SHORT1FROMMP(mp2)), static_cast<SHORT>(SHORT2FROMMP(mp2)));
    }
    return MRFROMLONG(0);
}

void pressViewButton(HWND hwnd, USHORT id) {
    ComposeContext context = composeContextOf(*mainWindowState().appState);
    runViewButton(hwnd, id, context);
}

// Buttons of the message view and commands of the menu, the accelerator and
// the program itself are told apart by the source alone. A command queued
// behind the shutdown finds the state gone and is not carried out.
MRESULT routeCommand(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    const USHORT id = SHORT1FROMMP(mp1);
    if (!mainWindowState().appState) {
        return WinDefWindowProc(hwnd, WM_COMMAND, mp1, mp2);
    }
    if (SHORT1FROMMP(mp2) == CMDSRC_PUSHBUTTON) {
        pressViewButton(hwnd, id);
        return WinDefWindowProc(hwnd, WM_COMMAND, mp1, mp2);
    }
    if (runMenuCommand(hwnd, id)) {
        return MRFROMLONG(0);
    }
    return WinDefWindowProc(hwnd, WM_COMMAND, mp1, mp2);
}

// Space at the end of the message on show reads on to the next new one;
// the message list tells of its selection; the editor tells of text that did
// not fit and of every change (the draft is kept once they settle), and asks
// what to underline and what its context menu offers.
MRESULT routeControl(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    if (SHORT1FROMMP(mp1) == ids::view::messageView && SHORT2FROMMP(mp1) == MLN_SPACEATEND) {
        runMenuCommand(hwnd, ids::menu::nextUnread);
        return MRFROMLONG(0);
    }
    if (messageListNotified(hwnd, mp1)) {
        return MRFROMLONG(0);
    }
    if (SHORT1FROMMP(mp1) == ids::view::editorView && SHORT2FROMMP(mp1) == MLN_OVERFLOW) {
        tellTextLeftOut(hwnd, editorView(), LONGFROMMP(mp2));
        return MRFROMLONG(0);
    }
    if (SHORT1FROMMP(mp1) == ids::view::editorView && SHORT2FROMMP(mp1) == MLN_CHANGE) {
        draftTextChanged(hwnd);
        return MRFROMLONG(0);
    }
    if (SHORT1FROMMP(mp1) == ids::view::editorView) {
        return editorNotified(mp1, mp2);
    }
    return WinDefWindowProc(hwnd, WM_CONTROL, mp1, mp2);
}

} // namespace

MRESULT OLVANTAPROC(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CREATE:
        return createWindow(hwnd);
    case WM_SIZE:
        return sizeWindow(mp2);
    case WM_COMMAND:
        return routeCommand(hwnd, mp1, mp2);
    case WM_CONTROL:
        return routeControl(hwnd, mp1, mp2);
    case WM_PAINT:
        return paintWindow(hwnd);
    case WM_CLOSE:
        return closeWindow(hwnd);
    case WM_TIMER:
        return timerFired(hwnd, SHORT1FROMMP(mp1));
    case WM_HELP:
        return dialogHelpRequested(hwnd, mp1, mp2);
    case WM_ENDSIGNAL:
        return endForSignal(hwnd);
    case WM_PACKETSCHANGED:
        packetDirectoriesChanged(hwnd);
        return MRFROMLONG(0);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

} // namespace olv
