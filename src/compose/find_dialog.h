// The Find dialog: the text to find, the fields to look in, letter case and
// the scope, filled from and written back to a FindRequest.
#pragma once

#include "engine/search/message_search.h"
#include "platform/pm.h"

namespace olv {

// Texts longer than this are not taken by the entry field.
inline constexpr LONG findTextLimit = 60;

MRESULT FindDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Shows the dialog with the request's settings; true and the request
// changed when the user chose Find, false and nothing changed on Cancel.
bool askFindRequest(HWND owner, FindRequest& request);

} // namespace olv
