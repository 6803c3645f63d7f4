/*
 * Turns a command id into the call that carries it out. runMenuCommand tries a switch of single
 * commands first, then passes the id along a chain of command groups, each of which answers
 * whether it took the id. A true result means that the id was known, not that the work succeeded:
 * a command whose dialog was cancelled still gives true. What the handlers here need of the
 * program's state they fetch through mainWindowState().
 */
#include "shell/menu_commands.h"

#include "compose/find_commands.h"
#include "compose/message_commands.h"
#include "compose/quote_command.h"
#include "compose/reply_review_dialog.h"
#include "config/dialogs/directories_dialog.h"
#include "resources/ids.h"
#include "shell/about_dialog.h"
#include "shell/board_commands.h"
#include "shell/compose_context_of.h"
#include "shell/configuration_commands.h"
#include "shell/copy_commands.h"
#include "shell/editor_commands.h"
#include "shell/file_commands.h"
#include "shell/help_commands.h"
#include "shell/keep_commands.h"
#include "shell/list_commands.h"
#include "shell/main_window_state.h"
#include "shell/marks_commands.h"
#include "shell/message_list_commands.h"
#include "shell/qwk_commands.h"
#include "shell/reading_choices.h"
#include "shell/settings.h"
#include "shell/writing_aids.h"

namespace olv {
namespace {

// The close is posted, not sent, so this command returns first and the window gets WM_CLOSE in a
// later turn of the message loop.
void exitProgram(HWND hwnd) {
    WinPostMsg(hwnd, WM_CLOSE, MPVOID, MPVOID);
}

void showAbout(HWND hwnd) {
    WinDlgBox(HWND_DESKTOP, hwnd, AboutDlgProc, NULLHANDLE, ids::dlg::about, nullptr);
}

// The lists are not scanned again: they follow the new directories at the
// next unzip, delete or configuration change.
void editDirectories(HWND hwnd) {
    // The parameters can live on the stack because WinDlgBox returns only once the dialog has been
    // dismissed.
    DirectoriesParams params{*mainWindowState().appState->config};
    WinDlgBox(HWND_DESKTOP, hwnd, DirectoriesDlgProc, NULLHANDLE, ids::dlg::directories, &params);
}

// The view's commands from the Message pull-down, with what the button
// handlers use of the application state.
bool runViewCommand(HWND hwnd, USHORT id) {
    ComposeContext context = composeContextOf(*mainWindowState().appState);
    return runMessageCommand(hwnd, id, context);
}

} // namespace

bool runMenuCommand(HWND hwnd, USHORT id) {
    switch (id) {
    case ids::menu::unzip:
        unzipPacket(hwnd);
        return true;
    case ids::menu::openMessageFile:
        openMessageFileCommand(hwnd);
        return true;
    case ids::menu::closeMessageFile:
        closeMessageFileCommand(hwnd);
        return true;
    case ids::menu::openQwkPacket:
        openQwkPacketCommand(hwnd);
        return true;
    case ids::menu::boards:
        showBoardsCommand(hwnd);
        return true;
    case ids::menu::exit:
        exitProgram(hwnd);
        return true;
    case ids::menu::about:
        showAbout(hwnd);
        return true;
    case ids::menu::reviewReplies:
        reviewReplies(hwnd, composeContextOf(*mainWindowState().appState));
        return true;
    case ids::menu::openConfiguration:
        openConfiguration(hwnd);
        watchPacketDirectories(hwnd); // a configuration may have come or gone
        return true;
    case ids::menu::editDirectories:
        // The dialog's outcome is not passed back, so the directories are watched anew even when
        // nothing was changed.
        editDirectories(hwnd);
        watchPacketDirectories(hwnd);
        return true;
    case ids::menu::editAddressList:
        editAddressList(hwnd);
        return true;
    case ids::menu::editTagLines:
        editTagLines(hwnd);
        return true;
    case ids::menu::find:
        // The search scope is remembered only when findCommand returns true, whereas Find Next
        // below remembers it every time.
        if (findCommand(hwnd)) {
            rememberFindEveryConference(findsEveryConference());
        }
        return true;
    case ids::menu::findNext:
        findNextCommand(hwnd); // Find, when nothing was searched yet
        rememberFindEveryConference(findsEveryConference());
        return true;
    case ids::menu::quoteMessage:
        quoteAnsweredMessage(hwnd);
        return true;
    case ids::menu::saveMessageAs:
        saveMessageAsCommand(hwnd);
        return true;
    case ids::menu::print:
        printCommand(hwnd);
        return true;
    case ids::menu::exportPdf:
        exportPdfCommand(hwnd);
        return true;
    case ids::menu::copySelection:
        copySelectionCommand();
        return true;
    case ids::menu::copyMessage:
        copyMessageCommand();
        return true;
    case ids::menu::messageList:
        toggleMessageList(hwnd);
        return true;
    }
    // The || stops at the first group that takes the id, so one command never runs in two groups.
    // If two groups came to know the same id, the earlier one here would win.
    if (runMarksCommand(hwnd, id) || runHelpCommand(hwnd, id) ||
        runReadingChoiceCommand(hwnd, id)) {
        return true;
    }
    // The view's commands come last because runViewCommand builds a compose context before it
    // looks at the id. For an id that no group knows, its answer is what the caller gets.
    return runListCommand(id) || runWritingAidCommand(hwnd, id) || runEditorCommand(hwnd, id) ||
           runViewCommand(hwnd, id);
}

} // namespace olv
