// Templates of the spelling dialogs: Check Spelling (120), the word not
// found, the words around it, what to change it to and every suggestion
// (the list scrolls) beside Replace,
// Ignore, Add and Close; and the spelling language chooser (130), a list
// chooser over the installed dictionaries.
#include "resources/dialog_styles.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "resources/template_check.h"

namespace olv::res {
namespace {

constexpr ULONG actionButton = pushButton | WS_TABSTOP;

namespace check = ids::checkSpelling;

// In template order, which is also the tab order.
constexpr DLGTITEM checkItems[] = {
    {WC_STATIC, staticText, 8, 136, 80, 8, check::wordLabel, "Not in dictionary:"},
    {WC_STATIC, staticText, 90, 136, 178, 8, check::word, ""},
    {WC_STATIC, staticText, 8, 124, 260, 8, check::context, ""},
    {WC_STATIC, staticText, 8, 108, 80, 8, check::changeLabel, "Change ~to:"},
    {WC_ENTRYFIELD, entryField | ES_AUTOSCROLL | WS_TABSTOP | WS_GROUP, 90, 108, 118, 8,
     check::changeTo, ""},
    {WC_STATIC, staticText, 8, 92, 80, 8, check::suggestionsLabel, "Suggestions:"},
    {WC_LISTBOX, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 90, 8, 120, 90, check::suggestions, ""},
    {WC_BUTTON, actionButton | BS_DEFAULT | WS_GROUP, 218, 108, 50, 14, check::replace, "~Replace"},
    {WC_BUTTON, actionButton, 218, 90, 50, 14, check::ignore, "~Ignore"},
    {WC_BUTTON, actionButton, 218, 72, 50, 14, check::add, "~Add"},
    {WC_BUTTON, actionButton, 218, 8, 50, 14, ids::cancel, "~Close"},
};

namespace chooser = ids::chooser;

constexpr DLGTITEM languageItems[] = {
    {WC_STATIC, staticText, 7, 72, 180, 8, chooser::prompt, "Choose the spelling dictionary:"},
    {WC_LISTBOX, WS_VISIBLE | WS_TABSTOP | WS_GROUP, 7, 24, 204, 43, chooser::list, ""},
    {WC_BUTTON, pushButton | BS_DEFAULT | WS_TABSTOP | WS_GROUP, 36, 4, 48, 13, chooser::choose,
     "~Use"},
    {WC_BUTTON, pushButton, 116, 4, 48, 13, ids::cancel, "Cancel"},
};

} // namespace

constexpr DLGTEMPLATE checkSpellingDialog{ids::dlg::checkSpelling,
                                          "Olvanta 1.13 Check Spelling",
                                          dialogFrame,
                                          40,
                                          40,
                                          276,
                                          150,
                                          checkItems};
static_assert(isWellFormed(checkSpellingDialog));

constexpr DLGTEMPLATE spellingLanguageDialog{ids::dlg::spellingLanguage,
                                             "Olvanta 1.13 Spelling Language",
                                             dialogFrame,
                                             83,
                                             47,
                                             218,
                                             85,
                                             languageItems};
static_assert(isWellFormed(spellingLanguageDialog));

} // namespace olv::res
