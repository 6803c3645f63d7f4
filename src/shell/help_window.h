// The Help window: the guide and the keys in one read-only text, opened at
// the part for where the user is, in the message text's font and zoom.
#pragma once

#include "platform/pm.h"
#include "resources/help_guide.h"

namespace olv {

// Shows the help over `owner` at the part of `topic`, and returns once it
// is closed. `fontSource` is the control whose font the text takes (the
// message view), or null for the dialog's own.
void showHelp(HWND owner, res::HelpTopic topic, HWND fontSource);

MRESULT HelpDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

} // namespace olv
