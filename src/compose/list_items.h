// Filling a dialog's list box: the texts at the end in order, then the first
// one selected.
#pragma once

#include "platform/pm.h"

#include <string>
#include <vector>

namespace olv {

inline void fillListItems(HWND dlg, ULONG id, const std::vector<std::string>& texts) {
    WinSendDlgItemMsg(dlg, id, LM_DELETEALL, MPVOID, MPVOID);
    for (const std::string& text : texts) {
        WinSendDlgItemMsg(dlg, id, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(text.c_str()));
    }
    WinSendDlgItemMsg(dlg, id, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
}

} // namespace olv
