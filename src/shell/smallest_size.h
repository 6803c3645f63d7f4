// The smallest client size of the main window, from the view's font
// measures: set once the view exists and again whenever the font changes,
// so that a frame grown to it lays the view out.
#pragma once

#include "platform/pm.h"
#include "view/client_layout.h"
#include "view/message_view.h"
#include "view/view_layout.h"

#include <algorithm>

namespace olv {

// Text columns the message view shows side by side, and lines of it that
// stay visible at the smallest size.
inline constexpr LONG textColumns = 80;
inline constexpr LONG smallestTextLines = 10;
// The smallest width leaves the five command buttons of five columns each,
// which start at three quarters of the width, whole inside the window: 100
// columns. That also leaves room before them for the Date painted beside its
// label at half the width (a date is ten characters, 96 columns).
inline constexpr LONG smallestColumns = 100;
static_assert(smallestColumns > textColumns + 1);
static_assert(smallestColumns / 4 >= 5 * 5);

struct SmallestSize {
    LONG cx = 0;
    LONG cy = 0;
    LONG roomX = 0; // what the work area of the frame's screen leaves for it
    LONG roomY = 0;
    // The columns of the text and the buttons beside the header fit the
    // screen's width; a height beyond the screen only shortens the text area.
    bool columnsFit() const { return cx <= roomX; }
};

// In the view's present font measures.
inline SmallestSize smallestSize(HWND frame) {
    const ViewMetrics& m = viewMetrics();
    SWP swp{};
    WinQueryWindowPos(frame, &swp);
    const RECTL frameRect{swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy};
    RECTL area{};
    WinQueryWorkArea(&frameRect, &area);
    // The message list, when shown, takes its share above the view.
    return {smallestColumns * m.charWidth,
            clientHeightLeaving(layout::textAreaRowsLess * m.rowHeight +
                                smallestTextLines * m.lineHeight),
            area.xRight - area.xLeft, (area.yTop - area.yBottom) * 3 / 4};
}

// Never larger than the work area of the frame's screen: a large font makes
// the view cut its texts there rather than the window leave the screen.
inline void setSmallestSize(HWND frame) {
    const SmallestSize smallest = smallestSize(frame);
    WinSetClientMinSize(frame, std::min(smallest.cx, smallest.roomX),
                        std::min(smallest.cy, smallest.roomY));
}

} // namespace olv
