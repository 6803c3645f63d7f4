// The reply packet of a loaded packet, whatever its format: the messages the
// user wrote, appended one at a time, read back for review, and one of them
// deleted or given a new text with the others kept as they are.
#pragma once

#include "engine/conference_key.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace olv {

// A message the user wrote: a reply to message `message` of conference
// `conference` of the packet (positions as PacketReader names them), or a
// new message in `newConference` to `to` about `subject`.
struct OutgoingMessage {
    bool reply = true;
    std::size_t conference = 0;
    std::size_t message = 0;
    ConferenceKey newConference;
    std::string to; // the addressee's name
    // The addressee's identifier on the board ("/57"), for a format whose
    // header names the addressee by it.
    std::string toIdentifier{};
    std::string subject;
    bool privateMark = false;
    bool receipt = false;
    std::string_view text;
};

// A message of the reply packet as review shows it.
struct WrittenMessage {
    std::string subject;
    std::string to;
    ConferenceKey conference; // where it goes; a reply's is its original's
    std::string reference;    // the answered message's reference; empty for a new message
    bool privateMark = false;
    bool receipt = false;
    std::string text;
};

// A message written as a new one, not as a reply: it has no reference and
// names its conference.
inline bool isNewMessage(const WrittenMessage& message) {
    return message.reference.empty() && !message.conference.tag.empty();
}

enum class ReplyPacketStatus {
    done,
    notOpen,       // no reply packet is open
    noMessage,     // a reply to a message the packet does not hold
    heldElsewhere, // another copy of the program holds it
    otherBoard,    // it names another board: never written to
    wrongKind,     // no plain file holds its name (wrongKind says what)
    changed,       // the message is no longer as it was read back
    notReadable,   // not in the format's layout, or cut short
    cannotRead,    // it could not be read again to change it; `error` says why
    failed,        // the system refused; `error` says why
};

struct [[nodiscard]] ReplyPacketResult {
    ReplyPacketStatus status = ReplyPacketStatus::done;
    int error = 0;          // the errno of a failure
    mode_t wrongKind = 0;   // the S_IFMT type holding the name
    bool restarted = false; // the packet had gone from its path and was started anew
    // With otherBoard: the board its file names, as the user reads it, where
    // the format's file names one.
    std::string otherBoard{};

    bool ok() const { return status == ReplyPacketStatus::done; }
    explicit operator bool() const { return ok(); }
};

class ReplyPacket {
public:
    virtual ~ReplyPacket() = default;

    // The file the board reads back, as a user names it ("ID4242.POW"), also
    // before it is open; empty when the packet gives it no name.
    virtual std::string fileName() const = 0;
    virtual bool isOpen() const = 0;
    // The board the file named at the last readBack, as the user reads it;
    // empty when its format names none there.
    virtual std::string namedBoard() const { return {}; }

    virtual ReplyPacketResult append(const OutgoingMessage& message) = 0;
    virtual ReplyPacketResult readBack(std::vector<WrittenMessage>& messages) = 0;
    // How many messages the file holds now; nothing when it cannot be read.
    // By default a whole readBack; a format may count without decoding them.
    virtual std::optional<std::size_t> messageCount() {
        std::vector<WrittenMessage> messages;
        return readBack(messages) ? std::optional(messages.size()) : std::nullopt;
    }
    // `index` is a position of the last readBack; a message changed since is
    // left alone (changed).
    virtual ReplyPacketResult remove(std::size_t index) = 0;
    virtual ReplyPacketResult replaceText(std::size_t index, std::string_view text) = 0;
};

} // namespace olv
