// The index pass's search for "CONF:" pieces, made in parts at once on a
// large file: the bytes after the conference list are cut at line starts
// into chunks, each chunk is searched by a reader of its own on a thread of
// its own, and each keeps what it finds by letter, in file order, for the
// pass to take chunk after chunk. A line start is always a piece start, so
// every chunk cuts the same pieces that one reader from the start would.
#pragma once

#include "engine/mbbs/indexed_messages.h"
#include "engine/mbbs/piece_reader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace olv {

// How finely a file is cut: at most `mostChunks`, none under `leastBytes`.
struct ChunkPlan {
    std::size_t mostChunks = 1;
    std::int64_t leastBytes = 0;

    // What pays on this machine: a chunk per core, up to eight, of at least
    // a megabyte, so that a small file is searched at once by the
    // caller alone.
    static ChunkPlan forThisMachine();
};

// The messages of one letter in a chunk, in file order.
struct LetterMessages {
    char letter = 0;
    std::vector<std::int64_t> positions; // right after each "CONF:" piece
    PreparedRecords prepared;            // one record for each position
};

struct ChunkScan {
    std::int64_t start = 0;
    std::int64_t end = PieceReader::noLimit; // where the next chunk starts
    std::vector<LetterMessages> letters;     // as each letter first appears
    // The runs of messages of one letter, in file order: an index into
    // `letters` and the number of messages.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
    bool scanned = false;
    bool outOfMemory = false;
};

// The chunks from `start`, where `stream` stands, to the end of the file:
// one, unless the file is large enough for the plan to cut it.
std::vector<ChunkScan> planChunks(const std::string& path, std::int64_t start,
                                  const ChunkPlan& plan);

// Scans every chunk: the first through `stream`, the others on threads of
// their own, each through a reader of its own; a chunk no thread or reader
// could be had for is scanned through `stream` afterwards. Each thread
// writes its own chunk only, and all are joined before this returns.
void scanChunks(PieceReader& stream, const std::string& path, std::vector<ChunkScan>& chunks);

} // namespace olv
