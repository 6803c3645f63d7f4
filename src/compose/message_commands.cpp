/*
 * Runs menu items by way of the view's buttons. The item is looked up in a fixed table, and the
 * command its button has in the present mode is compared with the one the item stands for. Only
 * when they agree is the button's handler run, with the caller's compose context.
 */
#include "compose/message_commands.h"

#include "compose/alarm.h"
#include "compose/editing_state.h"
#include "resources/ids.h"

#include <array>

namespace olv {
namespace {

struct MessageItem {
    USHORT menuId;
    USHORT buttonId;
    ButtonCommand command; // what the button must do in the mode for the item to run
};

using enum ButtonCommand;
namespace menu = ids::menu;
namespace view = ids::view;

// Buttons appear twice when their command depends on the mode: replyOrSave serves both reply and
// save, so at most one of the two items can match at a time. The array size must follow the rows,
// since a missing row would leave a zeroed entry that matches id 0.
constexpr std::array<MessageItem, 15> items{{
    {menu::jumpBySubject, view::subjectLabel, jump},
    {menu::jumpByFrom, view::fromLabel, jump},
    {menu::jumpByTo, view::toLabel, jump},
    {menu::jumpByReference, view::referenceLabel, jump},
    {menu::jumpByDate, view::dateLabel, jump},
    {menu::previous, view::previousOrToggle, previous},
    {menu::next, view::nextOrTag, next},
    {menu::reply, view::replyOrSave, reply},
    {menu::newMessage, view::originateOrQuit, originate},
    {menu::saveIdentifiers, view::saveIds, saveIdentifiers},
    {menu::conference, view::conference, conference},
    {menu::showAnswered, view::previousOrToggle, viewToggle},
    {menu::tagLine, view::nextOrTag, tag},
    {menu::save, view::replyOrSave, save},
    {menu::quit, view::originateOrQuit, quit},
}};

const MessageItem* itemOf(USHORT menuId) {
    for (const MessageItem& item : items) {
        if (item.menuId == menuId) {
            return &item;
        }
    }
    return nullptr;
}

} // namespace

bool runMessageCommand(HWND mainWindow, USHORT id, ComposeContext& context) {
    const MessageItem* item = itemOf(id);
    if (item == nullptr) {
        return false;
    }
    if (commandFor(item->buttonId, viewMode(editingState())) == item->command) {
        runViewButton(mainWindow, item->buttonId, context);
    } else {
        soundAlarm();
    }
    return true;
}

} // namespace olv
