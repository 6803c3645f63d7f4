// The engine's module state, in one place: the one loaded MessageFile, the
// message text stream, the reply file, the extended-layout flag with its
// serial value, and the index file names and prepared records between the
// index and record passes.
#pragma once

#include "engine/message_file.h"
#include "engine/piece_reader.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace olv {

struct StdioCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioCloser>;

// Records the index pass read while their bytes were in its buffer, with the
// position each was read from; the record loader takes those whose position
// matches its index file's entry instead of reading the file again.
struct PreparedRecords {
    std::vector<std::int32_t> positions;
    std::vector<MessageRecord> records;
    bool abandoned = false; // storage ran out: the loader reads them all
};

struct EngineState {
    MessageFile messageFile;
    // Published by the open sequence while a file is loaded, null otherwise.
    MessageFile* currentMessageFile = nullptr;

    PieceReader textStream;
    bool textOpen = false;

    StdioFile replyStream;
    std::string replyPath; // the file actually opened, for undoing a failed write
    bool replyOpen = false;

    bool extendedHeader = false;
    std::optional<std::string> psernumText;

    std::array<std::string, conferenceSlots> indexFileNames;
    std::array<PreparedRecords, conferenceSlots> preparedRecords;
};

EngineState& engine();

} // namespace olv
