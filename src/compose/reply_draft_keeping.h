// Keeping the draft of the text being written (engine/reply_draft.h): saved
// once typing has settled for a moment and when a signal ends the program,
// removed when the edit ends, and offered back when the message file it
// belongs to is open again.
#pragma once

#include "compose/compose_context.h"
#include "platform/pm.h"

#include <string>

namespace olv {

inline constexpr ULONG draftTimer = 2;
inline constexpr ULONG draftSettleMilliseconds = 3000;

// The editor's text changed: while writing, the draft is kept once no
// change has come for a moment.
void draftTextChanged(HWND client);

// WM_TIMER on the client: the draft timer stops and keeps the draft. False
// for any other timer.
bool draftTimerFired(HWND client, ULONG timerId, const ComposeContext& context);

// Keeps the draft of the reply or new message being written; nothing while
// none is, or while a reviewed reply is edited (the reply file holds it).
// False when the draft could not be written.
bool keepDraft(const ComposeContext& context);

// The edit ended (saved, quit or discarded): its draft goes.
void dropDraft(HWND client, const ComposeContext& context);

// From now on no draft is removed: a signal is ending the program, and
// whatever the boxes still up answer, the draft stays for the next start.
// A new main window lets drafts go again.
void holdDrafts(bool held = true);

// Right after the message file opened: a draft written on this file is
// offered back. Yes (the default) takes up the edit with its text; No
// removes the draft.
void offerDraft(HWND client, const ComposeContext& context);

} // namespace olv
