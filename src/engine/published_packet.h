// The packet and the reply packet of the published session, whatever its
// format; null while none is published. And the packet on show: the one
// whose messages the view, the list and the reading commands walk, set
// while a capture is loaded into it.
#pragma once

#include "engine/session.h"

namespace olv {

inline PacketReader* publishedPacket() {
    Session* session = publishedSession();
    return session != nullptr ? &session->packet() : nullptr;
}

inline ReplyPacket* publishedReplies() {
    Session* session = publishedSession();
    return session != nullptr ? &session->replies() : nullptr;
}

// Null while no capture is loaded. Owns nothing.
PacketReader* loadedPacket();
void setLoadedPacket(PacketReader* packet);

} // namespace olv
