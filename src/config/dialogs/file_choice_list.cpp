#include "config/dialogs/file_choice_list.h"

#include "resources/ids.h"

#include <algorithm>

namespace olv {
namespace {

// The preselected position is used once; one beyond the list selects the
// first file.
void fillFileChoices(HWND dlg, ULONG id, FileDialogParams& params) {
    WinSendDlgItemMsg(dlg, id, LM_DELETEALL, MPVOID, MPVOID);
    const std::size_t offered = offeredFileCount(params);
    for (std::size_t i = 0; i < offered; ++i) {
        WinSendDlgItemMsg(dlg, id, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                          MPFROMP((*params.files)[i].name.c_str()));
    }
    const SHORT first = params.preselected < offered ? static_cast<SHORT>(params.preselected) : 0;
    params.preselected = 0;
    WinSendDlgItemMsg(dlg, id, LM_SELECTITEM, MPFROMSHORT(first), MPFROMSHORT(TRUE));
}

} // namespace

std::size_t offeredFileCount(const FileDialogParams& params) {
    return params.files != nullptr ? std::min<std::size_t>(params.selection, params.files->size())
                                   : 0;
}

FileDialogParams& fileDialogParamsOf(HWND dlg) {
    return *static_cast<FileDialogParams*>(WinQueryWindowPtr(dlg, QWL_USER));
}

MRESULT initFileChoices(HWND dlg, ULONG id, FileDialogParams* params) {
    WinSetWindowPtr(dlg, QWL_USER, params);
    fillFileChoices(dlg, id, *params);
    return MRFROMLONG(0);
}

SHORT selectedFileChoice(HWND dlg, ULONG id) {
    return static_cast<SHORT>(SHORT1FROMMR(
        WinSendDlgItemMsg(dlg, id, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
}

MRESULT fileChoiceNotified(HWND dlg, ULONG id, MPARAM mp1) {
    if (SHORT1FROMMP(mp1) == id && SHORT2FROMMP(mp1) == CBN_ENTER) {
        WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(ids::ok), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    }
    return MRFROMLONG(0);
}

} // namespace olv
