// The spelling of the run: the dictionary in use (loaded when writing first
// starts, not at start-up), the personal word list beside the
// configuration, and the words ignored for the rest of the run. Kept in the
// editing state's SpellingState: there is one editor.
#pragma once

#include "common/write_result.h"
#include "platform/pm.h"
#include "spelling/speller.h"

#include <string>
#include <string_view>
#include <vector>

namespace olv {

// A run starts with the remembered choice and nothing loaded.
void startSpellingSession(std::string_view rememberedName);
// The remembered choice; a loaded dictionary of another name is dropped.
void setSpellingDictionary(std::string_view name);
// Where the dictionaries are looked for: the system's hunspell directory
// unless a test says otherwise.
void setDictionaryDirectory(std::string_view directory);
const std::string& dictionaryDirectory();
// The dictionary names installed there.
std::vector<std::string> installedSpellingDictionaries();
// The name of the dictionary in use, or of the one that will be loaded.
std::string spellingDictionary();

// The speller, loading the dictionary at the first call; null when none is
// installed.
spelling::Speller* currentSpeller();

// The editor's whole text in CP437, a line end as one LF, so that offsets
// are the editor's positions.
std::string editorPlainText(HWND editor);

// The boxes of the spelling commands: no dictionary to check with, and an
// added word that could not be saved in the personal list, with the cause
// of the failed save.
void tellNoDictionary(HWND owner);
void tellWordNotSaved(HWND owner, const WriteResult& saved);
// Once, after the first load: why the personal word list was not read.
void tellPersonalWordsProblem(HWND owner);

// Replaces the editor's text at [start, start + length) when it still is
// `word`; false when the text has changed meanwhile.
bool replaceEditorWord(HWND editor, LONG start, std::string_view word,
                       std::string_view replacement);

} // namespace olv
