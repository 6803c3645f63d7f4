// Reading a loaded packet, whatever its format: the board it comes from, its
// conferences, the header fields and flags of each message, its whole text,
// the key its marks are kept under, and which message is on show. Conferences and messages are
// positions: conference c of conferenceCount(), message m of
// messageCount(c), in the packet's own order.
#pragma once

#include "engine/board_identity.h"
#include "engine/conference_key.h"
#include "engine/search/find_request.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olv {

using MessageKey = std::uint64_t;

inline constexpr std::uint8_t messagePrivate = 1; // a private message
inline constexpr std::uint8_t messageToUser = 2;  // addressed to the packet's user

enum class MessageField : std::uint8_t { subject, from, to, reference, date };

// Which message is on show: conference c, message m, as the reader names
// them. It may name no message (an empty packet, a damaged count).
struct ReadingPosition {
    std::size_t conference = 0;
    std::size_t message = 0;
    friend bool operator==(const ReadingPosition&, const ReadingPosition&) = default;
};

// A message's header fields as the packet holds them, already cut the way
// its format shows them. The views stay valid while the reader lives.
struct MessageFields {
    std::string_view subject;
    std::string_view from;
    std::string_view to;
    std::string_view reference;
    std::string_view date;
};

class PacketReader {
public:
    virtual ~PacketReader() = default;

    virtual const BoardIdentity& identity() const = 0;
    // What the board's marks file is named after: the same for every
    // capture of one board.
    virtual std::string boardKey() const = 0;
    // What a kept draft names this capture by, so that it is offered again
    // only with the capture it was written for. By default the board key.
    virtual std::string captureName() const { return boardKey(); }
    // Its messages name their addressee by name, with no identifier.
    virtual bool addresseesByName() const { return false; }
    // Its message numbers repeat from one conference to the next, so a
    // reference alone does not name a message.
    virtual bool referencesRepeat() const { return false; }

    virtual std::size_t conferenceCount() const = 0;
    virtual const ConferenceInfo& conference(std::size_t c) const = 0;
    // The conferences a new message may be written in, in the board's order.
    virtual std::vector<ConferenceInfo> writableConferences() const = 0;

    virtual std::size_t messageCount(std::size_t c) const = 0;
    virtual MessageFields fields(std::size_t c, std::size_t m) const = 0;
    // One of them, empty for a position the packet does not hold; a format
    // may answer it without cutting the other four.
    virtual std::string_view field(std::size_t c, std::size_t m, MessageField which) const;
    virtual std::uint8_t flags(std::size_t c, std::size_t m) const = 0;
    // The whole text, or nothing when it cannot be read.
    virtual std::optional<std::string> readText(std::size_t c, std::size_t m) = 0;
    // The whole text with LF line ends, as it is kept outside the packet;
    // empty when it cannot be read. By default readText without its CRs.
    virtual std::string readKeptText(std::size_t c, std::size_t m);
    // The same message in a later capture of the board has the same key.
    virtual MessageKey markKey(std::size_t c, std::size_t m) const = 0;

    // The reading position, kept where the format keeps it.
    virtual ReadingPosition onShow() const = 0;
    virtual void show(std::size_t conference, std::size_t message) = 0;
    void show(ReadingPosition at) { show(at.conference, at.message); }

    // Find from the position on show (engine/search/message_search.h). By
    // default every message in the scope is read; a format that can sieve
    // its own bytes first answers the same, faster.
    virtual std::optional<FindMatch> find(const FindRequest& request, FindStart start);
};

// The name of conference c; empty for a position the packet does not hold.
inline std::string_view conferenceLabel(const PacketReader& packet, std::size_t c) {
    return c < packet.conferenceCount() ? std::string_view(packet.conference(c).label)
                                        : std::string_view();
}

} // namespace olv
