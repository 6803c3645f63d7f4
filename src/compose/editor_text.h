// The editor's text as the writing commands handle it: the program's own
// appends at its end, and its whole text in export form.
#pragma once

#include "platform/pm.h"

#include <span>
#include <string>
#include <string_view>

namespace olv {

// The length of the whole text in export form (a line end as CR LF).
LONG editorExportLength(HWND editor);

// Inserts `text` (CP437, CR LF line ends) after the last character. The
// program's own appends are always made whole: the text limit, which
// governs typing, is lifted for them.
void appendAtEnd(HWND editor, std::string_view text);

// Tells in the client's strip how many bytes of what the user typed or
// pasted did not fit under the editor's text limit.
void tellTextLeftOut(HWND client, HWND editor, LONG bytes);

// The whole text in export form, however long: through `buffer`, the
// editor's export buffer, when it fits there, else through a larger one.
std::string exportWholeText(HWND editor, std::span<char> buffer);

} // namespace olv
