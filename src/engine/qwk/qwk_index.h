// The NDX files of a QWK packet (one per conference, and PERSONAL.NDX):
// 5-byte records, a record number of MESSAGES.DAT as a 4-byte MSBIN float
// and one byte that is not used. An index is a hint, never trusted: every
// entry is checked against the messages the scan found.
#pragma once

#include "engine/qwk/qwk_messages.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace olv::qwk {

inline constexpr std::size_t indexEntrySize = 5;

// The whole number an MSBIN single holds; nothing for a negative value, a
// fraction, or one past 24 bits.
[[nodiscard]] std::optional<std::uint32_t> msbinValue(std::span<const unsigned char, 4> bytes);

// The MSBIN single of a whole number below 2^24.
[[nodiscard]] std::array<unsigned char, 4> msbinOf(std::uint32_t value);

// The positions in `scan.messages` of the messages an index names: entries
// that are no whole number or do not name a scanned message's header
// (1-based, as the files count records) are left out, and so are repeats.
[[nodiscard]] std::vector<std::size_t> indexedMessages(std::span<const unsigned char> index,
                                                       const QwkScan& scan);

} // namespace olv::qwk
