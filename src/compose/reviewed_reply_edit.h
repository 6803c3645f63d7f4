// Editing a reviewed reply: its text in the editor in writing mode, and its
// Save replacing that message of the reply packet in place.
#pragma once

#include "compose/editing_state.h"
#include "engine/reply_packet.h"
#include "platform/pm.h"

#include <string>
#include <string_view>

namespace olv {

// The text with every line ended by CR LF, as the editor and the view take
// it; line ends already CR LF stay as they are.
std::string withCrLf(std::string_view text);

// Puts the text of `message`, message `index` of the reply packet's last
// read back, into the editor and enters writing mode. A text longer than the
// editor holds is refused with a box (nothing of it could be saved back
// whole): false then. `fileName` names the reply packet in the boxes.
bool startReviewedEdit(HWND mainWindow, const WrittenMessage& message, std::size_t index,
                       const std::string& fileName);

// The reply being edited; null while none is. Its Save is in save_reply.h.
const ReviewedHeader* reviewedHeader();

} // namespace olv
