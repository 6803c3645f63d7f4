// A message's place in the loaded file as one 32-bit number: its
// conference in the high half and its message in the low half, so that
// positions in ascending order are the file's order.
#pragma once

#include <cstdint>

namespace olv {

using MessagePosition = std::uint32_t;

inline constexpr MessagePosition messagePosition(std::uint16_t conference, std::uint16_t message) {
    return (static_cast<MessagePosition>(conference) << 16) | message;
}
inline constexpr std::uint16_t conferenceAt(MessagePosition position) {
    return static_cast<std::uint16_t>(position >> 16);
}
inline constexpr std::uint16_t messageAt(MessagePosition position) {
    return static_cast<std::uint16_t>(position & 0xFFFFu);
}

} // namespace olv
