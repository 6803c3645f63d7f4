/*
 * Keeps a list of words in memory and mirrors it in a text file. The constructor reads the file
 * once; from then on the list in memory leads, and add writes it out whole through save. Loading
 * and adding both keep out empty words and duplicates.
 */
#include "spelling/personal_words.h"

#include "common/join_path.h"
#include "common/replace_file.h"

#include <algorithm>
#include <fstream>
#include <span>

namespace olv::spelling {
namespace {

// A word is one line; blanks around it and a CR before the LF are dropped.
std::string trimmed(std::string line) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    const std::size_t last = line.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
}

} // namespace

PersonalWords::PersonalWords(std::string directory, std::string name)
    : directory_(std::move(directory)), name_(std::move(name)) {
    // Reads the members, as the parameters have been moved from.
    std::ifstream in(joinPath(directory_, name_), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        std::string word = trimmed(std::move(line));
        if (!word.empty() && !contains(word)) {
            words_.push_back(std::move(word));
        }
    }
}

bool PersonalWords::contains(std::string_view word) const {
    return std::find(words_.begin(), words_.end(), word) != words_.end();
}

bool PersonalWords::add(std::string_view word) {
    // A line break inside a word would make two lines of it at the next load. A refused word
    // leaves the list as it was.
    if (word.empty() || word.find_first_of("\r\n") != std::string_view::npos) {
        return false;
    }
    if (!contains(word)) {
        words_.emplace_back(word);
    }
    // Saves even when the word was already there, so adding it again after a failed save tries the
    // file once more.
    return save();
}

bool PersonalWords::save() const {
    std::string bytes;
    for (const std::string& word : words_) {
        bytes += word;
        bytes += '\n';
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    return static_cast<bool>(replaceFile(joinPath(directory_, name_), directory_, name_,
                                         std::span<const unsigned char>(data, bytes.size())));
}

} // namespace olv::spelling
