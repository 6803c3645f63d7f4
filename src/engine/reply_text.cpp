#include "engine/reply_text.h"

#include <algorithm>

namespace olv {

namespace {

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
        // Any other byte found here is a line control: after it one CR is
        // skipped and the next character is copied as it is, unless a NUL.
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

void appendTextAndSeparator(std::string& block, std::string_view text) {
    constexpr std::string_view lineEnd = "\r\n";
    block.append(convertReplyText(text)).append(lineEnd);
    block.append(77, '-').append(lineEnd);
}

} // namespace olv
