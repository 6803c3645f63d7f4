// The whole parse of a captured message file: header, conference list, index
// pass and record loading, in that order over the same file.
#pragma once

#include "engine/board_identity.h"
#include "engine/mbbs/indexed_messages.h"
#include "engine/mbbs/mbbs_reply_file.h"
#include "engine/mbbs/message_file.h"
#include "engine/mbbs/message_header.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace olv {

struct ParsedMessageFile {
    MessageFile* file = nullptr;       // the packet's record, always set
    std::uint16_t conferenceCount = 0; // 0: the file yields nothing to show
    int indexWriteError = 0;           // errno when an index file could not be written
};

// Closes the packet's text stream and the reply file if still open, then
// parses into the packet the reply file belongs to. On a
// result of 0 no record block and no index file is left. The identity is
// replaced only when the header is read whole.
ParsedMessageFile parseMessageFile(MbbsReplyFile& reply, const std::string& path,
                                   BoardIdentity& identity);

// A parse made apart from the engine's state, which a worker thread may make
// while the user decides: it owns everything it reads into, and it changes
// nothing on the disk. The index files are left to the open that takes it.
struct SeparateParse {
    std::unique_ptr<MessageFile> file = std::make_unique<MessageFile>();
    std::optional<ParsedHeader> header; // set when the header was read whole
    IndexedMessages indexed;            // each conference's entries
    bool loaded = false;                // the records of every conference are in `file`
};

SeparateParse parseApart(const std::string& path);

// The open of a parse made apart: what parseMessageFile of the same file
// gives, the index files created from the parse's entries and deleted again
// within it.
ParsedMessageFile adoptParse(MbbsReplyFile& reply, SeparateParse parse, BoardIdentity& identity);

} // namespace olv
