// Find by reading: each message's fields and whole text read through the
// packet's reader, in the order and with the wrap of findMessage. Any
// format can be searched so; one whose bytes can be sieved does better.
#pragma once

#include "engine/packet_reader.h"
#include "engine/search/find_request.h"

#include <optional>

namespace olv {

std::optional<FindMatch> findByReading(PacketReader& packet, const FindRequest& request,
                                       FindStart start);

} // namespace olv
