// What the spelling keeps for a run: where the dictionaries are looked for,
// the remembered choice, the dictionary in use (loaded when writing first
// starts, not at start-up) with the personal word list, the personal list's
// problem, told once, and the word of the last context menu. The editing
// state owns it.
#pragma once

#include "platform/pm.h"
#include "spelling/dictionaries.h"
#include "spelling/personal_words.h"
#include "spelling/speller.h"

#include <memory>
#include <string>
#include <vector>

namespace olv {

// The word of the editor's last context menu, for the command chosen in it.
struct SpellingMenuWord {
    LONG start = -1;
    std::string word;
    std::vector<std::string> suggestions;
};

struct SpellingState {
    std::string directory{spelling::systemDictionaryDirectory};
    std::string remembered;
    bool loadTried = false;
    std::string loadedName;
    std::unique_ptr<spelling::PersonalWords> personal;
    std::unique_ptr<spelling::Speller> speller;
    std::string untoldProblem; // the personal word list's, told once
    SpellingMenuWord menuWord;
};

} // namespace olv
