// File > Open QWK Packet... and the open of a QWK packet from the Boards
// window: the packet chosen from the Zip/Pow In/Out Directory is unpacked
// into its board's own directory in the Message Work Directory and shown
// as the capture, with its replies going to BBSID.REP beside the packet.
#pragma once

#include "platform/pm.h"
#include "shell/app_state.h"

#include <memory>
#include <string>

namespace olv {

class QwkCapture;

void openQwkPacketCommand(HWND hwnd);

// Unpacks `packet` of the Zip/Pow In/Out Directory and, once it reads,
// closes the capture on show through the usual close (its save question
// included) and shows it; a failure is told with its cause.
void openQwkPacket(HWND hwnd, const std::string& packet);

// The QWK capture on show; null while none is.
QwkCapture* qwkCapture();

// Lets the QWK capture on show go, if there is one, and publishes the
// board's session again: false when none was open.
bool closeQwkCapture(AppState& app);

} // namespace olv
