// Templates of the tag editor (40) and the address editor (45): the
// configuration's name over a drop-down combo box of entries, and a row of
// buttons; only the tag editor can add. The combo box's rectangle includes
// its list, which drops down over the buttons.
#include "resources/dialog_styles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/template_check.h"

namespace olv::res {
namespace {

using namespace ids::listEditor;

constexpr ULONG entryList = WS_VISIBLE | CBS_DROPDOWN | WS_TABSTOP | WS_GROUP;
constexpr ULONG okButton = pushButton | BS_DEFAULT | WS_TABSTOP | WS_GROUP;

constexpr DLGTITEM tagItems[] = {
    {WC_STATIC, staticText, 10, 54, 84, 8, fileLabel, "Configuration File :"},
    {WC_STATIC, staticText, 98, 54, 172, 8, fileName, ""},
    {WC_COMBOBOX, entryList, 10, 4, 260, 42, entries, "", "Tag lines"},
    {WC_BUTTON, okButton, 10, 8, 50, 14, ids::ok, "~Ok"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 68, 8, 50, 14, add, "~Add"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 126, 8, 50, 14, remove, "~Delete"},
};

constexpr DLGTITEM addressItems[] = {
    {WC_STATIC, staticText, 10, 54, 84, 8, fileLabel, "Configuration File :"},
    {WC_STATIC, staticText, 98, 54, 172, 8, fileName, ""},
    {WC_COMBOBOX, entryList, 10, 4, 260, 42, entries, "", "Addresses"},
    {WC_BUTTON, okButton, 10, 8, 50, 14, ids::ok, "~OK"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 68, 8, 50, 14, remove, "~Delete"},
};

} // namespace

constexpr DLGTEMPLATE tagEditorDialog{
    ids::dlg::tagEditor, "Olvanta Tag Editor", dialogFrame, 40, 40, 280, 72, tagItems};
static_assert(isWellFormed(tagEditorDialog));

constexpr DLGTEMPLATE addressEditorDialog{
    ids::dlg::addressEditor, "Olvanta Address Editor", dialogFrame, 40, 40, 280, 72, addressItems};
static_assert(isWellFormed(addressEditorDialog));

} // namespace olv::res
