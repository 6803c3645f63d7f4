/*
 * Clamps a packet's counts to the shown limits; the position check and the count of unshown
 * messages build on the clamped values.
 */
#include "engine/reading_position.h"

#include <algorithm>

namespace olv {

std::size_t shownConferenceCount(const PacketReader& packet) {
    return std::min(packet.conferenceCount(), mostShownConferences);
}

std::size_t shownMessageCount(const PacketReader& packet, std::size_t c) {
    return c < shownConferenceCount(packet) ? std::min(packet.messageCount(c), mostShownMessages)
                                            : 0;
}

std::size_t messagesNotShown(const PacketReader& packet) {
    std::size_t notShown = 0;
    for (std::size_t c = 0; c < packet.conferenceCount(); ++c) {
        // Cannot go below zero: 70,000 messages in a shown conference add 4,465, and a conference
        // past the limit adds all of its own.
        notShown += packet.messageCount(c) - shownMessageCount(packet, c);
    }
    return notShown;
}

bool namesShownMessage(const PacketReader& packet, ReadingPosition at) {
    return at.message < shownMessageCount(packet, at.conference);
}

} // namespace olv
