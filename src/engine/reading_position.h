// Where the reading position may go in a packet of any format. A position
// travels as 16 bits of conference and 16 of message (message_position.h),
// so a conference shows its first 65,535 messages and a packet its first
// 65,536 conferences; what lies past them is counted, to be told.
#pragma once

#include "engine/message_position.h"
#include "engine/packet_reader.h"

#include <cstddef>

namespace olv {

inline constexpr std::size_t mostShownConferences = 0x10000;
inline constexpr std::size_t mostShownMessages = 0xFFFF;

std::size_t shownConferenceCount(const PacketReader& packet);
// 0 for a conference that is not shown.
std::size_t shownMessageCount(const PacketReader& packet, std::size_t c);
// The messages of the packet that lie past those limits.
std::size_t messagesNotShown(const PacketReader& packet);

// Whether the position names a shown message.
bool namesShownMessage(const PacketReader& packet, ReadingPosition at);
// Whether the position on show names a message.
inline bool messageIsOnShow(const PacketReader& packet) {
    return namesShownMessage(packet, packet.onShow());
}

inline MessagePosition positionKey(ReadingPosition at) {
    return messagePosition(static_cast<std::uint16_t>(at.conference),
                           static_cast<std::uint16_t>(at.message));
}
inline ReadingPosition positionOf(MessagePosition key) {
    return {conferenceAt(key), messageAt(key)};
}

} // namespace olv
