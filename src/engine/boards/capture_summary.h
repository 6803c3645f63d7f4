// What the last capture read of a board held: the keys of its messages and
// of those written to the user. The marks file keeps only messages that
// carry a mark, so the Boards window counts the new mail of a board as the
// keys here that its marks file does not mark read. Written when a packet
// is opened, beside the marks file, and replaced whole.
//
// Layout, all numbers little-endian:
//   0  8  "OLVCAPTS"
//   8  2  version (1)
//   10 4  the number of messages
//   14 4  the number of them written to the user
//   18    the message keys, 8 bytes each, ascending; then the personal keys,
//         ascending, each one of the message keys
#pragma once

#include "common/write_result.h"
#include "engine/marks/message_identity.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace olv {

struct CaptureSummary {
    std::vector<MessageKey> messages; // ascending, each once
    std::vector<MessageKey> personal; // ascending, each once
};

// "OLVT-...-XXXXXXXX.CAP" beside the board's marks file.
std::string captureSummaryName(std::string_view boardKey);

// Sorts the keys and drops repeats before writing.
std::vector<unsigned char> encodeCaptureSummary(CaptureSummary summary);
// Nothing for bytes that are not a whole summary.
std::optional<CaptureSummary> decodeCaptureSummary(std::span<const unsigned char> bytes);

WriteResult writeCaptureSummary(const std::string& directory, std::string_view boardKey,
                                CaptureSummary summary);

} // namespace olv
