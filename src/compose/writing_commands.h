// The commands that start, extend and end a reply or a new message, and
// storing correspondents' identifiers from the message on show.
#pragma once

#include "compose/compose_context.h"
#include "platform/pm.h"

namespace olv {

// Reading: answer the message on show, when its sender carries an
// identifier; otherwise the alarm and a box.
void startReply(HWND mainWindow);

// Reading: as startReply, the reply written as private; refused with the
// alarm where the Reply button would be.
void startPrivateReply(HWND mainWindow);

// Reading: the origination dialog, and on OK the editor for a new message.
void startNewMessage(HWND mainWindow, const ComposeContext& context);

// Writing: a chosen tag line appended at the end of the text.
void insertTag(HWND mainWindow, const ComposeContext& context);

// Writing: save the text and return to reading.
void saveEdit(HWND mainWindow, const ComposeContext& context);

// Writing: throw the text away once the user confirms.
void quitEdit(HWND mainWindow, const ComposeContext& context);

// Reading: the save-identifiers dialog for the message on show.
void saveIdentifiers(HWND mainWindow, const ComposeContext& context);

} // namespace olv
