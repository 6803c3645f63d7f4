#include "engine/parse_message_file.h"

#include "engine/engine_state.h"
#include "engine/message_header.h"
#include "engine/message_index.h"
#include "engine/message_records.h"
#include "engine/message_text.h"
#include "engine/reply_file.h"

namespace olv {

namespace {

// The identity goes to the caller, the layout and serial value to the
// engine's state, where the reply file's header block takes them from.
void storeHeader(ParsedHeader header, BoardIdentity& identity) {
    EngineState& state = engine();
    state.extendedHeader = header.extended;
    state.psernumText = std::move(header.serial);
    identity = std::move(header.identity);
}

// Header, list and index pass over one raw stream; the number of indexed
// conferences, 0 when any of them yields nothing.
std::uint16_t indexMessageFile(const std::string& path, BoardIdentity& identity, MessageFile& file,
                               IndexedMessages& indexed) {
    PieceReader stream;
    if (!stream.open(path, PieceMode::raw)) {
        return 0;
    }
    std::optional<ParsedHeader> header = readHeader(stream);
    if (!header) {
        return 0;
    }
    storeHeader(std::move(*header), identity);
    if (readConferenceList(stream, file) == 0) {
        return 0;
    }
    return indexMessages(file, stream, path, indexed);
}

} // namespace

ParsedMessageFile parseMessageFile(const std::string& path, BoardIdentity& identity) {
    EngineState& state = engine();
    MessageFile& file = state.messageFile;
    closeMessageText();
    closeReplyFile();
    releaseMessageRecords(file);

    IndexedMessages indexed;
    file.conferenceCount = indexMessageFile(path, identity, file, indexed);
    if (file.conferenceCount != 0 && !loadMessageRecords(file, path, indexed)) {
        releaseMessageRecords(file);
    }
    file.currentConference = 0;
    file.currentMessage = 0;
    return {&file, file.conferenceCount, indexed.writeError};
}

} // namespace olv
