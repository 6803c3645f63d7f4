// The packet and message file chooser. The list is filled in the order of
// the file list, so a list position is a position in the file list; the
// first file is preselected, and choosing with nothing selected is refused.
#include "config/dialogs/file_chooser_dialog.h"

#include "config/dialogs/file_choice_list.h"
#include "resources/ids.h"

namespace olv {
namespace {

namespace item = ids::fileChooser;

void refuseNoSelection(HWND dlg) {
    WinMessageBox(HWND_DESKTOP, dlg, "Invalid Operation or Selection", "General Operation Message",
                  0, MB_OK);
}

// Ends the dialog with the selected file and `action`, or stays open with
// the refusal when no file is selected.
void chooseSelected(HWND dlg, std::uint16_t action) {
    const SHORT selected = selectedFileChoice(dlg, item::files);
    if (selected == LIT_NONE) {
        refuseNoSelection(dlg);
        return;
    }
    FileDialogParams& params = fileDialogParamsOf(dlg);
    params.selection = static_cast<std::uint16_t>(selected);
    params.action = action;
    WinDismissDlg(dlg, 1);
}

} // namespace

MRESULT FileChooserDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initFileChoices(dlg, item::files, static_cast<FileDialogParams*>(PVOIDFROMMP(mp2)));
    case WM_CONTROL:
        return fileChoiceNotified(dlg, item::files, mp1);
    case WM_FILESCHANGED:
        refillFileChoices(dlg, item::files);
        return MRFROMLONG(0);
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case ids::ok:
            chooseSelected(dlg, actionFirst);
            return MRFROMLONG(0);
        case item::remove:
            chooseSelected(dlg, actionDelete);
            return MRFROMLONG(0);
        case ids::cancel:
            WinDismissDlg(dlg, 0);
            return MRFROMLONG(0);
        }
        break;
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

ULONG chooseFile(HWND owner, ULONG templateId, FileDialogParams& params) {
    const ULONG result =
        WinDlgBox(HWND_DESKTOP, owner, FileChooserDlgProc, NULLHANDLE, templateId, &params);
    params.window = nullptr;
    return result;
}

} // namespace olv
