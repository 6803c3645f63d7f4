// What a box says when the reply packet cannot be opened or written: the
// cause, in the user's words, with the file's name and its directory.
#pragma once

#include "engine/reply_packet.h"

#include <string>
#include <string_view>

namespace olv {

// Why the reply packet `name` in `directory` cannot be opened or written.
std::string packetReplyTrouble(const std::string& name, std::string_view directory,
                               const ReplyPacketResult& result);

// Why nothing is added to the reply packet `name` in `directory` whose file
// names the board `theirs` while the open packet is from `ours`, and the
// ways out.
std::string otherBoardTrouble(const std::string& name, std::string_view directory,
                              std::string_view theirs, std::string_view ours);

} // namespace olv
