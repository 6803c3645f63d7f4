// Message texts, read on demand into the caller's buffer through the message
// text stream, which stays open while the file is loaded.
#pragma once

#include "engine/mbbs/piece_reader.h"

#include <cstdint>
#include <span>
#include <string>

namespace olv {

class MbbsPacket;

// A line holding this many dashes in a row ends a message's text.
inline constexpr std::size_t separatorDashes = 36;

// Copies pieces into the buffer up to the separator (only what stands before
// its dashes), the end of the file or the buffer's end, and zero-terminates
// it. Returns the number of pieces before the separator piece.
std::uint16_t readMessageText(PieceReader& stream, std::span<char> buffer);

// The whole text, however long: the pieces up to the separator (only what
// stands before its dashes) or the end of the file, as a buffer without
// an end would hold them up to their terminating zero. A zero byte of the
// file ends the text and the read there, as it ends a text shown from a
// buffer. Returns the number of pieces read, less the separator piece.
std::uint16_t readWholeMessageText(PieceReader& stream, std::string& text);

// Opens the message text stream and loads the text of the message on show.
// 0 when the file cannot be opened; the buffer then holds an empty text.
std::uint16_t openMessageText(MbbsPacket& packet, const std::string& path, std::span<char> buffer);

// Loads the text of the message on show; 0 and an empty text when the
// stream is not open or no such message exists.
std::uint16_t loadMessageText(MbbsPacket& packet, std::span<char> buffer);

// The whole text of the message on show; 0 and an empty text when the
// stream is not open or no such message exists.
std::uint16_t loadWholeMessageText(MbbsPacket& packet, std::string& text);

void closeMessageText(MbbsPacket& packet);

// The file the message text stream reads; empty while it is closed.
const std::string& messageTextPath(const MbbsPacket& packet);

} // namespace olv
