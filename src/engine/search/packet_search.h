// Find over a packet read through its PacketReader, for a format whose
// texts do not lie in the board's message file: the same fields, order and
// wrap as the board's Find, each text read whole from the reader.
#pragma once

#include "engine/packet_reader.h"
#include "engine/search/message_search.h"

#include <optional>

namespace olv {

// Searches from message `message` of conference `conference` of `packet`
// (positions as the reader names them); nothing when no chosen field of any
// message in the scope holds the text, when the text is empty, or when that
// position names no message.
std::optional<FindMatch> findInPacket(PacketReader& packet, std::size_t conference,
                                      std::size_t message, const FindRequest& request,
                                      FindStart start);

} // namespace olv
