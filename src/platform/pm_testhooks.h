// Test hooks of the platform layer: the points where the scripted-user seam
// (tests/seam) watches and steers a run. The program never sets them; with no
// hooks set the layer behaves as usual.
#pragma once

#include "platform/pm.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct PmTestHooks {
    // A dialog from template templateId has been initialised and shown; called
    // inside its modal loop, before its first message is taken.
    std::function<void(HWND dlg, ULONG templateId)> dialogShown;
    // Answers a message box instead of showing it; returns an MBID_ value.
    std::function<ULONG(HWND owner, PCSZ text, PCSZ title, ULONG id, ULONG style)> messageBox;
    std::function<void(ULONG style)> alarm;
    // WinSetPointer with the system pointer id (SPTR_*) or 0 for another one.
    std::function<void(LONG sysPointerId)> pointerSet;
    // Every string GpiCharStringAt draws: its CP437 bytes, start point in the
    // window's PM coordinates, and colour.
    std::function<void(HWND hwnd, std::string_view text, POINTL start, LONG color)> stringPainted;
    // Every message posted, whoever posted it (WM_COMMAND from buttons too).
    std::function<void(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)> messagePosted;
    // The outermost message loop (no dialog or message box running) is idle:
    // the queue is empty and Qt has nothing pending. Returns true when it did
    // something, so the loop looks again instead of waiting.
    std::function<bool()> mainLoopIdle;
    // Answer the file chooser and the print dialog instead of showing them
    // (DID_OK or DID_CANCEL); a pdfFile the print hook names makes the
    // printer write that PDF file.
    std::function<ULONG(FILECHOOSER& chooser)> fileChooser;
    std::function<ULONG(PRINTCHOOSER& chooser, std::string& pdfFile)> printChooser;
    // Answers a context menu instead of showing it: the items' texts (CP437,
    // "" for a separator); returns the index chosen, or -1 for none.
    std::function<int(HWND hwnd, const std::vector<std::string>& items)> popupMenu;
    // Answers the font dialog instead of showing it: the current choice in,
    // the new one out ("points.face"); returns DID_OK or DID_CANCEL.
    std::function<ULONG(std::string& fontNameSize)> fontDialog;
};

// Installs hooks (an empty PmTestHooks removes them).
void pmSetTestHooks(PmTestHooks hooks);

// The frame of the newest standard window that still exists, or null.
HWND pmTestNewestFrame();

// Dispatches the queued messages and Qt's pending events without waiting;
// lets a script see what its last action caused.
void pmTestProcessPending();

// How many dialogs and message boxes are running now (0: only the main loop).
int pmTestModalDepth();

// Drops every queued message (a WM_QUIT left by an ended run, say).
void pmTestDiscardQueue();
