// A text without the blanks around it. What counts as a blank is the
// caller's, as each file has its own: spaces and tabs in a subject, line
// ends too in a header value, NULs in a packet's padded field.
#pragma once

#include <string_view>

namespace olv {

inline constexpr std::string_view spacesAndTabs = " \t";

inline constexpr std::string_view trimmed(std::string_view text,
                                          std::string_view blanks = spacesAndTabs) {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace olv
