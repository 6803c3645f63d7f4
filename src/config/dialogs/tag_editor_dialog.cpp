// The tag editor. List position 0 is the fixed item " (New Tag) ", position
// p >= 1 is tag line p - 1. Add appends the entry field's text as it stands
// unless an equal tag line exists, and so does Ok for a typed text; every
// change is saved at once.
#include "config/dialogs/tag_editor_dialog.h"

#include "common/field_text.h"
#include "config/dialogs/config_save_report.h"
#include "config/dialogs/list_editor_controls.h"
#include "config/entry_list.h"
#include "resources/ids.h"

#include <array>
#include <string>
#include <string_view>

namespace olv {
namespace {

namespace item = ids::listEditor;

constexpr const char* newTagItem = " (New Tag) ";
constexpr SHORT firstTagItem = 1; // after the new tag item

ConfigRecord& configOf(HWND dlg) {
    return *static_cast<ConfigRecord*>(WinQueryWindowPtr(dlg, QWL_USER));
}

void fillTagList(HWND dlg) {
    fillEntryList(dlg, newTagItem, configOf(dlg).tagList.get(), 0);
}

MRESULT initDialog(HWND dlg, ConfigRecord* config) {
    WinSetWindowPtr(dlg, QWL_USER, config);
    initListEditor(dlg, *config);
    fillTagList(dlg);
    return MRFROMLONG(0);
}

void refuse(HWND dlg) {
    WinMessageBox(HWND_DESKTOP, dlg, "Invalid Tag For Operation", "Olvanta Tag Edit Error", 0,
                  MB_OK);
}

bool hasTagLine(const ConfigRecord& config, std::string_view text) {
    for (const EntryNode* node = config.tagList.get(); node != nullptr; node = node->next.get()) {
        if (fieldText(node->text) == text) {
            return true;
        }
    }
    return false;
}

std::string typedText(HWND dlg) {
    std::array<char, entryTextSize> text{};
    WinQueryDlgItemText(dlg, item::entries, static_cast<LONG>(text.size()), text.data());
    return std::string(fieldText(text));
}

// Appends the text unless an equal tag line exists, and saves. Letter case
// counts: "Hi" and "hi" are two.
void addTagLine(HWND dlg, std::string_view text) {
    ConfigRecord& config = configOf(dlg);
    if (hasTagLine(config, text)) {
        return;
    }
    appendEntry(config.tagList, text);
    ++config.tagCount;
    fillTagList(dlg);
    saveConfigOrTell(dlg, config);
}

void addTyped(HWND dlg) {
    const std::string typed = typedText(dlg);
    if (typed.empty()) {
        refuse(dlg);
        return;
    }
    addTagLine(dlg, typed);
}

// A tag line typed and then confirmed with Ok (or Enter) is added as Add
// would add it, so that it is not lost; the untouched new-tag item is not.
void addTypedAndClose(HWND dlg) {
    const std::string typed = typedText(dlg);
    if (!typed.empty() && typed != newTagItem) {
        addTagLine(dlg, typed);
    }
    WinDismissDlg(dlg, 1);
}

// True when a tag line was deleted.
bool deleteSelected(HWND dlg) {
    const SHORT selected = selectedEntry(dlg);
    if (selected == LIT_NONE || selected == 0) {
        refuse(dlg);
        return false;
    }
    ConfigRecord& config = configOf(dlg);
    return deleteEntryItem(dlg, selected, firstTagItem, config.tagList, config.tagCount);
}

} // namespace

MRESULT TagEditorDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initDialog(dlg, static_cast<ConfigRecord*>(PVOIDFROMMP(mp2)));
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case ids::ok:
            addTypedAndClose(dlg);
            return MRFROMLONG(0);
        case ids::cancel:
            WinDismissDlg(dlg, 1);
            return MRFROMLONG(0);
        case item::add:
            addTyped(dlg);
            return MRFROMLONG(0);
        case item::remove:
            if (deleteSelected(dlg)) {
                saveConfigOrTell(dlg, configOf(dlg));
            }
            return MRFROMLONG(0);
        }
        break;
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

} // namespace olv
