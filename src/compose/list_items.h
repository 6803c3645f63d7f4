// Filling a dialog's list box: the texts at the end in order, then the first
// one selected.
#pragma once

#include "platform/pm.h"

#include <string>
#include <vector>

namespace olv {

inline void fillListItems(HWND dlg, ULONG id, const std::vector<std::string>& texts) {
    WinSendDlgItemMsg(dlg, id, LM_DELETEALL, MPVOID, MPVOID);
    std::vector<PCSZ> items;
    items.reserve(texts.size());
    for (const std::string& text : texts) {
        items.push_back(text.c_str());
    }
    LBOXINFO info{LIT_END, static_cast<ULONG>(items.size()), 0, 0};
    WinSendDlgItemMsg(dlg, id, LM_INSERTMULTITEMS, MPFROMP(&info), MPFROMP(items.data()));
    WinSendDlgItemMsg(dlg, id, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
}

} // namespace olv
