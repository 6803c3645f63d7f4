/*
 * Joins the message list pane to its stored setting and to the frame. The setting is read when the
 * pane is created and written at each toggle.
 */
#include "shell/message_list_commands.h"

#include "resources/ids.h"
#include "shell/list_commands.h"
#include "shell/olvanta.h"
#include "shell/settings.h"
#include "shell/smallest_size.h"
#include "view/message_list_pane.h"

namespace olv {
namespace {

// Whether the list is shown, in the settings file.
constexpr PCSZ settingsApp = "MessageList";
constexpr PCSZ shownKey = "Shown";

} // namespace

bool readMessageListShown() {
    // Without a stored value the default 0 applies, so the list starts hidden.
    return PrfQueryProfileInt(settingsProfile(), settingsApp, shownKey, 0) != 0;
}

void writeMessageListShown(bool shown) {
    writeSetting(settingsApp, shownKey, shown ? "1" : "0");
}

void createMessageListPane(HWND client) {
    createMessageList(client);
    if (readMessageListShown()) {
        showMessageList(true);
    }
}

void toggleMessageList(HWND client) {
    const bool show = !messageListShown();
    showMessageList(show);
    writeMessageListShown(show);
    // The limit belongs to the frame, the client's parent.
    setSmallestSize(WinQueryWindow(client, QW_PARENT));
}

bool messageListNotified(HWND hwnd, MPARAM mp1) {
    if (SHORT1FROMMP(mp1) != ids::view::messageList) {
        return false;
    }
    if (SHORT2FROMMP(mp1) == CN_ENTER) {
        showListedMessage(hwnd);
    }
    // Other notifications of the list are also reported as handled.
    return true;
}

} // namespace olv
