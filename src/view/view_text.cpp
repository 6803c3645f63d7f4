// Texts into and out of the view's text controls through their buffers, and
// the current message put on show.
#include "view/view_text.h"

#include "engine/marks/loaded_marks.h"
#include "engine/published_packet.h"
#include "engine/reading_position.h"
#include "engine/session.h"
#include "view/message_list_pane.h"
#include "view/message_view.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace olv {
namespace {

// Bytes cleared beyond the previous text before the next is loaded.
constexpr std::size_t clearingMargin = 200;

std::uint32_t shownLength = 0;

// The previous text's length plus the margin while that stays below the
// editor's buffer size, made even, and never past the buffer.
std::size_t bytesToClear(std::uint32_t previousLength, std::size_t bufferSize) {
    std::size_t n = previousLength & 0xFFFFu;
    if (n + clearingMargin < viewBufferSize) {
        n += clearingMargin;
    }
    if (n % 2 != 0) {
        ++n;
    }
    return std::min(n, bufferSize);
}

} // namespace

void clearViewText(HWND control) {
    WinSendMsg(control, MLM_DISABLEREFRESH, MPVOID, MPVOID);
    const LONG length = LONGFROMMR(WinSendMsg(control, MLM_QUERYTEXTLENGTH, MPVOID, MPVOID));
    WinSendMsg(control, MLM_DELETE, MPFROMLONG(0), MPFROMLONG(length));
    WinSendMsg(control, MLM_ENABLEREFRESH, MPVOID, MPVOID);
}

// The text ends at its zero or at the buffer's end, whichever comes first.
void setViewText(HWND control, std::span<const char> buffer) {
    clearViewText(control);
    const void* zero = std::memchr(buffer.data(), 0, buffer.size());
    const std::size_t n =
        zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - buffer.data())
             : buffer.size();
    IPT insertion = 0;
    WinSendMsg(control, MLM_IMPORT, MPFROMP(&insertion), MPFROMULONG(static_cast<ULONG>(n)));
    if (control == messageView()) {
        shownLength = static_cast<std::uint32_t>(n);
    }
}

LONG exportViewText(HWND control) {
    const LONG length =
        LONGFROMMR(WinSendMsg(control, MLM_QUERYFORMATTEXTLENGTH, MPFROMLONG(0), MPFROMLONG(-1)));
    IPT insertion = 0;
    ULONG count = static_cast<ULONG>(std::max<LONG>(length, 0));
    return LONGFROMMR(WinSendMsg(control, MLM_EXPORT, MPFROMP(&insertion), MPFROMP(&count)));
}

void showMessageText(std::string_view text) {
    const std::span<char> buffer = messageBufferFor(text.size());
    if (buffer.size() <= text.size()) {
        return; // no view
    }
    std::memcpy(buffer.data(), text.data(), text.size());
    buffer[text.size()] = '\0';
    setViewText(messageView(), buffer);
}

std::string wholeTextOfMessageOnShow() {
    PacketReader* packet = loadedPacket();
    if (packet == nullptr || !messageIsOnShow(*packet)) {
        return {};
    }
    const ReadingPosition at = packet->onShow();
    return packet->readText(at.conference, at.message).value_or(std::string());
}

void showTextOfMessageOnShow() {
    showMessageText(wholeTextOfMessageOnShow());
}

void showCurrentMessage(HWND mainWindow) {
    const std::span<char> buffer = messageBuffer();
    if (buffer.empty()) {
        return;
    }
    std::memset(buffer.data(), 0, bytesToClear(shownLength, buffer.size()));
    if (const PacketReader* packet = loadedPacket()) {
        showTextOfMessageOnShow();
        const ReadingPosition at = packet->onShow();
        setMarks(publishedMarks(), static_cast<int>(at.conference), static_cast<int>(at.message),
                 markRead, true); // now read
    } else {
        showMessageText({});
    }
    invalidateHeader(mainWindow);
    followCurrentMessage();
}

std::uint32_t messageTextLength() {
    return shownLength;
}

} // namespace olv
