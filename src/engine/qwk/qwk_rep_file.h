// The reply packet beside a QWK packet: BBSID.REP, a ZIP holding BBSID.MSG.
// The .MSG is read straight from the ZIP into memory and written straight
// into a new ZIP: it is never unpacked into the work directory, so no
// listing of message files can ever find it there. Every change (append,
// delete, replace a text) writes the whole .REP anew through a temporary
// file and a rename, so a failed write leaves the old .REP whole; the other
// replies keep their bytes exactly. Other entries of the ZIP are kept. While
// open, the .REP is held locked, so a second copy of the program is told
// instead of writing over what this one saved.
#pragma once

#include "common/unique_fd.h"
#include "engine/qwk/qwk_reply.h"
#include "engine/qwk/qwk_reply_edit.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace olv::qwk {

struct RepLimits {
    std::uint64_t packetBytes = std::uint64_t{64} << 20; // the .REP file
    std::uint64_t entryBytes = std::uint64_t{256} << 20; // all its entries unpacked
};

enum class RepStatus {
    ok,
    notOpen,       // no open succeeded: nothing to write to
    badBbsId,      // the BBSID could not name a file
    wrongKind,     // a FIFO, a directory... holds the .REP's name
    tooLarge,      // the .REP or its entries are larger than their caps
    unreadable,    // the .REP could not be read: see `error`
    notZip,        // it is no ZIP, or a damaged one
    refusedEntry,  // a link, or a second BBSID.MSG
    noMessageFile, // the ZIP holds no BBSID.MSG
    locked,        // another open of the .REP (another copy of the program) holds it
    otherBoard,    // its BBSID.MSG names another board: never written to
    damagedEnd,    // the last reply runs past the end: nothing is appended after it
    noSuchReply,   // a reply number past the replies
    writeFailed,   // writing the new .REP failed: see `error`
};

struct [[nodiscard]] RepResult {
    RepStatus status = RepStatus::ok;
    int error = 0; // the errno where the system failed, for failureCause

    bool ok() const { return status == RepStatus::ok; }
    explicit operator bool() const { return ok(); }
};

class RepFile {
public:
    // Reads `directory`'s BBSID.REP (in any letter case). When there is
    // none, the packet is empty and the first change creates it. A failed
    // open leaves the packet closed.
    [[nodiscard]] RepResult open(const std::string& directory, std::string_view bbsId,
                                 const RepLimits& limits = {});

    // The .REP's path, as on disk or as it will be created.
    const std::string& path() const { return path_; }
    // Whether the .MSG names this board (a new packet does).
    bool belongsToBoard() const { return belongsToBoard_; }
    const std::vector<QwkReply>& replies() const { return replies_; }
    // The bytes of reply `reply` in the .MSG, header record included.
    std::span<const unsigned char> replyBytes(std::size_t reply) const {
        return std::span(message_).subspan(extents_[reply].at, extents_[reply].size);
    }
    // Whether the .REP this holds is still the file at its path: false once
    // it was deleted, moved away or replaced by another program (a .REP
    // uploaded and removed, or rewritten by another reader), or when a file
    // appeared where this one had none.
    bool isAtItsPath() const;
    // The bytes of the BBSID.MSG as it stands.
    std::span<const unsigned char> messageFile() const { return message_; }

    RepResult append(const QwkReply& reply);
    RepResult remove(std::size_t reply);
    RepResult replaceText(std::size_t reply, std::string text);

private:
    RepResult load(const std::string& directory, std::string_view bbsId, const RepLimits& limits);
    RepResult rewrite(std::vector<unsigned char> message);
    void rescan();
    int holdLock(); // 0, or the errno of the open or the lock

    std::string directory_;
    std::string path_;
    UniqueFd held_; // the .REP, open and locked while this packet holds it
    std::string bbsId_;
    bool belongsToBoard_ = false;
    std::vector<unsigned char> message_;
    std::vector<std::pair<std::string, std::vector<unsigned char>>> otherEntries_;
    std::vector<QwkReply> replies_;
    std::vector<ReplyExtent> extents_; // each reply's bytes in message_
};

} // namespace olv::qwk
