#include "shell/board_session_owner.h"

#include "engine/mbbs/board_session.h"
#include "engine/mbbs/current_message_file.h"

namespace olv {

BoardSessionOwner::BoardSessionOwner()
    : session_(makeBoardSession()), board_(&boardReplyFile(*session_)) {
    publishSession(session_.get());
}

ReplyPacketResult BoardSessionOwner::openRepliesIn(const std::string& directory) const {
    return openForSaving(*board_, directory);
}

BoardSessionOwner::~BoardSessionOwner() {
    setCurrentMessageFile(nullptr);
    publishSession(nullptr);
}

} // namespace olv
