/*
 * Turns the list's selection and menu commands into changes of what is shown. A list command is
 * worked out as a complete new set of options from the current ones before it is applied, so an id
 * that is no list command changes nothing. While a text is being written, both entry points sound
 * the alarm and leave the message and the options alone.
 */
#include "shell/list_commands.h"

#include "compose/alarm.h"
#include "compose/editing_state.h"
#include "engine/list/message_list.h"
#include "engine/published_packet.h"
#include "engine/reading_position.h"
#include "resources/ids.h"
#include "view/message_list_pane.h"
#include "view/view_text.h"

#include <optional>

namespace olv {
namespace {

std::optional<ListFilter> filterOf(USHORT id) {
    switch (id) {
    case ids::menu::listAll:
        return ListFilter::all;
    case ids::menu::listNew:
        return ListFilter::unread;
    case ids::menu::listPersonal:
        return ListFilter::personal;
    case ids::menu::listBookmarked:
        return ListFilter::bookmarked;
    default:
        return std::nullopt;
    }
}

// The options the command gives, or none when id is no list command.
std::optional<MessageListOptions> optionsAfter(USHORT id, MessageListOptions options) {
    // Scope and threads are toggles on the options passed in, while a filter command replaces the
    // filter and keeps the other two.
    if (id == ids::menu::listEveryConference) {
        options.scope = options.scope == ListScope::everyConference ? ListScope::conferenceOnShow
                                                                    : ListScope::everyConference;
        return options;
    }
    if (id == ids::menu::listThreads) {
        options.threaded = !options.threaded;
        return options;
    }
    if (const std::optional<ListFilter> filter = filterOf(id)) {
        options.filter = *filter;
        return options;
    }
    return std::nullopt;
}

} // namespace

void showListedMessage(HWND mainWindow) {
    PacketReader* packet = loadedPacket();
    const ULONG key =
        ULONGFROMMR(WinSendMsg(messageListControl(), CM_QUERYSELECTED, MPVOID, MPVOID));
    if (isWriting(editingState()) || packet == nullptr) {
        soundAlarm();
        return;
    }
    // CNR_NONE means nothing is selected. The key becomes a position only once isListed has
    // accepted it for the loaded packet.
    if (key == CNR_NONE || !isListed(*packet, key)) {
        return;
    }
    if (packet->onShow() == positionOf(key)) {
        return;
    }
    packet->show(positionOf(key));
    showCurrentMessage(mainWindow);
}

bool runListCommand(USHORT id) {
    const std::optional<MessageListOptions> options = optionsAfter(id, messageListOptions());
    if (!options) {
        return false;
    }
    // Tested after the id is known to be a list command, so other commands pass without an alarm.
    // True still marks the command as handled.
    if (isWriting(editingState())) {
        soundAlarm();
        return true;
    }
    setMessageListOptions(*options);
    return true;
}

} // namespace olv
