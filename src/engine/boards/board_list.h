// Every board the configurations lead to, in both formats, one row a board,
// sorted with new mail first. Reads only; takes no lock and writes nothing.
#pragma once

#include "engine/boards/board_summary.h"

#include <span>
#include <string>
#include <vector>

namespace olv {

std::vector<BoardSummary> listBoards(std::span<const BoardPlace> places);

// New mail first: a packet not yet read, then the most new messages, then
// by name.
void sortBoards(std::vector<BoardSummary>& boards);

// "2027-01-04 19:10" in local time; empty for no time.
std::string boardDateText(std::int64_t seconds);

} // namespace olv
