// The tag chooser (template 60): lists the configuration's tag lines and
// returns the position of the chosen one.
#pragma once

#include "platform/pm.h"

namespace olv {

struct ConfigRecord;

// The creation parameter is the ConfigRecord itself.
MRESULT TagChooserDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Runs the chooser modally with `owner`; the position of the chosen tag in
// the tag list, or -1 when the user cancelled or the list is empty.
LONG runTagChooser(HWND owner, ConfigRecord& config);

} // namespace olv
