/*
 * Holds the current record in one static pointer, but finds the reply file and the packet through
 * the published session on each call, so the two can change at different times.
 */
#include "engine/mbbs/current_message_file.h"

#include "engine/mbbs/board_session.h"
#include "engine/published_packet.h"

namespace olv {
namespace {

MessageFile*& publishedFile() {
    static MessageFile* file = nullptr;
    return file;
}

} // namespace

MessageFile* currentMessageFile() {
    return publishedFile();
}

void setCurrentMessageFile(MessageFile* file) {
    publishedFile() = file;
    // A file that is not null leaves the loaded packet as it was; only null clears it.
    if (file == nullptr) {
        setLoadedPacket(nullptr);
    }
}

void setCurrentPacket(MbbsPacket* packet) {
    publishedFile() = packet != nullptr ? &packet->file() : nullptr;
    setLoadedPacket(packet);
}

MbbsReplyFile* currentReplyFile() {
    Session* session = publishedSession();
    // A session of another format has no board reply file.
    return session != nullptr ? dynamic_cast<MbbsReplyFile*>(&session->replies()) : nullptr;
}

MbbsPacket* currentPacket() {
    MbbsReplyFile* reply = currentReplyFile();
    return reply != nullptr ? &reply->packet() : nullptr;
}

} // namespace olv
