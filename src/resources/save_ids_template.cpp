// Template of the save-identifiers dialog: the From and To texts of the
// message on show, each with the button that marks it for storing.
#include "resources/box_titles.h"
#include "resources/dialog_styles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/template_check.h"

namespace olv::res {
namespace {

using namespace ids::saveIds;

constexpr PCSZ explanationText =
    "Select which ID to save in the configuration address directory, or SAVE ALL to store both "
    "TO and FROM ID's. If the FROM or TO buttons are disabled, it is because the address is "
    "already stored.";

// In template order. The From and To texts are filled in when the dialog starts.
constexpr DLGTITEM items[] = {
    {WC_STATIC, wrappedText, 23, 89, 309, 25, explanation, explanationText},
    {WC_BUTTON, pushButton | WS_TABSTOP, 31, 67, 38, 13, from, "~From"},
    {WC_STATIC, staticText, 81, 70, 248, 8, fromText, ""},
    {WC_BUTTON, pushButton | WS_TABSTOP, 31, 48, 38, 13, to, "~To"},
    {WC_STATIC, staticText, 81, 50, 248, 8, toText, ""},
    // SAVE ALL is the default: Enter marks both texts, only OK stores them.
    {WC_BUTTON, pushButton | BS_DEFAULT | WS_TABSTOP, 11, 14, 50, 13, saveAll, "SAVE ~ALL"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 79, 14, 50, 13, ids::ok, "~OK"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 145, 14, 50, 13, ids::cancel, "Cancel"},
};

} // namespace

constexpr DLGTEMPLATE saveIdsDialog{
    ids::dlg::saveIds, titles::version, dialogFrame, 35, 39, 349, 117, items};
static_assert(isWellFormed(saveIdsDialog));

} // namespace olv::res
