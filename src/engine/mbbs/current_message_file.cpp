#include "engine/mbbs/current_message_file.h"

#include "engine/mbbs/engine_state.h"

namespace olv {

MessageFile* currentMessageFile() {
    return engine().publishedFile;
}

void setCurrentMessageFile(MessageFile* file) {
    engine().publishedFile = file;
}

} // namespace olv
