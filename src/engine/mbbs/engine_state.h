// The engine's module state, in one place: the one loaded MessageFile and
// the pointer it is published through, the message text stream, the reply
// file, and the extended-layout flag with its serial value.
#pragma once

#include "common/stdio_file.h"
#include "engine/board_identity.h"
#include "engine/mbbs/message_file.h"
#include "engine/mbbs/piece_reader.h"

#include <optional>
#include <string>

namespace olv {

struct EngineState {
    MessageFile messageFile;
    // messageFile as the open and close sequences publish it, behind
    // currentMessageFile(): set while a loaded file yields a conference.
    MessageFile* publishedFile = nullptr;

    PieceReader textStream;
    bool textOpen = false;
    std::string textPath; // the file the text stream reads, while it is open

    StdioFile replyStream;
    std::string replyPath; // the file actually opened, in the letter case found
    bool replyOpen = false;
    // The identity the open file's header was written from: a file that
    // went from its path while open is started again with it.
    BoardIdentity replyIdentity;
    // A header written since the open that has not yet gone to the disk with
    // its directory entry; the first saved block takes both there.
    bool replyHeaderUnsynced = false;

    bool extendedHeader = false;
    std::optional<std::string> psernumText;
};

EngineState& engine();

} // namespace olv
