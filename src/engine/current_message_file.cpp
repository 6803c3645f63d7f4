/*
 * Holds one pointer to the loaded message file, without owning it.
 */
#include "engine/current_message_file.h"

namespace olv {
namespace {
MessageFile* loaded = nullptr;
} // namespace

MessageFile* currentMessageFile() {
    return loaded;
}

void setCurrentMessageFile(MessageFile* file) {
    loaded = file;
}

} // namespace olv
