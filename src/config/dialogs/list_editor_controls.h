// What the address and tag editors share: the combo box of entries, with
// its 60-character entry field, filled from a configuration list.
#pragma once

#include "config/config_record.h"
#include "platform/pm.h"

#include <cstdint>
#include <memory>

namespace olv {

// Shows the configuration's name and limits the entry field to 60 characters.
void initListEditor(HWND dlg, const ConfigRecord& config);

// Empties the combo box's list, inserts `first` (when given) and then every
// entry of the list in order, and selects item `selected`.
void fillEntryList(HWND dlg, const char* first, const EntryNode* entries, SHORT selected);

// The selected item of the list, or LIT_NONE.
SHORT selectedEntry(HWND dlg);

// Moves the entry field's selected text to the clipboard, deletes the
// list's item at `index` and unlinks the entry it shows, entry
// `index - firstEntryItem` of `head`, counting it off in `count`. False
// when the list holds no such entry; the item is gone either way.
bool deleteEntryItem(HWND dlg, SHORT index, SHORT firstEntryItem, std::unique_ptr<EntryNode>& head,
                     std::uint16_t& count);

} // namespace olv
