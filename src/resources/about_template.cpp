// Template of the About box: the version title under three copies of the
// program's icon, and an OK button.
#include "resources/box_titles.h"
#include "resources/dialog_styles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/template_check.h"

namespace olv::res {
namespace {

using namespace ids::about;

constexpr DLGTITEM items[] = {
    {WC_STATIC, programIconStatic, 38, 60, 20, 20, leftIcon, "#1"},
    {WC_STATIC, programIconStatic, 70, 60, 20, 20, middleIcon, "#1"},
    {WC_STATIC, programIconStatic, 102, 60, 20, 20, rightIcon, "#1"},
    {WC_STATIC, staticText | DT_CENTER, 10, 42, 140, 8, title, titles::version},
    {WC_BUTTON, pushButton | BS_DEFAULT | WS_TABSTOP | WS_GROUP, 55, 10, 50, 14, ids::ok, "~OK"},
};

} // namespace

constexpr DLGTEMPLATE aboutDialog{
    ids::dlg::about, titles::version, dialogFrame, 60, 60, 160, 92, items};
static_assert(isWellFormed(aboutDialog));

} // namespace olv::res
