#include "engine/reply_text.h"

namespace olv {

namespace {

bool isLineControl(unsigned char code) {
    return code >= 1 && code <= 13 && code != '\t';
}

} // namespace

std::string convertReplyText(std::string_view text) {
    std::string converted;
    converted.reserve(text.size() + text.size() / 8);
    std::size_t i = 0;
    while (i < text.size() && text[i] != '\0') {
        const char c = text[i++];
        if (c == '\t') {
            converted.append(4, ' ');
            continue;
        }
        converted.push_back(c);
        if (!isLineControl(static_cast<unsigned char>(c)))
            continue;
        // After a control character one CR is skipped and the next character
        // is copied as it is, whatever it is, unless it is a NUL.
        if (i < text.size() && text[i] == '\r')
            ++i;
        if (i >= text.size() || text[i] == '\0')
            break;
        converted.push_back(text[i++]);
    }
    return converted;
}

} // namespace olv
