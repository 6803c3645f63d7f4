// The packet and message file chooser. The list is filled in the order of
// the file list, so a list position is a position in the file list; the
// first file is preselected, and choosing with nothing selected is refused.
#include "config/dialogs/file_chooser_dialog.h"

#include "resources/ids.h"

#include <algorithm>

namespace olv {
namespace {

namespace item = ids::fileChooser;

FileDialogParams& paramsOf(HWND dlg) {
    return *static_cast<FileDialogParams*>(WinQueryWindowPtr(dlg, QWL_USER));
}

// The entries to offer: `selection` of them, never more than the list holds.
std::size_t offeredCount(const FileDialogParams& params) {
    return params.files != nullptr ? std::min<std::size_t>(params.selection, params.files->size())
                                   : 0;
}

MRESULT initDialog(HWND dlg, FileDialogParams* params) {
    WinSetWindowPtr(dlg, QWL_USER, params);
    WinSendDlgItemMsg(dlg, item::files, LM_DELETEALL, MPVOID, MPVOID);
    for (std::size_t i = 0; i < offeredCount(*params); ++i) {
        WinSendDlgItemMsg(dlg, item::files, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                          MPFROMP((*params->files)[i].name.c_str()));
    }
    WinSendDlgItemMsg(dlg, item::files, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    return MRFROMLONG(0);
}

// Enter in the list or a double click on a file acts as the default button.
MRESULT listNotified(HWND dlg, MPARAM mp1) {
    if (SHORT1FROMMP(mp1) == item::files && SHORT2FROMMP(mp1) == CBN_ENTER) {
        WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(ids::ok), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    }
    return MRFROMLONG(0);
}

void refuseNoSelection(HWND dlg) {
    WinMessageBox(HWND_DESKTOP, dlg, "Invalid Operation or Selection", "General Operation Message",
                  0, MB_OK);
}

// Ends the dialog with the selected file and `action`, or stays open with
// the refusal when no file is selected.
void chooseSelected(HWND dlg, std::uint16_t action) {
    const USHORT selected = SHORT1FROMMR(
        WinSendDlgItemMsg(dlg, item::files, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
    if (selected == static_cast<USHORT>(LIT_NONE)) {
        refuseNoSelection(dlg);
        return;
    }
    FileDialogParams& params = paramsOf(dlg);
    params.selection = selected;
    params.action = action;
    WinDismissDlg(dlg, 1);
}

} // namespace

MRESULT FileChooserDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initDialog(dlg, static_cast<FileDialogParams*>(PVOIDFROMMP(mp2)));
    case WM_CONTROL:
        return listNotified(dlg, mp1);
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
    return WinDlgBox(HWND_DESKTOP, owner, FileChooserDlgProc, NULLHANDLE, templateId, &params);
}

} // namespace olv
