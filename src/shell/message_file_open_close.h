// Opening and closing a message file as the user sees it: the question about
// an existing reply file, the message view filled and emptied, the editing
// flags, and the board's identity kept in the application state. The
// format's half, loading and releasing the file, is reached through the
// application state's capture (shell/board_session_owner.h).
#pragma once

#include "platform/pm.h"
#include "shell/app_state.h"

#include <cstdint>
#include <string>

namespace olv {

// Clears both text buffers, parses the file, settles and opens the reply
// file (asking whether to overwrite one that exists) and shows the first
// message. Returns the number of indexed conferences; 0 leaves no file
// loaded and no reply file open. A reply file that cannot be opened is told
// in a box and reading goes on. `indexWriteError`, when given, receives the
// system's error of an index file that could not be written (0 otherwise).
// A parse of the file made ahead, when it is of this file, is taken instead
// of parsing it again.
std::uint16_t openMessageFile(AppState& app, const std::string& path,
                              int* indexWriteError = nullptr, MessageFileAhead* ahead = nullptr);

// Ends a reply or new message still being written by the user's answer to
// the save question, empties the message view and releases the loaded
// file, then asks for the header to be repainted; with `final` set also
// releases the view's buffers and returns 1. Otherwise returns whether a
// file is still open. A text the user wanted saved that could not be
// written keeps everything as it was: the file stays loaded, the edit goes
// on, and the result is 1, or 0 with `final` set (the program does not end).
std::int16_t closeMessageFile(HWND hwnd, AppState& app, std::int16_t final);

// A signal ends the session and nobody may be there to answer a box: the
// text being written is kept as its draft, which nothing removes from now
// on, changed marks are saved, and the file is released without a question.
void endSessionForSignal(HWND hwnd, AppState& app);

} // namespace olv
