// A conference as every layer outside a packet format names it: its number
// on the board and a short tag a user reads. The board's message format tags
// each conference with its letter; a QWK packet with its number.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace olv {

struct ConferenceKey {
    std::uint16_t number = 0;
    std::string tag;

    friend bool operator==(const ConferenceKey&, const ConferenceKey&) = default;
    friend auto operator<=>(const ConferenceKey&, const ConferenceKey&) = default;
};

// A conference of a packet: its key and the name the board gives it.
struct ConferenceInfo {
    ConferenceKey key;
    std::string label;
};

} // namespace olv
