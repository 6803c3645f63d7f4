// Messages kept outside the packet: the messages of a scope read from the
// loaded packet, and their plain text form, five labelled header lines, a
// blank line and the text, in the board's bytes or in UTF-8.
#pragma once

#include "engine/packet_reader.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace olv {

// One message as it is kept: CP437 bytes, the text with LF line ends.
struct KeptMessage {
    std::string conference; // the name of its conference
    std::string subject;
    std::string from;
    std::string to;
    std::string reference;
    std::string date;
    std::string text;
};

enum class KeepScope { messageOnShow, conference, bookmarked };

// Tells whether message `message` of indexed conference `conference` is
// bookmarked.
using MessagePredicate = std::function<bool(int conference, int message)>;

// The messages of the scope, in file order: the message on show, every
// message of its conference, or every message `bookmarked` holds (none
// without a predicate). Texts are read from the packet whole, however long.
std::vector<KeptMessage> collectMessages(PacketReader& packet, KeepScope scope,
                                         const MessagePredicate& bookmarked);

// The header lines of a message, labelled, without line ends.
std::vector<std::string> headerLines(const KeptMessage& message);

// The messages as CP437 text: for each its header lines, a blank line and
// its text ended by a line end; a blank line between two messages. Every
// line ends in `lineEnd`.
std::string keptText(std::span<const KeptMessage> messages, std::string_view lineEnd);

enum class KeptEncoding {
    utf8,       // converted from CP437, LF line ends
    boardBytes, // the board's own: CP437, CR LF
};

std::string_view lineEndOf(KeptEncoding encoding);

// The bytes of a file holding the messages.
std::string keptFileBytes(std::span<const KeptMessage> messages, KeptEncoding encoding);

// `added` after the bytes of an existing file: on a line of its own, after
// a blank line when the file holds anything.
std::string appendedBytes(std::string_view existing, std::string_view added,
                          std::string_view lineEnd);

} // namespace olv
