/*
 * Opens, probes and releases a message file together with the reply file that belongs to it.
 * loadMessageFile fills the packet that the reply file refers to and then points the current
 * packet at it, so later readers share that one object. releaseMessageFile undoes the load through
 * the same reply object.
 */
#include "engine/mbbs/loaded_message_file.h"

#include "common/directory_search.h"
#include "common/file_lock.h"
#include "common/join_path.h"
#include "common/unique_fd.h"
#include "engine/mbbs/current_message_file.h"
#include "engine/mbbs/mbbs_packet.h"
#include "engine/mbbs/message_records.h"
#include "engine/mbbs/message_text.h"
#include "engine/mbbs/parse_message_file.h"
#include "engine/mbbs/reply_file.h"

#include <cerrno>
#include <fcntl.h>

namespace olv {

std::uint16_t loadMessageFile(MbbsReplyFile& reply, const std::string& path,
                              BoardIdentity& identity, int* indexWriteError,
                              std::optional<SeparateParse> early) {
    // An early parse is moved from and used up here, and `path` is then not looked at.
    const ParsedMessageFile parsed = early ? adoptParse(reply, std::move(*early), identity)
                                           : parseMessageFile(reply, path, identity);
    if (indexWriteError) {
        *indexWriteError = parsed.indexWriteError;
    }
    setCurrentPacket(parsed.conferenceCount != 0 ? &reply.packet() : nullptr);
    return parsed.conferenceCount;
}

std::string replyFilePath(std::string_view zipDir, std::string_view ownAddress) {
    const std::string name = replyFileName(ownAddress);
    return name.empty() ? std::string{} : joinPath(zipDir, name);
}

bool replyFileExists(const std::string& path) {
    return !path.empty() && resolveFilePath(path).has_value();
}

bool replyFileHeldElsewhere(const std::string& path) {
    const std::optional<std::string> found = resolveFilePath(path);
    if (!found) {
        return false;
    }
    // O_NONBLOCK keeps the open from waiting on something like a FIFO. A failed open, or a lock
    // error other than EWOULDBLOCK, counts as not held.
    UniqueFd fd(::open(found->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    return fd.valid() && lockWhileOpen(fd.get()) == EWOULDBLOCK; // the probe's lock goes with fd
}

void releaseMessageFile(MbbsReplyFile& reply) {
    releaseMessageRecords(reply.packet().file());
    closeMessageText(reply.packet());
    closeReplyFile(reply);
}

} // namespace olv
