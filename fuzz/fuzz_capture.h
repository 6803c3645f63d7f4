// The board capture a fuzz target opens its message files into: a packet and
// its reply file, one for the whole run.
#pragma once

#include "engine/mbbs/mbbs_packet.h"
#include "engine/mbbs/mbbs_reply_file.h"

namespace olv::fuzz {

struct Capture {
    MbbsPacket packet;
    MbbsReplyFile replies{packet};
};

inline Capture& capture() {
    static Capture shared;
    return shared;
}

} // namespace olv::fuzz
