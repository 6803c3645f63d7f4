// The index pass: finds every message's "CONF:" line, groups the messages by
// conference and writes one index file of message positions per conference
// (4-byte little-endian offsets), each created and written in one call when
// the pass has found all the entries; the record loader deletes it. The
// pass keeps the entries and hands them to the loader, and prepares each
// indexed message's record on the way (message_records.h).
#pragma once

#include "engine/mbbs/index_scan.h"
#include "engine/mbbs/indexed_messages.h"
#include "engine/mbbs/message_file.h"
#include "engine/mbbs/piece_reader.h"

#include <cstdint>
#include <string>

namespace olv {

// The message file's path with everything from the first "." of its file
// name replaced by ".IX" and the letter: /in/MAIL.MSG gives /in/MAIL.IXA.
std::string indexFileName(const std::string& path, char letter);

// A letter that can stand in a plain file name: no separator, ".", blank or
// control character.
bool isPlainNameLetter(char letter);

// When the index files are written: by the pass itself, or later, from the
// entries it holds, by the open that takes a parse made ahead of it.
enum class IndexFiles { byThePass, later };

// Reads the messages from the stream's position to the end of the file and
// fills conferenceNames and messageCounts, and `indexed` with the index files
// and prepared records; returns the number of indexed conferences. 0 also
// when an index file cannot be written, in which case no index file is left
// behind. With IndexFiles::later no file is created, opened or deleted. A
// large file is searched in chunks at once, as the plan says
// (index_scan.h); the result is the same for any plan.
std::uint16_t indexMessages(MessageFile& file, PieceReader& stream, const std::string& path,
                            IndexedMessages& indexed, IndexFiles files = IndexFiles::byThePass,
                            const ChunkPlan& plan = ChunkPlan::forThisMachine());

// Creates the index files of the first `count` conferences from the entries
// `indexed` holds, each in one write, on two threads: 0, or the system's
// error, in which case none of them is left.
int writeIndexFiles(IndexedMessages& indexed, std::uint16_t count);

// Deletes the index files of the first `count` conferences, on two threads,
// and forgets them.
void removeIndexFiles(IndexedMessages& indexed, std::uint16_t count);

} // namespace olv
