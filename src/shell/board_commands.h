// The Boards window's commands and the watch of the directories the
// configurations name: every board in one place, a board's newest packet
// opened from there, and a packet copied in while the program runs seen at
// once, in the Boards window, in the packet list and in the strip.
#pragma once

#include "platform/pm.h"
#include "shell/app_state.h"

namespace olv {

// Posted by the platform once a watched directory has settled.
inline constexpr ULONG WM_PACKETSCHANGED = WM_USER + 0x61;

// File > Boards...
void showBoardsCommand(HWND hwnd);

// Watches the Zip/Pow In/Out Directory of every configuration, noting the
// packets already there.
void watchPacketDirectories(HWND hwnd);

// WM_PACKETSCHANGED: tells of each packet that arrived and lists the
// packets and the boards again.
void packetDirectoriesChanged(HWND hwnd);

// Notes what the capture just opened holds, for the Boards window's counts.
void recordCaptureSummary(const AppState& app);

} // namespace olv
