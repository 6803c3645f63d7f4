/*
 * Builds a session from its packet and reply packet, and keeps two program-wide pointers, to a
 * session and to a packet reader, each set without touching the other.
 */
#include "engine/session.h"

#include "engine/marks/loaded_marks.h"
#include "engine/published_packet.h"

namespace olv {
namespace {

Session*& published() {
    static Session* session = nullptr;
    return session;
}

PacketReader*& loaded() {
    static PacketReader* packet = nullptr;
    return packet;
}

} // namespace

Session::Session(std::unique_ptr<PacketReader> packet, std::unique_ptr<ReplyPacket> replies)
    : packet_(std::move(packet)), replies_(std::move(replies)),
      marks_(std::make_unique<LoadedMarks>()) {}

// Defined here, where LoadedMarks is a complete type; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
Session::~Session() = default;

Session* publishedSession() {
    return published();
}

void publishSession(Session* session) {
    published() = session;
}

PacketReader* loadedPacket() {
    return loaded();
}

void setLoadedPacket(PacketReader* packet) {
    loaded() = packet;
}

LoadedMarks& publishedMarks() {
    if (Session* session = published()) {
        return session->marks();
    }
    // Static, so the reference returned stays valid after the call.
    static LoadedMarks none;
    return none;
}

} // namespace olv
