// Writing and reading back the replies of a reply message file.
#include "engine/qwk/qwk_reply.h"

#include "engine/qwk/qwk_messages.h"
#include "engine/qwk/qwk_text.h"

#include <algorithm>
#include <array>
#include <string>

namespace olv::qwk {
namespace {

using Record = std::array<unsigned char, recordSize>;

// A longer value is cut to the width. A shorter one leaves the rest of the field as it was, so the
// record has to be filled with blanks beforehand. The caller keeps the field inside the record.
void putField(Record& record, std::size_t at, std::size_t width, std::string_view value) {
    const std::size_t length = std::min(value.size(), width);
    std::copy_n(value.begin(), length, record.begin() + static_cast<std::ptrdiff_t>(at));
}

std::string lineOf(std::string_view name, std::string_view value) {
    return std::string(name) + std::string(value) + static_cast<char>(lineEnd);
}

// The text as the packet carries it: long fields first, each line ended
// by 0xE3, a CR LF or a lone LF taken as a line end.
std::string packedText(const QwkReply& reply) {
    std::string packed;
    // A name of 26 characters goes here in full, while headerOf puts its first 25 into the header.
    if (reply.to.size() > nameFieldWidth) {
        packed += lineOf("To: ", reply.to);
    }
    if (reply.from.size() > nameFieldWidth) {
        packed += lineOf("From: ", reply.from);
    }
    if (reply.subject.size() > nameFieldWidth) {
        packed += lineOf("Subject: ", reply.subject);
    }
    // An empty line parts the field lines from the text; without field lines none is added.
    if (!packed.empty()) {
        packed += static_cast<char>(lineEnd);
    }
    std::string_view text = reply.text;
    // Stops once the text is used up, so a final LF adds no empty line: "a" and "a\n" both pack to
    // one line, "a\n\nb" to three.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        packed += line;
        packed += static_cast<char>(lineEnd);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return packed;
}

Record headerOf(const QwkReply& reply, std::size_t blocks) {
    Record record;
    // putField writes only as many bytes as the value has, and the reference is skipped when it is
    // 0; the blanks have to be there already.
    record.fill(' ');
    record[0] = static_cast<unsigned char>(reply.isPrivate ? '*' : ' ');
    putField(record, 1, 7, std::to_string(reply.conference));
    putField(record, 8, 8, reply.date);
    putField(record, 16, 5, reply.time);
    putField(record, 21, nameFieldWidth, reply.to);
    putField(record, 46, nameFieldWidth, reply.from);
    putField(record, 71, nameFieldWidth, reply.subject);
    if (reply.reference != 0) {
        putField(record, 108, 8, std::to_string(reply.reference));
    }
    // The count includes this header record: a text of 300 bytes fills 3 records and gives "4".
    putField(record, 116, 6, std::to_string(blocks));
    record[122] = activeFlag;
    // Low byte first: conference 300 (0x012C) puts 0x2C at byte 123 and 0x01 at byte 124.
    record[123] = static_cast<unsigned char>(reply.conference & 0xff);
    record[124] = static_cast<unsigned char>(reply.conference >> 8);
    record[125] = 0;
    record[126] = 0;
    return record;
}

QwkReply replyFrom(std::span<const unsigned char> file, const QwkMessage& message) {
    const QwkHeader header = decodeHeader(headerRecordOf(file, message));
    QwkText text = messageText(file, message);
    QwkReply reply;
    // Taken from the message and not from the header, because readReplies has already settled
    // which of the two conference fields counts.
    reply.conference = message.conference;
    reply.isPrivate = isPrivateStatus(header.status);
    reply.reference = header.reference;
    // A field line from the text wins, since the header has room for only the first 25 characters.
    reply.to = text.longFields.to.empty() ? std::string(header.to) : text.longFields.to;
    reply.from = text.longFields.from.empty() ? std::string(header.from) : text.longFields.from;
    reply.subject =
        text.longFields.subject.empty() ? std::string(header.subject) : text.longFields.subject;
    reply.date = header.date;
    reply.time = header.time;
    reply.text = std::move(text.text);
    return reply;
}

} // namespace

std::vector<unsigned char> replyFileStart(std::string_view bbsId) {
    Record record;
    record.fill(' ');
    putField(record, 0, recordSize, bbsId);
    return {record.begin(), record.end()};
}

std::vector<unsigned char> encodeReply(const QwkReply& reply) {
    // The block count's six digits count at most 999,999 records.
    constexpr std::size_t maxTextBytes = std::size_t{999998} * recordSize;
    std::string text = packedText(reply);
    // A longer text is cut, so that together with the header record the count stays within 999,999
    // and its six digits.
    text.resize(std::min(text.size(), maxTextBytes));
    // Rounds up: with records of 128 bytes, 300 bytes give (300 + 127) / 128 = 3. An empty text
    // gives 0 and leaves the header alone.
    const std::size_t textRecords = (text.size() + recordSize - 1) / recordSize;
    std::vector<unsigned char> bytes;
    bytes.reserve((1 + textRecords) * recordSize);
    const Record header = headerOf(reply, 1 + textRecords);
    bytes.insert(bytes.end(), header.begin(), header.end());
    bytes.insert(bytes.end(), text.begin(), text.end());
    // Fills up the last text record. The result is a whole number of records, so a reply appended
    // after it starts on a record boundary.
    bytes.resize((1 + textRecords) * recordSize, ' ');
    return bytes;
}

ReplyRead readReplies(std::span<const unsigned char> file, std::string_view bbsId) {
    ReplyRead read;
    // Too short for the record with the BBSID: no replies, and no match.
    if (file.size() < recordSize) {
        return read;
    }
    const std::string_view first(reinterpret_cast<const char*>(file.data()), recordSize);
    // The comparison is exact, so upper and lower case differ.
    read.bbsIdMatches = trimBlanks(first) == bbsId;
    // A reply names its conference in ASCII in the number field; the binary
    // field is taken where that is no number.
    const QwkScan scan = scanMessages(file, [](std::uint16_t) { return true; });
    read.damaged = scan.badBlockCount + scan.cutBlockCount;
    // A copy, because the conference may be changed before replyFrom reads it.
    for (QwkMessage message : scan.messages) {
        const QwkHeader header = decodeHeader(headerRecordOf(file, message));
        const std::optional<std::uint32_t> number = decimalValue(header.number);
        // A number such as 70000 does not fit 16 bits, and the conference from the scan stays.
        if (number && *number <= UINT16_MAX) {
            message.conference = static_cast<std::uint16_t>(*number);
        }
        read.replies.push_back(replyFrom(file, message));
    }
    return read;
}

} // namespace olv::qwk
