#include "engine/session.h"

#include "engine/marks/loaded_marks.h"

namespace olv {
namespace {

Session*& published() {
    static Session* session = nullptr;
    return session;
}

} // namespace

Session::Session(std::unique_ptr<PacketReader> packet, std::unique_ptr<ReplyPacket> replies)
    : packet_(std::move(packet)), replies_(std::move(replies)),
      marks_(std::make_unique<LoadedMarks>()) {}

Session::~Session() = default;

Session* publishedSession() {
    return published();
}

void publishSession(Session* session) {
    published() = session;
}

LoadedMarks& publishedMarks() {
    if (Session* session = published()) {
        return session->marks();
    }
    static LoadedMarks none;
    return none;
}

} // namespace olv
