// One loaded capture, whatever its format: the packet it reads, the reply
// packet the user writes to, and the marks of its messages. The shell owns
// one and hands it to what needs it.
#pragma once

#include "engine/packet_reader.h"
#include "engine/reply_packet.h"

#include <memory>

namespace olv {

class LoadedMarks;

class Session {
public:
    Session(std::unique_ptr<PacketReader> packet, std::unique_ptr<ReplyPacket> replies);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    PacketReader& packet() { return *packet_; }
    const PacketReader& packet() const { return *packet_; }
    ReplyPacket& replies() { return *replies_; }
    const ReplyPacket& replies() const { return *replies_; }
    LoadedMarks& marks() { return *marks_; }
    const LoadedMarks& marks() const { return *marks_; }

private:
    // Declared after the packet, the reply packet (which may refer to it)
    // is destroyed first.
    std::unique_ptr<PacketReader> packet_;
    std::unique_ptr<ReplyPacket> replies_;
    std::unique_ptr<LoadedMarks> marks_;
};

// The shell's session while it lives, for the callers it does not yet hand
// it; null otherwise. Owns nothing.
Session* publishedSession();
void publishSession(Session* session);

// The published session's marks; while none is published, a set that
// holds no marks.
LoadedMarks& publishedMarks();

} // namespace olv
