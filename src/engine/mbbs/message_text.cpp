/*
 * Reads a message's text piece by piece until a piece holds the dash run, either into a fixed
 * buffer or into a string that grows. The loaders seek to the text offset of the message on show,
 * so they give a text only after openMessageText has opened the stream kept in the packet.
 */
#include "engine/mbbs/message_text.h"

#include "engine/mbbs/mbbs_packet.h"
#include "engine/mbbs/text_search.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace olv {

namespace {

void clearText(std::span<char> buffer) {
    if (!buffer.empty()) {
        buffer[0] = '\0';
    }
}

std::uint16_t lineCount(std::size_t pieces, bool separated) {
    // A separator was itself counted as a piece, so there is at least one to subtract: five pieces
    // ending with the separator give 4. Counts above 65,535 are held at that value.
    const std::size_t lines = separated ? pieces - 1 : pieces;
    return static_cast<std::uint16_t>(
        std::min<std::size_t>(lines, std::numeric_limits<std::uint16_t>::max()));
}

} // namespace

std::uint16_t readMessageText(PieceReader& stream, std::span<char> buffer) {
    if (buffer.empty()) {
        return 0;
    }
    const std::size_t room = buffer.size() - 1; // the terminating zero always fits
    std::size_t written = 0;
    std::size_t pieces = 0;
    bool separated = false;
    std::string_view piece;
    // The room is tested first, so no further piece is taken from the stream once the buffer is
    // full. A buffer of one byte reads nothing and gets an empty text.
    while (written < room && stream.readPiece(piece)) {
        ++pieces;
        const std::size_t dashes = findDashRun(piece, separatorDashes);
        separated = dashes != std::string_view::npos;
        // For "Bye" followed by the dash run, "Bye" is still copied, though its piece is not
        // counted.
        const std::string_view part = separated ? piece.substr(0, dashes) : piece;
        const std::size_t length = std::min(part.size(), room - written);
        std::memcpy(buffer.data() + written, part.data(), length);
        written += length;
        if (separated) {
            break;
        }
    }
    buffer[written] = '\0';
    return lineCount(pieces, separated);
}

std::uint16_t readWholeMessageText(PieceReader& stream, std::string& text) {
    text.clear();
    std::size_t pieces = 0;
    bool separated = false;
    std::string_view piece;
    while (stream.readPiece(piece)) {
        ++pieces;
        const std::size_t dashes = findDashRun(piece, separatorDashes);
        separated = dashes != std::string_view::npos;
        const std::string_view part = separated ? piece.substr(0, dashes) : piece;
        // Only the part before the dashes is searched. The separated flag already stands for the
        // whole piece, so a piece with a zero and then the dash run is left out of the count.
        if (const std::size_t zero = part.find('\0'); zero != std::string_view::npos) {
            text.append(part.substr(0, zero)); // nothing after it is shown
            break;
        }
        text.append(part);
        if (separated) {
            break;
        }
    }
    return lineCount(pieces, separated);
}

std::uint16_t openMessageText(MbbsPacket& packet, const std::string& path, std::span<char> buffer) {
    MessageTextStream& state = packet.textStream();
    // Closing first means a failed open leaves the flag off and the path empty, not the previous
    // file's.
    closeMessageText(packet);
    if (!state.reader.open(path, PieceMode::translated)) {
        clearText(buffer);
        return 0;
    }
    state.open = true;
    state.path = path;
    return loadMessageText(packet, buffer);
}

std::uint16_t loadMessageText(MbbsPacket& packet, std::span<char> buffer) {
    MessageTextStream& state = packet.textStream();
    const MessageRecord* record = messageOnShow(packet.file());
    // The order matters: the record may be null and must be tested before its offset is used.
    if (!state.open || !record || !state.reader.seek(record->textOffset)) {
        clearText(buffer);
        return 0;
    }
    return readMessageText(state.reader, buffer);
}

std::uint16_t loadWholeMessageText(MbbsPacket& packet, std::string& text) {
    MessageTextStream& state = packet.textStream();
    const MessageRecord* record = messageOnShow(packet.file());
    if (!state.open || !record || !state.reader.seek(record->textOffset)) {
        text.clear();
        return 0;
    }
    return readWholeMessageText(state.reader, text);
}

void closeMessageText(MbbsPacket& packet) {
    MessageTextStream& state = packet.textStream();
    state.reader.close();
    // From here on the loaders return 0 and an empty text until the next successful open.
    state.open = false;
    state.path.clear();
}

const std::string& messageTextPath(const MbbsPacket& packet) {
    return packet.textStream().path;
}

} // namespace olv
