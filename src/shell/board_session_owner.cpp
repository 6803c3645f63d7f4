#include "shell/board_session_owner.h"

#include "engine/mbbs/board_session.h"
#include "engine/mbbs/current_message_file.h"

namespace olv {

BoardSessionOwner::BoardSessionOwner()
    : session_(makeBoardSession()), board_(&boardReplyFile(*session_)) {
    setCurrentReplyFile(board_);
}

BoardSessionOwner::~BoardSessionOwner() {
    setCurrentMessageFile(nullptr);
    setCurrentReplyFile(nullptr);
}

} // namespace olv
