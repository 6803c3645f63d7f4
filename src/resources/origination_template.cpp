// Templates of the origination dialog: subject, addressee and conference of
// a new message, and its receipt and private marks; and its form for a
// packet whose messages name their addressee.
#include "resources/dialog_styles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/template_check.h"

namespace olv::res {
namespace {

using namespace ids::origination;

// The user can only pick an addressee or a conference, not type one.
constexpr ULONG pickList = WS_VISIBLE | CBS_DROPDOWNLIST | WS_TABSTOP | WS_GROUP;

// In template order, which is also the tab order.
constexpr DLGTITEM items[] = {
    {WC_STATIC, staticText, 13, 128, 62, 8, subjectLabel, "New Subject :"},
    {WC_ENTRYFIELD, entryField | WS_TABSTOP, 85, 128, 254, 8, subject, "Text"},
    {WC_STATIC, staticText, 54, 109, 20, 8, toLabel, "To :"},
    {WC_COMBOBOX, pickList, 83, 70, 259, 48, to, ""},
    {WC_STATIC, staticText, 14, 88, 56, 8, conferenceLabel, "Conference  :"},
    {WC_COMBOBOX, pickList, 84, 56, 259, 42, conference, ""},
    {WC_STATIC, WS_VISIBLE | SS_GROUPBOX, 12, 45, 331, 33, options, "Additional Controls"},
    {WC_BUTTON, checkBox | WS_TABSTOP, 49, 54, 97, 10, receipt, "Receipt Requested"},
    {WC_BUTTON, checkBox | WS_TABSTOP, 223, 55, 91, 10, privateMessage, "Private Message"},
    {WC_BUTTON, pushButton | BS_DEFAULT | WS_TABSTOP, 15, 13, 64, 17, ids::ok, "~OK"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 90, 13, 63, 17, ids::cancel, "Cancel"},
};

// A packet that names its addressees (QWK) takes any name typed, or one of
// the names listed; its headers carry no receipt, so none is offered.
constexpr ULONG nameEntry = WS_VISIBLE | CBS_DROPDOWN | WS_TABSTOP | WS_GROUP;

constexpr DLGTITEM byNameItems[] = {
    {WC_STATIC, staticText, 13, 128, 62, 8, subjectLabel, "New Subject :"},
    {WC_ENTRYFIELD, entryField | WS_TABSTOP, 85, 128, 254, 8, subject, "Text"},
    {WC_STATIC, staticText, 54, 109, 20, 8, toLabel, "To :"},
    {WC_COMBOBOX, nameEntry, 83, 70, 259, 48, to, ""},
    {WC_STATIC, staticText, 14, 88, 56, 8, conferenceLabel, "Conference  :"},
    {WC_COMBOBOX, pickList, 84, 56, 259, 42, conference, ""},
    {WC_STATIC, WS_VISIBLE | SS_GROUPBOX, 12, 45, 331, 33, options, "Additional Controls"},
    {WC_BUTTON, checkBox | WS_TABSTOP, 223, 55, 91, 10, privateMessage, "Private Message"},
    {WC_BUTTON, pushButton | BS_DEFAULT | WS_TABSTOP, 15, 13, 64, 17, ids::ok, "~OK"},
    {WC_BUTTON, pushButton | WS_TABSTOP, 90, 13, 63, 17, ids::cancel, "Cancel"},
};

} // namespace

constexpr DLGTEMPLATE originationByNameDialog{ids::dlg::originationByName,
                                              "Olvanta 1.13 Message Origination",
                                              dialogFrame,
                                              16,
                                              12,
                                              371,
                                              151,
                                              byNameItems};
static_assert(isWellFormed(originationByNameDialog));

constexpr DLGTEMPLATE originationDialog{ids::dlg::origination,
                                        "Olvanta 1.13 Message Origination",
                                        dialogFrame,
                                        16,
                                        12,
                                        371,
                                        151,
                                        items};
static_assert(isWellFormed(originationDialog));

} // namespace olv::res
