// Template of the Find dialog: the text to find, the fields to look in,
// letter case, and whether the search goes on through every conference.
#include "resources/dialog_styles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/template_check.h"

namespace olv::res {
namespace {

using namespace ids::find;

constexpr ULONG tickBox = checkBox | WS_TABSTOP;

// In template order, which is also the tab order.
constexpr DLGTITEM items[] = {
    {WC_STATIC, staticText, 10, 124, 40, 8, textLabel, "Find :"},
    {WC_ENTRYFIELD, entryField | ES_AUTOSCROLL | WS_TABSTOP, 52, 124, 200, 8, text, ""},
    {WC_STATIC, WS_VISIBLE | SS_GROUPBOX, 8, 70, 248, 46, fields, "Look in"},
    {WC_BUTTON, tickBox | WS_GROUP, 16, 96, 70, 10, subject, "~Subject"},
    {WC_BUTTON, tickBox, 96, 96, 70, 10, from, "F~rom"},
    {WC_BUTTON, tickBox, 176, 96, 70, 10, to, "~To"},
    {WC_BUTTON, tickBox, 16, 80, 70, 10, reference, "R~eference"},
    {WC_BUTTON, tickBox, 96, 80, 70, 10, date, "~Date"},
    {WC_BUTTON, tickBox, 176, 80, 76, 10, messageText, "Message te~xt"},
    {WC_BUTTON, tickBox | WS_GROUP, 10, 46, 150, 10, matchCase, "~Match letter case"},
    {WC_BUTTON, tickBox, 10, 32, 240, 10, allConferences,
     "Search ~all conferences from this message on"},
    {WC_BUTTON, pushButton | BS_DEFAULT | WS_TABSTOP | WS_GROUP, 10, 8, 60, 16, ids::ok, "~Find"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 80, 8, 60, 16, ids::cancel, "Cancel"},
};

} // namespace

constexpr DLGTEMPLATE findDialog{ids::dlg::find, "Olvanta 1.13 Find", dialogFrame, 20, 20, 264, 142,
                                 items};
static_assert(isWellFormed(findDialog));

} // namespace olv::res
