// The fixed-width chooser. Each string is read only within its field, so a
// table from a message file whose texts lack a terminator lists them cut.
#include "compose/chooser_dialog.h"

#include "compose/list_items.h"
#include "resources/ids.h"

#include <cstring>
#include <string>
#include <vector>

namespace olv {
namespace {

namespace item = ids::chooser;

constexpr LONG noChoice = -1;

std::string stringAt(const ChooserParams& params, std::size_t index) {
    if (params.textAt) {
        return std::string(params.textAt(index));
    }
    const char* text = params.first + index * params.stride;
    const std::size_t width = params.width != 0 ? params.width : params.stride;
    return std::string(text, strnlen(text, width));
}

MRESULT initDialog(HWND dlg, const ChooserParams* params) {
    std::vector<std::string> texts;
    if (params != nullptr && (params->first != nullptr || params->textAt)) {
        for (std::size_t i = 0; i < params->count; ++i) {
            texts.push_back(stringAt(*params, i));
        }
    }
    fillListItems(dlg, item::list, texts);
    return MRFROMLONG(0);
}

// Positions are read unsigned, so a list longer than 32767 entries still
// answers with the right one; only LIT_NONE means nothing is selected.
LONG selectedPosition(HWND dlg) {
    const USHORT selected = SHORT1FROMMR(
        WinSendDlgItemMsg(dlg, item::list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
    return selected == static_cast<USHORT>(LIT_NONE) ? noChoice : LONG{selected};
}

// A double click or Enter in the list chooses as the default button does.
MRESULT listNotified(HWND dlg, MPARAM mp1) {
    if (SHORT2FROMMP(mp1) == LN_ENTER) {
        WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(ids::ok), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    }
    return MRFROMLONG(0);
}

} // namespace

MRESULT ChooserDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        return initDialog(dlg, static_cast<const ChooserParams*>(PVOIDFROMMP(mp2)));
    }
    return chooserListDlgProc(dlg, msg, mp1, mp2);
}

MRESULT chooserListDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_CONTROL:
        return listNotified(dlg, mp1);
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case ids::ok:
        case item::choose:
            WinDismissDlg(dlg, static_cast<ULONG>(selectedPosition(dlg)));
            return MRFROMLONG(0);
        case ids::cancel:
            WinDismissDlg(dlg, static_cast<ULONG>(noChoice));
            return MRFROMLONG(0);
        }
        break;
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

LONG runChooser(HWND owner, ChooserParams params) {
    const ULONG result =
        WinDlgBox(HWND_DESKTOP, owner, ChooserDlgProc, NULLHANDLE, ids::dlg::chooser, &params);
    return result == DID_ERROR ? noChoice : static_cast<LONG>(result);
}

} // namespace olv
