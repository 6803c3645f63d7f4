// The shell's one session, of the board's format, made with the
// application state and published while it lives to the callers the shell
// does not yet hand it (engine/mbbs/current_message_file.h).
#pragma once

#include "engine/session.h"

#include <memory>
#include <string>

namespace olv {

class MbbsReplyFile;

class BoardSessionOwner {
public:
    BoardSessionOwner();
    ~BoardSessionOwner();
    BoardSessionOwner(const BoardSessionOwner&) = delete;
    BoardSessionOwner& operator=(const BoardSessionOwner&) = delete;

    Session& session() { return *session_; }
    const Session& session() const { return *session_; }
    // The board's reply file, and through it the packet of its message file.
    MbbsReplyFile& board() { return *board_; }
    // Opens the board's reply file in `directory` for a save when the open
    // sequence could not: appending, or creating it with its header.
    ReplyPacketResult openRepliesIn(const std::string& directory) const;

private:
    std::unique_ptr<Session> session_;
    MbbsReplyFile* board_;
};

} // namespace olv
