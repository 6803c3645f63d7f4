// The directories dialog. Each of the three paths is checked on OK: an
// empty or over-long field keeps the dialog open; a path that is not there
// is created after the user agrees. Accepted paths go into the record at
// once, and the configuration is saved when all three are accepted; a save
// that fails is told.
#include "config/dialogs/directories_dialog.h"

#include "common/directory_search.h"
#include "common/field_text.h"
#include "common/letter_case.h"
#include "config/dialogs/config_save_report.h"
#include "resources/ids.h"

#include <string>

namespace olv {
namespace {

namespace item = ids::directories;

constexpr LONG longestPath = 250;
constexpr PCSZ questionTitle = "Directory Configuration Message!";

DirectoriesParams& paramsOf(HWND dlg) {
    return *static_cast<DirectoriesParams*>(WinQueryWindowPtr(dlg, QWL_USER));
}

MRESULT initDialog(HWND dlg, DirectoriesParams* params) {
    WinSetWindowPtr(dlg, QWL_USER, params);
    const ConfigRecord& config = params->config;
    WinSetDlgItemText(dlg, item::fileName, config.fileName.data());
    WinSetDlgItemText(dlg, item::mainDir, config.mainDir.data());
    WinSetDlgItemText(dlg, item::workDir, config.workDir.data());
    WinSetDlgItemText(dlg, item::zipDir, config.zipDir.data());
    if (params->newFile) {
        WinEnableWindow(WinWindowFromID(dlg, ids::cancel), FALSE);
    }
    return MRFROMLONG(0);
}

bool userAgreesToCreate(HWND dlg, const std::string& path) {
    const std::string question = "Path : " + path + " not found. Create?";
    return WinMessageBox(HWND_DESKTOP, dlg, question.c_str(), questionTitle, 0,
                         MB_YESNO | MB_ICONQUESTION) == MBID_YES;
}

// Checks one entry field; on success the directory holds the accepted path,
// spelled as on disk when it was found in other letter case. A path that
// differs from the stored one only in letter case leaves the stored text as
// it was.
bool acceptPath(HWND dlg, ULONG field, std::array<char, configPathSize>& directory) {
    const LONG length = WinQueryDlgItemTextLength(dlg, field);
    if (length <= 0 || length > longestPath) {
        return false;
    }
    std::array<char, longestPath + 1> text{};
    WinQueryDlgItemText(dlg, field, static_cast<LONG>(text.size()), text.data());
    std::string path(text.data());

    if (std::optional<std::string> onDisk = findPathEntry(path)) {
        path = std::move(*onDisk);
    } else {
        if (!userAgreesToCreate(dlg, path)) {
            return false;
        }
        createPath(path);
    }
    if (!equalIgnoringCase(path, directory.data()) && path.size() < directory.size()) {
        setFieldText(directory, path);
    }
    return true;
}

void acceptDirectories(HWND dlg) {
    ConfigRecord& config = paramsOf(dlg).config;
    // All three checks run, so each missing directory is asked about.
    const bool mainAccepted = acceptPath(dlg, item::mainDir, config.mainDir);
    const bool workAccepted = acceptPath(dlg, item::workDir, config.workDir);
    const bool zipAccepted = acceptPath(dlg, item::zipDir, config.zipDir);
    if (mainAccepted && workAccepted && zipAccepted) {
        // A save that fails is told; the paths stay in the record, and the
        // dialog ends all the same, as a new configuration's cannot be left.
        saveConfigOrTell(dlg, config);
        WinDismissDlg(dlg, 1);
    }
}

// Cancel, Escape and the close box. A configuration that has just been
// created must get its directories, so then they do nothing.
void cancelDialog(HWND dlg) {
    if (!paramsOf(dlg).newFile) {
        WinDismissDlg(dlg, 0);
    }
}

} // namespace

MRESULT DirectoriesDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initDialog(dlg, static_cast<DirectoriesParams*>(PVOIDFROMMP(mp2)));
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
            acceptDirectories(dlg);
            return MRFROMLONG(0);
        case DID_CANCEL:
            cancelDialog(dlg);
            return MRFROMLONG(0);
        }
        break;
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

void setUpNewConfigDirectories(HWND owner, ConfigRecord& config) {
    DirectoriesParams params{config, true};
    if (WinDlgBox(HWND_DESKTOP, owner, DirectoriesDlgProc, NULLHANDLE, ids::dlg::directories,
                  &params) != DID_OK) {
        saveConfigOrTell(owner, config);
    }
}

} // namespace olv
