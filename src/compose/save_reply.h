// Saving a reply: the one path that every Save takes, whether the editor
// holds a reply, a new message or a reviewed reply, for every packet format.
// A reply or a new message goes at the end of the session's reply packet; a
// reviewed reply replaces its own message there.
#pragma once

#include "compose/compose_context.h"
#include "platform/pm.h"

namespace olv {

// Saves the editor's text. An empty text is refused with its box, and that
// counts as done. A text that cannot be written is told with its real cause
// and stays in the editor: false then. After a save the strip says what the
// reply packet now holds.
bool saveEditedText(HWND window, const ComposeContext& context);

} // namespace olv
