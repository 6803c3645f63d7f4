// Spelling while writing: the editor's misspelled words underlined as the
// user types, and its context menu with suggestions, "Add to Dictionary"
// and "Ignore". The editor asks through WM_CONTROL; the main window hands
// those notifications and the menu's commands here.
#pragma once

#include "platform/pm.h"

namespace olv {

// Underlining starts when writing starts (the dictionary is loaded then, the
// first time) and ends with it; the message view is never underlined.
void startSpellUnderlines(HWND editor);
void stopSpellUnderlines(HWND editor);

// WM_CONTROL from the editor: a paragraph to underline, a context menu to fill.
MRESULT editorNotified(MPARAM mp1, MPARAM mp2);

// A suggestion, Add to Dictionary or Ignore chosen in the context menu;
// false for any other id.
bool runSpellingMenuCommand(HWND mainWindow, USHORT id);

} // namespace olv
