// A main window of the benchmarks' own: a frame of the given size whose
// client runs the given procedure, with the message view built in it, and
// everything taken down again at its end. The program's resources are
// registered first, as the program's start does, so that its dialogs open.
#pragma once

#include "platform/pm.h"
#include "resources/resources.h"
#include "view/message_view.h"

namespace olv::bench {

class ViewWindow {
public:
    ViewWindow(PCSZ className, PFNWP clientProc, LONG cx, LONG cy) {
        const HAB hab = WinInitialize(0);
        WinRegisterResources(hab, &res::programResources);
        WinRegisterClass(hab, className, clientProc, 0, 0);
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, className, "Bench", 0, NULLHANDLE, 1,
                                   &client);
        WinSetWindowPos(frame, nullptr, 0, 0, cx, cy, SWP_SIZE | SWP_SHOW);
        RECTL rect{};
        WinQueryWindowRect(client, &rect);
        createView(client, rect);
    }
    ~ViewWindow() {
        releaseViewBuffers();
        destroyView();
        WinDestroyWindow(frame);
    }
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    HWND frame = nullptr;
    HWND client = nullptr;
};

} // namespace olv::bench
