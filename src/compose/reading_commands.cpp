// Previous and Next. Without a loaded packet there is nothing to move
// through, which is refused as at either end.
#include "compose/reading_commands.h"

#include "compose/alarm.h"
#include "engine/published_packet.h"
#include "engine/reading_position.h"
#include "view/view_text.h"

namespace olv {

void showPreviousMessage(HWND mainWindow) {
    PacketReader* packet = loadedPacket();
    if (packet == nullptr || packet->onShow().message == 0) {
        soundAlarm();
        return;
    }
    const ReadingPosition at = packet->onShow();
    packet->show(at.conference, at.message - 1);
    showCurrentMessage(mainWindow);
}

void showNextMessage(HWND mainWindow) {
    PacketReader* packet = loadedPacket();
    if (packet == nullptr ||
        packet->onShow().message + 1 >= shownMessageCount(*packet, packet->onShow().conference)) {
        soundAlarm();
        return;
    }
    const ReadingPosition at = packet->onShow();
    packet->show(at.conference, at.message + 1);
    showCurrentMessage(mainWindow);
}

} // namespace olv
