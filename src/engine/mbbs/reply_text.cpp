#include "engine/mbbs/reply_text.h"

#include <algorithm>

namespace olv {

namespace {

constexpr std::size_t separatorLength = 77;

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// A line of the text that is exactly the dash line ending every block would
// end the block there for any reader of the file, the board's included, and
// with five keyword lines after it would start a forged block. Such a line
// is written with one dash fewer: it looks the same, and every other byte
// stays as typed. A line is what lies between line breaks (CR or LF, since a
// reader may split at either) or the text's ends.
std::string withoutSeparatorLines(std::string text) {
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at)) {
        const std::size_t end = std::min(text.find_first_not_of('-', at), text.size());
        const bool wholeLine = (at == 0 || isLineBreak(text[at - 1])) &&
                               (end == text.size() || isLineBreak(text[end]));
        if (wholeLine && end - at == separatorLength) {
            out.append(text, copied, end - 1 - copied);
            copied = end;
        }
        at = end;
    }
    if (copied == 0) {
        return text;
    }
    out.append(text, copied);
    return out;
}

// Where the next byte at or after `from` is one that is not simply copied:
// NUL, TAB or a line control.
std::size_t nextSpecial(std::string_view text, std::size_t from) {
    const auto special = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                      [](char c) { return static_cast<unsigned char>(c) <= 13; });
    return static_cast<std::size_t>(special - text.begin());
}

// TAB, line controls and NUL as the reply file takes them; runs of
// ordinary bytes are copied whole.
std::string convertEditedBytes(std::string_view text) {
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

} // namespace

std::string convertReplyText(std::string_view text) {
    return withoutSeparatorLines(convertEditedBytes(text));
}

void appendTextAndSeparator(std::string& block, std::string_view text) {
    constexpr std::string_view lineEnd = "\r\n";
    block.append(convertReplyText(text)).append(lineEnd);
    block.append(separatorLength, '-').append(lineEnd);
}

} // namespace olv
