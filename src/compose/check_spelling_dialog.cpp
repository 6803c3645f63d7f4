#include "compose/check_spelling_dialog.h"

#include "compose/alarm.h"
#include "compose/editing_state.h"
#include "compose/list_items.h"
#include "compose/spelling_session.h"
#include "resources/ids.h"
#include "view/message_view.h"

#include <string>
#include <vector>

namespace olv {
namespace {

namespace item = ids::checkSpelling;

constexpr PCSZ spellingTitle = "Olvanta Version 1.13";
constexpr ULONG finishedAll = 1; // the dialog's result when no word is left
constexpr std::size_t changeToLimit = 64;

struct CheckState {
    HWND editor = nullptr;
    spelling::Speller* speller = nullptr;
    std::size_t position = 0; // where the search goes on
    LONG wordStart = -1;
    std::string word;
    std::string offered; // what the dialog put into "Change to"
    std::vector<std::string> suggestions;
};

CheckState& stateOf(HWND dlg) {
    return *static_cast<CheckState*>(WinQueryWindowPtr(dlg, QWL_USER));
}

void showWord(HWND dlg, CheckState& s) {
    WinSetDlgItemText(dlg, item::word, s.word.c_str());
    s.suggestions = s.speller->suggestions(s.word);
    fillListItems(dlg, item::suggestions, s.suggestions);
    s.offered = s.suggestions.empty() ? s.word : s.suggestions.front();
    WinSetDlgItemText(dlg, item::changeTo, s.offered.c_str());
    const LONG end = s.wordStart + static_cast<LONG>(s.word.size());
    WinSendMsg(s.editor, MLM_SETSEL, MPFROMLONG(s.wordStart), MPFROMLONG(end));
}

// The next misspelled word from the position on, or the end of the dialog.
void findNext(HWND dlg, CheckState& s) {
    const std::string text = editorPlainText(s.editor);
    for (const spelling::WordSpan& w : spelling::wordsOfText(text, s.position)) {
        const std::string word = text.substr(w.start, w.length);
        if (!s.speller->isCorrect(word)) {
            s.wordStart = static_cast<LONG>(w.start);
            s.word = word;
            showWord(dlg, s);
            return;
        }
    }
    WinDismissDlg(dlg, finishedAll);
}

// The selected suggestion, unless the user typed something else.
std::string replacementOf(HWND dlg, const CheckState& s) {
    char typed[changeToLimit + 1] = {};
    WinQueryDlgItemText(dlg, item::changeTo, sizeof typed, typed);
    const USHORT selected = SHORT1FROMMR(WinSendDlgItemMsg(
        dlg, item::suggestions, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
    if (typed == s.offered && selected < s.suggestions.size()) {
        return s.suggestions[selected];
    }
    return typed;
}

void replaceWord(HWND dlg, CheckState& s, const std::string& replacement) {
    if (replaceEditorWord(s.editor, s.wordStart, s.word, replacement)) {
        s.position = static_cast<std::size_t>(s.wordStart) + replacement.size();
    } else {
        s.position = static_cast<std::size_t>(s.wordStart);
    }
    findNext(dlg, s);
}

void addWord(HWND dlg, CheckState& s) {
    if (!s.speller->add(s.word)) {
        tellWordNotSaved(dlg);
    }
    WinSendMsg(s.editor, MLM_REMARK, MPVOID, MPVOID);
    s.position = static_cast<std::size_t>(s.wordStart) + s.word.size();
    findNext(dlg, s);
}

void ignoreWord(HWND dlg, CheckState& s) {
    s.speller->ignore(s.word);
    WinSendMsg(s.editor, MLM_REMARK, MPVOID, MPVOID);
    s.position = static_cast<std::size_t>(s.wordStart) + s.word.size();
    findNext(dlg, s);
}

MRESULT initDialog(HWND dlg, CheckState* s) {
    WinSetWindowPtr(dlg, QWL_USER, s);
    WinSendDlgItemMsg(dlg, item::changeTo, EM_SETTEXTLIMIT, MPFROMSHORT(changeToLimit), MPVOID);
    findNext(dlg, *s);
    return MRFROMLONG(0);
}

// A double click or Enter on a suggestion replaces with it.
MRESULT suggestionChosen(HWND dlg, MPARAM mp1) {
    if (SHORT1FROMMP(mp1) == item::suggestions && SHORT2FROMMP(mp1) == LN_ENTER) {
        CheckState& s = stateOf(dlg);
        const USHORT selected = SHORT1FROMMR(WinSendDlgItemMsg(
            dlg, item::suggestions, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
        if (selected < s.suggestions.size()) {
            replaceWord(dlg, s, s.suggestions[selected]);
        }
    }
    return MRFROMLONG(0);
}

MRESULT command(HWND dlg, USHORT id) {
    CheckState& s = stateOf(dlg);
    switch (id) {
    case ids::ok: // Enter: the default button's command
    case item::replace:
        replaceWord(dlg, s, replacementOf(dlg, s));
        return MRFROMLONG(0);
    case item::ignore:
        ignoreWord(dlg, s);
        return MRFROMLONG(0);
    case item::add:
        addWord(dlg, s);
        return MRFROMLONG(0);
    case ids::cancel:
        WinDismissDlg(dlg, DID_CANCEL);
        return MRFROMLONG(0);
    }
    return MRFROMLONG(0);
}

bool anyMisspelled(HWND editor, spelling::Speller& speller) {
    const std::string text = editorPlainText(editor);
    for (const spelling::WordSpan& w : spelling::wordsOfText(text)) {
        if (!speller.isCorrect(text.substr(w.start, w.length))) {
            return true;
        }
    }
    return false;
}

void tellComplete(HWND mainWindow) {
    WinMessageBox(HWND_DESKTOP, mainWindow, "The spelling check is complete.", spellingTitle, 0,
                  MB_OK | MB_INFORMATION);
}

bool editorShown() {
    const ViewMode mode = viewMode(editingState());
    return mode == ViewMode::replying || mode == ViewMode::originating;
}

} // namespace

MRESULT CheckSpellingDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initDialog(dlg, static_cast<CheckState*>(PVOIDFROMMP(mp2)));
    case WM_CONTROL:
        return suggestionChosen(dlg, mp1);
    case WM_COMMAND:
        return command(dlg, SHORT1FROMMP(mp1));
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

void checkSpellingCommand(HWND mainWindow) {
    if (!editorShown()) {
        soundAlarm();
        return;
    }
    spelling::Speller* speller = currentSpeller();
    if (!speller) {
        tellNoDictionary(mainWindow);
        return;
    }
    tellPersonalWordsProblem(mainWindow);
    CheckState state;
    state.editor = editorView();
    state.speller = speller;
    if (!anyMisspelled(state.editor, *speller) ||
        WinDlgBox(HWND_DESKTOP, mainWindow, CheckSpellingDlgProc, NULLHANDLE,
                  ids::dlg::checkSpelling, &state) == finishedAll) {
        tellComplete(mainWindow);
    }
    WinSetFocus(HWND_DESKTOP, editorView());
}

} // namespace olv
