// Start and end of the platform: the Qt application (made here unless the
// caller, a test's main for instance, made one already), the message queue
// and the teardown of everything left at the end.
#include "platform/window_impl.h"

#include <QApplication>

namespace olv::platform {
namespace {

std::unique_ptr<QApplication>& ownApplication() {
    static std::unique_ptr<QApplication> app;
    return app;
}

} // namespace

void restoreAllPointers();

} // namespace olv::platform

using namespace olv::platform;

HAB WinInitialize(ULONG) {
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
    ownApplication().reset();
    return TRUE;
}

HMQ WinCreateMsgQueue(HAB, LONG) {
    return 1;
}

BOOL WinDestroyMsgQueue(HMQ) {
    return TRUE;
}
