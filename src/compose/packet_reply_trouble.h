// What a box says when the reply packet of a packet that is not the board's
// own message file cannot be opened or written: the cause, in the user's
// words, with the packet's name and its directory.
#pragma once

#include "engine/reply_packet.h"

#include <string>
#include <string_view>

namespace olv {

std::string packetReplyTrouble(const std::string& name, std::string_view directory,
                               const ReplyPacketResult& result);

} // namespace olv
