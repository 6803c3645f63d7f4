#include "engine/mbbs/message_records.h"

#include "common/byte_order.h"
#include "common/field_text.h"
#include "common/stdio_file.h"
#include "engine/mbbs/message_index.h"
#include "engine/mbbs/piece_reader.h"
#include "engine/mbbs/text_search.h"

#include <algorithm>
#include <limits>
#include <new>
#include <span>
#include <vector>

namespace olv {

namespace {

// Enough for any keyword and the widest field; the rest of a longer line is
// read past so that the five lines stay aligned.
constexpr std::size_t keptLineLength = 256;

// After the first ":" (skipping it and the character after it), else from
// the first ">" on, to the end of the line's text (the line without its LF).
std::string_view headerValueOf(std::string_view text) {
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        return tailFrom(text, colon + 2);
    }
    if (const std::size_t mark = text.find('>'); mark != std::string_view::npos) {
        return text.substr(mark);
    }
    return {};
}

std::string_view cutAfterParenthesis(std::string_view value) {
    const std::size_t close = value.find(')');
    return close == std::string_view::npos ? value : value.substr(0, close + 1);
}

// The number two characters after the "#", as long as the characters are
// codes 33 to 127; " (P)" when the text holding the "#" begins with ">".
// The value is put together in `reference`.
std::string_view referenceOf(std::string_view text, ReferenceText& reference) {
    std::string_view holder = headerValueOf(text);
    std::size_t hash = holder.find('#');
    if (hash == std::string_view::npos) {
        const std::size_t mark = text.find('>');
        hash = mark == std::string_view::npos ? mark : text.substr(mark).find('#');
        if (hash == std::string_view::npos) {
            return {};
        }
        holder = text.substr(mark);
    }
    const std::string_view digits = tailFrom(holder, hash + 2);
    std::size_t length = 0;
    while (length < digits.size() && static_cast<unsigned char>(digits[length]) >= 33 &&
           static_cast<unsigned char>(digits[length]) <= 127) {
        ++length;
    }
    // What the field can hold of the number, then the private mark.
    std::size_t used = std::min(length, sizeof MessageRecord::reference);
    std::copy_n(digits.data(), used, reference.data());
    if (holder.front() == '>') {
        std::copy_n(privateMark.data(), privateMark.size(), reference.data() + used);
        used += privateMark.size();
    }
    return {reference.data(), used};
}

// Header line `index` (0 to 4) fills this field.
constexpr std::array<RecordField, headerLineCount> fieldOfLine = {
    RecordField::subject, RecordField::from, RecordField::to, RecordField::date,
    RecordField::reference};

// The value header line `index` gives its field, from the line's text (the
// line up to its first LF), before it is cut to the field's width.
std::string_view fieldValue(std::size_t index, std::string_view text, ReferenceText& reference) {
    switch (index) {
    case 0:
        return headerValueOf(text);
    case 1:
    case 2:
        return cutAfterParenthesis(headerValueOf(text));
    case 3: {
        const std::string_view date = headerValueOf(text);
        return date.substr(0, date.find(' '));
    }
    default:
        return referenceOf(text, reference);
    }
}

std::span<char> recordField(MessageRecord& record, RecordField field) {
    switch (field) {
    case RecordField::subject:
        return record.subject;
    case RecordField::from:
        return record.from;
    case RecordField::to:
        return record.to;
    case RecordField::reference:
        return record.reference;
    case RecordField::date:
        break;
    }
    return record.date;
}

// Sets the field that header line `index` (0 to 4) fills from the line's
// text (the line up to its first LF).
void fillRecordField(MessageRecord& record, std::size_t index, std::string_view text) {
    ReferenceText reference{};
    setFieldText(recordField(record, fieldOfLine[index]), fieldValue(index, text, reference));
}

// Reads the entries a block at a time through an unbuffered stream, so each
// block is one read; a short file gives fewer positions than asked for.
std::vector<std::int32_t> readIndexFile(const std::string& name, std::uint16_t count) {
    std::vector<std::int32_t> positions;
    StdioFile file = openStdioFile(name.c_str(), "rb");
    if (!file) {
        return positions;
    }
    std::setvbuf(file.get(), nullptr, _IONBF, 0);
    positions.reserve(count);
    std::array<unsigned char, 4096> block;
    while (positions.size() < count) {
        const std::size_t wanted = std::min(block.size(), 4 * (count - positions.size()));
        const std::size_t got = std::fread(block.data(), 1, wanted, file.get());
        ByteReader entries(std::span<const unsigned char>(block.data(), got - got % 4));
        while (!entries.atEnd()) {
            positions.push_back(static_cast<std::int32_t>(entries.takeLong()));
        }
        if (got != wanted) {
            break;
        }
    }
    return positions;
}

// The text of the next header line without its LF, or false at the end of
// the file. A line of one piece is used where it lies; a longer one is put
// together in `longLine`. The stream is the loader's reader or the index
// pass's cursor.
template <class Stream>
bool readHeaderLine(Stream& stream, std::string& longLine, std::string_view& line) {
    bool endsLine = false;
    if (!stream.readPieceText(line, endsLine)) {
        return false;
    }
    if (endsLine || line.size() < pieceLimit) {
        return true;
    }
    readWholeLine(stream, line, keptLineLength, longLine);
    line = std::string_view(longLine).substr(0, longLine.find('\n'));
    return true;
}

// Each field is set as soon as its line is read, while the line's view is
// still valid. `longLine` only lends its storage from one record to the next.
template <class Stream>
void loadRecord(MessageRecord& record, Stream& stream, std::int32_t position,
                std::string& longLine) {
    bool reading = stream.seek(position);
    for (std::size_t index = 0; index < headerLineCount; ++index) {
        std::string_view line;
        reading = reading && readHeaderLine(stream, longLine, line);
        fillRecordField(record, index, line);
    }
    record.textOffset = static_cast<std::int32_t>(stream.tell());
}

// The five values of the record at `position`, read as loadRecord reads
// them, and the offset after them.
std::int64_t readRecordTexts(PieceCursor& stream, std::int32_t position, RecordScratch& scratch) {
    bool reading = stream.seek(position);
    for (std::size_t index = 0; index < headerLineCount; ++index) {
        std::string_view line;
        reading = reading && readHeaderLine(stream, scratch.longLines[index], line);
        scratch.texts[static_cast<std::size_t>(fieldOfLine[index])] =
            fieldValue(index, line, scratch.reference);
    }
    return stream.tell();
}

// The loader's stream, and where it would stand had it read every record
// itself: taking a prepared record moves it, in effect, to that record's
// text, which matters only to a record whose position cannot be sought.
struct LoaderStream {
    PieceReader reader;
    std::int64_t position = 0;
};

void loadFromFile(MessageRecord& record, LoaderStream& stream, std::int32_t position,
                  std::string& longLine) {
    if (stream.reader.tell() != stream.position) {
        stream.reader.seek(stream.position);
    }
    loadRecord(record, stream.reader, position, longLine);
    stream.position = stream.reader.tell();
}

// Record j was prepared, out of the first `preparedCount`; prepared records
// match the entries only when the pass handed those over.
bool isPrepared(const PreparedRecords& prepared, std::size_t preparedCount, std::size_t j,
                bool entriesHeld) {
    return entriesHeld && j < preparedCount &&
           !std::binary_search(prepared.unread.begin(), prepared.unread.end(), j);
}

bool allPrepared(const PreparedRecords& prepared, const std::vector<std::int32_t>& positions,
                 bool entriesHeld) {
    return entriesHeld && !prepared.abandoned && prepared.unread.empty() &&
           prepared.records.size() == positions.size();
}

// The prepared table becomes the conference's table and only the records it
// lacks are read from the file, so no second table is ever held.
bool completePrepared(MessageTable& records, PreparedRecords prepared,
                      const std::vector<std::int32_t>& positions, bool entriesHeld,
                      LoaderStream& stream) {
    if (prepared.abandoned) {
        prepared = PreparedRecords{};
    }
    const std::size_t preparedCount = prepared.records.size();
    records.swap(prepared.records);
    try {
        records.resize(positions.size());
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::string longLine;
    MessageRecord record;
    for (std::size_t j = 0; j < positions.size(); ++j) {
        if (isPrepared(prepared, preparedCount, j, entriesHeld)) {
            stream.position = records.textOffset(j);
            continue;
        }
        loadFromFile(record, stream, positions[j], longLine);
        try {
            records.set(j, record);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    return true;
}

// The conference's prepared records are released as soon as it is loaded.
bool loadConference(MessageFile& file, std::size_t conference, IndexedMessages& indexed,
                    LoaderStream& stream) {
    const std::vector<std::int32_t> positions =
        indexed.entriesHeld
            ? std::move(indexed.entries[conference])
            : readIndexFile(indexed.indexFileNames[conference], file.messageCounts[conference]);
    indexed.entries[conference] = {};
    PreparedRecords prepared = std::move(indexed.prepared[conference]);
    indexed.prepared[conference] = PreparedRecords{};
    if (positions.size() != file.messageCounts[conference]) {
        return false;
    }
    MessageTable& records = file.messageTables[conference];
    if (!allPrepared(prepared, positions, indexed.entriesHeld)) {
        return completePrepared(records, std::move(prepared), positions, indexed.entriesHeld,
                                stream);
    }
    records.swap(prepared.records);
    if (!records.empty()) {
        stream.position = records.textOffset(records.size() - 1);
    }
    return true;
}

// Enough after a "CONF:" piece for the five header lines of any usual
// message; a message whose header runs further is read by the loader.
constexpr std::size_t preparedLookAhead = 2048;

constexpr std::int64_t largestPosition = std::numeric_limits<std::int32_t>::max();

} // namespace

void fillMessageRecord(MessageRecord& record, const HeaderLines& lines) {
    for (std::size_t index = 0; index < headerLineCount; ++index) {
        const std::string_view line = lines[index];
        fillRecordField(record, index, line.substr(0, line.find('\n')));
    }
}

void prepareRecord(PieceReader& indexStream, PreparedRecords& prepared, RecordScratch& scratch) {
    if (prepared.abandoned) {
        return;
    }
    const std::int64_t position = indexStream.tell();
    PieceCursor cursor = indexStream.cursorAhead(preparedLookAhead, PieceMode::translated);
    std::int32_t preparedAt = -1;
    std::int64_t textOffset = 0;
    RecordTexts texts{};
    if (position <= largestPosition) {
        textOffset = readRecordTexts(cursor, static_cast<std::int32_t>(position), scratch);
        if (!cursor.wentShort() && textOffset <= largestPosition) {
            preparedAt = static_cast<std::int32_t>(position);
            texts = scratch.texts;
        }
    }
    try {
        if (preparedAt < 0) {
            prepared.unread.push_back(static_cast<std::uint32_t>(prepared.records.size()));
        }
        // A record that is not prepared holds nothing; the loader reads it.
        prepared.records.push_back(texts,
                                   preparedAt < 0 ? 0 : static_cast<std::int32_t>(textOffset));
    } catch (const std::bad_alloc&) {
        prepared = PreparedRecords{};
        prepared.abandoned = true;
    }
}

namespace {

bool loadConferences(MessageFile& file, const std::string& path, IndexedMessages& indexed) {
    LoaderStream stream;
    bool loaded = stream.reader.open(path, PieceMode::translated);
    for (std::size_t i = 0; i < file.conferenceCount && i < conferenceSlots; ++i) {
        if (loaded) {
            loaded = loadConference(file, i, indexed, stream);
        }
    }
    indexed.prepared = {};
    return loaded;
}

} // namespace

bool loadMessageRecords(MessageFile& file, const std::string& path, IndexedMessages& indexed) {
    const bool loaded = loadConferences(file, path, indexed);
    removeIndexFiles(indexed, file.conferenceCount);
    return loaded;
}

bool loadHeldMessageRecords(MessageFile& file, const std::string& path, IndexedMessages& indexed) {
    return indexed.entriesHeld && loadConferences(file, path, indexed);
}

void releaseMessageRecords(MessageFile& file) {
    for (MessageTable& records : file.messageTables) {
        records.clear();
    }
    file.messageCounts.fill(0);
    file.publicLetters.fill(0);
    file.conferenceCount = 0;
}

} // namespace olv
