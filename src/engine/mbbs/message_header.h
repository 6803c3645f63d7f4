// The header of a captured message file (board name, serial value, sysop,
// the user's own address) and its list of public conferences.
#pragma once

#include "engine/board_identity.h"
#include "engine/mbbs/message_file.h"
#include "engine/mbbs/piece_reader.h"

#include <cstdint>
#include <optional>
#include <string>

namespace olv {

// A header value never holds more than one piece's width.
inline constexpr std::size_t headerValueLimit = pieceLimit;

// What the header gives: the board's identity, whether the file is in the
// extended layout, and that layout's serial value.
struct ParsedHeader {
    BoardIdentity identity;
    bool extended = false;
    std::optional<std::string> serial; // set in the extended layout only
};

// Reads the version line, banner, board name, serial line (extended layout
// only), Sysop line and the second creation line, and leaves the stream right
// after the Sysop line. Nothing when the file ends before all are found.
std::optional<ParsedHeader> readHeader(PieceReader& stream);

// Finds the "PUBLIC" heading and reads the entries after it into publicNames,
// publicLetters and publicCount; also consumes the piece after the list's end.
// Returns the number of entries, 0 when the file ends before the first.
std::uint16_t readConferenceList(PieceReader& stream, MessageFile& file);

} // namespace olv
