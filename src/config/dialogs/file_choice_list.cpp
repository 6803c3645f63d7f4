/*
 * Fills a combo box from the file list in the caller's parameter block and turns Enter in it into
 * the OK command. The block's address is stored in the dialog's window data at initialization, and
 * the later refill reads it back from there, so the block must outlive the dialog. While the
 * dialog is open, `selection` holds the entry count that bounds the list.
 */
#include "config/dialogs/file_choice_list.h"

#include "resources/ids.h"

#include <algorithm>
#include <string>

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

// A null list counts as 0, which lets the fill loop index `files` without a check of its own.
std::size_t offeredFileCount(const FileDialogParams& params) {
    return params.files != nullptr ? std::min<std::size_t>(params.selection, params.files->size())
                                   : 0;
}

FileDialogParams& fileDialogParamsOf(HWND dlg) {
    return *static_cast<FileDialogParams*>(WinQueryWindowPtr(dlg, QWL_USER));
}

MRESULT initFileChoices(HWND dlg, ULONG id, FileDialogParams* params) {
    WinSetWindowPtr(dlg, QWL_USER, params);
    params->window = dlg;
    fillFileChoices(dlg, id, *params);
    return MRFROMLONG(0);
}

void refillFileChoices(HWND dlg, ULONG id) {
    FileDialogParams& params = fileDialogParamsOf(dlg);
    // The name must be read before the refill empties the list, since positions may shift between
    // scans.
    const SHORT selected = selectedFileChoice(dlg, id);
    std::string name;
    if (selected != LIT_NONE) {
        // One extra character holds the terminating null; the second resize drops it, so "A.CFG"
        // goes from 5 to 6 and back to 5.
        name.resize(SHORT1FROMMR(WinSendDlgItemMsg(dlg, id, LM_QUERYITEMTEXTLENGTH,
                                                   MPFROMSHORT(selected), MPVOID)) +
                    std::size_t{1});
        name.resize(SHORT1FROMMR(WinSendDlgItemMsg(
            dlg, id, LM_QUERYITEMTEXT,
            MPFROM2SHORT(selected, static_cast<SHORT>(std::min<std::size_t>(name.size(), 0x7fff))),
            MPFROMP(name.data()))));
    }
    // `selection` has 16 bits: uncapped, 65536 files would wrap to 0.
    const std::size_t count =
        params.files ? std::min<std::size_t>(params.files->size(), 0xffff) : 0;
    params.selection = static_cast<std::uint16_t>(count);
    const int found = params.files ? findFileEntry(*params.files, params.selection, name) : -1;
    params.preselected = static_cast<std::uint16_t>(std::max(found, 0));
    fillFileChoices(dlg, id, params);
}

SHORT selectedFileChoice(HWND dlg, ULONG id) {
    // The cast to signed SHORT makes 0xFFFF equal LIT_NONE (-1).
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
