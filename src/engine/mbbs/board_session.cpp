/*
 * Pairs a packet with a reply file bound to it in one session; the cast back throws std::bad_cast
 * for another format's session.
 */
#include "engine/mbbs/board_session.h"

namespace olv {

std::unique_ptr<Session> makeBoardSession() {
    auto packet = std::make_unique<MbbsPacket>();
    auto replies = std::make_unique<MbbsReplyFile>(*packet);
    return std::make_unique<Session>(std::move(packet), std::move(replies));
}

MbbsReplyFile& boardReplyFile(Session& session) {
    return dynamic_cast<MbbsReplyFile&>(session.replies());
}

} // namespace olv
