// The message queue and loops: posted messages wait in our own queue, sent
// ones run at once. Waiting for a message lets Qt process its events and
// blocks without spinning when both are idle.
#include "platform/windows/test_hooks.h"
#include "platform/windows/window_impl.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <chrono>
#include <deque>

namespace olv::platform {
namespace {

std::deque<QMSG>& messages() {
    static std::deque<QMSG> queue;
    return queue;
}

ULONG millisecondsNow() {
    using namespace std::chrono;
    return static_cast<ULONG>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool popMessage(PQMSG qmsg) {
    auto& queue = messages();
    if (queue.empty()) {
        return false;
    }
    *qmsg = queue.front();
    queue.pop_front();
    return true;
}

void processQtEvents(bool wait) {
    // Without a Qt event loop of our own, deferred deletes only run when asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

bool mainLoopActed() {
    const auto& idle = testHooks().mainLoopIdle;
    return modalDepth() == 0 && idle && idle();
}

// Takes the next message; with wait, waits for one.
bool takeMessage(PQMSG qmsg, bool wait) {
    for (;;) {
        if (popMessage(qmsg)) {
            return true;
        }
        if (!QCoreApplication::instance()) {
            return false;
        }
        processQtEvents(false);
        if (popMessage(qmsg)) {
            return true;
        }
        if (!wait) {
            return false;
        }
        if (!mainLoopActed()) {
            processQtEvents(true);
        }
    }
}

} // namespace

// Like the main loop, but it also stops when done() turns true inside Qt's
// event handling (a message box's button, say), not only after a message.
bool runModalLoop(const std::function<bool()>& done, const std::function<void()>& onStart) {
    ++modalDepth();
    if (onStart) {
        onStart();
    }
    bool quit = false;
    while (!done()) {
        QMSG qmsg;
        if (popMessage(&qmsg)) {
            if (qmsg.msg == WM_QUIT) {
                quit = true;
                break;
            }
            WinDispatchMsg(0, &qmsg);
            continue;
        }
        processQtEvents(false);
        if (!done() && messages().empty()) {
            processQtEvents(true);
        }
    }
    --modalDepth();
    if (quit) {
        WinPostMsg(nullptr, WM_QUIT, nullptr, nullptr);
    }
    return !quit;
}

void clearQueue() {
    messages().clear();
}

void pumpPending() {
    QMSG qmsg;
    while (takeMessage(&qmsg, false)) {
        if (qmsg.msg == WM_QUIT) {
            messages().push_front(qmsg); // leave it for the loop it ends
            return;
        }
        WinDispatchMsg(0, &qmsg);
    }
}

} // namespace olv::platform

using namespace olv::platform;

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    HWND__* w = lookup(hwnd);
    if (!w || !w->proc) {
        return nullptr;
    }
    return w->proc(hwnd, msg, mp1, mp2);
}

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (hwnd && !lookup(hwnd)) {
        return FALSE;
    }
    if (const auto& hook = testHooks().messagePosted) {
        hook(hwnd, msg, mp1, mp2);
    }
    messages().push_back(QMSG{hwnd, msg, mp1, mp2, millisecondsNow(), POINTL{0, 0}, 0});
    if (QCoreApplication::instance()) {
        if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
            dispatcher->wakeUp();
        }
    }
    return TRUE;
}

BOOL WinGetMsg(HAB, PQMSG qmsg, HWND, ULONG, ULONG) {
    if (!takeMessage(qmsg, true)) {
        *qmsg = QMSG{nullptr, WM_QUIT, nullptr, nullptr, millisecondsNow(), POINTL{0, 0}, 0};
        return FALSE;
    }
    return qmsg->msg == WM_QUIT ? FALSE : TRUE;
}

BOOL WinPeekMsg(HAB, PQMSG qmsg, HWND, ULONG, ULONG, ULONG remove) {
    if (!takeMessage(qmsg, false)) {
        return FALSE;
    }
    if (!(remove & PM_REMOVE)) {
        messages().push_front(*qmsg);
    }
    return TRUE;
}

MRESULT WinDispatchMsg(HAB, PQMSG qmsg) {
    if (!qmsg || !qmsg->hwnd) {
        return nullptr;
    }
    return WinSendMsg(qmsg->hwnd, qmsg->msg, qmsg->mp1, qmsg->mp2);
}

MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM, MPARAM) {
    if (msg == WM_CLOSE) {
        WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
    }
    return nullptr;
}

void pmTestProcessPending() {
    pumpPending();
}

void pmTestDiscardQueue() {
    clearQueue();
}
