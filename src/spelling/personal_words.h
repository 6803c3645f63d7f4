// The personal word list: words the user added to the dictionary, one a
// line in UTF-8, in a plain file of ours in the start directory. Every
// addition rewrites the file through a temporary file and a rename.
#pragma once

#include "common/write_result.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace olv::spelling {

inline constexpr std::string_view personalWordsName = "OLVTWORD.TXT";

class PersonalWords {
public:
    // The list of the file `name` in `directory`; a missing file is an
    // empty list. A file that cannot be read, or a FIFO, directory or device
    // in its place, is an empty list that is never saved over it (problem()
    // says why).
    PersonalWords(std::string directory, std::string name);

    const std::vector<std::string>& words() const { return words_; }
    bool contains(std::string_view word) const;
    // Adds a UTF-8 word and saves the list. A failed save gives its errno;
    // a word that is no single line, or a file that is not to be written
    // (problem() says why), gives EINVAL. The word stays in the list for
    // this run.
    WriteResult add(std::string_view word);

    // Why the file was not read: "OLVTWORD.TXT is a FIFO, not a plain
    // file", "OLVTWORD.TXT cannot be read: ..."; empty when it was.
    const std::string& problem() const { return problem_; }

private:
    void load();
    void insert(std::string word);
    WriteResult save() const;

    std::string directory_;
    std::string name_;
    std::vector<std::string> words_; // in the file's order
    // Looked up by string_view, without a copy of the word.
    struct WordHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const {
            return std::hash<std::string_view>{}(word);
        }
    };
    std::unordered_set<std::string, WordHash, std::equal_to<>> known_;
    std::string problem_;
};

} // namespace olv::spelling
