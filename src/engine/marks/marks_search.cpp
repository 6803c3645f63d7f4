#include "engine/marks/marks_search.h"

#include "engine/marks/loaded_marks.h"

namespace olv {
namespace {

bool hasWanted(std::uint8_t marks, MarkWanted wanted) {
    switch (wanted) {
    case MarkWanted::unread:
        return (marks & markRead) == 0;
    case MarkWanted::bookmarked:
        return (marks & markBookmarked) != 0;
    case MarkWanted::personal:
        return (marks & markPersonal) != 0;
    }
    return false;
}

// One step on, into the next conference (the first again after the last) at
// either end of a conference; conferences without messages are stepped over.
MarksPosition stepFrom(const LoadedMarks& loaded, MarksPosition at, SearchDirection direction,
                       int conferences) {
    if (direction == SearchDirection::forward) {
        if (++at.message < static_cast<int>(markedMessageCount(loaded, at.conference))) {
            return at;
        }
        return {(at.conference + 1) % conferences, 0};
    }
    if (--at.message >= 0) {
        return at;
    }
    at.conference = (at.conference + conferences - 1) % conferences;
    at.message = static_cast<int>(markedMessageCount(loaded, at.conference)) - 1;
    return at;
}

// How many steps reach every message once, with the empty conferences'
// places counted as one step each.
long long cycleLength(const LoadedMarks& loaded, int conferences) {
    long long steps = 0;
    for (int c = 0; c < conferences; ++c) {
        steps += std::max<long long>(1, markedMessageCount(loaded, c));
    }
    return steps;
}

} // namespace

std::optional<MarksPosition> findMarked(const LoadedMarks& loaded, MarksPosition from,
                                        MarkWanted wanted, SearchDirection direction) {
    const int conferences = markedConferenceCount(loaded);
    if (conferences == 0) {
        return std::nullopt;
    }
    MarksPosition at = from;
    for (long long steps = cycleLength(loaded, conferences); steps > 0; --steps) {
        at = stepFrom(loaded, at, direction, conferences);
        if (at == from) {
            break;
        }
        const bool exists =
            at.message >= 0 &&
            at.message < static_cast<int>(markedMessageCount(loaded, at.conference));
        if (exists && hasWanted(marksOf(loaded, at.conference, at.message), wanted)) {
            return at;
        }
    }
    return std::nullopt;
}

} // namespace olv
