// Template of the external editor's dialog (140): the command that runs
// the editor, with a line on how it is run.
#include "resources/dialog_styles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/template_check.h"

namespace olv::res {
namespace {

using namespace ids::editorCommand;

constexpr PCSZ explanationText =
    "Edit in External Editor runs this command with the message's file added as its last word. "
    "No shell runs it: quotes group words, nothing else is expanded.";

// In template order, which is also the tab order.
constexpr DLGTITEM items[] = {
    {WC_STATIC, wrappedText, 8, 52, 244, 24, explanation, explanationText},
    {WC_STATIC, staticText, 8, 36, 48, 8, commandLabel, "~Command:"},
    {WC_ENTRYFIELD, entryField | ES_AUTOSCROLL | WS_TABSTOP | WS_GROUP, 58, 36, 192, 8, command,
     ""},
    {WC_BUTTON, pushButton | BS_DEFAULT | WS_TABSTOP | WS_GROUP, 8, 8, 50, 14, ids::ok, "~OK"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 66, 8, 50, 14, ids::cancel, "Cancel"},
};

} // namespace

constexpr DLGTEMPLATE editorCommandDialog{
    ids::dlg::editorCommand, "Olvanta 1.13 Editor", dialogFrame, 60, 60, 260, 84, items};
static_assert(isWellFormed(editorCommandDialog));

} // namespace olv::res
