// The record loader: takes each conference's index entries from the index
// pass (reading the index file only when the pass did not hand them over),
// fills one record per message from its five header lines, and deletes the
// index files. The index pass prepares most records while their bytes are in
// its buffer, straight into the packed table; the loader takes those whose
// position the entries name and reads only the others from the file.
#pragma once

#include "engine/mbbs/indexed_messages.h"
#include "engine/mbbs/message_file.h"
#include "engine/mbbs/piece_reader.h"

#include <array>
#include <string>
#include <string_view>

namespace olv {

inline constexpr std::size_t headerLineCount = 5;

// The five header lines of a message as read, each with its LF.
using HeaderLines = std::array<std::string, headerLineCount>;

// Fills subject, from, to, date and reference from the header lines.
void fillMessageRecord(MessageRecord& record, const HeaderLines& lines);

inline constexpr std::string_view privateMark = " (P)";
using ReferenceText = std::array<char, sizeof MessageRecord::reference + privateMark.size()>;

// What a record is made of while its lines are read, each line's value kept
// as a view: into the stream's bytes, or into the line's own long-line
// storage or the reference's, which last until the next record. The index
// pass keeps one for all its records, so their storage is reused.
struct RecordScratch {
    std::array<std::string, headerLineCount> longLines;
    ReferenceText reference{};
    RecordTexts texts;
};

// Called by the index pass right after the "CONF:" piece of an indexed
// message: reads the message's record from the bytes the stream has
// buffered straight into the conference's prepared records (no record is
// built), to be taken by the loader when the index file names the same
// position.
void prepareRecord(PieceReader& indexStream, PreparedRecords& prepared, RecordScratch& scratch);

// Loads the records of all conferenceCount conferences, taking the prepared
// ones; every index file is deleted, also on failure, and nothing prepared is
// kept. False when the file or an index file the pass did not hand over
// cannot be read, or a block cannot be obtained.
bool loadMessageRecords(MessageFile& file, const std::string& path, IndexedMessages& indexed);

// The same from the entries the index pass holds, without deleting or even
// naming a file: for a parse made ahead of the open, which writes and deletes
// the index files itself.
bool loadHeldMessageRecords(MessageFile& file, const std::string& path, IndexedMessages& indexed);

// Releases every record block, and clears the counts, the public letters and
// the number of conferences.
void releaseMessageRecords(MessageFile& file);

} // namespace olv
