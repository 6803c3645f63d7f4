/*
 * Opens the help window at a topic that fits the request: the menu's Guide looks at what the user
 * is doing, Keys has a fixed topic, and a dialog's request carries the dialog's id. Each call
 * passes the message view as the source of the font.
 */
#include "shell/help_commands.h"

#include "compose/editing_state.h"
#include "resources/ids.h"
#include "shell/help_window.h"
#include "view/message_list_pane.h"
#include "view/message_view.h"

namespace olv {
namespace {

bool messageListHasFocus() {
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    return messageListShown() && focus &&
           WinQueryWindowUShort(focus, QWS_ID) == ids::view::messageList;
}

// Writing, the message list with the focus, reading, or no message file yet.
res::HelpTopic topicHere() {
    // The order decides: writing wins even while the message list has the focus.
    const EditingState& editing = editingState();
    if (editing.replying != 0 || editing.originating != 0 || editing.editingReviewed != 0) {
        return res::HelpTopic::writing;
    }
    if (messageListHasFocus()) {
        return res::HelpTopic::messageList;
    }
    return editing.messageFileOpen != 0 ? res::HelpTopic::reading : res::HelpTopic::packets;
}

} // namespace

bool runHelpCommand(HWND client, USHORT id) {
    switch (id) {
    case ids::menu::helpGuide:
        showHelp(client, topicHere(), messageView());
        return true;
    case ids::menu::helpKeys:
        showHelp(client, res::HelpTopic::keys, messageView());
        return true;
    }
    return false;
}

MRESULT dialogHelpRequested(HWND client, MPARAM mp1, MPARAM mp2) {
    // mp2 holds the dialog's handle; when it is null, the client window owns the help instead.
    const auto dialog = reinterpret_cast<HWND>(mp2);
    showHelp(dialog ? dialog : client, res::helpTopicOfDialog(SHORT1FROMMP(mp1)), messageView());
    return MRFROMLONG(0);
}

} // namespace olv
