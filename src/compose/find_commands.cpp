// Find moves the message on show, so it is a reading command: while a
// message is written, which the message on show is part of, it sounds the
// alarm as the reading buttons do.
#include "compose/find_commands.h"

#include "compose/alarm.h"
#include "compose/editing_state.h"
#include "compose/find_dialog.h"
#include "engine/published_packet.h"
#include "engine/search/message_search.h"
#include "resources/box_titles.h"
#include "view/message_view.h"
#include "view/view_text.h"

#include <algorithm>
#include <optional>
#include <string>

namespace olv {
namespace {

constexpr PCSZ findTitle = titles::version;

// The last search, for Find Next and the dialog's next opening; before the
// first, the scope the dialog offers.
std::optional<FindRequest> lastRequest;
FindScope offeredScope = FindScope::conference;

bool reading() {
    return viewMode(editingState()) == ViewMode::reading && loadedPacket() != nullptr;
}

// The box names where the search looked.
void tellNotFound(HWND mainWindow, const PacketReader& packet, const FindRequest& request) {
    const std::string scope =
        request.scope == FindScope::allConferences
            ? "in any conference"
            : "in this conference (" +
                  std::string(conferenceLabel(packet, packet.onShow().conference)) + ")";
    const std::string text = "\"" + request.text + "\" was not found " + scope + ".";
    WinMessageBox(HWND_DESKTOP, mainWindow, text.c_str(), findTitle, 0, MB_OK | MB_INFORMATION);
}

// A CR in the text takes no place in the view, which counts a line end as
// one character.
LONG viewPosition(std::size_t textOffset) {
    const std::span<const char> shown = messageBuffer();
    const std::size_t end = std::min(textOffset, shown.size());
    const auto crs =
        std::count(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(end), '\r');
    return static_cast<LONG>(end - static_cast<std::size_t>(crs));
}

void selectMatch(const FindMatch& match, std::size_t length) {
    const HWND view = messageView();
    WinSetFocus(HWND_DESKTOP, view);
    if (match.textOffset == std::string::npos) {
        return;
    }
    // The match may hold CRs of the text; in the view it is the text's length.
    const LONG start = viewPosition(match.textOffset);
    const LONG end = start + static_cast<LONG>(length);
    WinSendMsg(view, MLM_SETSEL, MPFROMLONG(start), MPFROMLONG(end));
}

void search(HWND mainWindow, FindStart start) {
    PacketReader& packet = *loadedPacket();
    const FindRequest& request = *lastRequest;
    const std::optional<FindMatch> match = findMessage(packet, request, start);
    if (!match) {
        tellNotFound(mainWindow, packet, request);
        return;
    }
    packet.show(match->conference, match->message);
    showCurrentMessage(mainWindow);
    selectMatch(*match, request.text.size());
}

} // namespace

bool findCommand(HWND mainWindow) {
    if (!reading()) {
        soundAlarm();
        return false;
    }
    FindRequest offered;
    offered.scope = offeredScope;
    FindRequest request = lastRequest.value_or(offered);
    if (!askFindRequest(mainWindow, request)) {
        return false;
    }
    offeredScope = request.scope;
    lastRequest = std::move(request);
    search(mainWindow, FindStart::atMessageOnShow);
    return true;
}

void startFinding(bool everyConference) {
    lastRequest.reset();
    offeredScope = everyConference ? FindScope::allConferences : FindScope::conference;
}

bool findsEveryConference() {
    return offeredScope == FindScope::allConferences;
}

void findNextCommand(HWND mainWindow) {
    if (!reading()) {
        soundAlarm();
        return;
    }
    if (!lastRequest) {
        findCommand(mainWindow);
        return;
    }
    search(mainWindow, FindStart::afterMessageOnShow);
}

} // namespace olv
