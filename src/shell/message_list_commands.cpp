#include "shell/message_list_commands.h"

#include "compose/list_commands.h"
#include "resources/ids.h"
#include "shell/olvanta.h"
#include "view/message_list_pane.h"

namespace olv {
namespace {

// FIXME: keep this in the settings file once the platform has one; until
// then the choice lasts as long as the process.
bool rememberedShown = false;

} // namespace

bool readMessageListShown() {
    return rememberedShown;
}

void writeMessageListShown(bool shown) {
    rememberedShown = shown;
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
    setSmallestSize(WinQueryWindow(client, QW_PARENT));
}

bool messageListNotified(HWND hwnd, MPARAM mp1) {
    if (SHORT1FROMMP(mp1) != ids::view::messageList) {
        return false;
    }
    if (SHORT2FROMMP(mp1) == CN_ENTER) {
        showListedMessage(hwnd);
    }
    return true;
}

} // namespace olv
