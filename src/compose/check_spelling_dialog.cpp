/*
 * Walks the editor's misspelled words in a modal dialog. checkSpellingCommand makes the refusals
 * and a first pass over the text, then hands the dialog a CheckState from its own stack, which the
 * handlers reach through the window's user pointer. Replace, Ignore and Add each act on s.word,
 * move s.position and call findNext, which shows the next misspelled word or dismisses the dialog
 * with finishedAll. Offsets into the editor's plain text serve directly as editor positions, so a
 * change to the text must be followed by a new search.
 */
#include "compose/check_spelling_dialog.h"

#include "compose/alarm.h"
#include "compose/editing_state.h"
#include "compose/list_items.h"
#include "compose/spelling_session.h"
#include "resources/ids.h"
#include "view/message_view.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olv {
namespace {

namespace item = ids::checkSpelling;

constexpr PCSZ spellingTitle = "Olvanta Version 1.13";
// Close ends with DID_CANCEL instead, so that stopping early does not bring up the completion box.
constexpr ULONG finishedAll = 1; // the dialog's result when no word is left
constexpr std::size_t changeToLimit = 64;
constexpr std::size_t contextReach = 22; // characters shown on each side of the word
// Room kept between the word and the dialog, its title bar included.
constexpr LONG clearance = 40;

struct CheckState {
    HWND editor = nullptr;
    spelling::Speller* speller = nullptr;
    std::size_t position = 0; // where the search goes on
    // Offset of word in the editor's text; -1 only until findNext meets the first misspelled word.
    LONG wordStart = -1;
    std::string word;
    // Kept so that replacementOf can tell an untouched field from one the user typed in.
    std::string offered; // what the dialog put into "Change to"
    std::vector<std::string> suggestions;
};

// Usable only once initDialog has stored the pointer; the state itself belongs to
// checkSpellingCommand, which waits in WinDlgBox meanwhile.
CheckState& stateOf(HWND dlg) {
    return *static_cast<CheckState*>(WinQueryWindowPtr(dlg, QWL_USER));
}

// The word inside its line, with up to contextReach characters on each
// side cut at a blank, and the word itself between guillemets.
std::string contextOf(std::string_view text, std::size_t start, std::size_t length) {
    constexpr auto none = std::string_view::npos;
    const std::size_t wordEnd = start + length;
    // At 0 there is nothing before the word to search, and start - 1 would wrap round to the
    // largest offset.
    const std::size_t lineBreak = start == 0 ? none : text.rfind('\n', start - 1);
    const std::size_t lineStart = lineBreak == none ? 0 : lineBreak + 1;
    const std::size_t lineEnd = std::min(text.find('\n', wordEnd), text.size());
    // A word 40 characters into its line is shown from character 18 on; one 10 characters in is
    // shown from the start of the line.
    std::size_t from = start - std::min(start - lineStart, contextReach);
    std::size_t to = std::min(wordEnd + contextReach, lineEnd);
    if (from > lineStart) {
        const std::size_t blank = text.find(' ', from);
        // Drops the partial word at the left edge. With no blank before the word, that side shows
        // nothing but the dots.
        from = blank < start ? blank + 1 : start;
    }
    if (to < lineEnd) {
        const std::size_t blank = text.rfind(' ', to);
        to = blank != none && blank > wordEnd ? blank : wordEnd;
    }
    std::string shown = from > lineStart ? "..." : "";
    shown.append(text.substr(from, start - from)).append("\xAE");
    shown.append(text.substr(start, length)).append("\xAF");
    shown.append(text.substr(wordEnd, to - wordEnd));
    return to < lineEnd ? shown + "..." : shown;
}

bool overlaps(const RECTL& a, const RECTL& b) {
    return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
}

// The word's box on the screen, from the line boxes at its two ends.
std::optional<RECTL> wordBox(const CheckState& s) {
    RECTL first{};
    RECTL last{};
    const LONG end = s.wordStart + static_cast<LONG>(s.word.size());
    if (!WinSendMsg(s.editor, MLM_QUERYCHARRECT, MPFROMLONG(s.wordStart), MPFROMP(&first)) ||
        !WinSendMsg(s.editor, MLM_QUERYCHARRECT, MPFROMLONG(end), MPFROMP(&last))) {
        return std::nullopt;
    }
    // The extremes of both boxes also cover a word whose two ends lie on different lines.
    return RECTL{std::min(first.xLeft, last.xLeft), std::min(first.yBottom, last.yBottom),
                 std::max(first.xRight, last.xRight), std::max(first.yTop, last.yTop)};
}

// A dialog over the word moves below it, or above it where the screen
// has no room below.
void placeClearOfWord(HWND dlg, const CheckState& s) {
    const std::optional<RECTL> word = wordBox(s);
    SWP pos{};
    if (!word || !WinQueryWindowPos(dlg, &pos)) {
        return;
    }
    const RECTL box{pos.x, pos.y - clearance, pos.x + pos.cx, pos.y + pos.cy + clearance};
    if (!overlaps(box, *word)) {
        return;
    }
    RECTL area{};
    WinQueryWorkArea(&*word, &area);
    // Screen y grows upwards, so below means smaller: a word whose bottom is at 300 and a dialog
    // 200 high give 300 - 40 - 200 = 60. If the work area began at 80, the dialog would go above
    // the word instead, no higher than the area's top allows.
    LONG y = word->yBottom - clearance - pos.cy;
    if (y < area.yBottom) {
        y = std::min(word->yTop + clearance, area.yTop - pos.cy - clearance);
    }
    WinSetWindowPos(dlg, nullptr, pos.x, y, 0, 0, SWP_MOVE);
}

void showWord(HWND dlg, CheckState& s, std::string_view text) {
    WinSetDlgItemText(dlg, item::word, s.word.c_str());
    const std::string context =
        contextOf(text, static_cast<std::size_t>(s.wordStart), s.word.size());
    WinSetDlgItemText(dlg, item::context, context.c_str());
    s.suggestions = s.speller->suggestions(s.word, spelling::everySuggestion);
    fillListItems(dlg, item::suggestions, s.suggestions);
    s.offered = s.suggestions.empty() ? s.word : s.suggestions.front();
    WinSetDlgItemText(dlg, item::changeTo, s.offered.c_str());
    const LONG end = s.wordStart + static_cast<LONG>(s.word.size());
    WinSendMsg(s.editor, MLM_SETSEL, MPFROMLONG(s.wordStart), MPFROMLONG(end));
    placeClearOfWord(dlg, s);
}

// The next misspelled word from the position on, or the end of the dialog.
void findNext(HWND dlg, CheckState& s) {
    // Read again for each search, as a replacement of another length shifts everything after it.
    const std::string text = editorPlainText(s.editor);
    for (const spelling::WordSpan& w : spelling::wordsOfText(text, s.position)) {
        const std::string word = text.substr(w.start, w.length);
        if (!s.speller->isCorrect(word)) {
            s.wordStart = static_cast<LONG>(w.start);
            s.word = word;
            showWord(dlg, s, text);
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
    // Selecting a suggestion does not rewrite the field, so an unchanged field leaves the choice
    // to the list. With nothing selected, LIT_NONE reads as 65535, fails the size test, and the
    // field's own text is used.
    if (typed == s.offered && selected < s.suggestions.size()) {
        return s.suggestions[selected];
    }
    return typed;
}

void replaceWord(HWND dlg, CheckState& s, const std::string& replacement) {
    if (replaceEditorWord(s.editor, s.wordStart, s.word, replacement)) {
        // The search goes on behind the new text, so the replacement is not checked itself: a word
        // at 10 replaced by three characters continues at 13.
        s.position = static_cast<std::size_t>(s.wordStart) + replacement.size();
    } else {
        // A failed replacement searches from the same place, so the word comes up again if it is
        // still there and misspelled.
        s.position = static_cast<std::size_t>(s.wordStart);
    }
    findNext(dlg, s);
}

void addWord(HWND dlg, CheckState& s) {
    // A failed save is reported but does not end the run; the search still moves past this
    // occurrence.
    if (const WriteResult saved = s.speller->add(s.word); !saved) {
        tellWordNotSaved(dlg, saved);
    }
    WinSendMsg(s.editor, MLM_REUNDERLINE, MPVOID, MPVOID);
    s.position = static_cast<std::size_t>(s.wordStart) + s.word.size();
    findNext(dlg, s);
}

void ignoreWord(HWND dlg, CheckState& s) {
    s.speller->ignore(s.word);
    WinSendMsg(s.editor, MLM_REUNDERLINE, MPVOID, MPVOID);
    s.position = static_cast<std::size_t>(s.wordStart) + s.word.size();
    findNext(dlg, s);
}

MRESULT initDialog(HWND dlg, CheckState* s) {
    // The pointer and the text limit are set before findNext, which fills the controls at once and
    // can already dismiss the dialog from here.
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
    // Other commands stop here as well, because WinDefDlgProc would dismiss the dialog on any
    // WM_COMMAND.
    return MRFROMLONG(0);
}

// Stops at the first misspelled word, since the caller only needs to know whether to open the
// dialog.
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

// While the answered message is on show the editor is hidden, so that mode is refused although a
// reply is in progress. Editing a reviewed message passes, as viewMode reports it as originating.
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
    // The order matters: with no misspelled word the right side is not evaluated, so the
    // completion box appears without the dialog having opened.
    if (!anyMisspelled(state.editor, *speller) ||
        WinDlgBox(HWND_DESKTOP, mainWindow, CheckSpellingDlgProc, NULLHANDLE,
                  ids::dlg::checkSpelling, &state) == finishedAll) {
        tellComplete(mainWindow);
    }
    WinSetFocus(HWND_DESKTOP, editorView());
}

} // namespace olv
