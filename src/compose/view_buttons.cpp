// The message view's buttons: each press asks the editing state's table what
// the button does in the current mode and runs that command.
#include "compose/view_buttons.h"

#include "compose/alarm.h"
#include "compose/edit_mode.h"
#include "compose/editing_state.h"
#include "compose/jump_chooser.h"
#include "compose/reading_commands.h"
#include "compose/writing_commands.h"

namespace olv {

void runViewButton(HWND mainWindow, USHORT id, ComposeContext& context) {
    // The mode is worked out at each press, because the commands below change it: an id that means
    // reply while reading can mean something else once the editor is open.
    switch (commandFor(id, viewMode(editingState()))) {
    case ButtonCommand::alarm:
        soundAlarm();
        break;
    case ButtonCommand::jump:
        // The one command that is given the button's id as well.
        jumpToMessage(mainWindow, id);
        break;
    case ButtonCommand::previous:
        showPreviousMessage(mainWindow);
        break;
    case ButtonCommand::next:
        showNextMessage(mainWindow);
        break;
    case ButtonCommand::conference:
        chooseConference(mainWindow, context.newCountsInChooser);
        break;
    case ButtonCommand::reply:
        startReply(mainWindow);
        break;
    case ButtonCommand::originate:
        startNewMessage(mainWindow, context);
        break;
    case ButtonCommand::saveIdentifiers:
        saveIdentifiers(mainWindow, context);
        break;
    case ButtonCommand::viewToggle:
        toggleAnsweredMessage(mainWindow);
        break;
    case ButtonCommand::tag:
        insertTag(mainWindow, context);
        break;
    case ButtonCommand::save:
        saveEdit(mainWindow, context);
        break;
    case ButtonCommand::quit:
        quitEdit(mainWindow, context);
        break;
    // Does nothing and stays silent, unlike the alarm case. The switch has no default label, so a
    // compiler that warns about unhandled enumerators can point out a command added without a case
    // here.
    case ButtonCommand::none:
        break;
    }
}

} // namespace olv
