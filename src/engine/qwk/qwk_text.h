// Small text helpers shared by the QWK readers and writer: blank trimming and
// bounded decimal numbers, as the packet's ASCII fields hold them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace olv::qwk {

// Without leading and trailing blanks, tabs and NULs. A plain loop: the
// fields are short and a packet has millions of them, where a search of the
// set of blanks for every byte costs more than the byte itself.
inline std::string_view trimBlanks(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\0'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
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
