/*
 * Clears the way for a new .REP while keeping the replies of the old one. setRepAside finds the
 * old file, locks it and lets holdsReplies choose: a file without replies is deleted, while one
 * worth keeping becomes the newest backup once ageBackups has freed that name. The descriptor
 * carrying the lock lives until setRepAside returns, so the check and the moves happen under it.
 */
#include "engine/qwk/qwk_rep_backup.h"

#include "common/directory_search.h"
#include "common/file_lock.h"
#include "common/join_path.h"
#include "common/own_file.h"
#include "engine/qwk/qwk_file_read.h"
#include "engine/qwk/qwk_rep_file.h"
#include "engine/qwk/qwk_rep_zip.h"
#include "engine/qwk/qwk_reply.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace olv::qwk {
namespace {

// Whether the .REP at `path` holds replies worth a backup: anything that is
// not a readable .REP of this board without replies counts.
bool holdsReplies(const std::string& path, std::string_view bbsId) {
    const RepLimits limits;
    const FileRead read = readCappedFile(path, limits.packetBytes);
    // A file that cannot be read whole might still hold replies, so it is backed up rather than
    // deleted.
    if (read.status != FileReadStatus::ok) {
        return true;
    }
    const std::string msgName = std::string(bbsId) + ".MSG";
    const RepZipRead zip = readRepZip(read.bytes, msgName, limits.entryBytes);
    if (zip.status != RepZipStatus::ok || !zip.others.empty()) {
        return true;
    }
    const ReplyRead replies = readReplies(zip.message, bbsId);
    return !replies.bbsIdMatches || !replies.replies.empty() || replies.damaged != 0;
}

// Each backup one generation older, the oldest going; 0 or the errno.
int ageBackups(const std::string& directory, std::string_view repName) {
    // Oldest first: .BK8 replaces .BK9, then .BK7 takes the name .BK8 just left, and so on down to
    // .BAK. Going the other way, each rename would overwrite a backup not yet moved. A missing
    // generation is only a gap.
    for (int generation = repBackupGenerations - 1; generation > 0; --generation) {
        const std::string newer = repBackupPath(directory, repName, generation - 1);
        const std::string older = repBackupPath(directory, repName, generation);
        if (std::rename(newer.c_str(), older.c_str()) != 0 && errno != ENOENT) {
            return errno;
        }
    }
    return 0;
}

RepAside failedWith(int error) {
    return {RepAsideStatus::failed, error, false};
}

} // namespace

std::string repBackupPath(const std::string& directory, std::string_view repName, int generation) {
    // BOARD.REP gives BOARD.BAK for generation 0 and BOARD.BK2 for generation 2.
    const std::string_view stem = repName.substr(0, repName.rfind('.'));
    const std::string extension = generation == 0 ? ".BAK" : ".BK" + std::to_string(generation);
    return joinPath(directory, std::string(stem) + extension);
}

RepAside setRepAside(const std::string& directory, std::string_view bbsId) {
    const std::optional<std::string> found =
        findEntryIgnoringCase(directory, std::string(bbsId) + ".REP", EntryFilter::regularFile);
    if (!found) {
        return {};
    }
    const std::string path = joinPath(directory, *found);
    const OwnFile file = openOwnFile(path, O_RDONLY, false);
    if (!file.open()) {
        // The file can vanish between the search and the open; nothing is then left to move, which
        // counts as done.
        return file.absent() || file.wrongKind() ? RepAside{} : failedWith(file.error);
    }
    if (const int locked = lockWhileOpen(file.fd.get()); locked != 0) {
        return locked == EWOULDBLOCK ? RepAside{RepAsideStatus::heldElsewhere, locked, false}
                                     : failedWith(locked);
    }
    if (!holdsReplies(path, bbsId)) {
        return ::unlink(path.c_str()) == 0 ? RepAside{} : failedWith(errno);
    }
    // The backups must move before the .REP does, since its rename to .BAK would replace the
    // newest one.
    if (const int error = ageBackups(directory, *found); error != 0) {
        return failedWith(error);
    }
    if (std::rename(path.c_str(), repBackupPath(directory, *found).c_str()) != 0) {
        return failedWith(errno);
    }
    return {RepAsideStatus::done, 0, true};
}

} // namespace olv::qwk
