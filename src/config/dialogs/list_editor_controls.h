// What the address and tag editors share: the combo box of entries, with
// its 60-character entry field, filled from a configuration list.
#pragma once

#include "config/config_record.h"
#include "platform/pm.h"

namespace olv {

// Shows the configuration's name and limits the entry field to 60 characters.
void initListEditor(HWND dlg, const ConfigRecord& config);

// Empties the combo box's list, inserts `first` (when given) and then every
// entry of the list in order, and selects item `selected`.
void fillEntryList(HWND dlg, const char* first, const EntryNode* entries, SHORT selected);

// The selected item of the list, or LIT_NONE.
SHORT selectedEntry(HWND dlg);

// Moves the entry field's selected text to the clipboard and deletes the
// list's item at `index`.
void cutEntryItem(HWND dlg, SHORT index);

} // namespace olv
