// The reply file ("ID", user number, ".POW"), which the board reads back:
// a keyword header when created anew, then one block per saved reply or new
// message (their bytes come from reply_blocks.h). Every block goes at the
// real end of the file and reaches the disk before its writer returns. The
// open file is locked while it is open, so a second copy of the program is
// told instead of writing over it.
#pragma once

#include "engine/board_identity.h"
#include "engine/mbbs/mbbs_reply_file.h"
#include "engine/mbbs/reply_blocks.h"

#include <string>
#include <string_view>
#include <sys/types.h>

namespace olv {

// "ID", the characters of the own address after its first "/" up to the
// first blank, ".POW". Empty when that user number is empty or holds a
// separator, a control character or "..": no plain file name can be formed
// from it.
std::string replyFileName(std::string_view ownAddress);

// How many older reply files are kept beside the reply file.
inline constexpr int replyBackupGenerations = 10;

// Where starting a reply file anew keeps the files it replaced: beside it,
// the same name with ".BAK" for the newest (generation 0), then ".BK1" to
// ".BK9", older each; the board reads none of them.
std::string replyBackupPath(const std::string& path, int generation = 0);

enum class ReplyMode {
    create, // the file anew, with the header block; an existing one is kept as the backup
    append,
};

enum class ReplyStatus {
    done,
    notOpen,       // no reply file is open
    noMessage,     // a reply, and no message is on show
    heldElsewhere, // another copy of the program has the file open
    otherBoard,    // the file's header names another board (readReplyFileBoard says which)
    failed,        // the system refused; `error` says why
};

struct [[nodiscard]] ReplyResult {
    ReplyStatus status = ReplyStatus::done;
    int error = 0;        // the errno of a failure
    mode_t wrongKind = 0; // what holds the name when it is no plain file (its S_IFMT type)
    // The open file had gone from its path (deleted, moved or replaced), so a
    // new reply file was started there before the block was written.
    bool restarted = false;

    bool ok() const { return status == ReplyStatus::done; }
    explicit operator bool() const { return ok(); }
};

// Opens and locks the file. An existing file is found whatever the case of
// its name; an empty one found for appending gets the header as a new file
// does. Nothing is written or moved when another copy holds the file.
// Starting anew keeps a file that holds replies (or is not a reply file) as
// the newest backup, each older backup moving one generation on and the
// oldest going; a file with only its header is replaced without a backup,
// so it never pushes out one with replies. A file whose header names
// another board than `identity` is never appended to: otherBoard, and
// nothing is opened.
ReplyResult openReplyFile(MbbsReplyFile& reply, const std::string& path,
                          const BoardIdentity& identity, ReplyMode mode);

// Opens the file at `path`, as openReplyFile found it, again for appending
// and writes nothing, whatever the file holds.
ReplyResult reopenReplyFile(MbbsReplyFile& reply, const std::string& path);

// True while the reply file is open.
bool replyFileIsOpen(const MbbsReplyFile& reply);

// Appends the bytes whole, or nothing of them, and hands them to the disk:
// the writer's only I/O. When the open file is no longer the one at its
// path (deleted, moved away, or another put in its place), nothing goes into
// it: a new reply file is started at the path first, with its header.
ReplyResult writeBlock(MbbsReplyFile& reply, std::string_view block);

// The keyword, the value and CR LF.
ReplyResult writeKeywordLine(MbbsReplyFile& reply, std::string_view keyword,
                             std::string_view value);

// The converted text and CR LF; nothing while the reply file is not open.
ReplyResult writeReplyText(MbbsReplyFile& reply, std::string_view text);

// A reply block for the message on show, or a new-message block from the
// origination fields, each with the marks of the loaded file.
ReplyResult writeReply(MbbsReplyFile& reply, std::string_view text);
ReplyResult writeNewMessage(MbbsReplyFile& reply, std::string_view text);

// Closes the reply file and forgets the packet's extended layout and
// serial value.
void closeReplyFile(MbbsReplyFile& reply);

} // namespace olv
