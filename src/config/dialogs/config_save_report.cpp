// The save after a user's change. A configuration save used to fail without
// a word, and the change then vanished at exit; here the user is told which
// file was not written and why.
#include "config/dialogs/config_save_report.h"

#include "common/field_text.h"
#include "common/file_name.h"
#include "common/join_path.h"
#include "config/config_file.h"
#include "resources/box_titles.h"

#include <string>

namespace olv {
namespace {

constexpr PCSZ reportTitle = titles::version;

std::string causeOf(ConfigSave result, const ConfigRecord& config, const std::string& path) {
    if (result == ConfigSave::failed) {
        return "The file could not be written: the disk may be full, or the directory may be "
               "missing or not writable. The file on disk is as it was.";
    }
    if (config.savesRefused) {
        return "The file could not be read when it was loaded, so Olvanta leaves it as it is.";
    }
    if (!isPlainFileName(fieldText(config.fileName))) {
        return "The configuration's name is not a plain file name.";
    }
    if (path.size() >= configPathSize) {
        return "The path is longer than 255 characters.";
    }
    return "The file could not be written.";
}

} // namespace

bool saveConfigOrTell(HWND owner, const ConfigRecord& config) {
    const ConfigSave result = saveConfig(config);
    if (result == ConfigSave::written) {
        return true;
    }
    const std::string path = joinPath(fieldText(config.mainDir), fieldText(config.fileName));
    const std::string text = "The configuration could not be saved to " + path + ".\n" +
                             causeOf(result, config, path) +
                             "\nThe change is kept until Olvanta ends.";
    WinMessageBox(HWND_DESKTOP, owner, text.c_str(), reportTitle, 0, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

} // namespace olv
