// One Hunspell dictionary behind the questions the editor asks, in CP437:
// is a word right, what could it be instead, add it, ignore it. Words are
// converted to the dictionary's encoding before they are checked, and
// suggestions back; a suggestion with no CP437 form is not offered.
#pragma once

#include "spelling/checked_words.h"
#include "spelling/personal_words.h"
#include "spelling/word_converter.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Hunspell;

namespace olv::spelling {

inline constexpr std::size_t maxSuggestions = 8;
inline constexpr std::size_t everySuggestion = static_cast<std::size_t>(-1);

class Speller {
public:
    // The dictionary `name` (name.aff and name.dic in `directory`) with the
    // personal words added; null when a file is missing or its encoding is
    // unknown. The speller keeps `personal` and adds to it.
    static std::unique_ptr<Speller> open(const std::string& directory, const std::string& name,
                                         PersonalWords& personal);
    ~Speller();
    Speller(const Speller&) = delete;
    Speller& operator=(const Speller&) = delete;

    // A word that cannot be converted is taken as right: nothing useful
    // could be said of it.
    bool isCorrect(std::string_view cp437Word);
    // At most `limit` (the context menu's maxSuggestions by default), in the
    // dictionary's order.
    std::vector<std::string> suggestions(std::string_view cp437Word,
                                         std::size_t limit = maxSuggestions);
    // Into the personal list (saved) and the dictionary of this run; the
    // list's save as PersonalWords::add gives it, EILSEQ for a word that
    // has no UTF-8 form.
    WriteResult add(std::string_view cp437Word);
    // Right for the rest of the run.
    void ignore(std::string_view cp437Word);

    // The misspelled words of one line, in order.
    std::vector<WordSpan> misspelledWords(std::string_view line);

private:
    Speller(std::unique_ptr<Hunspell> hunspell, PersonalWords& personal);

    std::unique_ptr<Hunspell> hunspell_;
    WordConverter converter_;
    IconvConverter toUtf8_;
    PersonalWords& personal_;
    // Answers given before, by CP437 word: a text repeats its words.
    std::unordered_map<std::string, bool> known_;
};

} // namespace olv::spelling
