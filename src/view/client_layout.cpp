/*
 * Splits the client's height between the message list and the view: messageListHeight gives the
 * list's share, and the view gets the rest.
 */
#include "view/client_layout.h"

#include "view/message_list_pane.h"
#include "view/message_view.h"

namespace olv {

void layoutWindow(SHORT width, SHORT height) {
    const LONG listHeight = messageListHeight(height);
    if (listHeight > 0) {
        WinSetWindowPos(messageListControl(), nullptr, 0, height - listHeight, width, listHeight,
                        SWP_MOVE | SWP_SIZE);
    }
    layoutView(width, static_cast<SHORT>(height - listHeight));
}

void layoutClient(HWND client) {
    RECTL rect{};
    WinQueryWindowRect(client, &rect);
    layoutWindow(static_cast<SHORT>(rect.xRight), static_cast<SHORT>(rect.yTop));
}

LONG clientHeightLeaving(LONG viewHeight) {
    LONG height = viewHeight;
    // The list's share is rounded down, so the height is searched for: for a view of 300, 498
    // leaves 299 and 499 leaves 300.
    while (height - messageListHeight(height) < viewHeight) {
        ++height;
    }
    return height;
}

} // namespace olv
