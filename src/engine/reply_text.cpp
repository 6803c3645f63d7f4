#include "engine/reply_text.h"

#include <algorithm>

namespace olv {

namespace {

bool isLineControl(unsigned char code) {
    return code >= 1 && code <= 13 && code != '\t';
}

// Where the next byte at or after `from` is one that is not simply copied:
// NUL, TAB or a line control.
std::size_t nextSpecial(std::string_view text, std::size_t from) {
    const auto special = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                      [](char c) { return static_cast<unsigned char>(c) <= 13; });
    return static_cast<std::size_t>(special - text.begin());
}

} // namespace

// Runs of ordinary bytes are copied whole.
std::string convertReplyText(std::string_view text) {
    std::string converted;
    converted.reserve(text.size() + text.size() / 8);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t special = nextSpecial(text, i);
        converted.append(text.substr(i, special - i));
        i = special;
        if (i == text.size() || text[i] == '\0') {
            break;
        }
        const char c = text[i++];
        if (c == '\t') {
            converted.append(4, ' ');
            continue;
        }
        converted.push_back(c);
        if (!isLineControl(static_cast<unsigned char>(c))) {
            continue;
        }
        // After a control character one CR is skipped and the next character
        // is copied as it is, whatever it is, unless it is a NUL.
        if (i < text.size() && text[i] == '\r') {
            ++i;
        }
        if (i >= text.size() || text[i] == '\0') {
            break;
        }
        converted.push_back(text[i++]);
    }
    return converted;
}

} // namespace olv
