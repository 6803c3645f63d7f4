/*
 * List items and linked entries are matched by position alone here, so an item placed ahead of the
 * entries shifts each of them by one and callers must account for it.
 */
#include "config/dialogs/list_editor_controls.h"

#include "config/entry_list.h"
#include "resources/ids.h"

namespace olv {
namespace {

namespace item = ids::listEditor;

constexpr SHORT typedTextLimit = 60;

} // namespace

void initListEditor(HWND dlg, const ConfigRecord& config) {
    WinSetDlgItemText(dlg, item::fileName, config.fileName.data());
    WinSendDlgItemMsg(dlg, item::entries, EM_SETTEXTLIMIT, MPFROMSHORT(typedTextLimit), MPVOID);
}

// `selected` is an item position that counts `first`: when that is given, item 0 is `first` and
// item 1 the head entry.
void fillEntryList(HWND dlg, const char* first, const EntryNode* entries, SHORT selected) {
    WinSendDlgItemMsg(dlg, item::entries, LM_DELETEALL, MPVOID, MPVOID);
    if (first != nullptr) {
        WinSendDlgItemMsg(dlg, item::entries, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(first));
    }
    for (const EntryNode* node = entries; node != nullptr; node = node->next.get()) {
        WinSendDlgItemMsg(dlg, item::entries, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                          MPFROMP(node->text.data()));
    }
    WinSendDlgItemMsg(dlg, item::entries, LM_SELECTITEM, MPFROMSHORT(selected), MPFROMSHORT(TRUE));
}

SHORT selectedEntry(HWND dlg) {
    return static_cast<SHORT>(SHORT1FROMMR(
        WinSendDlgItemMsg(dlg, item::entries, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID)));
}

bool deleteEntryItem(HWND dlg, SHORT index, SHORT firstEntryItem, std::unique_ptr<EntryNode>& head,
                     std::uint16_t& count) {
    WinSendDlgItemMsg(dlg, item::entries, EM_CUT, MPVOID, MPVOID);
    WinSendDlgItemMsg(dlg, item::entries, LM_DELETEITEM, MPFROMSHORT(index), MPVOID);
    // With one item ahead of the entries, item 3 is entry 2. An index below `firstEntryItem` wraps
    // to a huge value, which removeEntry rejects by running off the list.
    if (!removeEntry(head, static_cast<std::size_t>(index - firstEntryItem))) {
        return false;
    }
    --count;
    return true;
}

} // namespace olv
