// The packet and the reply packet of the published session, whatever its
// format; null while none is published.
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

} // namespace olv
