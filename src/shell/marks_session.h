// The marks of a board as the user sees them come and go with the message
// file: taken up after an open (what went wrong with the marks file told in
// a box), saved once a change has settled, when a signal ends the program,
// and before the close.
#pragma once

#include "platform/pm.h"
#include "shell/app_state.h"

namespace olv {

// Loads the marks of the board of the file just opened from the Main
// Service Directory and adds the answered marks of the reply file's blocks.
void openMarksOf(const AppState& app);

// Saves the marks (a failure is told with its cause) and forgets them.
void closeMarksOf(HWND owner);

inline constexpr ULONG marksTimer = 3;
inline constexpr ULONG marksCheckMilliseconds = 5000;

// Starts the client's timer that looks for changed marks.
void watchMarks(HWND client);

// WM_TIMER on the client: marks changed before the last look and not since
// are saved, without a word (the close tells a failure). False for any
// other timer.
bool marksTimerFired(ULONG timerId);

// Saves marks changed since they were last saved, without a word: for a
// signal that ends the program, when no box may wait for an answer.
void saveChangedMarks();

} // namespace olv
