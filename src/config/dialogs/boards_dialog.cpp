// The Boards window. The container's rows are keyed by their position in
// the params' boards, which stand in the order the model sorted them (new
// mail first); a click on a heading sorts by that column instead.
#include "config/dialogs/boards_dialog.h"

#include "engine/boards/board_list.h"
#include "resources/box_titles.h"
#include "resources/ids.h"

#include <array>
#include <numeric>

namespace olv {
namespace {

namespace item = ids::boards;

// Runs the modal window that lists the boards, opens the newest packet of one or puts away a
// packet already read. showBoards hands the caller's params to the dialog, which keeps the pointer
// in its window word, so every handler works on the same params. The container is given row keys
// only and fetches cell text, sort keys and spoken names through three callbacks that read
// params.boards. Whenever that vector is replaced the rows must be set again, which relist does on
// WM_BOARDSCHANGED and after a put-away question was answered with yes.
enum class BoardColumn : USHORT { name, format, packet, date, newMessages, personal, replies };

// The entries stand in the order of BoardColumn, because the column number the callbacks receive
// is cast straight to that enum. A column added or moved here must be moved there too.
constexpr std::array<CNRCOLUMN, 7> columns{{
    {"Board", 30, CNRCF_STRETCH},
    {"Format", 8},
    {"Newest Packet", 16},
    {"Date", 16},
    {"New", 7},
    {"Personal", 8},
    {"Replies", 7},
}};

constexpr PCSZ noSelection = "Invalid Operation or Selection";
constexpr PCSZ selectionTitle = "General Operation Message";

// Usable only once initDialog has stored the pointer in the window word.
BoardsDialogParams& paramsOf(HWND dlg) {
    return *static_cast<BoardsDialogParams*>(WinQueryWindowPtr(dlg, QWL_USER));
}

// The result points into the string and copies nothing, so the string has to outlive the use of
// the cell. That is why the callbacks compose their text in params.cell and not in a local.
CNRTEXT asCell(const std::string& text) {
    return {text.data(), static_cast<ULONG>(text.size())};
}

std::string countText(std::uint32_t count) {
    return std::to_string(count);
}

std::string cellOf(const BoardSummary& board, BoardColumn column) {
    switch (column) {
    case BoardColumn::name:
        return board.name;
    case BoardColumn::format:
        return board.format == BoardFormat::qwk ? "QWK" : "MBBS";
    case BoardColumn::packet:
        if (board.newestPacket.empty()) {
            return "none";
        }
        return board.packetUnread ? board.newestPacket + " (new)" : board.newestPacket;
    case BoardColumn::date:
        return boardDateText(board.packetTime);
    case BoardColumn::newMessages:
        return countText(board.newMessages);
    case BoardColumn::personal:
        return countText(board.personalMessages);
    case BoardColumn::replies:
        return countText(board.unsentReplies);
    }
    return {};
}

// Each call overwrites params.cell, which cellName shares, so a returned text holds only until the
// next of these calls. A key past the end gives an empty cell.
CNRTEXT cellText(PVOID context, ULONG key, USHORT column) {
    auto& params = *static_cast<BoardsDialogParams*>(context);
    params.cell = key < params.boards.size()
                      ? cellOf(params.boards[key], static_cast<BoardColumn>(column))
                      : "";
    return asCell(params.cell);
}

// Counts sort by their value: right-aligned digits compare as numbers.
CNRTEXT sortKey(PVOID context, ULONG key, USHORT column, PCH scratch) {
    const auto& boards = static_cast<BoardsDialogParams*>(context)->boards;
    const auto which = static_cast<BoardColumn>(column);
    // Relies on the enum order: the columns before newMessages sort by their shown text, the rest
    // are counts.
    if (key >= boards.size() || which < BoardColumn::newMessages) {
        return cellText(context, key, column);
    }
    const std::string digits = cellOf(boards[key], which);
    // A 32-bit count has at most ten digits, so every key comes out exactly ten characters wide: 9
    // becomes 0000000009 and sorts before 0000000042, where the bare texts would put 42 first. The
    // scratch buffer must have room for those ten.
    const std::string padded =
        std::string(10 - std::min<std::size_t>(digits.size(), 10), '0') + digits;
    std::copy(padded.begin(), padded.end(), scratch);
    return {scratch, static_cast<ULONG>(padded.size())};
}

// What a screen reader says of a cell: the counts with what they count.
CNRTEXT cellName(PVOID context, ULONG key, USHORT column) {
    auto& params = *static_cast<BoardsDialogParams*>(context);
    const auto& boards = params.boards;
    std::string& name = params.cell;
    const auto which = static_cast<BoardColumn>(column);
    if (key >= boards.size()) {
        return {"", 0};
    }
    const BoardSummary& board = boards[key];
    switch (which) {
    case BoardColumn::newMessages:
        name = countText(board.newMessages) + " new messages";
        break;
    case BoardColumn::personal:
        name = countText(board.personalMessages) + " personal messages";
        break;
    case BoardColumn::replies:
        name = countText(board.unsentReplies) + " replies not yet uploaded";
        break;
    case BoardColumn::packet:
        name = board.newestPacket.empty() ? "no packet waiting"
               : board.packetUnread       ? board.newestPacket + ", not read yet"
                                          : board.newestPacket;
        break;
    default:
        return {"", 0};
    }
    return asCell(name);
}

HWND listOf(HWND dlg) {
    return WinWindowFromID(dlg, item::list);
}

ULONG selectedKey(HWND dlg) {
    return ULONGFROMMR(WinSendMsg(listOf(dlg), CM_QUERYSELECTED, MPVOID, MPVOID));
}

// The pointer leads into params.boards and dangles once relist replaces the vector. A key outside
// the vector, as with an empty list, gives null.
const BoardSummary* selectedBoard(HWND dlg) {
    const ULONG key = selectedKey(dlg);
    const auto& boards = paramsOf(dlg).boards;
    return key < boards.size() ? &boards[key] : nullptr;
}

void showReplyPacket(HWND dlg) {
    const BoardSummary* board = selectedBoard(dlg);
    const std::string text = board == nullptr             ? ""
                             : board->replyPacket.empty() ? "not known yet"
                                                          : board->replyPacket;
    WinSetWindowText(WinWindowFromID(dlg, item::replyPacket), text.c_str());
}

// Keys are simply 0 to n-1, so three boards give 0, 1 and 2. A selection outside that range falls
// back to the first row.
void fillRows(HWND dlg, ULONG selected) {
    const auto& boards = paramsOf(dlg).boards;
    std::vector<ULONG> keys(boards.size());
    std::iota(keys.begin(), keys.end(), 0);
    const CNRROWS rows{static_cast<ULONG>(keys.size()), keys.data(), nullptr};
    WinSendMsg(listOf(dlg), CM_SETROWS, MPFROMP(&rows), MPVOID);
    WinSendMsg(listOf(dlg), CM_SELECTKEY, MPFROMULONG(selected < keys.size() ? selected : 0),
               MPVOID);
    // Called directly, so the field is right even if the container sends no CN_EMPHASIS for this
    // selection.
    showReplyPacket(dlg);
}

// The same board stays selected when the rows move.
void relist(HWND dlg) {
    BoardsDialogParams& params = paramsOf(dlg);
    const BoardSummary* was = selectedBoard(dlg);
    // Copied before params.relist runs, since the assignment to params.boards invalidates the
    // pointer.
    const std::string wasDir = was ? was->packetDir : std::string{};
    const std::string wasKey = was ? was->key : std::string{};
    const BoardFormat wasFormat = was ? was->format : BoardFormat::board;
    if (params.relist) {
        params.boards = params.relist();
    }
    ULONG selected = 0;
    for (ULONG i = 0; i < params.boards.size(); ++i) {
        const BoardSummary& b = params.boards[i];
        // Directory, key and format together identify a board, as its position may have changed.
        // When none matches, the selection goes to row 0.
        if (b.packetDir == wasDir && b.key == wasKey && b.format == wasFormat) {
            selected = i;
        }
    }
    fillRows(dlg, selected);
}

MRESULT initDialog(HWND dlg, BoardsDialogParams* params) {
    WinSetWindowPtr(dlg, QWL_USER, params);
    // Gives code outside the dialog the window to notify; showBoards clears it again.
    params->window = dlg;
    params->source = CNRSOURCE{params, cellText, sortKey, cellName};
    WinSendMsg(listOf(dlg), CM_SETSOURCE, MPFROMP(&params->source), MPVOID);
    const CNRCOLUMNS table{static_cast<USHORT>(columns.size()), columns.data(), 0};
    WinSendMsg(listOf(dlg), CM_SETCOLUMNS, MPFROMP(&table), MPVOID);
    fillRows(dlg, 0);
    WinSetFocus(HWND_DESKTOP, listOf(dlg));
    // TRUE tells the dialog manager that the focus was set here, so it doesn't move it to the
    // first control.
    return MRFROMLONG(TRUE);
}

void refuse(HWND dlg, const std::string& text, PCSZ title) {
    WinMessageBox(HWND_DESKTOP, dlg, text.c_str(), title, 0, MB_OK);
}

void openSelected(HWND dlg) {
    const ULONG key = selectedKey(dlg);
    BoardsDialogParams& params = paramsOf(dlg);
    if (key >= params.boards.size() || params.boards[key].newestPacket.empty()) {
        refuse(dlg, noSelection, selectionTitle);
        return;
    }
    // Set only on this path, together with result 1, so the caller may rely on chosen only after
    // that result.
    params.chosen = key;
    WinDismissDlg(dlg, 1);
}

// A packet not read yet is kept: Delete is for putting away what was read.
// The board is a copy: the rows may be listed anew while the question is up.
void putAwaySelected(HWND dlg) {
    const BoardSummary* selected = selectedBoard(dlg);
    if (selected == nullptr || selected->newestPacket.empty()) {
        refuse(dlg, noSelection, selectionTitle);
        return;
    }
    const BoardSummary board = *selected;
    if (board.packetUnread) {
        refuse(dlg,
               "The packet " + board.newestPacket + " of " + board.name +
                   " has not been read yet and is kept.",
               titles::version);
        return;
    }
    const std::string question = "Put away the packet " + board.newestPacket + " of " + board.name +
                                 "? It is deleted from " + board.packetDir + ".";
    // MB_DEFBUTTON2 makes No the default, so a stray Enter deletes nothing.
    if (WinMessageBox(HWND_DESKTOP, dlg, question.c_str(), titles::version, 0,
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != MBID_YES) {
        return;
    }
    // An empty string means no failure; other text is shown to the user as it stands.
    const std::string failure = paramsOf(dlg).putAway ? paramsOf(dlg).putAway(board) : "";
    if (!failure.empty()) {
        refuse(dlg, failure, titles::version);
    }
    // Also done after a failure, so the rows show what is there now.
    relist(dlg);
}

MRESULT listNotified(HWND dlg, MPARAM mp1) {
    if (SHORT1FROMMP(mp1) == item::list && SHORT2FROMMP(mp1) == CN_ENTER) {
        // Posted rather than called, so the container finishes its notification before the dialog
        // is dismissed, and Enter or a double-click takes the same path as the OK button.
        WinPostMsg(dlg, WM_COMMAND, MPFROMSHORT(ids::ok), MPFROM2SHORT(CMDSRC_OTHER, 0));
    } else if (SHORT1FROMMP(mp1) == item::list && SHORT2FROMMP(mp1) == CN_EMPHASIS) {
        showReplyPacket(dlg);
    }
    return MRFROMLONG(0);
}

} // namespace

MRESULT BoardsDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initDialog(dlg, static_cast<BoardsDialogParams*>(PVOIDFROMMP(mp2)));
    case WM_CONTROL:
        return listNotified(dlg, mp1);
    case WM_BOARDSCHANGED:
        relist(dlg);
        return MRFROMLONG(0);
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case ids::ok:
            openSelected(dlg);
            return MRFROMLONG(0);
        case item::remove:
            putAwaySelected(dlg);
            return MRFROMLONG(0);
        case ids::cancel:
            WinDismissDlg(dlg, 0);
            return MRFROMLONG(0);
        }
        break;
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

ULONG showBoards(HWND owner, BoardsDialogParams& params) {
    const ULONG result =
        WinDlgBox(HWND_DESKTOP, owner, BoardsDlgProc, NULLHANDLE, ids::dlg::boards, &params);
    // The window is gone once WinDlgBox returns, so nobody may post to the old handle.
    params.window = nullptr;
    return result;
}

} // namespace olv
