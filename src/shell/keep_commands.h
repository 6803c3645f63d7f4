// The File menu's commands that keep messages outside the packet: Save
// Message As, Print and Export PDF, each for the message on show, its
// conference or the bookmarked messages. Refused with the alarm while
// writing.
#pragma once

#include "platform/pm.h"

namespace olv {

// Asks for the file, its characters (UTF-8, or the board's own bytes) and
// what becomes of an existing file, then writes the messages.
void saveMessageAsCommand(HWND mainWindow);

// The print dialog, an optional preview, and the pages.
void printCommand(HWND mainWindow);

// Asks for the file and writes the printed pages as a PDF.
void exportPdfCommand(HWND mainWindow);

} // namespace olv
