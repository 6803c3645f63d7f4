// Comparing file names and paths as the board's file systems did: without
// regard to the letter case of A to Z.
#pragma once

#include <algorithm>
#include <string_view>

namespace olv {

constexpr char foldCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return foldCase(x) == foldCase(y); });
}

} // namespace olv
