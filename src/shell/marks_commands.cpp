// Every marks command moves or marks the message on show, so each is a
// reading command: while a message is written it sounds the alarm, as the
// reading buttons do. A search that finds nothing says so in a box.
#include "shell/marks_commands.h"

#include "compose/alarm.h"
#include "compose/editing_state.h"
#include "engine/marks/loaded_marks.h"
#include "engine/marks/marks_search.h"
#include "engine/published_packet.h"
#include "engine/session.h"
#include "resources/ids.h"
#include "view/message_view.h"
#include "view/strip_notice.h"
#include "view/view_text.h"

namespace olv {
namespace {

constexpr PCSZ marksTitle = "Olvanta Version 1.13";

MarksPosition onShow(const PacketReader& packet) {
    const ReadingPosition at = packet.onShow();
    return {static_cast<int>(at.conference), static_cast<int>(at.message)};
}

void tellNoneFound(HWND mainWindow, PCSZ text) {
    WinMessageBox(HWND_DESKTOP, mainWindow, text, marksTitle, 0, MB_OK | MB_INFORMATION);
}

void show(HWND mainWindow, PacketReader& packet, MarksPosition at) {
    packet.show(static_cast<std::size_t>(at.conference), static_cast<std::size_t>(at.message));
    showCurrentMessage(mainWindow);
}

// Searches from the message on show. When nothing is found the message stays as it is and noneText
// is told; otherwise the found position becomes the one on show.
void goToMarked(HWND mainWindow, PacketReader& packet, MarkWanted wanted, SearchDirection direction,
                PCSZ noneText) {
    const std::optional<MarksPosition> found =
        findMarked(publishedMarks(), onShow(packet), wanted, direction);
    if (!found) {
        tellNoneFound(mainWindow, noneText);
        return;
    }
    show(mainWindow, packet, *found);
}

void toggleMark(HWND mainWindow, const PacketReader& packet, std::uint8_t bit) {
    const MarksPosition at = onShow(packet);
    // setMarks takes the wanted state, so the bit is tested first. With bit 4, marks of 5 give 5 &
    // 4 = 4 and false is passed, which clears it; marks of 1 give 0 and true is passed, which sets
    // it.
    setMarks(publishedMarks(), at.conference, at.message, bit,
             (marksOf(publishedMarks(), at.conference, at.message) & bit) == 0);
    invalidateHeader(mainWindow);
}

void runOnPacket(HWND mainWindow, USHORT id, PacketReader& packet) {
    namespace menu = ids::menu;
    switch (id) {
    case menu::nextUnread:
        goToMarked(mainWindow, packet, MarkWanted::unread, SearchDirection::forward,
                   "There are no new messages left in this file.");
        break;
    case menu::previousUnread:
        goToMarked(mainWindow, packet, MarkWanted::unread, SearchDirection::backward,
                   "There are no new messages left in this file.");
        break;
    case menu::toggleRead:
        toggleMark(mainWindow, packet, markRead);
        break;
    case menu::markConferenceRead:
        markConferenceRead(publishedMarks(), onShow(packet).conference);
        invalidateHeader(mainWindow);
        break;
    case menu::toggleBookmark:
        toggleMark(mainWindow, packet, markBookmarked);
        break;
    case menu::nextBookmark:
        goToMarked(mainWindow, packet, MarkWanted::bookmarked, SearchDirection::forward,
                   "No other message of this file is bookmarked.");
        break;
    // Relies on runMarksCommand having checked the id. Another id placed inside the range without
    // its own case would end up here and search for personal messages.
    default: // next personal
        goToMarked(mainWindow, packet, MarkWanted::personal, SearchDirection::forward,
                   "No other message of this file is addressed to you.");
        break;
    }
}

bool isMarksCommand(USHORT id) {
    // A range test, so it depends on the order of the menu ids: whatever is numbered between
    // nextUnread and nextPersonal is taken for a marks command.
    return id >= ids::menu::nextUnread && id <= ids::menu::nextPersonal;
}

} // namespace

bool runMarksCommand(HWND mainWindow, USHORT id) {
    if (!isMarksCommand(id)) {
        return false;
    }
    PacketReader* packet = loadedPacket();
    // The null packet is tested here because runOnPacket takes a reference. The refused command
    // still returns true, so the caller does not look for another handler.
    if (packet == nullptr || viewMode(editingState()) != ViewMode::reading) {
        soundAlarm();
        return true;
    }
    runOnPacket(mainWindow, id, *packet);
    return true;
}

// Works on the published marks, so those of the opened file must be loaded before the call; the
// read test below would otherwise not speak of this file.
void resumeReading(HWND mainWindow, bool atFirstNew) {
    PacketReader* packet = loadedPacket();
    if (packet == nullptr) {
        return;
    }
    // Reading has the message text in focus, so Space reads on from the start.
    WinSetFocus(HWND_DESKTOP, messageView());
    const MarksPosition first = onShow(*packet);
    // A first message not yet read is itself the new one, so no search is made and it is simply
    // marked read. The search runs only when it was read before.
    if (atFirstNew &&
        (marksOf(publishedMarks(), first.conference, first.message) & markRead) != 0) {
        if (const auto next =
                findMarked(publishedMarks(), first, MarkWanted::unread, SearchDirection::forward)) {
            show(mainWindow, *packet, *next);
            showStripNotice(mainWindow, {"First new message", "First new"});
            return;
        }
    }
    // Also reached when everything after the first message is read; setting the mark again then
    // leaves it as it was.
    setMarks(publishedMarks(), first.conference, first.message, markRead, true);
}

} // namespace olv
