/*
 * Keeps three menu check marks in step with their remembered settings. A command flips the stored
 * value, then the marks are all set again from the store, so the menu holds no state of its own.
 */
#include "shell/reading_choices.h"

#include "resources/ids.h"
#include "shell/settings.h"

namespace olv {

void showReadingChoices(HWND frame) {
    WinCheckFrameMenuItem(frame, ids::menu::openAtFirstNew, rememberedOpenAtFirstNew());
    WinCheckFrameMenuItem(frame, ids::menu::chooserNewCounts, rememberedNewCountsInChooser());
    WinCheckFrameMenuItem(frame, ids::menu::ownBoardDirectories, rememberedOwnBoardDirectories());
}

bool runReadingChoiceCommand(HWND client, USHORT id) {
    switch (id) {
    case ids::menu::openAtFirstNew:
        rememberOpenAtFirstNew(!rememberedOpenAtFirstNew());
        break;
    case ids::menu::chooserNewCounts:
        rememberNewCountsInChooser(!rememberedNewCountsInChooser());
        break;
    case ids::menu::ownBoardDirectories:
        rememberOwnBoardDirectories(!rememberedOwnBoardDirectories());
        break;
    default:
        // False lets runMenuCommand offer the id to its next group.
        return false;
    }
    showReadingChoices(WinQueryWindow(client, QW_PARENT));
    return true;
}

} // namespace olv
