// Template of the Help window (140): the guide in a read-only text area,
// and Guide, Keys and Close below it.
#include "resources/dialog_styles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/template_check.h"

namespace olv::res {
namespace {

using namespace ids::help;

constexpr ULONG textArea =
    WS_VISIBLE | WS_TABSTOP | WS_GROUP | MLS_BORDER | MLS_VSCROLL | MLS_WORDWRAP | MLS_READONLY;
constexpr ULONG button = pushButton | WS_TABSTOP;

constexpr DLGTITEM helpItems[] = {
    {WC_MLE, textArea, 8, 28, 304, 176, text, "", "Guide text"},
    {WC_BUTTON, button | WS_GROUP, 8, 8, 66, 14, guide, "~Guide"},
    {WC_BUTTON, button, 86, 8, 66, 14, keys, "~Keys"},
    {WC_BUTTON, button | BS_DEFAULT, 246, 8, 66, 14, ids::cancel, "~Close"},
};

} // namespace

constexpr DLGTEMPLATE helpDialog{ids::dlg::help, "Olvanta 1.13 Help", dialogFrame, 20, 10, 320, 212,
                                 helpItems};
static_assert(isWellFormed(helpDialog));

} // namespace olv::res
