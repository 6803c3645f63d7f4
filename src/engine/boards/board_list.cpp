/*
 * Gathers the boards of all configured places into one list without repeats and puts it in display
 * order. Each place is asked in both formats, every board found goes through addOnce, and one sort
 * at the end orders the whole list. The date text works on its own; nothing here keeps state
 * between calls.
 */
#include "engine/boards/board_list.h"

#include "common/letter_case.h"
#include "engine/boards/format_boards.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <tuple>

namespace olv {
namespace {

bool nameBefore(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return foldCase(x) < foldCase(y); });
}

// Two configurations that name one directory lead to the same boards.
bool sameBoard(const BoardSummary& a, const BoardSummary& b) {
    return a.format == b.format && a.packetDir == b.packetDir && a.key == b.key;
}

// The first board found stays and a later equal one is dropped, so the configuration that comes
// earlier in the places is the one the row names.
void addOnce(std::vector<BoardSummary>& boards, BoardSummary board) {
    const auto same = [&](const BoardSummary& listed) { return sameBoard(listed, board); };
    if (std::none_of(boards.begin(), boards.end(), same)) {
        boards.push_back(std::move(board));
    }
}

} // namespace

std::vector<BoardSummary> listBoards(std::span<const BoardPlace> places) {
    std::vector<BoardSummary> boards;
    for (const BoardPlace& place : places) {
        if (std::optional<BoardSummary> board = boardFormatBoard(place)) {
            addOnce(boards, std::move(*board));
        }
        for (BoardSummary& board : qwkBoards(place)) {
            addOnce(boards, std::move(board));
        }
    }
    sortBoards(boards);
    return boards;
}

void sortBoards(std::vector<BoardSummary>& boards) {
    // Stable, so boards equal in all three respects keep the order in which they were found.
    std::stable_sort(boards.begin(), boards.end(),
                     [](const BoardSummary& a, const BoardSummary& b) {
                         if (a.packetUnread != b.packetUnread) {
                             // Reached only when the two differ, so true means that a alone has an
                             // unread packet.
                             return a.packetUnread;
                         }
                         if (a.newMessages != b.newMessages) {
                             return a.newMessages > b.newMessages;
                         }
                         return nameBefore(a.name, b.name);
                     });
}

std::string boardDateText(std::int64_t seconds) {
    if (seconds <= 0) {
        return {};
    }
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    std::array<char, 32> text{};
    // A time that has no calendar date, or a text too long for the buffer, gives the empty text
    // too.
    if (::localtime_r(&time, &local) == nullptr ||
        std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M", &local) == 0) {
        return {};
    }
    return text.data();
}

} // namespace olv
