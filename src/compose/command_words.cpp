/*
 * Splits a command in one pass, consuming rest_ from the front. split takes a character and either
 * ends the word at a blank or lets one of three readers add to word_, so that adjoining pieces
 * join: a'b c'd gives the single word "ab cd". A reader returning false abandons the whole
 * command, while an empty command gives an empty list.
 */
#include "compose/command_words.h"

namespace olv {
namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

class Splitter {
public:
    explicit Splitter(std::string_view command) : rest_(command) {}

    std::optional<std::vector<std::string>> split() {
        while (!rest_.empty()) {
            const char c = take();
            if (isBlank(c)) {
                endWord();
            } else if (!(c == '\'' ? singleQuoted() : c == '"' ? doubleQuoted() : plain(c))) {
                return std::nullopt;
            }
        }
        endWord();
        // Moves the list out, so a Splitter serves for one call.
        return std::move(words_);
    }

private:
    char take() {
        const char c = rest_.front();
        rest_.remove_prefix(1);
        return c;
    }

    void endWord() {
        // The flag, not word_'s length, decides, so that '' yields an empty argument while
        // repeated blanks yield none.
        if (inWord_) {
            words_.push_back(std::move(word_));
            word_.clear();
            inWord_ = false;
        }
    }

    bool plain(char c) {
        inWord_ = true;
        if (c != '\\') {
            word_ += c;
            return true;
        }
        if (rest_.empty()) {
            return false;
        }
        word_ += take();
        return true;
    }

    bool singleQuoted() {
        inWord_ = true;
        const std::size_t close = rest_.find('\'');
        if (close == std::string_view::npos) {
            return false;
        }
        word_.append(rest_.substr(0, close));
        rest_.remove_prefix(close + 1);
        return true;
    }

    bool doubleQuoted() {
        inWord_ = true;
        while (!rest_.empty()) {
            const char c = take();
            if (c == '"') {
                return true;
            }
            if (c == '\\' && !rest_.empty() && (rest_.front() == '"' || rest_.front() == '\\')) {
                word_ += take();
            } else {
                word_ += c;
            }
        }
        return false;
    }

    std::string_view rest_;
    std::vector<std::string> words_;
    std::string word_;
    bool inWord_ = false;
};

} // namespace

std::optional<std::vector<std::string>> commandWords(std::string_view command) {
    return Splitter(command).split();
}

} // namespace olv
