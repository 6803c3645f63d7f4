// Reading a loaded packet, whatever its format: the board it comes from, its
// conferences, the header fields and flags of each message, its whole text,
// and the key its marks are kept under. Conferences and messages are
// positions: conference c of conferenceCount(), message m of
// messageCount(c), in the packet's own order.
#pragma once

#include "engine/board_identity.h"
#include "engine/conference_key.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olv {

using MessageKey = std::uint64_t;

inline constexpr std::uint8_t messagePrivate = 1; // a private message
inline constexpr std::uint8_t messageToUser = 2;  // addressed to the packet's user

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

    virtual std::size_t conferenceCount() const = 0;
    virtual const ConferenceInfo& conference(std::size_t c) const = 0;
    // The conferences a new message may be written in, in the board's order.
    virtual std::vector<ConferenceInfo> writableConferences() const = 0;

    virtual std::size_t messageCount(std::size_t c) const = 0;
    virtual MessageFields fields(std::size_t c, std::size_t m) const = 0;
    virtual std::uint8_t flags(std::size_t c, std::size_t m) const = 0;
    // The whole text, or nothing when it cannot be read.
    virtual std::optional<std::string> readText(std::size_t c, std::size_t m) = 0;
    // The same message in a later capture of the board has the same key.
    virtual MessageKey markKey(std::size_t c, std::size_t m) const = 0;
};

// The name of conference c; empty for a position the packet does not hold.
inline std::string_view conferenceLabel(const PacketReader& packet, std::size_t c) {
    return c < packet.conferenceCount() ? std::string_view(packet.conference(c).label)
                                        : std::string_view();
}

} // namespace olv
