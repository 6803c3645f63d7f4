// The File menu's work on packets and message files: Unzip (105), Open
// Message File (110) and Close Message File (120).
#pragma once

#include "platform/pm.h"

namespace olv {

void unzipPacket(HWND hwnd);
void openMessageFileCommand(HWND hwnd);
void closeMessageFileCommand(HWND hwnd);

} // namespace olv
