// Templates of the list choosers: the jump and conference chooser (50) and
// the tag chooser (60), a prompt over a list box with Choose and Cancel.
#include "resources/box_titles.h"
#include "resources/dialog_styles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/template_check.h"

namespace olv::res {
namespace {

using namespace ids::chooser;

constexpr ULONG choiceList = WS_VISIBLE | WS_TABSTOP | WS_GROUP;
constexpr ULONG chooseButton = pushButton | BS_DEFAULT | WS_TABSTOP | WS_GROUP;
// Cancel is left out of the tab order: Tab moves between the list and Choose.
constexpr ULONG cancelButton = pushButton;

constexpr DLGTITEM jumpItems[] = {
    {WC_STATIC, staticText, 7, 72, 104, 8, prompt, "Choose target to go to:"},
    {WC_LISTBOX, choiceList, 7, 24, 204, 43, list, ""},
    {WC_BUTTON, chooseButton, 36, 4, 48, 13, choose, "~Jump"},
    {WC_BUTTON, cancelButton, 116, 4, 48, 13, ids::cancel, "Cancel"},
};

constexpr DLGTITEM tagItems[] = {
    {WC_STATIC, staticText, 7, 72, 104, 8, prompt, "Choose tag for reply:"},
    {WC_LISTBOX, choiceList, 7, 24, 304, 43, list, ""},
    {WC_BUTTON, chooseButton, 48, 4, 48, 13, choose, "~Tag "},
    {WC_BUTTON, cancelButton, 116, 4, 48, 13, ids::cancel, "Cancel"},
};

} // namespace

constexpr DLGTEMPLATE chooserDialog{
    ids::dlg::chooser, titles::shortVersion, dialogFrame, 83, 47, 218, 85, jumpItems};
static_assert(isWellFormed(chooserDialog));

constexpr DLGTEMPLATE tagChooserDialog{
    ids::dlg::tagChooser, titles::shortVersion, dialogFrame, 83, 47, 318, 85, tagItems};
static_assert(isWellFormed(tagChooserDialog));

} // namespace olv::res
