/*
 * Loads a board's reply packet into memory and saves it again after each change. load fills
 * message_ with the .MSG bytes, and rescan derives the replies and their extents from them.
 * append, remove and replaceText each build a complete new .MSG and pass it to rewrite, which
 * writes the ZIP and only then adopts the bytes, rescans them and takes the lock on the new file.
 * A successful open must come before any change.
 */
#include "engine/qwk/qwk_rep_file.h"

#include "common/directory_search.h"
#include "common/file_lock.h"
#include "common/join_path.h"
#include "common/own_file.h"
#include "common/replace_file.h"
#include "engine/qwk/qwk_control.h"
#include "engine/qwk/qwk_file_read.h"
#include "engine/qwk/qwk_messages.h"
#include "engine/qwk/qwk_rep_zip.h"
#include "engine/qwk/qwk_reply_edit.h"
#include "engine/qwk/qwk_text.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

namespace olv::qwk {
namespace {

// Letters and digits, at most eight: a name that can never be a path.
bool isUsableBbsId(std::string_view id) {
    // An empty id fails too; "BOARD1" passes, while "A.B" or "../X" does not.
    return !id.empty() && id.size() <= maxBbsIdLength && std::ranges::all_of(id, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

RepResult result(RepStatus status, int error = 0) {
    return {status, error};
}

RepStatus statusOf(RepZipStatus status) {
    switch (status) {
    case RepZipStatus::ok:
        return RepStatus::ok;
    case RepZipStatus::tooLarge:
        return RepStatus::tooLarge;
    case RepZipStatus::refusedEntry:
        return RepStatus::refusedEntry;
    case RepZipStatus::noMessageFile:
        return RepStatus::noMessageFile;
    case RepZipStatus::notZip:
        break;
    }
    return RepStatus::notZip;
}

RepResult readFailure(const FileRead& read) {
    switch (read.status) {
    case FileReadStatus::wrongKind:
        return result(RepStatus::wrongKind);
    case FileReadStatus::tooLarge:
        return result(RepStatus::tooLarge, read.error);
    default:
        return result(RepStatus::unreadable, read.error);
    }
}

} // namespace

RepResult RepFile::open(const std::string& directory, std::string_view bbsId,
                        const RepLimits& limits) {
    *this = RepFile();
    const RepResult loaded = load(directory, bbsId, limits);
    // load sets members as it goes and can fail halfway. Resetting again empties bbsId_, by which
    // rewrite knows that nothing is open, and lets go of a lock already taken.
    if (!loaded) {
        *this = RepFile();
    }
    return loaded;
}

RepResult RepFile::load(const std::string& directory, std::string_view bbsId,
                        const RepLimits& limits) {
    if (!isUsableBbsId(bbsId)) {
        return result(RepStatus::badBbsId);
    }
    directory_ = directory;
    bbsId_ = bbsId;
    const std::string repName = bbsId_ + ".REP";
    const std::optional<std::string> found = findEntryIgnoringCase(directory, repName);
    // The name found on disk keeps its letter case, so a later save replaces that file instead of
    // creating a second one beside it.
    path_ = joinPath(directory, found.value_or(repName));
    if (!found) {
        // With no file there is nothing to lock: held_ stays invalid, and the first rewrite
        // creates the .REP.
        belongsToBoard_ = true;
        message_ = replyFileStart(bbsId_);
        return result(RepStatus::ok);
    }
    const FileRead read = readCappedFile(path_, limits.packetBytes);
    if (read.status != FileReadStatus::ok) {
        return readFailure(read);
    }
    if (const int locked = holdLock(); locked != 0) {
        return result(RepStatus::locked, locked);
    }
    RepZipRead zip = readRepZip(read.bytes, bbsId_ + ".MSG", limits.entryBytes);
    if (zip.status != RepZipStatus::ok) {
        return result(statusOf(zip.status));
    }
    message_ = std::move(zip.message);
    otherEntries_ = std::move(zip.others);
    rescan();
    return result(RepStatus::ok);
}

int RepFile::holdLock() {
    OwnFile file = openOwnFile(path_, O_RDONLY);
    if (!file.open()) {
        held_ = UniqueFd();
        // 0 would tell the caller that the lock is held, so a failed open without an errno gets
        // EINVAL.
        return file.error != 0 ? file.error : EINVAL;
    }
    held_ = std::move(file.fd);
    const int locked = lockWhileOpen(held_.get());
    if (locked != 0) {
        // A descriptor without its lock is not kept, so a valid held_ means the lock was obtained.
        held_ = UniqueFd();
    }
    return locked;
}

bool RepFile::isAtItsPath() const {
    struct stat named {};
    const bool exists = ::stat(path_.c_str(), &named) == 0;
    if (!held_.valid()) {
        return !exists;
    }
    struct stat open {};
    // Device and inode together identify a file, so another one put under the same name compares
    // unequal. A link count of 0 means the open file was deleted.
    return exists && ::fstat(held_.get(), &open) == 0 && open.st_nlink > 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Must follow each change of message_, since extents_ holds places in those bytes and would
// otherwise point at the wrong ones.
void RepFile::rescan() {
    const ReplyRead read = readReplies(message_, bbsId_);
    belongsToBoard_ = read.bbsIdMatches;
    replies_ = read.replies;
    extents_ = replyExtents(message_);
}

RepResult RepFile::rewrite(std::vector<unsigned char> message) {
    if (bbsId_.empty()) {
        return result(RepStatus::notOpen);
    }
    if (!belongsToBoard_) {
        return result(RepStatus::otherBoard);
    }
    const std::string name = std::filesystem::path(path_).filename().string();
    const std::string msgName = bbsId_ + ".MSG";
    const WriteResult written = replaceFileWith(
        path_, directory_, name,
        [&](int fd) { return writeRepZip(fd, msgName, message, otherEntries_); },
        held_.valid() ? TargetLock::heldByCaller : TargetLock::take);
    if (!written) {
        if (written.error == EINVAL && wrongKindAt(path_) != 0) {
            return result(RepStatus::wrongKind, written.error);
        }
        return result(RepStatus::writeFailed, written.error);
    }
    // Reached only after the write succeeded; on a failure the old bytes, replies and extents
    // still stand together.
    message_ = std::move(message);
    rescan();
    // The new file is held as the old one was; should another copy of the
    // program take it first, the next change takes the lock for its moment.
    static_cast<void>(holdLock());
    return result(RepStatus::ok);
}

RepResult RepFile::append(const QwkReply& reply) {
    // Another board's packet skips this test, so that rewrite reports otherBoard, or notOpen when
    // nothing is open.
    if (belongsToBoard_ && endsInsideAReply(message_)) {
        return result(RepStatus::damagedEnd);
    }
    return rewrite(withReplyAppended(message_, reply));
}

RepResult RepFile::remove(std::size_t reply) {
    if (reply >= extents_.size()) {
        return result(RepStatus::noSuchReply);
    }
    // Given no new bytes, the extent is simply cut out. Later replies move down: after reply 1 of
    // three is removed, the former reply 2 is number 1.
    return rewrite(withExtentReplaced(message_, extents_[reply]));
}

RepResult RepFile::replaceText(std::size_t reply, std::string text) {
    if (reply >= extents_.size()) {
        return result(RepStatus::noSuchReply);
    }
    // The change is made on a copy, so replies_ keeps the old text if the write fails.
    QwkReply changed = replies_[reply];
    changed.text = std::move(text);
    return rewrite(withExtentReplaced(message_, extents_[reply], encodeReply(changed)));
}

} // namespace olv::qwk
