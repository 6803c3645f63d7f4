// The save-identifiers dialog. Both texts are tested against the address
// list as it was when the dialog started; a pressed button stays disabled.
// A text longer than an address entry is stored cut to it: its identifier
// stands first and survives. A save that fails is told, and the new entries
// stay in memory.
#include "compose/save_identifiers_dialog.h"

#include "compose/address_text.h"
#include "config/config_record.h"
#include "config/dialogs/config_save_report.h"
#include "config/entry_list.h"
#include "resources/ids.h"

namespace olv {
namespace {

namespace item = ids::saveIds;

SaveIdentifiersParams& paramsOf(HWND dlg) {
    return *static_cast<SaveIdentifiersParams*>(WinQueryWindowPtr(dlg, QWL_USER));
}

void offer(HWND dlg, IdentifierChoice& choice, std::string_view text, ULONG button, ULONG label,
           long ownNumber, const EntryNode* addressList) {
    choice = IdentifierChoice{std::string(text), false, false};
    choice.storable = isStorable(choice.text, ownNumber, addressList);
    WinSetDlgItemText(dlg, label, choice.text.c_str());
    WinEnableWindow(WinWindowFromID(dlg, button), choice.storable ? TRUE : FALSE);
}

MRESULT initDialog(HWND dlg, SaveIdentifiersParams* params) {
    WinSetWindowPtr(dlg, QWL_USER, params);
    const long ownNumber = identifierNumber(params->ownAddress);
    const EntryNode* list = params->config->addressList.get();
    offer(dlg, params->from, params->fromText, item::from, item::fromText, ownNumber, list);
    offer(dlg, params->to, params->toText, item::to, item::toText, ownNumber, list);
    return MRFROMLONG(0);
}

void choose(HWND dlg, IdentifierChoice& choice, ULONG button) {
    if (!choice.storable || choice.chosen) {
        return;
    }
    WinEnableWindow(WinWindowFromID(dlg, button), FALSE);
    choice.chosen = true;
}

void chooseBoth(HWND dlg) {
    WinSendMsg(dlg, WM_COMMAND, MPFROMSHORT(item::from), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    WinSendMsg(dlg, WM_COMMAND, MPFROMSHORT(item::to), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

// From first, then To; the configuration is written also when nothing was
// chosen.
void storeChosen(HWND dlg) {
    SaveIdentifiersParams& params = paramsOf(dlg);
    for (const IdentifierChoice* choice : {&params.from, &params.to}) {
        if (choice->chosen) {
            appendEntry(params.config->addressList, choice->text);
            ++params.config->addressCount;
        }
    }
    saveConfigOrTell(dlg, *params.config);
    WinDismissDlg(dlg, 0);
}

} // namespace

MRESULT SaveIdentifiersDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initDialog(dlg, static_cast<SaveIdentifiersParams*>(PVOIDFROMMP(mp2)));
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case item::from:
            choose(dlg, paramsOf(dlg).from, item::from);
            return MRFROMLONG(0);
        case item::to:
            choose(dlg, paramsOf(dlg).to, item::to);
            return MRFROMLONG(0);
        case item::saveAll:
            chooseBoth(dlg);
            return MRFROMLONG(0);
        case ids::ok:
            storeChosen(dlg);
            return MRFROMLONG(0);
        case ids::cancel:
            WinDismissDlg(dlg, 0);
            return MRFROMLONG(0);
        }
        break;
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

void runSaveIdentifiers(HWND owner, ConfigRecord& config, std::string_view ownAddress,
                        std::string_view from, std::string_view to) {
    SaveIdentifiersParams params{&config, ownAddress, from, to, {}, {}};
    WinDlgBox(HWND_DESKTOP, owner, SaveIdentifiersDlgProc, NULLHANDLE, ids::dlg::saveIds, &params);
}

} // namespace olv
