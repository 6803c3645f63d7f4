// The reply packet of an opened QWK packet, as every layer outside the format
// writes and reviews it: BBSID.REP in the directory the packet came from,
// over RepFile. A reply goes to the conference of the message answered, to
// its sender, with "Re: " before its subject unless the message says
// otherwise, and its number as the reference; a new message goes to one of
// the packet's conferences. The Bulletins conference takes no replies.
// QWK headers have no receipt flag: a receipt asked for is not written.
// When the .REP has gone from its path (uploaded and removed, or replaced by
// another program), a reply starts a new one there, as the board's reply
// file does, and review reads what stands at the path now.
#pragma once

#include "engine/qwk/qwk_reader.h"
#include "engine/qwk/qwk_rep_file.h"
#include "engine/reply_packet.h"

#include <string>
#include <vector>

namespace olv::qwk {

enum class RepMode {
    append,    // the replies already in the .REP stay, new ones follow
    startAnew, // the .REP starts empty; one with replies is kept as BBSID.BAK
};

class QwkReplies final : public ReplyPacket {
public:
    // `reader` is the packet the replies answer; it must outlive this.
    explicit QwkReplies(const QwkReader& reader) : reader_(reader) {}

    // Opens `directory`'s BBSID.REP (created with the first reply when there
    // is none) and holds it locked while open. A .REP whose BBSID.MSG names
    // another board is not opened (otherBoard) when appending; starting anew
    // keeps it as the backup.
    ReplyPacketResult open(const std::string& directory, RepMode mode);
    // The backup the last open with startAnew made, or empty.
    const std::string& backupPath() const { return backupPath_; }

    std::string fileName() const override;
    bool isOpen() const override { return open_; }

    ReplyPacketResult append(const OutgoingMessage& message) override;
    ReplyPacketResult readBack(std::vector<WrittenMessage>& messages) override;
    ReplyPacketResult remove(std::size_t index) override;
    ReplyPacketResult replaceText(std::size_t index, std::string_view text) override;

private:
    ReplyPacketResult replyTo(const OutgoingMessage& message, QwkReply& reply) const;
    ReplyPacketResult newMessage(const OutgoingMessage& message, QwkReply& reply) const;
    bool unchangedSinceReadBack(std::size_t index) const;
    ReplyPacketResult resultOf(const RepResult& result) const;
    // Opens the .REP at its path again when it has gone from there.
    ReplyPacketResult followPath(RepMode mode);

    const QwkReader& reader_;
    RepFile rep_;
    std::string directory_;
    bool open_ = false;
    std::string backupPath_;
    std::vector<std::vector<unsigned char>> readBack_; // each reply's bytes at the last readBack
};

// The editor's text as a reply carries it: up to a NUL, lines ended by LF
// (every CR dropped, so CR CR LF is one line end), a TAB as four blanks.
[[nodiscard]] std::string replyTextOf(std::string_view edited);

} // namespace olv::qwk
