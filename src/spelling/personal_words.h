// The personal word list: words the user added to the dictionary, one a
// line in UTF-8, in a plain file of ours in the start directory. Every
// addition rewrites the file through a temporary file and a rename.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace olv::spelling {

inline constexpr std::string_view personalWordsName = "OLVTWORD.TXT";

class PersonalWords {
public:
    // The list of the file `name` in `directory`; a missing or unreadable
    // file is an empty list.
    PersonalWords(std::string directory, std::string name);

    const std::vector<std::string>& words() const { return words_; }
    bool contains(std::string_view word) const;
    // Adds a UTF-8 word and saves the list; false when the save failed (the
    // word stays in the list for this run).
    [[nodiscard]] bool add(std::string_view word);

private:
    bool save() const;

    std::string directory_;
    std::string name_;
    std::vector<std::string> words_;
};

} // namespace olv::spelling
