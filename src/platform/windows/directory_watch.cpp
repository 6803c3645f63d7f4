// Directory watching on QFileSystemWatcher: one watcher for the window that
// asked, its changes gathered by a single-shot timer and posted to the window
// through the message queue once they settle.
#include "platform/windows/window_impl.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>

namespace olv::platform {
namespace {

struct DirectoryWatch {
    QPointer<QFileSystemWatcher> watcher;
    QPointer<QTimer> settle;
};

DirectoryWatch& directoryWatch() {
    static DirectoryWatch watch;
    return watch;
}

void stopWatch(DirectoryWatch& watch) {
    if (watch.watcher) {
        watch.watcher->deleteLater();
    }
    if (watch.settle) {
        watch.settle->stop();
        watch.settle->deleteLater();
    }
    watch = DirectoryWatch{};
}

QStringList existingDirectories(const std::vector<std::string>& directories) {
    QStringList paths;
    for (const std::string& directory : directories) {
        const QString path = QString::fromLocal8Bit(directory.c_str());
        if (QFileInfo(path).isDir() && !paths.contains(path)) {
            paths.push_back(path);
        }
    }
    return paths;
}

} // namespace
} // namespace olv::platform

using namespace olv::platform;

BOOL WinWatchDirectories(HWND hwnd, ULONG msg, ULONG settleMilliseconds,
                         const std::vector<std::string>& directories) {
    HWND__* w = lookup(hwnd);
    DirectoryWatch& watch = directoryWatch();
    stopWatch(watch);
    if (!w || !w->widget) {
        return FALSE;
    }
    const QStringList paths = existingDirectories(directories);
    if (paths.isEmpty()) {
        return TRUE;
    }
    // Both go with the window's widget, as its children do.
    watch.watcher = new QFileSystemWatcher(paths, w->widget.data());
    watch.settle = new QTimer(w->widget.data());
    watch.settle->setSingleShot(true);
    watch.settle->setInterval(static_cast<int>(settleMilliseconds));
    QObject::connect(watch.settle.data(), &QTimer::timeout, watch.settle.data(),
                     [hwnd, msg] { WinPostMsg(hwnd, msg, MPVOID, MPVOID); });
    QTimer* settle = watch.settle.data();
    QObject::connect(watch.watcher.data(), &QFileSystemWatcher::directoryChanged, settle,
                     [settle] { settle->start(); });
    return TRUE;
}
