/*
 * Keeps one speller for the run and loads it late: the first currentSpeller() call settles on a
 * name, opens the personal word list and then opens the dictionary with it. The state lives in the
 * editing state, which the functions here share. A new directory or another name drops what is
 * loaded, and the next currentSpeller() call loads again. The remaining functions read or change
 * the editor's text by position and show the spelling boxes.
 */
#include "compose/spelling_session.h"

#include "common/failure_cause.h"
#include "compose/editing_state.h"
#include "compose/problem_box.h"
#include "spelling/dictionaries.h"

#include <algorithm>
#include <memory>

namespace olv {
namespace {

SpellingState& session() {
    return editingState().spelling;
}

// The speller goes before the personal list it was opened with. Clearing loadTried lets the next
// currentSpeller() load again; pointers it returned earlier are dead after this.
void dropSpeller() {
    SpellingState& s = session();
    s.speller.reset();
    s.personal.reset();
    s.loadTried = false;
    s.loadedName.clear();
}

} // namespace

void startSpellingSession(std::string_view rememberedName) {
    dropSpeller();
    session().remembered = std::string(rememberedName);
}

void setSpellingDictionary(std::string_view name) {
    // Choosing the remembered name again keeps the loaded speller.
    if (session().remembered != name) {
        session().remembered = std::string(name);
        dropSpeller();
    }
}

void setDictionaryDirectory(std::string_view directory) {
    session().directory = std::string(directory);
    dropSpeller();
}

const std::string& dictionaryDirectory() {
    return session().directory;
}

std::vector<std::string> installedSpellingDictionaries() {
    return spelling::installedDictionaries(session().directory);
}

std::string spellingDictionary() {
    const SpellingState& s = session();
    // Before a load this makes the same choice currentSpeller() would make; after a failed load
    // the name is empty.
    return s.loadTried ? s.loadedName
                       : spelling::chooseDictionary(installedSpellingDictionaries(), s.remembered);
}

// The personal list lives in the start directory, beside the configuration.
spelling::Speller* currentSpeller() {
    SpellingState& s = session();
    if (!s.loadTried) {
        // Set before the attempt, so a failed load is not repeated at every call but only after
        // dropSpeller().
        s.loadTried = true;
        s.loadedName = spelling::chooseDictionary(installedSpellingDictionaries(), s.remembered);
        if (!s.loadedName.empty()) {
            s.personal = std::make_unique<spelling::PersonalWords>(
                ".", std::string(spelling::personalWordsName));
            s.untoldProblem = s.personal->problem();
            s.speller = spelling::Speller::open(s.directory, s.loadedName, *s.personal);
        }
        if (!s.speller) {
            // Without a speller no name may stay behind, or spellingDictionary() would report a
            // dictionary that is not in use.
            s.loadedName.clear();
        }
    }
    return s.speller.get();
}

std::string editorPlainText(HWND editor) {
    const LONG length = WinQueryWindowTextLength(editor);
    // One byte more than the length leaves room for the terminating null; the count really copied
    // then sets the final size, and a negative result gives an empty text.
    std::string text(static_cast<std::size_t>(std::max<LONG>(length, 0)) + 1, '\0');
    const LONG copied = WinQueryWindowText(editor, static_cast<LONG>(text.size()), text.data());
    text.resize(static_cast<std::size_t>(std::max<LONG>(copied, 0)));
    return text;
}

void tellNoDictionary(HWND owner) {
    tellProblem(owner, "No spelling dictionary is installed, so nothing can be checked. Install "
                       "one (the package hunspell-en-us, say) and start Olvanta again.");
}

void tellPersonalWordsProblem(HWND owner) {
    std::string& problem = session().untoldProblem;
    if (!problem.empty()) {
        tellProblem(owner, problem + ". The personal word list is empty, and words added to it "
                                     "are known until Olvanta ends.");
        // Clearing the text is what makes the box appear once per load.
        problem.clear();
    }
}

// A list that was not read is never written, and why was told at the start;
// any other failure names its cause.
void tellWordNotSaved(HWND owner, const WriteResult& saved) {
    const spelling::PersonalWords* personal = session().personal.get();
    const bool neverWritten = personal && !personal->problem().empty();
    const std::string cause = neverWritten ? "" : ": " + failureCause(saved.error);
    tellProblem(owner, "The word could not be saved in the personal word list " +
                           std::string(spelling::personalWordsName) + cause +
                           "; it is known until Olvanta ends.");
}

bool replaceEditorWord(HWND editor, LONG start, std::string_view word,
                       std::string_view replacement) {
    const std::string text = editorPlainText(editor);
    const auto at = static_cast<std::size_t>(start);
    // The range is tested before compare(), which throws for a position past the end. If "teh cat"
    // has become " teh cat", the three characters at 0 are " te", not "teh", and nothing is
    // replaced.
    if (start < 0 || at > text.size() || text.compare(at, word.size(), word) != 0) {
        return false;
    }
    const std::string inserted(replacement);
    // MLM_INSERT replaces the selection, so selecting the old word first turns the insertion into
    // a replacement.
    WinSendMsg(editor, MLM_SETSEL, MPFROMLONG(start),
               MPFROMLONG(start + static_cast<LONG>(word.size())));
    WinSendMsg(editor, MLM_INSERT, MPFROMP(inserted.c_str()), MPVOID);
    return true;
}

} // namespace olv
