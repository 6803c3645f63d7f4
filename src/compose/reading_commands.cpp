// Previous and Next. Without a loaded file there is nothing to move
// through, which is refused as at either end.
#include "compose/reading_commands.h"

#include "compose/alarm.h"
#include "engine/mbbs/current_message_file.h"
#include "engine/mbbs/loaded_messages.h"
#include "view/view_text.h"

namespace olv {

void showPreviousMessage(HWND mainWindow) {
    MessageFile* file = currentMessageFile();
    if (file == nullptr || file->currentMessage == 0) {
        soundAlarm();
        return;
    }
    --file->currentMessage;
    showCurrentMessage(mainWindow);
}

void showNextMessage(HWND mainWindow) {
    MessageFile* file = currentMessageFile();
    if (file == nullptr ||
        file->currentMessage + 1 >= loadedMessageCount(*file, file->currentConference)) {
        soundAlarm();
        return;
    }
    ++file->currentMessage;
    showCurrentMessage(mainWindow);
}

} // namespace olv
