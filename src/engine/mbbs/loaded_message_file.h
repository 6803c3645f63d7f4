// The engine's half of opening and closing a message file: the parse that
// publishes the loaded file, the reply file's path and whether it exists,
// and the release of everything that belongs to a loaded file. The shell
// asks the user in between and shows the result (shell/message_file_open_close.h).
#pragma once

#include "engine/board_identity.h"
#include "engine/mbbs/message_file.h"
#include "engine/mbbs/parse_message_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace olv {

// Parses the file into the reply file's packet and publishes its record as
// currentMessageFile when it yields a
// conference, null otherwise. Returns the number of indexed conferences.
// `indexWriteError`, when given, receives the system's error of an index file
// that could not be written (0 otherwise).
// A parse of the same file made ahead (engine/parse_ahead.h) is taken
// instead of parsing it again.
std::uint16_t loadMessageFile(MbbsReplyFile& reply, const std::string& path,
                              BoardIdentity& identity, int* indexWriteError = nullptr,
                              std::optional<SeparateParse> early = std::nullopt);

// The reply file of the user the own address names, in the Zip/Pow
// directory; empty when no file name can be formed from the address.
std::string replyFilePath(std::string_view zipDir, std::string_view ownAddress);

// The reply file exists under that name in any letter case. The name is
// taken as it stands, never as a wildcard pattern.
bool replyFileExists(const std::string& path);

// Another copy of the program has the reply file open (and locked).
bool replyFileHeldElsewhere(const std::string& path);

// Releases the record blocks, closes the message text stream and the reply
// file, and forgets the extended header's serial value.
void releaseMessageFile(MbbsReplyFile& reply);

} // namespace olv
