// The tag chooser: the tag list's texts in list order, each read within its
// entry; choosing and cancelling work as in the fixed-width chooser.
#include "compose/tag_chooser_dialog.h"

#include "common/field_text.h"
#include "compose/chooser_dialog.h"
#include "compose/list_items.h"
#include "config/config_record.h"
#include "resources/ids.h"

#include <string>
#include <vector>

namespace olv {
namespace {

constexpr LONG noChoice = -1;

MRESULT fillTags(HWND dlg, const ConfigRecord* config) {
    std::vector<std::string> texts;
    if (config != nullptr) {
        for (const EntryNode* node = config->tagList.get(); node; node = node->next.get()) {
            texts.emplace_back(fieldText(node->text));
        }
    }
    fillListItems(dlg, ids::chooser::list, texts);
    return MRFROMLONG(0);
}

} // namespace

MRESULT TagChooserDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        return fillTags(dlg, static_cast<const ConfigRecord*>(PVOIDFROMMP(mp2)));
    }
    return chooserListDlgProc(dlg, msg, mp1, mp2);
}

LONG runTagChooser(HWND owner, ConfigRecord& config) {
    const ULONG result = WinDlgBox(HWND_DESKTOP, owner, TagChooserDlgProc, NULLHANDLE,
                                   ids::dlg::tagChooser, &config);
    return result == DID_ERROR ? noChoice : static_cast<LONG>(result);
}

} // namespace olv
