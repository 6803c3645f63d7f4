// The message view's buttons: each press asks the editing state's table what
// the button does in the current mode and runs that command.
#include "compose/view_buttons.h"

#include "compose/alarm.h"
#include "compose/editing_state.h"
#include "compose/jump_chooser.h"
#include "compose/reading_commands.h"

namespace olv {

void runViewButton(HWND mainWindow, USHORT id, ComposeContext& /*context*/) {
    switch (commandFor(id, viewMode(editingState()))) {
    case ButtonCommand::alarm:
        soundAlarm();
        break;
    case ButtonCommand::jump:
        jumpToMessage(mainWindow, id);
        break;
    case ButtonCommand::previous:
        showPreviousMessage(mainWindow);
        break;
    case ButtonCommand::next:
        showNextMessage(mainWindow);
        break;
    case ButtonCommand::conference:
        chooseConference(mainWindow);
        break;
    case ButtonCommand::reply:
    case ButtonCommand::originate:
    case ButtonCommand::saveIdentifiers:
    case ButtonCommand::viewToggle:
    case ButtonCommand::tag:
    case ButtonCommand::save:
    case ButtonCommand::quit:
        // FIXME: reply, originate, save identifiers, view toggle, tag, save
        // and quit come with the editor; until then these presses do nothing.
        break;
    case ButtonCommand::none:
        break;
    }
}

} // namespace olv
