/*
 * Holds the user's own words twice, in a vector for the file's order and in a set for lookup, and
 * insert keeps the two in step. The constructor loads the file once; add then writes the whole
 * list back, unless loading left a problem.
 */
#include "spelling/personal_words.h"

#include "common/join_path.h"
#include "common/own_file.h"
#include "common/replace_file.h"
#include "common/trimmed_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <span>
#include <unistd.h>

namespace olv::spelling {
namespace {

// A word is one line; blanks around it and a CR before the LF are dropped.
constexpr std::string_view wordBlanks = " \t\r";

} // namespace

PersonalWords::PersonalWords(std::string directory, std::string name)
    : directory_(std::move(directory)), name_(std::move(name)) {
    load();
}

void PersonalWords::load() {
    OwnFile file = openOwnFile(joinPath(directory_, name_), O_RDONLY);
    if (file.wrongKind()) {
        problem_ = wrongKindText(name_, file.type);
        return;
    }
    std::string bytes;
    // A missing file is the normal first run and leaves problem_ empty, so a later add may create
    // it.
    if (!file.open() && file.absent()) {
        return;
    }
    const int error = file.open() ? readUpTo(file.fd.get(), bytes) : file.error;
    if (error != 0) {
        problem_ = name_ + " cannot be read: " + std::strerror(error);
        return;
    }
    std::string_view rest = bytes;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        if (const std::string_view word = trimmed(rest.substr(0, end), wordBlanks); !word.empty()) {
            insert(std::string(word));
        }
        // The last line may lack its LF: in "cat\r\ndog" the first pass removes 5 bytes, and the
        // second removes 3, not 4.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
}

void PersonalWords::insert(std::string word) {
    if (known_.insert(word).second) {
        words_.push_back(std::move(word));
    }
}

bool PersonalWords::contains(std::string_view word) const {
    return known_.find(word) != known_.end();
}

WriteResult PersonalWords::add(std::string_view word) {
    // A line break inside a word would come back as two words at the next load.
    if (word.empty() || word.find_first_of("\r\n") != std::string_view::npos) {
        return WriteResult{EINVAL};
    }
    insert(std::string(word));
    // After a failed load the list lacks the file's words, and saving would replace them.
    return problem_.empty() ? save() : WriteResult{EINVAL};
}

WriteResult PersonalWords::save() const {
    std::string bytes;
    for (const std::string& word : words_) {
        bytes += word;
        bytes += '\n';
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    return replaceFile(joinPath(directory_, name_), directory_, name_,
                       std::span<const unsigned char>(data, bytes.size()));
}

} // namespace olv::spelling
