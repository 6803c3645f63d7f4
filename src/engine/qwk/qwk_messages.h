// MESSAGES.DAT of a QWK packet: 128-byte records, the first the packet's
// banner, then each message as a header record and its text records. The
// scan keeps a few bytes a message (where it is, how long, its conference
// and status); the header fields and the text are read from the file's
// bytes when they are needed.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace olv::qwk {

inline constexpr std::size_t recordSize = 128;
inline constexpr unsigned char lineEnd = 0xE3;
inline constexpr unsigned char activeFlag = 0xE1;
inline constexpr unsigned char killedFlag = 0xE2;

// The header fields of one message, blank-trimmed views into its record.
struct QwkHeader {
    char status = ' ';
    std::string_view number;
    std::string_view date; // "MM-DD-YY"
    std::string_view time; // "HH:MM"
    std::string_view to;
    std::string_view from;
    std::string_view subject;
    std::uint32_t reference = 0;
    std::uint32_t blocks = 0; // as declared, 0 when the field is no number
    bool killed = false;
    std::uint16_t conference = 0; // the 16-bit field at bytes 123 and 124
};

[[nodiscard]] QwkHeader decodeHeader(std::span<const unsigned char, recordSize> record);

inline bool isPrivateStatus(char status) {
    return status == '+' || status == '*';
}
inline bool isReadStatus(char status) {
    return status == '-' || status == '*';
}
inline bool isSysopCommentStatus(char status) {
    return status == '~' || status == '`';
}

// The number field of a message whose number is no decimal number.
inline constexpr std::uint32_t noNumber = UINT32_MAX;

struct QwkMessage {
    std::uint32_t headerRecord = 0;  // 0-based record of the header
    std::uint32_t blocks = 0;        // records taken, header included, at least 1
    std::uint32_t number = noNumber; // the number field's value
    std::uint16_t conference = 0;
    char status = ' ';
    // Taken while the scan reads the header: whether its To field names the
    // user the scan was given, and whether the text opens with a long field.
    bool toUser : 1 = false;
    bool longFieldsAhead : 1 = false;
};

struct QwkScan {
    std::vector<QwkMessage> messages;   // live messages, in file order
    std::size_t killed = 0;             // killed messages, left out
    std::size_t unlistedConference = 0; // left out: their conference is not listed
    std::size_t badBlockCount = 0;      // a block count of 0 or no number: header only
    std::size_t cutBlockCount = 0;      // a block count past the end: cut at the end
    std::size_t trailingBytes = 0;      // bytes after the last whole record
};

// Whether the packet's CONTROL.DAT lists a conference number.
using ConferenceListed = std::function<bool(std::uint16_t)>;

// Walks the records once. A message's conference is the 16-bit field; when
// that is not listed but its low byte is, the packet was written with the
// one-byte form and the low byte is taken. A message is to `user` when its
// To field equals that name ignoring case (a name longer than the field
// arrives cut to it); none is without a user. Room is made at once for the
// `declared` messages the packet says it holds, never for more than it has
// records.
[[nodiscard]] QwkScan scanMessages(std::span<const unsigned char> file,
                                   const ConferenceListed& listed, std::string_view user = {},
                                   std::size_t declared = 0);

// The header record of a scanned message.
[[nodiscard]] std::span<const unsigned char, recordSize>
headerRecordOf(std::span<const unsigned char> file, const QwkMessage& message);

// To, From and Subject longer than the 25-byte fields travel as "To: ",
// "From: " and "Subject: " lines at the top of the text, perhaps followed
// by one blank line. Empty where a line is absent.
struct LongFields {
    std::string to;
    std::string from;
    std::string subject;
};

struct QwkText {
    LongFields longFields;
    std::string text; // lines ended by CR LF, the long-field lines left out
};

// The text of records [first, first + count) of the file: lines split at
// 0xE3, the blanks and NULs that pad the last record dropped (a last line
// without 0xE3 is kept), a NUL inside a line shown as a blank.
[[nodiscard]] QwkText readText(std::span<const unsigned char> file, std::uint32_t firstRecord,
                               std::uint32_t count);

[[nodiscard]] QwkText messageText(std::span<const unsigned char> file, const QwkMessage& message);

// Whether the message's text begins with a long-field line: a look at its
// first bytes, so that only such texts need to be read for their fields.
[[nodiscard]] bool opensWithLongField(std::span<const unsigned char> file,
                                      const QwkMessage& message);

// The long fields at the top of the message's text, as messageText finds
// them, read without the rest of the text: views into the file.
struct LongFieldViews {
    std::string_view to;
    std::string_view from;
    std::string_view subject;
};
[[nodiscard]] LongFieldViews longFieldsOf(std::span<const unsigned char> file,
                                          const QwkMessage& message);

} // namespace olv::qwk
