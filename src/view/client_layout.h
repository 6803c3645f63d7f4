// The one place that lays out the main window's client and knows every pane
// in it: the message list, when shown, across the top and the message view
// in the rest; with the list hidden exactly layoutView of the whole client.
#pragma once

#include "platform/pm.h"

namespace olv {

// After every size, zoom and font change and when the list is shown or
// hidden.
void layoutWindow(SHORT width, SHORT height);
// layoutWindow for the client's present size.
void layoutClient(HWND client);
// The smallest client height that leaves the view viewHeight.
LONG clientHeightLeaving(LONG viewHeight);

} // namespace olv
