#include "view/strip_notice.h"

#include "view/message_view.h"

namespace olv {
namespace {

StripNotice& current() {
    static StripNotice notice;
    return notice;
}

} // namespace

void showStripNotice(HWND client, StripNotice notice) {
    current() = std::move(notice);
    WinStartTimer(0, client, stripNoticeTimer, stripNoticeMilliseconds);
    invalidateHeader(client);
}

const StripNotice& stripNotice() {
    return current();
}

bool endStripNotice(HWND client, ULONG timerId) {
    if (timerId != stripNoticeTimer) {
        return false;
    }
    WinStopTimer(0, client, stripNoticeTimer);
    current() = {};
    invalidateHeader(client);
    return true;
}

} // namespace olv
