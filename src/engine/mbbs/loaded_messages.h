// Bounds of the loaded message file that its readers rely on (the reading
// commands, the list, Find, the marks), taken so that a damaged or
// inconsistent count can never index past its tables.
#pragma once

#include "engine/mbbs/message_file.h"

#include <algorithm>
#include <cstdint>

namespace olv {

// Conferences that hold messages, never more than the tables have slots.
inline std::uint16_t loadedConferenceCount(const MessageFile& file) {
    return static_cast<std::uint16_t>(std::min<std::size_t>(file.conferenceCount, conferenceSlots));
}

// Messages of `conference` that have a loaded record; 0 for a conference
// outside the loaded ones.
inline std::uint16_t loadedMessageCount(const MessageFile& file, std::size_t conference) {
    if (conference >= loadedConferenceCount(file)) {
        return 0;
    }
    return static_cast<std::uint16_t>(std::min<std::size_t>(file.messageCounts[conference],
                                                            file.messageTables[conference].size()));
}

} // namespace olv
