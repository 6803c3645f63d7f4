// Start and end of the platform: the Qt application (made here unless the
// caller, a test's main for instance, made one already), the message queue
// and the teardown of everything left at the end.
#include "platform/windows/window_impl.h"

#include <QApplication>

namespace olv::platform {
namespace {

// WinTerminate destroys the application at the end of a run. When Qt ends
// the process itself instead (exit() after the display went away), Qt is torn
// down already and destroying the application then would crash: it is left
// to the process's end.
struct ApplicationOwner {
    std::unique_ptr<QApplication> app;
    ~ApplicationOwner() { static_cast<void>(app.release()); }
};

std::unique_ptr<QApplication>& ownApplication() {
    static ApplicationOwner owner;
    return owner.app;
}

} // namespace

void restoreAllPointers();
void releasePrinter();

} // namespace olv::platform

using namespace olv::platform;

HAB WinInitialize(ULONG) {
    // The frame lays out its own menu bar: asking the desktop for a global
    // one waits on the session bus before the window can be shown.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "olvanta";
        static char* argv[] = {name, nullptr};
        ownApplication() = std::make_unique<QApplication>(argc, argv);
    }
    installKeyRouter();
    return 1;
}

BOOL WinTerminate(HAB) {
    destroyAll();
    clearQueue();
    restoreAllPointers();
    removeKeyRouter();
    releasePrinter();
    ownApplication().reset();
    return TRUE;
}

HMQ WinCreateMsgQueue(HAB, LONG) {
    return 1;
}

BOOL WinDestroyMsgQueue(HMQ) {
    return TRUE;
}
