// One message's header record, as every caller and the board see it.
#pragma once

#include <array>
#include <cstdint>

namespace olv {

// One message's header; the text itself is read on demand from textOffset.
struct MessageRecord {
    std::array<char, 61> subject{};
    std::array<char, 80> from{};      // cut after its first ")"
    std::array<char, 80> to{};        // cut after its first ")"
    std::array<char, 20> reference{}; // " (P)" appended for a private message
    std::array<char, 11> date{};      // up to the first blank
    std::int32_t textOffset = 0;      // first byte after the five header lines
};
static_assert(sizeof(MessageRecord) == 256);

} // namespace olv
