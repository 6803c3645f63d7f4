/*
 * Keeps one board's reply packet in memory and writes the whole ZIP again for each change. open
 * loads the .REP, or starts an empty message file when there is none, and takes a lock on a file
 * it found. append, remove and replaceText each build the new message bytes and pass them to
 * rewrite, the one place that replaces the file. Afterwards rescan derives the replies and their
 * extents from the new bytes, so the positions callers use always refer to the last successful
 * change.
 */
#include "engine/qwk/qwk_reply_packet.h"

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

namespace olv::qwk {
namespace {

// Letters and digits, at most eight: a name that can never be a path.
bool isUsableBbsId(std::string_view id) {
    return !id.empty() && id.size() <= maxBbsIdLength && std::ranges::all_of(id, [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

ReplyPacketResult result(ReplyPacketStatus status, int error = 0) {
    return {status, error};
}

// Without a default label, compilers can warn when a new enumerator is not handled here.
ReplyPacketStatus statusOf(RepZipStatus status) {
    switch (status) {
    case RepZipStatus::ok:
        return ReplyPacketStatus::ok;
    case RepZipStatus::tooLarge:
        return ReplyPacketStatus::tooLarge;
    case RepZipStatus::refusedEntry:
        return ReplyPacketStatus::refusedEntry;
    case RepZipStatus::noMessageFile:
        return ReplyPacketStatus::noMessageFile;
    case RepZipStatus::notZip:
        break;
    }
    return ReplyPacketStatus::notZip;
}

ReplyPacketResult readFailure(const FileRead& read) {
    switch (read.status) {
    case FileReadStatus::wrongKind:
        return result(ReplyPacketStatus::wrongKind);
    case FileReadStatus::tooLarge:
        return result(ReplyPacketStatus::tooLarge, read.error);
    default:
        return result(ReplyPacketStatus::unreadable, read.error);
    }
}

} // namespace

// load fills the members as it goes, so a failure halfway is wiped again, lock included: the
// caller finds either a loaded packet or an empty one. The arguments must not refer to this
// object's own members, which are reset before load reads them.
ReplyPacketResult ReplyPacket::open(const std::string& directory, std::string_view bbsId,
                                    const ReplyPacketLimits& limits) {
    *this = ReplyPacket();
    const ReplyPacketResult loaded = load(directory, bbsId, limits);
    if (!loaded) {
        *this = ReplyPacket();
    }
    return loaded;
}

ReplyPacketResult ReplyPacket::load(const std::string& directory, std::string_view bbsId,
                                    const ReplyPacketLimits& limits) {
    if (!isUsableBbsId(bbsId)) {
        return result(ReplyPacketStatus::badBbsId);
    }
    directory_ = directory;
    bbsId_ = bbsId;
    const std::string repName = bbsId_ + ".REP";
    const std::optional<std::string> found = findEntryIgnoringCase(directory, repName);
    // The spelling found in the directory is kept, so "board.rep" is rewritten under its own name
    // and gets no "BOARD.REP" beside it.
    path_ = joinPath(directory, found.value_or(repName));
    // Nothing is written yet. The message file consists of the BBSID record alone, and held_ stays
    // empty until the first rewrite.
    if (!found) {
        belongsToBoard_ = true;
        message_ = replyFileStart(bbsId_);
        return result(ReplyPacketStatus::ok);
    }
    const FileRead read = readCappedFile(path_, limits.packetBytes);
    if (read.status != FileReadStatus::ok) {
        return readFailure(read);
    }
    if (const int locked = holdLock(); locked != 0) {
        return result(ReplyPacketStatus::locked, locked);
    }
    // The limit covers the entries together, not each one by itself.
    RepZipRead zip = readRepZip(read.bytes, bbsId_ + ".MSG", limits.entryBytes);
    if (zip.status != RepZipStatus::ok) {
        return result(statusOf(zip.status));
    }
    message_ = std::move(zip.message);
    otherEntries_ = std::move(zip.others);
    rescan();
    return result(ReplyPacketStatus::ok);
}

int ReplyPacket::holdLock() {
    OwnFile file = openOwnFile(path_, O_RDONLY);
    if (!file.open()) {
        held_ = UniqueFd();
        // Callers take 0 as success, so an open that failed without an error code must not return
        // it.
        return file.error != 0 ? file.error : EINVAL;
    }
    held_ = std::move(file.fd);
    const int locked = lockWhileOpen(held_.get());
    // A descriptor without the lock is not kept, because rewrite takes a valid held_ as proof that
    // the lock is ours.
    if (locked != 0) {
        held_ = UniqueFd();
    }
    return locked;
}

// replies_ and extents_ come from the same bytes and have to change together, as one index is used
// for both.
void ReplyPacket::rescan() {
    const ReplyRead read = readReplies(message_, bbsId_);
    belongsToBoard_ = read.bbsIdMatches;
    replies_ = read.replies;
    extents_ = replyExtents(message_);
}

ReplyPacketResult ReplyPacket::rewrite(std::vector<unsigned char> message) {
    // An empty BBSID means that no open has succeeded.
    if (bbsId_.empty()) {
        return result(ReplyPacketStatus::notOpen);
    }
    if (!belongsToBoard_) {
        return result(ReplyPacketStatus::otherBoard);
    }
    const std::string name = std::filesystem::path(path_).filename().string();
    const std::string msgName = bbsId_ + ".MSG";
    // The other entries are written again beside the new message. When held_ already has the lock,
    // replaceFileWith is told so instead of taking it itself.
    const WriteResult written = replaceFileWith(
        path_, directory_, name,
        [&](int fd) { return writeRepZip(fd, msgName, message, otherEntries_); },
        held_.valid() ? TargetLock::heldByCaller : TargetLock::take);
    if (!written) {
        // EINVAL can have several causes, so the path is looked at before the wrong kind of file
        // is blamed.
        if (written.error == EINVAL && wrongKindAt(path_) != 0) {
            return result(ReplyPacketStatus::wrongKind, written.error);
        }
        return result(ReplyPacketStatus::writeFailed, written.error);
    }
    // Done only after the file was replaced; a failed write leaves message, replies and extents as
    // they were.
    message_ = std::move(message);
    rescan();
    // The new file is held as the old one was; should another copy of the
    // program take it first, the next change takes the lock for its moment.
    static_cast<void>(holdLock());
    return result(ReplyPacketStatus::ok);
}

ReplyPacketResult ReplyPacket::append(const QwkReply& reply) {
    // Another board's file goes on to rewrite, which answers otherBoard instead of damagedEnd.
    if (belongsToBoard_ && endsInsideAReply(message_)) {
        return result(ReplyPacketStatus::damagedEnd);
    }
    return rewrite(withReplyAppended(message_, reply));
}

ReplyPacketResult ReplyPacket::remove(std::size_t reply) {
    if (reply >= extents_.size()) {
        return result(ReplyPacketStatus::noSuchReply);
    }
    // With no replacement given, the reply's records are cut out and later replies move up: after
    // removing reply 1 of 0 to 2, the former 2 is 1.
    return rewrite(withExtentReplaced(message_, extents_[reply]));
}

ReplyPacketResult ReplyPacket::replaceText(std::size_t reply, std::string text) {
    if (reply >= extents_.size()) {
        return result(ReplyPacketStatus::noSuchReply);
    }
    // Works on a copy, so replies_ stays right if the write fails. The whole reply is encoded
    // again, because the new text can change the block count in its header; conference, names,
    // date and reference carry over.
    QwkReply changed = replies_[reply];
    changed.text = std::move(text);
    return rewrite(withExtentReplaced(message_, extents_[reply], encodeReply(changed)));
}

} // namespace olv::qwk
