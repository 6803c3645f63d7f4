// The address editor. List position p is address entry p. The first two
// entries (the sysop and "all") can never be deleted; every deletion is
// saved at once.
#include "config/dialogs/address_editor_dialog.h"

#include "config/dialogs/config_save_report.h"
#include "config/dialogs/list_editor_controls.h"
#include "resources/ids.h"

namespace olv {
namespace {

constexpr SHORT firstDeletable = 2;

ConfigRecord& configOf(HWND dlg) {
    return *static_cast<ConfigRecord*>(WinQueryWindowPtr(dlg, QWL_USER));
}

MRESULT initDialog(HWND dlg, ConfigRecord* config) {
    WinSetWindowPtr(dlg, QWL_USER, config);
    initListEditor(dlg, *config);
    fillEntryList(dlg, nullptr, config->addressList.get(),
                  static_cast<SHORT>(config->addressCount - 1));
    return MRFROMLONG(0);
}

void refuse(HWND dlg) {
    WinMessageBox(HWND_DESKTOP, dlg, "Invalid Address For Operation", "Olvanta Address Edit Error",
                  0, MB_OK);
}

// True when an address was deleted.
bool deleteSelected(HWND dlg) {
    const SHORT selected = selectedEntry(dlg);
    if (selected == LIT_NONE || selected < firstDeletable) {
        refuse(dlg);
        return false;
    }
    ConfigRecord& config = configOf(dlg);
    return deleteEntryItem(dlg, selected, 0, config.addressList, config.addressCount);
}

} // namespace

MRESULT AddressEditorDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initDialog(dlg, static_cast<ConfigRecord*>(PVOIDFROMMP(mp2)));
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case ids::ok:
        case ids::cancel:
            WinDismissDlg(dlg, 1);
            return MRFROMLONG(0);
        case ids::listEditor::remove:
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
