#include "config/dialogs/file_choice_list.h"

#include "resources/ids.h"

#include <algorithm>

namespace olv {

std::size_t offeredFileCount(const FileDialogParams& params) {
    return params.files != nullptr ? std::min<std::size_t>(params.selection, params.files->size())
                                   : 0;
}

void fillFileChoices(HWND dlg, ULONG id, const FileDialogParams& params) {
    WinSendDlgItemMsg(dlg, id, LM_DELETEALL, MPVOID, MPVOID);
    for (std::size_t i = 0; i < offeredFileCount(params); ++i) {
        WinSendDlgItemMsg(dlg, id, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                          MPFROMP((*params.files)[i].name.c_str()));
    }
    WinSendDlgItemMsg(dlg, id, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
}

MRESULT fileChoiceNotified(HWND dlg, ULONG id, MPARAM mp1) {
    if (SHORT1FROMMP(mp1) == id && SHORT2FROMMP(mp1) == CBN_ENTER) {
        WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(ids::ok), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    }
    return MRFROMLONG(0);
}

} // namespace olv
