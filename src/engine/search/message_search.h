// Find over the loaded packet: the header fields and the whole texts as the
// message view shows them, in the board's bytes, from the message on show
// onward, wrapping once: the rest of its conference, the later and then the
// earlier conferences when the scope takes them, and last the first
// messages of its conference.
#pragma once

#include "engine/packet_reader.h"
#include "engine/search/find_request.h"

#include <optional>

namespace olv {

// Nothing when no chosen field of any message in the scope holds the text,
// when the text is empty, or when the position on show names no message.
inline std::optional<FindMatch> findMessage(PacketReader& packet, const FindRequest& request,
                                            FindStart start) {
    return packet.find(request, start);
}

} // namespace olv
