/*
 * Runs a modal dialog over a copy of a command string and returns the edited copy only when OK
 * closed it. chooseEditorCommand holds the CommandEdit on its stack; its address arrives with
 * WM_INITDLG, is put in the window word and is read back from there by keepCommand.
 */
#include "compose/editor_command_dialog.h"

#include "resources/ids.h"

namespace olv {
namespace {

namespace item = ids::editorCommand;

struct CommandEdit {
    std::string command;
};

MRESULT initDialog(HWND dlg, CommandEdit* edit) {
    WinSetWindowPtr(dlg, QWL_USER, edit);
    WinSendDlgItemMsg(dlg, item::command, EM_SETTEXTLIMIT, MPFROMSHORT(editorCommandLimit), MPVOID);
    WinSetDlgItemText(dlg, item::command, edit->command.c_str());
    return MRFROMLONG(0);
}

void keepCommand(HWND dlg) {
    auto& edit = *static_cast<CommandEdit*>(WinQueryWindowPtr(dlg, QWL_USER));
    std::string text(editorCommandLimit + 1, '\0');
    // The buffer has one byte more than the limit for the closing null, so 255 typed bytes fit in
    // 256; the count returned leaves that null out.
    text.resize(static_cast<std::size_t>(
        WinQueryDlgItemText(dlg, item::command, static_cast<LONG>(text.size()), text.data())));
    edit.command = text;
    WinDismissDlg(dlg, DID_OK);
}

MRESULT EditorCommandDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initDialog(dlg, static_cast<CommandEdit*>(PVOIDFROMMP(mp2)));
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == ids::ok) {
            keepCommand(dlg);
            return MRFROMLONG(0);
        }
        break;
    }
    // Cancel ends up here too: the default procedure closes the dialog with a result other than
    // DID_OK, so the caller gets nothing.
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

} // namespace

std::optional<std::string> chooseEditorCommand(HWND owner, const std::string& current) {
    CommandEdit edit{current};
    if (WinDlgBox(HWND_DESKTOP, owner, EditorCommandDlgProc, NULLHANDLE, ids::dlg::editorCommand,
                  &edit) != DID_OK) {
        return std::nullopt;
    }
    return edit.command;
}

} // namespace olv
