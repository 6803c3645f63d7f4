/*
 * Offers the installed dictionary names in a modal list with the current one selected, and makes
 * the picked name the session's dictionary. The names reach the dialog procedure through the
 * creation parameter, and the dialog's result is read as a position in that same list. If text is
 * being written, underlining is then restarted with the new choice.
 */
#include "compose/spelling_language_dialog.h"

#include "compose/chooser_dialog.h"
#include "compose/editing_state.h"
#include "compose/list_items.h"
#include "compose/spelling_session.h"
#include "compose/spelling_underlines.h"
#include "resources/ids.h"
#include "view/message_view.h"

#include <algorithm>
#include <vector>

namespace olv {
namespace {

struct LanguageChoice {
    std::vector<std::string> names;
    std::string current;
};

MRESULT initDialog(HWND dlg, const LanguageChoice& choice) {
    fillListItems(dlg, ids::chooser::list, choice.names);
    const auto at = std::find(choice.names.begin(), choice.names.end(), choice.current);
    // With no current name in the list, nothing is preselected.
    if (at != choice.names.end()) {
        WinSendDlgItemMsg(dlg, ids::chooser::list, LM_SELECTITEM,
                          MPFROMSHORT(at - choice.names.begin()), MPFROMSHORT(TRUE));
    }
    return MRFROMLONG(0);
}

MRESULT LanguageDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_INITDLG) {
        return initDialog(dlg, *static_cast<const LanguageChoice*>(PVOIDFROMMP(mp2)));
    }
    return chooserListDlgProc(dlg, msg, mp1, mp2);
}

} // namespace

std::optional<std::string> chooseSpellingLanguage(HWND mainWindow) {
    LanguageChoice choice{installedSpellingDictionaries(), spellingDictionary()};
    if (choice.names.empty()) {
        tellNoDictionary(mainWindow);
        return std::nullopt;
    }
    const auto chosen =
        static_cast<LONG>(WinDlgBox(HWND_DESKTOP, mainWindow, LanguageDlgProc, NULLHANDLE,
                                    ids::dlg::spellingLanguage, &choice));
    // Any result that is not a row of the list counts as no choice: with three names only 0, 1 and
    // 2 pass.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= choice.names.size()) {
        return std::nullopt;
    }
    setSpellingDictionary(choice.names[chosen]);
    // Stopping comes first because startSpellUnderlines() does nothing when the new dictionary
    // cannot be loaded; the old marking would otherwise stay on.
    if (isWriting(editingState())) {
        stopSpellUnderlines(editorView());
        startSpellUnderlines(editorView());
    }
    return choice.names[chosen];
}

} // namespace olv
