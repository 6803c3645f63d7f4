// One loaded capture, whatever its format: the packet it reads and the
// reply packet the user writes to. The shell owns one and hands it to what
// needs it.
#pragma once

#include "engine/packet_reader.h"
#include "engine/reply_packet.h"

#include <memory>

namespace olv {

class Session {
public:
    Session(std::unique_ptr<PacketReader> packet, std::unique_ptr<ReplyPacket> replies)
        : packet_(std::move(packet)), replies_(std::move(replies)) {}

    PacketReader& packet() { return *packet_; }
    const PacketReader& packet() const { return *packet_; }
    ReplyPacket& replies() { return *replies_; }
    const ReplyPacket& replies() const { return *replies_; }

private:
    // Declared after the packet, the reply packet (which may refer to it)
    // is destroyed first.
    std::unique_ptr<PacketReader> packet_;
    std::unique_ptr<ReplyPacket> replies_;
};

} // namespace olv
