// A standard window (no menu) whose client hosts the controls a test makes
// with WinCreateWindow; torn down after each test.
#pragma once

#include "platform/pm.h"
#include "platform/pm_testhooks.h"

#include <gtest/gtest.h>

// SetUp builds the frame and its client before each test and TearDown destroys them, so a derived
// fixture calls the base SetUp first and the base TearDown last.
class WindowFixture : public testing::Test {
protected:
    void SetUp() override {
        hab = WinInitialize(0);
        WinRegisterClass(hab, "FixtureClient", clientProc, 0, 0);
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "FixtureClient", "Fixture", 0,
                                   NULLHANDLE, 1, &client);
        WinSetWindowPos(frame, nullptr, 0, 0, 800, 500, SWP_SIZE);
        WinShowWindow(frame, TRUE);
    }
    void TearDown() override {
        WinDestroyWindow(frame);
        // Discarded after the windows are gone, so that messages still queued do not reach the
        // next test.
        pmTestDiscardQueue();
    }

    HWND child(PCSZ cls, ULONG style, ULONG id, LONG x = 10, LONG y = 10, LONG cx = 300,
               LONG cy = 200, PCSZ text = "") {
        // The client is both parent and owner, so a control's notifications go to it.
        return WinCreateWindow(client, cls, text, style, x, y, cx, cy, client, HWND_TOP, id,
                               nullptr, nullptr);
    }

    static MRESULT clientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }

    HAB hab = 0;
    HWND frame = nullptr;
    HWND client = nullptr;
};
