// Template of the Boards window (160): every board one a row, where the
// chosen board's replies wait for upload, and Open, Delete and Close.
#include "resources/dialog_styles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/template_check.h"

namespace olv::res {
namespace {

using namespace ids::boards;

constexpr ULONG boardList = WS_VISIBLE | WS_TABSTOP | WS_GROUP;
constexpr ULONG button = pushButton | WS_TABSTOP;

constexpr DLGTITEM boardsItems[] = {
    {WC_CONTAINER, boardList, 10, 52, 340, 150, list, "", "Boards"},
    {WC_STATIC, staticText, 10, 38, 340, 8, replyLabel, "Replies wait for upload in:"},
    {WC_STATIC, staticText, 10, 28, 340, 8, replyPacket, "", "Reply packet"},
    {WC_BUTTON, button | BS_DEFAULT | WS_GROUP, 10, 8, 66, 14, ids::ok, "~Open"},
    {WC_BUTTON, button, 88, 8, 66, 14, remove, "~Delete"},
    {WC_BUTTON, button, 166, 8, 66, 14, ids::cancel, "~Close"},
};

} // namespace

constexpr DLGTEMPLATE boardsDialog{
    ids::dlg::boards, "Olvanta Boards", dialogFrame, 20, 20, 360, 210, boardsItems};
static_assert(isWellFormed(boardsDialog));

} // namespace olv::res
