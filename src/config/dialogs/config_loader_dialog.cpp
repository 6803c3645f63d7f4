// The configuration loader. The list is filled in the order of the file
// list, so a list position is a position in the file list. Every choice the
// dialog cannot carry (no name, a name not listed, a new name that is
// listed, deleting the default or the loaded configuration) gets the same
// refusal and leaves the dialog open.
#include "config/dialogs/config_loader_dialog.h"

#include "common/letter_case.h"
#include "config/config_file.h"
#include "config/dialogs/config_name_rule.h"
#include "config/dialogs/file_choice_list.h"
#include "resources/ids.h"

#include <array>
#include <optional>
#include <string>

namespace olv {
namespace {

namespace item = ids::loader;

// Room for any name a configuration's name field holds.
constexpr std::size_t nameBufferSize = configPathSize;

void refuse(HWND dlg) {
    WinMessageBox(HWND_DESKTOP, dlg, "Invalid Operation or Selection",
                  "Configuration Loader Message", 0, MB_OK);
}

std::string selectedItemText(HWND dlg, SHORT index) {
    std::array<char, nameBufferSize> text{};
    WinSendDlgItemMsg(dlg, item::files, LM_QUERYITEMTEXT,
                      MPFROM2SHORT(index, static_cast<SHORT>(text.size())), MPFROMP(text.data()));
    return text.data();
}

std::optional<std::string> typedName(HWND dlg) {
    std::array<char, nameBufferSize> text{};
    WinQueryDlgItemText(dlg, item::files, static_cast<LONG>(text.size()), text.data());
    return configNameFromTyped(text.data());
}

// The position of `name` in the offered files, or -1.
int positionOf(HWND dlg, const std::string& name) {
    const FileDialogParams& params = fileDialogParamsOf(dlg);
    if (params.files == nullptr) {
        return -1;
    }
    return findFileEntry(*params.files, static_cast<std::uint16_t>(offeredFileCount(params)), name);
}

void loadChosen(HWND dlg) {
    const SHORT selected = selectedFileChoice(dlg, item::files);
    const std::optional<std::string> name =
        selected != LIT_NONE ? selectedItemText(dlg, selected) : typedName(dlg);
    const int position = name ? positionOf(dlg, *name) : -1;
    if (position < 0) {
        refuse(dlg);
        return;
    }
    FileDialogParams& params = fileDialogParamsOf(dlg);
    if (position == params.action) {
        params.action = actionNone; // the loaded configuration: nothing to reload
    } else {
        params.selection = static_cast<std::uint16_t>(position);
        params.action = actionFirst;
    }
    WinDismissDlg(dlg, 1);
}

// The whole new name is handed on and shown in the entry field.
void loadNew(HWND dlg) {
    const std::optional<std::string> name = typedName(dlg);
    if (!name || positionOf(dlg, *name) >= 0) {
        refuse(dlg);
        return;
    }
    WinSetDlgItemText(dlg, item::files, name->c_str());
    FileDialogParams& params = fileDialogParamsOf(dlg);
    params.newName = *name;
    params.selection = 0;
    params.action = actionLoadNew;
    WinDismissDlg(dlg, 1);
}

void deleteChosen(HWND dlg) {
    const SHORT selected = selectedFileChoice(dlg, item::files);
    if (selected == LIT_NONE) {
        refuse(dlg);
        return;
    }
    const std::string name = selectedItemText(dlg, selected);
    const int position = positionOf(dlg, name);
    FileDialogParams& params = fileDialogParamsOf(dlg);
    if (position < 0 || equalIgnoringCase(name, defaultConfigName) || position == params.action) {
        refuse(dlg);
        return;
    }
    params.selection = static_cast<std::uint16_t>(position);
    params.action = actionDelete;
    WinDismissDlg(dlg, 1);
}

} // namespace

MRESULT ConfigLoaderDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initFileChoices(dlg, item::files, static_cast<FileDialogParams*>(PVOIDFROMMP(mp2)));
    case WM_CONTROL:
        // Enter in the entry field or a double click on a name loads.
        return fileChoiceNotified(dlg, item::files, mp1);
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case ids::ok:
        case item::load:
            loadChosen(dlg);
            return MRFROMLONG(0);
        case item::loadNew:
            loadNew(dlg);
            return MRFROMLONG(0);
        case item::remove:
            deleteChosen(dlg);
            return MRFROMLONG(0);
        case ids::cancel:
            WinDismissDlg(dlg, 0);
            return MRFROMLONG(0);
        }
        break;
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

ULONG chooseConfiguration(HWND owner, FileDialogParams& params) {
    return WinDlgBox(HWND_DESKTOP, owner, ConfigLoaderDlgProc, NULLHANDLE, ids::dlg::configLoader,
                     &params);
}

} // namespace olv
