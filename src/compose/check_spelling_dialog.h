// Check Spelling (F7, while writing): steps through the editor's text from
// its start, one misspelled word at a time, selecting it in the editor and
// offering Replace, Ignore, Add and Close; a box says when the text holds
// no more misspelled words, or that no dictionary is installed.
#pragma once

#include "platform/pm.h"

namespace olv {

void checkSpellingCommand(HWND mainWindow);

MRESULT CheckSpellingDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

} // namespace olv
