// The board's capture as the shell publishes it for the callers it does
// not yet hand its session: the reply file (and through it the packet) of
// the published session, and the packet's record after a successful open;
// null otherwise. Neither owns anything.
#pragma once

#include "engine/mbbs/mbbs_packet.h"
#include "engine/mbbs/mbbs_reply_file.h"
#include "engine/mbbs/message_file.h"

namespace olv {

MessageFile* currentMessageFile();
// Null ends the loaded packet too.
void setCurrentMessageFile(MessageFile* file);
// The packet's record as the current file and the packet as the loaded one.
void setCurrentPacket(MbbsPacket* packet);

MbbsReplyFile* currentReplyFile();

// The packet of the published reply file; null while there is none.
MbbsPacket* currentPacket();

} // namespace olv
