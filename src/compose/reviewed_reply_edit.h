// Editing a reviewed reply: the block's text in the editor in writing mode,
// and its Save replacing that block of the reply file in place.
#pragma once

#include "compose/editing_state.h"
#include "engine/mbbs/reply_file_reader.h"
#include "engine/mbbs/reply_file_rewrite.h"
#include "platform/pm.h"

#include <string>

namespace olv {

// Puts the text of block `index` into the editor, its CR LF line ends
// becoming the editor's, and enters writing mode. A text longer than the
// editor holds is refused with a box (nothing of it could be saved back
// whole): false then. `fileName` names the reply file in the boxes.
bool startReviewedEdit(HWND mainWindow, const ReplyFileImage& image, std::size_t index,
                       const std::string& fileName);

// The block being edited, as it was read, and the reply file's name; null
// while no reviewed reply is edited. Its Save is in save_reply.h.
const ReplyBlockRef* reviewedBlock();
const std::string& reviewedFileName();

// Forgets the reviewed edit once its block has been replaced.
void forgetReviewedEdit();

// The reply being edited; null while none is.
const ReviewedHeader* reviewedHeader();

} // namespace olv
