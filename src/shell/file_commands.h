// The File menu's work on packets and message files: Unzip (105), Open
// Message File (110) and Close Message File (120).
#pragma once

#include "platform/pm.h"

#include <string>

namespace olv {

void unzipPacket(HWND hwnd);
void openMessageFileCommand(HWND hwnd);
void closeMessageFileCommand(HWND hwnd);

// Unpacks `packet` from the Zip/Pow In/Out Directory and opens the message
// file it brought, after closing the one on show through the usual close;
// a failure is told with its cause.
void openPacket(HWND hwnd, const std::string& packet);

} // namespace olv
