// The new and personal counts of a board: the messages of its last capture
// (its capture summary) that its marks file does not mark read. Both files
// are read whole and decoded without taking the lock their writer holds: a
// copy of the program that is reading the board may save them at any
// moment, and a marks file caught half written counts as no marks at all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace olv {

struct MarksCounts {
    bool found = false;         // a capture summary was there and decoded
    std::uint32_t unread = 0;   // messages of the last capture without the read mark
    std::uint32_t personal = 0; // of those, the ones written to the user
    std::int64_t readAt = 0;    // when the capture was opened, seconds since the epoch
};

// The counts of the board `boardKey`, whose files are in `directory`.
MarksCounts countMarks(const std::string& directory, std::string_view boardKey);

} // namespace olv
