// The boards each packet format finds in one configuration's directories.
// The board format gives at most one board a configuration; QWK one board
// for each BBSID among the packets waiting. Each is made in its format's
// folder (mbbs/mbbs_boards.cpp, qwk/qwk_boards.cpp).
#pragma once

#include "engine/boards/board_summary.h"

#include <optional>
#include <vector>

namespace olv {

// The board-format board of `place`: nothing when its directories hold
// only QWK packets and nothing of the board format.
std::optional<BoardSummary> boardFormatBoard(const BoardPlace& place);

std::vector<BoardSummary> qwkBoards(const BoardPlace& place);

} // namespace olv
