#include "compose/quote_command.h"

#include "compose/alarm.h"
#include "compose/editing_state.h"
#include "compose/problem_box.h"
#include "engine/published_packet.h"
#include "engine/quote_text.h"
#include "engine/reading_position.h"
#include "view/message_view.h"
#include "view/view_text.h"

#include <string>

namespace olv {
namespace {

// The quote of the message on show, read anew so that what the view holds
// does not matter.
std::string quoteOfMessageOnShow() {
    const PacketReader* packet = loadedPacket();
    if (packet == nullptr || !messageIsOnShow(*packet)) {
        return {};
    }
    const ReadingPosition at = packet->onShow();
    const MessageFields fields = packet->fields(at.conference, at.message);
    // The whole text: what fits the editor is cut later.
    const std::string text = wholeTextOfMessageOnShow();
    return quoteMessage(text, fields.from, fields.date);
}

// Characters the editor still takes with nothing selected: the insertion
// point stays where it is and the quote replaces nothing.
std::size_t roomAtInsertionPoint(HWND editor) {
    const LONG cursor =
        LONGFROMMR(WinSendMsg(editor, MLM_QUERYSEL, MPFROMSHORT(MLFQS_CURSORSEL), MPVOID));
    WinSendMsg(editor, MLM_SETSEL, MPFROMLONG(cursor), MPFROMLONG(cursor));
    const LONG limit = LONGFROMMR(WinSendMsg(editor, MLM_QUERYTEXTLIMIT, MPVOID, MPVOID));
    const LONG length = LONGFROMMR(WinSendMsg(editor, MLM_QUERYTEXTLENGTH, MPVOID, MPVOID));
    // A negative limit means the editor has none; npos then lets fittingLines pass the whole
    // quote.
    if (limit < 0) {
        return std::string::npos;
    }
    return limit > length ? static_cast<std::size_t>(limit - length) : 0;
}

// The whole lines of the quote that fit in `room` characters.
std::string_view fittingLines(std::string_view quote, std::size_t room) {
    if (quote.size() <= room) {
        return quote;
    }
    // With the 10 characters of "> ab\n> cd\n" and room for 7, the last line end within the room
    // is at 4, so the first 5 characters are kept.
    const std::size_t lastEnd = quote.substr(0, room).rfind('\n');
    return lastEnd == std::string_view::npos ? std::string_view{} : quote.substr(0, lastEnd + 1);
}

void tellCut(HWND mainWindow, bool nothingFits) {
    tellProblem(mainWindow, nothingFits ? "The editor has no room left for the answered message; "
                                          "nothing was quoted."
                                        : "The answered message does not fit in the editor; only "
                                          "the lines that fit were quoted.");
}

} // namespace

void quoteAnsweredMessage(HWND mainWindow) {
    const HWND editor = editorView();
    if (viewMode(editingState()) != ViewMode::replying || editor == nullptr) {
        soundAlarm();
        return;
    }
    const std::string quote = quoteOfMessageOnShow();
    const std::string inserted(fittingLines(quote, roomAtInsertionPoint(editor)));
    if (!inserted.empty()) {
        WinSendMsg(editor, MLM_INSERT, MPFROMP(inserted.c_str()), MPVOID);
    }
    WinSetFocus(HWND_DESKTOP, editor);
    if (inserted.size() < quote.size()) {
        tellCut(mainWindow, inserted.empty());
    }
}

} // namespace olv
