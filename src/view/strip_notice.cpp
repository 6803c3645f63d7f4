/*
 * Holds a single notice together with the client it belongs to; showing and ending it both mark
 * the header for repainting.
 */
#include "view/strip_notice.h"

#include "view/message_view.h"

namespace olv {
namespace {

struct ShownNotice {
    HWND client = nullptr; // a window's handle is never given out again
    StripNotice notice;
};

ShownNotice& current() {
    static ShownNotice shown;
    return shown;
}

} // namespace

void showStripNotice(HWND client, StripNotice notice) {
    current() = {client, std::move(notice)};
    // Starting a running timer under the same id restarts it, so a notice that replaces another
    // gets its full time.
    WinStartTimer(0, client, stripNoticeTimer, stripNoticeMilliseconds);
    invalidateHeader(client);
}

const StripNotice& stripNotice(HWND client) {
    static const StripNotice none;
    return current().client == client ? current().notice : none;
}

bool endStripNotice(HWND client, ULONG timerId) {
    if (timerId != stripNoticeTimer) {
        return false;
    }
    // The timer would otherwise keep firing.
    WinStopTimer(0, client, stripNoticeTimer);
    current() = {};
    invalidateHeader(client);
    return true;
}

} // namespace olv
