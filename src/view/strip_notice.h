// A short notice in the header panel's bottom strip, shown for a moment
// after the program did something the view does not otherwise show (a
// saved message), in the room between the conference's and the
// configuration's names.
#pragma once

#include "platform/pm.h"

#include <string>
#include <string_view>

namespace olv {

inline constexpr ULONG stripNoticeTimer = 1;
inline constexpr ULONG stripNoticeMilliseconds = 6000;

struct StripNotice {
    std::string full;  // painted when the strip has room for it
    std::string brief; // else this, when it fits; else nothing
};

// Shows the notice on the client's strip until its timer ends it.
void showStripNotice(HWND client, StripNotice notice);

// The notice on show in the client's strip; empty texts when none is.
const StripNotice& stripNotice(HWND client);

// WM_TIMER on the client: the notice's timer ends the notice and is
// stopped. False for any other timer.
bool endStripNotice(HWND client, ULONG timerId);

} // namespace olv
