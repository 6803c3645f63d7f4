// Edit in External Editor: the text being written goes, in UTF-8, to a
// private temporary file; the editor the user chose runs on it, without a
// shell, while the window waits; when the editor ends well its text comes
// back in the board's code page. What cannot come back (characters CP437
// cannot hold, a text past the editor's limit, a failed editor) is told in
// a box, the text in Olvanta's editor stays as it was, and the edited file
// is kept and named so that nothing written in the other editor is lost.
#pragma once

#include "platform/pm.h"

#include <string_view>

namespace olv {

// Writing (a reply or a new message, with the editor on show): runs
// `command` (CP437, as the user typed it) on the text. Otherwise the alarm.
void editInExternalEditor(HWND mainWindow, std::string_view command);

} // namespace olv
