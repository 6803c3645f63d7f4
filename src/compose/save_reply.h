// Saving a reply: the one path that every Save takes, whether the editor
// holds a reply, a new message or a reviewed reply. The block's bytes come
// from the engine's pure builders (engine/reply_blocks.h) and go into the
// reply file through its writer (engine/reply_file.h); a reviewed reply
// replaces its own block (engine/reply_file_review.h).
#pragma once

#include "compose/compose_context.h"
#include "engine/mbbs/reply_file.h"
#include "platform/pm.h"

#include <string>
#include <string_view>

namespace olv {

// Saves the editor's text. An empty text is refused with its box, and that
// counts as done. A text that cannot be written is told with its real cause
// and stays in the editor: false then. After a save the strip says what the
// reply file now holds.
bool saveEditedText(HWND window, const ComposeContext& context);

// Why the reply file `name` in `zipDir` could not be opened, in words.
std::string replyFileTrouble(const std::string& name, std::string_view zipDir,
                             const ReplyResult& result);

// Why nothing is added to the reply file at `path` when its header names
// another board than `openBoard`, the board of the open message file, and
// the ways out; empty when it names no other board.
std::string otherBoardTrouble(const std::string& path, std::string_view zipDir,
                              std::string_view openBoard);

} // namespace olv
