// Window timers on QTimer: each posts WM_TIMER to its window through the
// message queue, and goes with the window's widget.
#include "platform/windows/window_impl.h"

#include <QTimer>
#include <map>
#include <utility>

namespace olv::platform {
namespace {

using TimerKey = std::pair<HWND, ULONG>;

std::map<TimerKey, QPointer<QTimer>>& timers() {
    static std::map<TimerKey, QPointer<QTimer>> running;
    return running;
}

void stopTimer(const TimerKey& key) {
    auto& running = timers();
    const auto found = running.find(key);
    if (found == running.end()) {
        return;
    }
    if (QTimer* timer = found->second) {
        timer->stop();
        timer->deleteLater();
    }
    running.erase(found);
}

} // namespace
} // namespace olv::platform

using namespace olv::platform;

ULONG WinStartTimer(HAB, HWND hwnd, ULONG idTimer, ULONG timeout) {
    HWND__* w = lookup(hwnd);
    if (!w || !w->widget) {
        return 0;
    }
    const TimerKey key{hwnd, idTimer};
    stopTimer(key);
    auto* timer = new QTimer(w->widget.data()); // the widget owns it, as Qt's children go
    timer->setInterval(static_cast<int>(timeout));
    QObject::connect(timer, &QTimer::timeout, timer, [key, timer] {
        if (!WinPostMsg(key.first, WM_TIMER, MPFROMSHORT(static_cast<LONG>(key.second)), nullptr)) {
            timer->stop(); // the window is gone
        }
    });
    timers()[key] = timer;
    timer->start();
    return idTimer;
}

BOOL WinStopTimer(HAB, HWND hwnd, ULONG idTimer) {
    const TimerKey key{hwnd, idTimer};
    if (!timers().contains(key)) {
        return FALSE;
    }
    stopTimer(key);
    return TRUE;
}
