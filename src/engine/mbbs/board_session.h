// The board's format behind a session: a packet of its message file and
// the reply file that belongs to it.
#pragma once

#include "engine/mbbs/mbbs_packet.h"
#include "engine/mbbs/mbbs_reply_file.h"
#include "engine/session.h"

#include <memory>

namespace olv {

std::unique_ptr<Session> makeBoardSession();

// The reply file (and through it the packet) of a session makeBoardSession
// made.
MbbsReplyFile& boardReplyFile(Session& session);

} // namespace olv
