// The MESSAGES.DAT scan and the reading of one message's header and text.
#include "engine/qwk/qwk_messages.h"

#include "common/letter_case.h"
#include "engine/qwk/qwk_text.h"

#include <algorithm>

namespace olv::qwk {
namespace {

// The caller keeps at + width within the 128 bytes; nothing is checked here. The result points
// into the record, so it lives only as long as the file's bytes.
std::string_view fieldAt(std::span<const unsigned char, recordSize> record, std::size_t at,
                         std::size_t width) {
    return trimBlanks({reinterpret_cast<const char*>(record.data()) + at, width});
}

std::uint32_t recordCountOf(std::span<const unsigned char> file) {
    return static_cast<std::uint32_t>(std::min<std::size_t>(file.size() / recordSize, UINT32_MAX));
}

// The fields the scan needs, without the names and texts decodeHeader trims.
struct ScanFields {
    char status = ' ';
    std::uint32_t blocks = 0;
    bool killed = false;
    std::uint16_t conference = 0;
    std::uint32_t number = noNumber;
};

// The number field holds at most seven digits, so a value never meets
// noNumber.
ScanFields scanFieldsOf(std::span<const unsigned char, recordSize> record) {
    // The order follows the members of ScanFields. A block field that is no number becomes 0,
    // which scanMessages treats as a header alone. The conference is stored low byte first: 0x2C,
    // 0x01 gives 0x012C, or 300.
    return {static_cast<char>(record[0]), decimalValue(fieldAt(record, 116, 6)).value_or(0),
            record[122] == killedFlag, static_cast<std::uint16_t>(record[123] | (record[124] << 8)),
            decimalValue(fieldAt(record, 1, 7)).value_or(noNumber)};
}

// The width of the header's name fields.
constexpr std::size_t nameWidth = 25;

bool isToUser(std::span<const unsigned char, recordSize> record, std::string_view user) {
    // Without this, an empty name would equal a blank To field, and mail addressed to nobody would
    // count as the user's.
    if (user.empty()) {
        return false;
    }
    const std::string_view to = fieldAt(record, 21, nameWidth);
    return equalIgnoringCase(to, user) ||
           (user.size() > nameWidth && equalIgnoringCase(to, user.substr(0, nameWidth)));
}

std::uint16_t conferenceOf(const ScanFields& header, const ConferenceListed& listed,
                           bool& isListed) {
    isListed = listed(header.conference);
    if (isListed) {
        return header.conference;
    }
    // With a field of 0x2005 (8197) not listed and conference 5 listed, the message goes to 5.
    // When neither is listed the whole field is returned and isListed stays false, so the scan
    // leaves the message out.
    const auto lowByte = static_cast<std::uint16_t>(header.conference & 0xff);
    isListed = listed(lowByte);
    return isListed ? lowByte : header.conference;
}

// A line at the top of a text that names a long field, and its value;
// `Fields` holds the values as strings or as views of the line.
template <typename Fields>
bool takeLongField(std::string_view line, Fields& fields) {
    using Value = decltype(Fields::to);
    constexpr std::pair<std::string_view, Value Fields::*> names[] = {
        {"To: ", &Fields::to},
        {"From: ", &Fields::from},
        {"Subject: ", &Fields::subject},
    };
    for (const auto& [name, field] : names) {
        // The match is exact in case and needs the blank after the colon. A field already filled
        // is not taken again, so a second "To: " line ends the long fields and stays in the text.
        if (line.substr(0, name.size()) == name && (fields.*field).empty()) {
            fields.*field = Value(trimBlanks(line.substr(name.size())));
            // A name with nothing after it is not taken as a long field: the caller stops there
            // and the line is kept as text.
            return !(fields.*field).empty();
        }
    }
    return false;
}

// Records [first, first + count) of the file, as far as it holds them.
std::string_view recordBytes(std::span<const unsigned char> file, std::uint32_t firstRecord,
                             std::uint32_t count) {
    const std::uint32_t records = recordCountOf(file);
    // The start is clamped first so that the subtraction below cannot wrap. In a file of 10
    // records, a request for 5 from record 8 gives 2, and one from record 12 gives none.
    firstRecord = std::min(firstRecord, records);
    count = std::min(count, records - firstRecord);
    return {reinterpret_cast<const char*>(file.data()) + std::size_t{firstRecord} * recordSize,
            std::size_t{count} * recordSize};
}

// The same without the blanks and NULs that pad the last record after the
// last line.
std::string_view textBytes(std::span<const unsigned char> file, std::uint32_t firstRecord,
                           std::uint32_t count) {
    std::string_view bytes = recordBytes(file, firstRecord, count);
    // The trimming stops at a 0xE3, so empty lines that end the text are kept.
    while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\0')) {
        bytes.remove_suffix(1);
    }
    return bytes;
}

std::vector<std::string_view> splitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    while (!bytes.empty()) {
        // A 0xE3 at the very end adds no empty line after it, while two in a row give one between
        // them. Without any 0xE3 left, the rest of the bytes is the last line.
        const std::size_t end = bytes.find(static_cast<char>(lineEnd));
        lines.push_back(bytes.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace

// The text fields are views into `record`, so the file's bytes must outlive the header. The block
// count is the declared one, not cut to the file's end as QwkMessage::blocks is.
QwkHeader decodeHeader(std::span<const unsigned char, recordSize> record) {
    QwkHeader header;
    header.status = static_cast<char>(record[0]);
    header.number = fieldAt(record, 1, 7);
    header.date = fieldAt(record, 8, 8);
    header.time = fieldAt(record, 16, 5);
    header.to = fieldAt(record, 21, 25);
    header.from = fieldAt(record, 46, 25);
    header.subject = fieldAt(record, 71, 25);
    header.reference = decimalValue(fieldAt(record, 108, 8)).value_or(0);
    header.blocks = decimalValue(fieldAt(record, 116, 6)).value_or(0);
    header.killed = record[122] == killedFlag;
    header.conference = static_cast<std::uint16_t>(record[123] | (record[124] << 8));
    return header;
}

QwkScan scanMessages(std::span<const unsigned char> file, const ConferenceListed& listed,
                     std::string_view user, std::size_t declared) {
    QwkScan scan;
    const std::uint32_t records = recordCountOf(file);
    scan.trailingBytes = file.size() % recordSize;
    // The test for 0 records keeps the subtraction from wrapping to a huge reservation when the
    // file holds no whole record.
    scan.messages.reserve(std::min<std::size_t>(declared, records > 0 ? records - 1 : 0));
    // Record 0 is the banner.
    for (std::uint32_t at = 1; at < records;) {
        const auto record = file.subspan(std::size_t{at} * recordSize).first<recordSize>();
        const ScanFields header = scanFieldsOf(record);
        std::uint32_t blocks = header.blocks;
        // At least one record must be taken, or the walk would stay at this header for ever.
        if (blocks == 0) {
            ++scan.badBlockCount;
            blocks = 1;
        } else if (blocks > records - at) {
            ++scan.cutBlockCount;
            // `at` is below `records`, so at least the header remains: a message at record 7 of 10
            // that declares 6 blocks gets 3.
            blocks = records - at;
        }
        bool isListed = false;
        const std::uint16_t conference = conferenceOf(header, listed, isListed);
        // Killed is tested first, so a killed message of an unlisted conference is counted once,
        // as killed.
        if (header.killed) {
            ++scan.killed;
        } else if (!isListed) {
            ++scan.unlistedConference;
        } else {
            QwkMessage message{at, blocks, header.number, conference, header.status};
            message.toUser = isToUser(record, user);
            // This needs the block count already cut to the file: it reads the record after the
            // header whenever `blocks` is 2 or more.
            message.longFieldsAhead = opensWithLongField(file, message);
            scan.messages.push_back(message);
        }
        // Messages left out are stepped over as well. As `at` only grows, the kept messages are in
        // ascending order of headerRecord, which the binary search in indexedMessages relies on.
        at += blocks;
    }
    return scan;
}

// `message` must come from a scan of these same bytes, since its record number is not checked
// against them.
std::span<const unsigned char, recordSize> headerRecordOf(std::span<const unsigned char> file,
                                                          const QwkMessage& message) {
    return file.subspan(std::size_t{message.headerRecord} * recordSize).first<recordSize>();
}

QwkText readText(std::span<const unsigned char> file, std::uint32_t firstRecord,
                 std::uint32_t count) {
    const std::vector<std::string_view> lines = splitLines(textBytes(file, firstRecord, count));
    QwkText result;
    std::size_t first = 0;
    while (first < lines.size() && takeLongField(lines[first], result.longFields)) {
        ++first;
    }
    // Only one blank line is dropped, and only after a long field. A text that simply starts with
    // a blank line keeps it.
    if (first > 0 && first < lines.size() && trimBlanks(lines[first]).empty()) {
        ++first;
    }
    for (std::size_t i = first; i < lines.size(); ++i) {
        std::string line(lines[i]);
        std::replace(line.begin(), line.end(), '\0', ' ');
        result.text += line;
        result.text += "\r\n";
    }
    return result;
}

QwkText messageText(std::span<const unsigned char> file, const QwkMessage& message) {
    // `blocks` includes the header and is at least 1, so the subtraction cannot wrap. A header at
    // record 5 with 4 blocks has its text in records 6 to 8.
    return readText(file, message.headerRecord + 1, message.blocks - 1);
}

LongFieldViews longFieldsOf(std::span<const unsigned char> file, const QwkMessage& message) {
    LongFieldViews fields;
    // The padding needs no trimming here: a field's value is trimmed.
    std::string_view bytes = recordBytes(file, message.headerRecord + 1, message.blocks - 1);
    for (;;) {
        const std::size_t end = bytes.find(static_cast<char>(lineEnd));
        // The line is tried before the end is tested, so a field on a last line without 0xE3 is
        // still taken. With no bytes left, the empty line matches no name and the loop ends.
        if (!takeLongField(bytes.substr(0, end), fields) || end == std::string_view::npos) {
            return fields;
        }
        bytes.remove_prefix(end + 1);
    }
}

bool opensWithLongField(std::span<const unsigned char> file, const QwkMessage& message) {
    // For a header alone, the next record would be another message's header or lie past the file's
    // end.
    if (message.blocks < 2) {
        return false;
    }
    const auto first =
        file.subspan((std::size_t{message.headerRecord} + 1) * recordSize).first<recordSize>();
    const std::string_view start(reinterpret_cast<const char*>(first.data()), first.size());
    // These names must match those in takeLongField. True is only a hint: a "To: " line with a
    // blank value passes here but yields no field.
    return start.starts_with("To: ") || start.starts_with("From: ") ||
           start.starts_with("Subject: ");
}

} // namespace olv::qwk
