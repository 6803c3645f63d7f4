#include "engine/mbbs/current_message_file.h"

namespace olv {
namespace {

struct Published {
    MessageFile* file = nullptr;
    MbbsReplyFile* reply = nullptr;
};

Published& published() {
    static Published state;
    return state;
}

} // namespace

MessageFile* currentMessageFile() {
    return published().file;
}

void setCurrentMessageFile(MessageFile* file) {
    published().file = file;
}

MbbsReplyFile* currentReplyFile() {
    return published().reply;
}

void setCurrentReplyFile(MbbsReplyFile* reply) {
    published().reply = reply;
}

MbbsPacket* currentPacket() {
    MbbsReplyFile* reply = published().reply;
    return reply != nullptr ? &reply->packet() : nullptr;
}

} // namespace olv
