// Small text helpers shared by the QWK readers and writer: blank trimming and
// bounded decimal numbers, as the packet's ASCII fields hold them.
#pragma once

#include "common/trimmed_text.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace olv::qwk {

// Without leading and trailing blanks, tabs and NULs.
inline std::string_view trimBlanks(std::string_view text) {
    using namespace std::string_view_literals;
    return trimmed(text, " \t\0"sv);
}

// The value of a run of decimal digits; nothing for an empty run, another
// character, or a value past 32 bits.
inline std::optional<std::uint32_t> decimalValue(std::string_view digits) {
    if (digits.empty() || digits.size() > 10) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (value > UINT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace olv::qwk
