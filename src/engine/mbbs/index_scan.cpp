/*
 * Finds the messages of a file chunk by chunk, keeping a position and a prepared record for each
 * piece that names a plain conference letter. planChunks must run first, since it sets the bounds
 * that scanChunks works to. The `scanned` flag links the threads to the caller: a chunk still
 * without it after the join is scanned on the caller's stream.
 */
#include "engine/mbbs/index_scan.h"

#include "common/unique_fd.h"
#include "engine/mbbs/message_index.h"
#include "engine/mbbs/message_records.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace olv {

namespace {

constexpr std::size_t mostChunksOfAnyMachine = 8;
constexpr std::int64_t leastChunkBytes = 1024 * 1024;
// A chunk ends at the first line start at or after its share of the file;
// one that shows none this far into the next share is joined to it.
constexpr std::size_t lineSearchBlock = 4096;

// The character after the first blank of a "CONF:" piece.
std::optional<char> conferenceLetterOf(std::string_view piece) {
    // In "CONF: A" the blank is at 5 and the letter at 6; a blank that ends the piece gives
    // nothing.
    const std::size_t blank = piece.find(' ');
    if (blank == std::string_view::npos || blank + 1 >= piece.size()) {
        return std::nullopt;
    }
    return piece[blank + 1];
}

// The first offset at or after `from`, and before `limit`, that follows an
// LF; nothing when there is none.
std::optional<std::int64_t> lineStartFrom(int fd, std::int64_t from, std::int64_t limit) {
    std::array<char, lineSearchBlock> block;
    // Begins one byte early, so that `from` itself counts when an LF stands just before it: with
    // `from` 100 and an LF at 99, the result is 100. This needs `from` to be at least 1.
    for (std::int64_t at = from - 1; at < limit - 1;) {
        const ssize_t got = ::pread(fd, block.data(), block.size(), static_cast<off_t>(at));
        if (got <= 0) {
            return std::nullopt;
        }
        const auto* lineFeed = static_cast<const char*>(
            std::memchr(block.data(), '\n', static_cast<std::size_t>(got)));
        if (lineFeed != nullptr) {
            const std::int64_t start = at + (lineFeed - block.data()) + 1;
            // The block can reach past `limit`, so the first LF found may lie in the next share.
            return start < limit ? std::optional(start) : std::nullopt;
        }
        at += got;
    }
    return std::nullopt;
}

// Fills one chunk's results. `slots_` maps each byte value to its letter's index in `letters`, or
// `none` until that letter appears.
class ChunkScanner {
public:
    explicit ChunkScanner(ChunkScan& chunk) : chunk_(chunk) { slots_.fill(none); }

    void scan(PieceReader& stream) {
        std::string_view piece;
        while (stream.findPiece("CONF:", piece, chunk_.end)) {
            const auto letter = conferenceLetterOf(piece);
            if (letter && isPlainNameLetter(*letter)) {
                LetterMessages& messages = add(*letter, stream.tell());
                prepareRecord(stream, messages.prepared, scratch_);
            }
        }
    }

private:
    static constexpr std::uint32_t none = 0xFFFFFFFF;

    LetterMessages& add(char letter, std::int64_t position) {
        std::uint32_t& slot = slots_[static_cast<unsigned char>(letter)];
        if (slot == none) {
            chunk_.letters.push_back({letter, {}, {}});
            slot = static_cast<std::uint32_t>(chunk_.letters.size() - 1);
        }
        LetterMessages& messages = chunk_.letters[slot];
        messages.positions.push_back(position);
        // Letters A, A, B, A give the runs (0,2), (1,1), (0,1), from which the file order across
        // letters can be rebuilt.
        if (!chunk_.runs.empty() && chunk_.runs.back().first == slot) {
            ++chunk_.runs.back().second;
        } else {
            chunk_.runs.emplace_back(slot, 1);
        }
        // Good only until the next new letter, whose push_back may move the vector's elements.
        return messages;
    }

    ChunkScan& chunk_;
    std::array<std::uint32_t, 256> slots_{};
    RecordScratch scratch_;
};

// Storage that runs out leaves the chunk marked, which fails the pass as a
// failed write of the entries would.
void scanChunk(PieceReader& stream, ChunkScan& chunk) {
    try {
        ChunkScanner(chunk).scan(stream);
    } catch (const std::bad_alloc&) {
        chunk.outOfMemory = true;
    }
    // Set even when storage ran out, so that scanChunks does not scan the chunk again and add to
    // its partial results.
    chunk.scanned = true;
}

void scanWithOwnReader(const std::string& path, ChunkScan& chunk) {
    try {
        PieceReader reader;
        if (reader.open(path, PieceMode::raw) && reader.seek(chunk.start)) {
            scanChunk(reader, chunk);
        }
    } catch (const std::bad_alloc&) { // no reader: the caller scans the chunk
    }
}

} // namespace

ChunkPlan ChunkPlan::forThisMachine() {
    // hardware_concurrency may return 0 when the count is unknown.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return {std::min(cores, mostChunksOfAnyMachine), leastChunkBytes};
}

std::vector<ChunkScan> planChunks(const std::string& path, std::int64_t start,
                                  const ChunkPlan& plan) {
    std::vector<ChunkScan> chunks(1);
    chunks.front().start = start;
    struct stat status {};
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (plan.mostChunks < 2 || !fd.valid() || ::fstat(fd.get(), &status) != 0) {
        return chunks;
    }
    const std::int64_t bytes = status.st_size - start;
    // With a least size of 1 MB and at most 8 chunks, 5 MB gives 5 and 100 MB gives 8; anything
    // under 2 MB stays whole. The inner max keeps a least size of 0 from dividing by zero.
    const auto count = static_cast<std::size_t>(
        std::clamp<std::int64_t>(bytes / std::max<std::int64_t>(plan.leastBytes, 1), 1,
                                 static_cast<std::int64_t>(plan.mostChunks)));
    for (std::size_t i = 1; i < count; ++i) {
        const std::int64_t share =
            start + bytes * static_cast<std::int64_t>(i) / static_cast<std::int64_t>(count);
        const std::int64_t next =
            start + bytes * static_cast<std::int64_t>(i + 1) / static_cast<std::int64_t>(count);
        const std::optional<std::int64_t> cut =
            lineStartFrom(fd.get(), std::max(share, chunks.back().start + 1), next);
        if (cut) {
            // Each chunk ends exactly where the next starts, so no byte is skipped or scanned
            // twice. Without a cut the last chunk simply runs on, and the last one of all keeps
            // noLimit.
            chunks.back().end = *cut;
            chunks.emplace_back().start = *cut;
        }
    }
    return chunks;
}

void scanChunks(PieceReader& stream, const std::string& path, std::vector<ChunkScan>& chunks) {
    {
        std::vector<std::jthread> workers;
        try {
            workers.reserve(chunks.size());
            for (std::size_t i = 1; i < chunks.size(); ++i) {
                // Each thread holds a reference into `chunks`, so the vector must not grow until
                // the join.
                workers.emplace_back(
                    [&path, &chunk = chunks[i]] { scanWithOwnReader(path, chunk); });
            }
        } catch (const std::system_error&) { // no thread: the chunk is scanned below
        } catch (const std::bad_alloc&) {
        }
        scanChunk(stream, chunks.front());
    } // the workers are joined here
    for (std::size_t i = 1; i < chunks.size(); ++i) {
        // `scanned` is read only after the join, so no thread can still be writing it.
        if (!chunks[i].scanned && stream.seek(chunks[i].start)) {
            scanChunk(stream, chunks[i]);
        }
    }
}

} // namespace olv
