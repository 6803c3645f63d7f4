// The marks of a board as the user sees them come and go with the message
// file: taken up after an open (what went wrong with the marks file told in
// a box), and saved before the close.
#pragma once

#include "platform/pm.h"
#include "shell/app_state.h"

namespace olv {

// Loads the marks of the board of the file just opened from the Main
// Service Directory and adds the answered marks of the reply file's blocks.
void openMarksOf(const AppState& app);

// Saves the marks (a failure is told with its cause) and forgets them.
void closeMarksOf(HWND owner);

} // namespace olv
