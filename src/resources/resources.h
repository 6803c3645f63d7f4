// The program's resource tables, one object each, for the table that lists
// them (programResources, which the shell registers with the platform at
// start) and for tests that read them.
#pragma once

#include "platform/pm_resource.h"

namespace olv::res {

// The main window's menu bar and accelerator table.
extern const MENUTEMPLATE mainMenu;
extern const ACCELTABLE mainAccelerators;

extern const ICONRESOURCE programIcon;

extern const DLGTEMPLATE aboutDialog;
extern const DLGTEMPLATE unzipDialog;
extern const DLGTEMPLATE messageFileDialog;
extern const DLGTEMPLATE qwkPacketDialog;
extern const DLGTEMPLATE configLoaderDialog;
extern const DLGTEMPLATE directoriesDialog;
extern const DLGTEMPLATE tagEditorDialog;
extern const DLGTEMPLATE addressEditorDialog;
extern const DLGTEMPLATE chooserDialog;
extern const DLGTEMPLATE tagChooserDialog;
extern const DLGTEMPLATE originationDialog;
extern const DLGTEMPLATE originationByNameDialog;
extern const DLGTEMPLATE saveIdsDialog;
extern const DLGTEMPLATE replyReviewDialog;
extern const DLGTEMPLATE findDialog;
extern const DLGTEMPLATE checkSpellingDialog;
extern const DLGTEMPLATE spellingLanguageDialog;
extern const DLGTEMPLATE helpDialog;
extern const DLGTEMPLATE editorCommandDialog;
extern const DLGTEMPLATE boardsDialog;

// Every table above, as WinRegisterResources takes it.
extern const RESOURCETABLE programResources;

} // namespace olv::res
