/*
 * Answers the editor's two spelling notifications, which words of a paragraph to underline and
 * what to put in the context menu, and carries out the menu's command. Menu and command arrive in
 * separate calls, so fillContextMenu() stores the word, its position and its suggestions in the
 * editing state, and runSpellingMenuCommand() acts on what is stored there. After a word is added
 * or ignored the editor is told to underline again.
 */
#include "compose/spelling_underlines.h"

#include "compose/editing_state.h"
#include "compose/spelling_session.h"
#include "resources/ids.h"
#include "view/message_view.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace olv {
namespace {

SpellingMenuWord& menuWord() {
    return editingState().spelling.menuWord;
}

MRESULT underlineParagraph(MLEUNDERLINEQUERY& query) {
    spelling::Speller* speller = currentSpeller();
    // The count is zeroed before the early return, so without a speller or text the editor reads
    // no underlines.
    query.count = 0;
    if (!speller || !query.text || query.length <= 0) {
        return MRFROMLONG(0);
    }
    const std::string_view line(query.text, static_cast<std::size_t>(query.length));
    for (const spelling::WordSpan& w : speller->misspelledWords(line)) {
        // The editor's array holds maxUnderlines entries; further misspelled words in the
        // paragraph stay unmarked.
        if (query.count == query.maxUnderlines) {
            break;
        }
        query.underlines[query.count++] = {static_cast<LONG>(w.start), static_cast<LONG>(w.length)};
    }
    return MRFROMLONG(0);
}

void addItem(MLECONTEXTMENU& menu, USHORT id, std::string_view text) {
    if (menu.count == MLECM_MAXITEMS) {
        return;
    }
    MLEMENUITEM& item = menu.items[menu.count++];
    item.id = id;
    // A text too long for the item is cut, with one byte kept for the terminating null.
    const std::size_t n = std::min(text.size(), sizeof item.text - 1);
    std::memcpy(item.text, text.data(), n);
    item.text[n] = '\0';
}

MRESULT fillContextMenu(MLECONTEXTMENU& menu) {
    SpellingMenuWord& pending = menuWord();
    // Forgets the previous menu's word first, so that a menu opened away from an underlined word
    // leaves nothing for a command to act on.
    pending = SpellingMenuWord{};
    spelling::Speller* speller = currentSpeller();
    if (!speller || menu.underlineStart < 0 || !menu.underlineText) {
        return MRFROMLONG(0);
    }
    pending.start = menu.underlineStart;
    pending.word.assign(menu.underlineText, static_cast<std::size_t>(menu.underlineLength));
    pending.suggestions = speller->suggestions(pending.word);
    for (std::size_t i = 0; i < pending.suggestions.size(); ++i) {
        // The id carries the suggestion's index: the third one gets firstSuggestion + 2, and
        // runSpellingMenuCommand() subtracts firstSuggestion to get 2 back.
        addItem(menu, static_cast<USHORT>(ids::menu::firstSuggestion + i), pending.suggestions[i]);
    }
    if (!pending.suggestions.empty()) {
        addItem(menu, 0, "");
    }
    addItem(menu, ids::menu::addToDictionary, "Add to Dictionary");
    addItem(menu, ids::menu::ignoreWord, "Ignore");
    return MRFROMLONG(0);
}

void replaceWithSuggestion(std::size_t index) {
    const SpellingMenuWord& pending = menuWord();
    if (index < pending.suggestions.size()) {
        // The stored position may be out of date by now; replaceEditorWord() then finds another
        // text there and changes nothing.
        replaceEditorWord(editorView(), pending.start, pending.word, pending.suggestions[index]);
    }
}

void addToDictionary(HWND mainWindow) {
    spelling::Speller* speller = currentSpeller();
    if (!speller || menuWord().word.empty()) {
        return;
    }
    if (const WriteResult saved = speller->add(menuWord().word); !saved) {
        tellWordNotSaved(mainWindow, saved);
    }
    // Done after a failed save too, since the word is still known until the run ends.
    WinSendMsg(editorView(), MLM_REUNDERLINE, MPVOID, MPVOID);
}

void ignoreWord() {
    if (spelling::Speller* speller = currentSpeller(); speller && !menuWord().word.empty()) {
        speller->ignore(menuWord().word);
        WinSendMsg(editorView(), MLM_REUNDERLINE, MPVOID, MPVOID);
    }
}

} // namespace

void startSpellUnderlines(HWND editor) {
    if (currentSpeller()) {
        // Must follow currentSpeller(), because the load is what records the personal list's
        // problem.
        tellPersonalWordsProblem(editor);
        WinSendMsg(editor, MLM_SETUNDERLINING, MPFROMSHORT(TRUE), MPVOID);
    }
}

void stopSpellUnderlines(HWND editor) {
    WinSendMsg(editor, MLM_SETUNDERLINING, MPFROMSHORT(FALSE), MPVOID);
}

MRESULT editorNotified(MPARAM mp1, MPARAM mp2) {
    // The high half of mp1 is the notification code; mp2 points to the editor's own structure,
    // which is filled in place as the answer.
    switch (SHORT2FROMMP(mp1)) {
    case MLN_QUERYUNDERLINES:
        return underlineParagraph(*static_cast<MLEUNDERLINEQUERY*>(PVOIDFROMMP(mp2)));
    case MLN_CONTEXTMENU:
        return fillContextMenu(*static_cast<MLECONTEXTMENU*>(PVOIDFROMMP(mp2)));
    }
    return MRFROMLONG(0);
}

bool runSpellingMenuCommand(HWND mainWindow, USHORT id) {
    // Each id in this range is claimed, even one beyond the stored suggestions, which then does
    // nothing.
    if (id >= ids::menu::firstSuggestion &&
        id < ids::menu::firstSuggestion + spelling::maxSuggestions) {
        replaceWithSuggestion(id - ids::menu::firstSuggestion);
        return true;
    }
    switch (id) {
    case ids::menu::addToDictionary:
        addToDictionary(mainWindow);
        return true;
    case ids::menu::ignoreWord:
        ignoreWord();
        return true;
    }
    return false;
}

} // namespace olv
