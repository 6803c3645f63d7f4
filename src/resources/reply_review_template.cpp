// Template of the reply review dialog (100): the blocks of the reply file
// one a row, a read-only text area for the block viewed, and View, Edit,
// Delete and Close.
#include "resources/dialog_styles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/template_check.h"

namespace olv::res {
namespace {

using namespace ids::replyReview;

constexpr ULONG blockList = WS_VISIBLE | WS_TABSTOP | WS_GROUP;
constexpr ULONG textArea =
    WS_VISIBLE | WS_TABSTOP | MLS_BORDER | MLS_VSCROLL | MLS_WORDWRAP | MLS_READONLY;
constexpr ULONG button = pushButton | WS_TABSTOP;

constexpr DLGTITEM replyReviewItems[] = {
    {WC_STATIC, staticText, 10, 190, 300, 8, label, "Saved Replies :"},
    {WC_LISTBOX, blockList, 10, 118, 300, 70, blocks, ""},
    {WC_MLE, textArea, 10, 30, 300, 84, text, "", "Text of the reply"},
    {WC_BUTTON, button | BS_DEFAULT | WS_GROUP, 10, 8, 66, 14, view, "~View"},
    {WC_BUTTON, button, 88, 8, 66, 14, edit, "~Edit"},
    {WC_BUTTON, button, 166, 8, 66, 14, remove, "~Delete"},
    {WC_BUTTON, button, 244, 8, 66, 14, ids::cancel, "~Close"},
};

} // namespace

constexpr DLGTEMPLATE replyReviewDialog{
    ids::dlg::replyReview, "Olvanta Review Replies", dialogFrame, 30, 20, 320, 204,
    replyReviewItems};
static_assert(isWellFormed(replyReviewDialog));

} // namespace olv::res
