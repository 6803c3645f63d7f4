// Quote Message while replying: the answered message, quoted, inserted at the
// editor's insertion point.
#pragma once

#include "platform/pm.h"

namespace olv {

// Inserts the quote once, as many whole lines of it as the editor's limit
// leaves room for, and tells the user when that is not all of it. Anywhere
// but in a reply's editor it sounds the alarm.
void quoteAnsweredMessage(HWND mainWindow);

} // namespace olv
