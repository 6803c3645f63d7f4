// The save after a user's change. A configuration save used to fail without
// a word, and the change then vanished at exit; here the user is told which
// file was not written and why.
#include "config/dialogs/config_save_report.h"

#include "common/failure_cause.h"
#include "common/field_text.h"
#include "common/join_path.h"
#include "resources/box_titles.h"

namespace olv {
namespace {

constexpr PCSZ reportTitle = titles::version;

} // namespace

std::string configSaveCause(const ConfigSaveResult& result) {
    switch (result.outcome) {
    case ConfigSave::refusedUnreadable:
        return "The file could not be read when it was loaded, so Olvanta leaves it as it is.";
    case ConfigSave::refusedName:
        return "The configuration's name is not a plain file name.";
    case ConfigSave::refusedPathLength:
        return "The path is longer than 255 characters.";
    case ConfigSave::refusedHeldElsewhere:
        // This refusal can pass: a later save may succeed once the other copy lets go, which is
        // why the text differs from the next one, where only loading again helps.
        return "The file is open in another Olvanta. Olvanta saves it here once the other has "
               "let it go, unless that one has changed it meanwhile.";
    case ConfigSave::refusedChangedElsewhere:
        return "Another Olvanta has saved the file since it was loaded here, so Olvanta does not "
               "write over its changes. Load the configuration again to see them.";
    case ConfigSave::failed:
        // The only outcome that uses the error number; the refusals are decided before anything is
        // tried, so their texts are fixed.
        return "The file could not be written: " + failureCause(result.error) +
               ". The file on disk is as it was.";
    // A written file has no cause to tell and gives an empty text.
    case ConfigSave::written:
        break;
    }
    return {};
}

bool saveConfigOrTell(HWND owner, ConfigRecord& config) {
    const ConfigSaveResult result = saveConfig(config);
    // Compares the outcome alone, through the operator of ConfigSaveResult.
    if (result == ConfigSave::written) {
        return true;
    }
    // Joined from the same two fields the save uses, so the box can name the file even when the
    // save was refused before touching it.
    const std::string path = joinPath(fieldText(config.mainDir), fieldText(config.fileName));
    const std::string text = "The configuration could not be saved to " + path + ".\n" +
                             configSaveCause(result) + "\nThe change is kept until Olvanta ends.";
    WinMessageBox(HWND_DESKTOP, owner, text.c_str(), reportTitle, 0, MB_OK | MB_ICONEXCLAMATION);
    // The user has been told by now, so a caller may ignore the result, as the address editor and
    // the directories dialog do.
    return false;
}

} // namespace olv
