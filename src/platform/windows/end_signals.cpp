// SIGHUP and SIGTERM brought into the message loop. The handler only writes
// the signal's number to a pipe (the one thing a handler may safely do); a
// notifier on the pipe's other end posts the message to the window, whose
// procedure does the work.
#include "platform/windows/window_impl.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace olv::platform {
namespace {

struct EndSignalWatch {
    int readEnd = -1;
    int writeEnd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    HWND window = nullptr;
    ULONG message = 0;
};

EndSignalWatch& watch() {
    static EndSignalWatch one;
    return one;
}

// The write end is non-blocking: a full pipe already holds a wake-up.
extern "C" void wakeOnSignal(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t ignored = ::write(watch().writeEnd, &number, 1);
    errno = saved;
}

void postPending() {
    EndSignalWatch& w = watch();
    unsigned char numbers[16];
    const ssize_t got = ::read(w.readEnd, numbers, sizeof numbers);
    for (ssize_t i = 0; i < got; ++i) {
        WinPostMsg(w.window, w.message, MPFROMLONG(numbers[i]), MPVOID);
    }
}

bool openPipe(EndSignalWatch& w) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    w.readEnd = ends[0];
    w.writeEnd = ends[1];
    return true;
}

} // namespace
} // namespace olv::platform

using namespace olv::platform;

BOOL WinPostOnEndSignals(HWND hwnd, ULONG msg) {
    EndSignalWatch& w = watch();
    if (!lookup(hwnd) || (w.readEnd < 0 && !openPipe(w))) {
        return FALSE;
    }
    w.window = hwnd;
    w.message = msg;
    if (!w.notifier) {
        w.notifier = std::make_unique<QSocketNotifier>(w.readEnd, QSocketNotifier::Read);
        QObject::connect(w.notifier.get(), &QSocketNotifier::activated, [] { postPending(); });
    }
    struct sigaction action {};
    action.sa_handler = wakeOnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return sigaction(SIGHUP, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}
