#include "shell/board_session_owner.h"

#include "engine/mbbs/board_session.h"
#include "engine/mbbs/current_message_file.h"

namespace olv {

BoardSessionOwner::BoardSessionOwner()
    : session_(makeBoardSession()), board_(&boardReplyFile(*session_)) {
    publishSession(session_.get());
}

BoardSessionOwner::~BoardSessionOwner() {
    setCurrentMessageFile(nullptr);
    publishSession(nullptr);
}

} // namespace olv
