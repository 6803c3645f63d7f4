// The reply file ("ID", user number, ".POW"), which the board reads back:
// a keyword header when created anew, then one block per saved reply or new
// message. Every block reaches the file before its writer returns.
#pragma once

#include "engine/board_identity.h"

#include <string>
#include <string_view>

namespace olv {

// "ID", the characters of the own address after its first "/" up to the
// first blank, ".POW". Empty when that user number is empty or holds a
// separator, a control character or "..": no plain file name can be formed
// from it.
std::string replyFileName(std::string_view ownAddress);

enum class ReplyMode {
    create, // the file anew (an existing one is emptied), with the header block
    append,
};

// An existing file is found whatever the case of its name; an empty one
// found for appending gets the header as a new file does. False when the
// file cannot be opened or the header cannot be written.
bool openReplyFile(const std::string& path, const BoardIdentity& identity, ReplyMode mode);

// Opens the file at `path`, as openReplyFile found it, again for appending
// and writes nothing, whatever the file holds.
bool reopenReplyFile(const std::string& path);

// True while the reply file is open.
bool replyFileIsOpen();

// The keyword, the value and CR LF.
bool writeKeywordLine(std::string_view keyword, std::string_view value);

// The converted text and CR LF; nothing while the reply file is not open.
bool writeReplyText(std::string_view text);

// A reply block for the message on show, or a new-message block from the
// origination fields. False, with nothing left of the block in the file,
// when the reply file is not open, there is no message on show, or the write
// fails.
bool writeReply(std::string_view text);
bool writeNewMessage(std::string_view text);

// Closes the reply file and forgets the extended layout and serial value.
void closeReplyFile();

} // namespace olv
