// The main window's side of the message list: whether it is shown, kept
// across runs, its Ctrl+M toggle, and its notifications.
#pragma once

#include "platform/pm.h"

namespace olv {

// Whether the list is to be shown, as remembered from the last run.
bool readMessageListShown();
void writeMessageListShown(bool shown);

// Builds the list in the client, shown when it was shown last time.
void createMessageListPane(HWND client);

// Ctrl+M and View > Message List: shows or hides the list, remembers it,
// and lets the frame be no smaller than the view needs beside it.
void toggleMessageList(HWND client);

// WM_CONTROL from the list: Enter or a double click shows that message.
// False when the notification is not the list's.
bool messageListNotified(HWND hwnd, MPARAM mp1);

} // namespace olv
