// The whole parse of a captured message file: header, conference list, index
// pass and record loading, in that order over the same file.
#pragma once

#include "engine/board_identity.h"
#include "engine/message_file.h"

#include <cstdint>
#include <string>

namespace olv {

struct ParsedMessageFile {
    MessageFile* file = nullptr;       // the engine's one record, always set
    std::uint16_t conferenceCount = 0; // 0: the file yields nothing to show
    int indexWriteError = 0;           // errno when an index file could not be written
};

// Closes the text stream and the reply file if still open, then parses. On a
// result of 0 no record block and no index file is left. The identity is
// replaced only when the header is read whole.
ParsedMessageFile parseMessageFile(const std::string& path, BoardIdentity& identity);

} // namespace olv
