// Find and Find Next while reading: the search of the loaded message file
// from the message on show, the message found put on show with the first
// match in its text selected, and a box when nothing is found.
#pragma once

#include "platform/pm.h"

namespace olv {

// Asks for the search in the Find dialog and searches from the message on
// show; the dialog opens with the last search's settings. True when a
// search was made: its scope may have changed.
bool findCommand(HWND mainWindow);

// The scope the first Find of a run offers (remembered from the last run),
// and the one the last Find used.
void startFinding(bool everyConference);
bool findsEveryConference();

// Searches again from the message after the one on show; without an
// earlier search it is Find.
void findNextCommand(HWND mainWindow);

} // namespace olv
