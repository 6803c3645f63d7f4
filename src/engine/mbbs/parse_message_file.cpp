#include "engine/mbbs/parse_message_file.h"

#include "engine/mbbs/mbbs_packet.h"
#include "engine/mbbs/message_header.h"
#include "engine/mbbs/message_index.h"
#include "engine/mbbs/message_records.h"
#include "engine/mbbs/message_text.h"
#include "engine/mbbs/reply_file.h"

namespace olv {

namespace {

// The identity goes to the caller and the packet, the layout and serial
// value to the packet, where the reply file's header block takes them from.
void storeHeader(MbbsPacket& packet, ParsedHeader header, BoardIdentity& identity) {
    packet.layout() = {header.extended, std::move(header.serial)};
    packet.setIdentity(header.identity);
    identity = std::move(header.identity);
}

// Header, list and index pass over one raw stream; the number of indexed
// conferences, 0 when any of them yields nothing.
std::uint16_t indexMessageFile(MbbsPacket& packet, const std::string& path, BoardIdentity& identity,
                               IndexedMessages& indexed) {
    MessageFile& file = packet.file();
    PieceReader stream;
    if (!stream.open(path, PieceMode::raw)) {
        return 0;
    }
    std::optional<ParsedHeader> header = readHeader(stream);
    if (!header) {
        return 0;
    }
    storeHeader(packet, std::move(*header), identity);
    if (readConferenceList(stream, file) == 0) {
        return 0;
    }
    return indexMessages(file, stream, path, indexed);
}

// The parts of the record a parse fills, the tables moved.
void takeParsedParts(MessageFile& to, MessageFile& from) {
    to.publicNames = from.publicNames;
    to.publicCount = from.publicCount;
    to.publicLetters = from.publicLetters;
    to.conferenceNames = from.conferenceNames;
    to.messageCounts = from.messageCounts;
    for (std::size_t i = 0; i < conferenceSlots; ++i) {
        to.messageTables[i].swap(from.messageTables[i]);
    }
}

} // namespace

SeparateParse parseApart(const std::string& path) {
    SeparateParse parse;
    MessageFile& file = *parse.file;
    PieceReader stream;
    if (!stream.open(path, PieceMode::raw)) {
        return parse;
    }
    parse.header = readHeader(stream);
    if (!parse.header || readConferenceList(stream, file) == 0) {
        return parse;
    }
    file.conferenceCount = indexMessages(file, stream, path, parse.indexed, IndexFiles::later);
    parse.loaded = file.conferenceCount != 0 && loadHeldMessageRecords(file, path, parse.indexed);
    return parse;
}

ParsedMessageFile adoptParse(MbbsReplyFile& reply, SeparateParse parse, BoardIdentity& identity) {
    MbbsPacket& packet = reply.packet();
    MessageFile& file = packet.file();
    closeMessageText(packet);
    closeReplyFile(reply);
    releaseMessageRecords(file);
    if (parse.header) {
        storeHeader(packet, std::move(*parse.header), identity);
    }
    const std::uint16_t indexed = parse.file->conferenceCount;
    int writeError = parse.indexed.writeError;
    if (indexed != 0) {
        writeError = writeIndexFiles(parse.indexed, indexed);
    }
    takeParsedParts(file, *parse.file);
    removeIndexFiles(parse.indexed, indexed);
    // As parseMessageFile leaves the record: a failed write empties the
    // counts and tables only, a failed load releases the records.
    if (writeError != 0) {
        file.messageCounts.fill(0);
        for (MessageTable& records : file.messageTables) {
            records.clear();
        }
        file.conferenceCount = 0;
    } else if (indexed != 0 && !parse.loaded) {
        releaseMessageRecords(file);
    } else {
        file.conferenceCount = indexed;
    }
    file.currentConference = 0;
    file.currentMessage = 0;
    packet.conferencesChanged();
    return {&file, file.conferenceCount, writeError};
}

ParsedMessageFile parseMessageFile(MbbsReplyFile& reply, const std::string& path,
                                   BoardIdentity& identity) {
    MbbsPacket& packet = reply.packet();
    MessageFile& file = packet.file();
    closeMessageText(packet);
    closeReplyFile(reply);
    releaseMessageRecords(file);

    IndexedMessages indexed;
    file.conferenceCount = indexMessageFile(packet, path, identity, indexed);
    if (file.conferenceCount != 0 && !loadMessageRecords(file, path, indexed)) {
        releaseMessageRecords(file);
    }
    file.currentConference = 0;
    file.currentMessage = 0;
    packet.conferencesChanged();
    return {&file, file.conferenceCount, indexed.writeError};
}

} // namespace olv
