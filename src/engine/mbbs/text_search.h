// The small searches the passes share: a substring within a piece, the end
// of a line's value, and a run of dashes.
#pragma once

#include <string_view>

namespace olv {

inline bool contains(std::string_view text, std::string_view what) {
    return text.find(what) != std::string_view::npos;
}

// A value runs to the line's CR (raw pieces) or LF (translated pieces).
inline std::string_view toLineEnd(std::string_view text) {
    return text.substr(0, text.find_first_of("\r\n"));
}

// The text from `from` on, empty when `from` lies past its end.
inline std::string_view tailFrom(std::string_view text, std::size_t from) {
    return from < text.size() ? text.substr(from) : std::string_view{};
}

// Where the first run of `length` dashes begins, or npos.
inline std::size_t findDashRun(std::string_view text, std::size_t length) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        run = text[i] == '-' ? run + 1 : 0;
        if (run == length) {
            return i + 1 - length;
        }
    }
    return std::string_view::npos;
}

} // namespace olv
