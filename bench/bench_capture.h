// The board capture a benchmark opens its message files into: a packet and
// its reply file and their marks, one for the whole run.
#pragma once

#include "engine/marks/loaded_marks.h"
#include "engine/mbbs/mbbs_packet.h"
#include "engine/mbbs/mbbs_reply_file.h"

namespace olv::bench {

struct Capture {
    MbbsPacket packet;
    MbbsReplyFile replies{packet};
    LoadedMarks marks;
};

inline Capture& capture() {
    static Capture shared;
    return shared;
}

} // namespace olv::bench
