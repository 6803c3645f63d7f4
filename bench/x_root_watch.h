// The root window of the X display's default screen, asked to report the
// mapping of its children (top-level windows where no window manager runs),
// for the start-up timers.
#pragma once

#include <cstdint>
#include <xcb/xcb.h>

namespace olv::bench {

inline xcb_window_t watchedRoot(xcb_connection_t* x, int screenNumber) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask));
    return root;
}

} // namespace olv::bench
