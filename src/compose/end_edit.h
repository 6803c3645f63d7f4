// Ending an edit: saving the text into the reply file or throwing it away,
// and the question asked before the message file goes while an edit is in
// progress.
#pragma once

#include "compose/compose_context.h"
#include "platform/pm.h"

namespace olv {

// Ends the edit in progress; `window` owns the boxes and has its header
// repainted. With `discard` the text is thrown away. Otherwise an empty
// text is refused with its box and the edit ends, and any other text is
// written as a reply or a new message, after the default tag line when no
// tag was chosen, or replaces the reviewed reply's block. A text that cannot be written is told,
// and the edit goes on with its text, labels and mode, so that it can be saved again: false then,
// true when the edit has ended.
bool endEdit(HWND window, bool discard, const ComposeContext& context);

// While a reply, a new message or a reviewed reply is written: brings the editor back if the
// answered message is on show, asks whether to save, and ends the edit by
// the answer. False when the text was to be saved and could not be: the
// edit then goes on and the file must stay.
bool endEditBeforeClose(HWND window, const ComposeContext& context);

} // namespace olv
