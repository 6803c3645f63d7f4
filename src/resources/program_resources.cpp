// The table of every resource the program links in, in which WinDlgBox and
// WinCreateStdWindow find templates, the menu, the accelerators and the icon
// once the shell has registered it.
#include "resources/resources.h"

namespace {

using namespace olv::res;

constexpr const DLGTEMPLATE* dialogs[] = {
    &aboutDialog,        &unzipDialog,         &messageFileDialog,   &qwkPacketDialog,
    &configLoaderDialog, &directoriesDialog,   &tagEditorDialog,     &addressEditorDialog,
    &chooserDialog,      &tagChooserDialog,    &originationDialog,   &saveIdsDialog,
    &replyReviewDialog,  &findDialog,          &checkSpellingDialog, &spellingLanguageDialog,
    &helpDialog,         &editorCommandDialog, &boardsDialog,        &originationByNameDialog,
};
constexpr const MENUTEMPLATE* menus[] = {&mainMenu};
constexpr const ACCELTABLE* accelTables[] = {&mainAccelerators};
constexpr const ICONRESOURCE* icons[] = {&programIcon};

} // namespace

constinit const RESOURCETABLE olv::res::programResources{dialogs, menus, accelTables, icons};
