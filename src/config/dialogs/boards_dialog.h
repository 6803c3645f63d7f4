// The Boards window (template 160): every board one a row, with its format,
// newest packet and date, new and personal messages and unsent replies, and
// where its replies wait for upload. Open (Enter, a double click) chooses the
// board whose newest packet the main window then opens; Delete puts away the
// board's newest packet once it has been read, after asking.
#pragma once

#include "engine/boards/board_summary.h"
#include "platform/pm.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace olv {

// Sent to the open Boards window when a watched directory changed: it
// lists the boards again, keeping the selected one selected.
inline constexpr ULONG WM_BOARDSCHANGED = WM_USER + 0x60;

struct BoardsDialogParams {
    std::vector<BoardSummary> boards; // in: the rows, in order
    // Lists the boards again, after a Delete or when packets arrive.
    std::function<std::vector<BoardSummary>()> relist;
    // Removes the packet; empty, or why it could not be removed.
    std::function<std::string(const BoardSummary&)> putAway;
    HWND window = nullptr;  // the dialog while it is open
    CNRSOURCE source{};     // the rows' texts, as the dialog's container asks for them
    std::string cell;       // the cell text last handed out, valid until the next
    std::size_t chosen = 0; // out: the board to open
};

MRESULT BoardsDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Runs the window modally; 1 when a board was chosen to open, 0 for Close.
ULONG showBoards(HWND owner, BoardsDialogParams& params);

} // namespace olv
