// The directories dialog: edits the loaded configuration's three working
// directories, offers to create missing ones, and saves the configuration.
#pragma once

#include "config/config_record.h"
#include "platform/pm.h"

namespace olv {

// The creation parameter of the dialog: the configuration whose directories
// are edited and saved, and whether it is a new one, which must get its
// directories and so cannot be cancelled.
struct DirectoriesParams {
    ConfigRecord& config;
    bool newFile = false;
};

// Dialog procedure of template 20; the creation parameter is a
// DirectoriesParams that outlives the dialog.
MRESULT DirectoriesDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// A configuration just created gets its directories: the dialog runs owned
// by `owner` without Cancel and saves on OK; when it ended some other way
// the configuration is saved here. A failed save is told either way.
void setUpNewConfigDirectories(HWND owner, ConfigRecord& config);

} // namespace olv
