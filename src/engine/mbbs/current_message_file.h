// The loaded message file as the open and close sequences publish it: the
// engine's record after a successful open, null otherwise.
#pragma once

#include "engine/mbbs/message_file.h"

namespace olv {

MessageFile* currentMessageFile();
void setCurrentMessageFile(MessageFile* file);

} // namespace olv
