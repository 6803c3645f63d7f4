// Finding the next message by its marks: the next new message, the previous
// one, the next bookmarked or personal one, across the conferences in order
// and wrapping round once.
#pragma once

#include <cstdint>
#include <optional>

namespace olv {

class LoadedMarks;

struct MessagePosition {
    int conference = 0;
    int message = 0;
    bool operator==(const MessagePosition&) const = default;
};

enum class MarkWanted { unread, bookmarked, personal };
enum class SearchDirection { forward, backward };

// The first message after `from` (before it, going backward) with the mark
// wanted, over every conference of the loaded marks and round to `from`
// again, which is not itself taken; nothing when no other message has it.
std::optional<MessagePosition> findMarked(const LoadedMarks& loaded, MessagePosition from,
                                          MarkWanted wanted, SearchDirection direction);

} // namespace olv
