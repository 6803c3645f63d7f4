// The marks of the messages of the loaded file, as every reader of them
// sees them: read, answered, personal and bookmarked, one bit each; a
// message without the read mark is new. A message list or a save scope asks
// marksOf and repaints when the change count moves or the hook is called.
#pragma once

#include <cstdint>
#include <functional>

namespace olv {

class LoadedMarks;

inline constexpr std::uint8_t markRead = 1;
inline constexpr std::uint8_t markAnswered = 2;
inline constexpr std::uint8_t markPersonal = 4;
inline constexpr std::uint8_t markBookmarked = 8;

// The marks of message `message` of indexed conference `conference`; 0 for
// a position outside the loaded file or when no file is loaded.
std::uint8_t marksOf(const LoadedMarks& loaded, int conference, int message);

// Moves on every change of any mark, and when marks are loaded or dropped.
std::uint64_t marksChangeCount(const LoadedMarks& loaded);

// Who is told after every change the count records: each subscriber, in
// the order they subscribed, until it is removed. A hook adds or removes
// no hook while it runs.
using MarksHookId = std::uint64_t;
MarksHookId addMarksChangedHook(LoadedMarks& loaded, std::function<void()> hook);
void removeMarksChangedHook(LoadedMarks& loaded, MarksHookId id);

} // namespace olv
