// The shell's one session, of the board's format, made with the
// application state and published while it lives to the callers the shell
// does not yet hand it. Through it the rest of the shell opens, closes and
// guards the board's message file and reply file without knowing their
// format.
#pragma once

#include "engine/board_identity.h"
#include "engine/marks/loaded_marks.h"
#include "engine/session.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace olv {

class MbbsReplyFile;
class ParseAhead;

// A message file parsed on a worker thread while the user decides whether
// to read it; the open takes the parse when the file is still as it was.
class MessageFileAhead {
public:
    MessageFileAhead();
    // Starts parsing the file at `path`.
    explicit MessageFileAhead(std::string path);
    ~MessageFileAhead();
    MessageFileAhead(const MessageFileAhead&) = delete;
    MessageFileAhead& operator=(const MessageFileAhead&) = delete;

    ParseAhead& parse() { return *ahead_; }

private:
    std::unique_ptr<ParseAhead> ahead_;
};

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

    // Parses the message file at `path` (taking a parse of it made ahead)
    // and publishes its record; the number of indexed conferences, 0 when
    // nothing was loaded. `indexWriteError`, when given, receives the
    // system's error of an index file that could not be written.
    std::uint16_t loadMessageFile(const std::string& path, BoardIdentity& identity,
                                  int* indexWriteError, MessageFileAhead* ahead);
    // Opens the loaded file's message texts, with the text on show in
    // `buffer`.
    void openMessageText(const std::string& path, std::span<char> buffer);
    // Releases a loaded message file (records, text stream, reply file).
    void releaseMessageFile();
    // Publishes no message file any more, which ends the loaded packet.
    void unpublishMessageFile();

    // The reply file's path in the Zip/Pow directory and its name, as the
    // own address names them; empty when the address names none.
    static std::string replyPath(std::string_view zipDir, std::string_view ownAddress);
    static std::string replyName(std::string_view ownAddress);
    // Whether the reply file at `path` exists (in any letter case), is
    // held by another copy of the program, or names another board than
    // `board` in its header (that board, as the user reads it).
    static bool replyExists(const std::string& path);
    static bool replyHeldElsewhere(const std::string& path);
    static std::optional<std::string> otherBoardAt(const std::string& path, std::string_view board);
    // Opens the reply file at `path`: started anew (the old one kept as its
    // backup) or appended to.
    ReplyPacketResult openReplies(const std::string& path, const BoardIdentity& identity,
                                  bool startAnew);
    // The messages the reply file in `zipDir` answers, by reference; none
    // when it cannot be read.
    static std::vector<AnsweredMessage> answeredInReplies(std::string_view zipDir,
                                                          std::string_view ownAddress);

private:
    std::unique_ptr<Session> session_;
    MbbsReplyFile* board_;
};

// The path of the board's message file being read; empty while none is.
std::string boardMessageFileOnShow();
// The board's reply file is the published reply packet.
bool boardRepliesPublished();

} // namespace olv
