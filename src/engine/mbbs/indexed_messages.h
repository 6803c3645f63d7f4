// What the index pass hands to the record loader: each conference's index
// file and the records prepared on the way. The parse owns it for the two
// passes; nothing of it outlives the parse.
#pragma once

#include "engine/mbbs/message_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace olv {

// Records the index pass read while their bytes were in its buffer, one for
// each of the conference's index entries that the pass holds, and those of
// them it could not read (a header running past its buffer); the record
// loader takes the others instead of reading the file again.
struct PreparedRecords {
    MessageTable records;
    std::vector<std::uint32_t> unread; // ascending record numbers
    bool abandoned = false;            // storage ran out: the loader reads them all
};

struct IndexedMessages {
    std::array<std::string, conferenceSlots> indexFileNames;
    // Each index file's entries as the file holds them, kept by the pass that
    // wrote them so that the loader need not read them back.
    std::array<std::vector<std::int32_t>, conferenceSlots> entries;
    bool entriesHeld = false;
    std::array<PreparedRecords, conferenceSlots> prepared;
    int writeError = 0; // the system's error when an index file could not be written
};

} // namespace olv
