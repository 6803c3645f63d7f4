// Finding the next message by its marks: the next new message, the previous
// one, the next bookmarked or personal one, across the conferences in order
// and wrapping round once.
#pragma once

#include <cstdint>
#include <optional>

namespace olv {

class LoadedMarks;

// A message as the marks number it; signed, so that a step back from a
// conference's first message is seen.
struct MarksPosition {
    int conference = 0;
    int message = 0;
    bool operator==(const MarksPosition&) const = default;
};

enum class MarkWanted { unread, bookmarked, personal };
enum class SearchDirection { forward, backward };

// The first message after `from` (before it, going backward) with the mark
// wanted, over every conference of the loaded marks and round to `from`
// again, which is not itself taken; nothing when no other message has it.
std::optional<MarksPosition> findMarked(const LoadedMarks& loaded, MarksPosition from,
                                        MarkWanted wanted, SearchDirection direction);

} // namespace olv
