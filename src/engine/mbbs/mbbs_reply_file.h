// The board's reply file as a loaded packet's reply packet: the open,
// locked stream its blocks are appended through, the path it was found at,
// and the identity its header was written from. The writers
// (reply_file.h) and review (reply_file_review.h) work on it; everything
// outside the board's format uses it as a ReplyPacket.
#pragma once

#include "common/stdio_file.h"
#include "engine/board_identity.h"
#include "engine/mbbs/reply_file_rewrite.h"
#include "engine/reply_packet.h"

#include <optional>
#include <string>
#include <string_view>

namespace olv {

class MbbsPacket;

struct ReplyStream {
    StdioFile stream;
    std::string path; // the file actually opened, in the letter case found
    bool open = false;
    // The identity the open file's header was written from: a file that
    // went from its path while open is started again with it.
    BoardIdentity identity;
    // A header written since the open that has not yet gone to the disk with
    // its directory entry; the first saved block takes both there.
    bool headerUnsynced = false;
};

class MbbsReplyFile final : public ReplyPacket {
public:
    // The reply file of the message file `packet` holds; the packet gives
    // the answered records, the origination fields and the header's layout.
    explicit MbbsReplyFile(MbbsPacket& packet) : packet_(packet) {}

    MbbsPacket& packet() { return packet_; }
    const MbbsPacket& packet() const { return packet_; }
    ReplyStream& stream() { return stream_; }
    const ReplyStream& stream() const { return stream_; }

    std::string fileName() const override;
    bool isOpen() const override;
    std::string namedBoard() const override { return namedBoard_; }
    ReplyPacketResult append(const OutgoingMessage& message) override;
    ReplyPacketResult readBack(std::vector<WrittenMessage>& messages) override;
    // The blocks of the file, without finding what each answers.
    std::optional<std::size_t> messageCount() override;
    ReplyPacketResult remove(std::size_t index) override;
    ReplyPacketResult replaceText(std::size_t index, std::string_view text) override;

private:
    MbbsPacket& packet_;
    ReplyStream stream_;
    std::vector<ReplyBlockRef> readBlocks_; // the blocks of the last readBack, as read
    std::string namedBoard_;                // the board the header named then
};

struct ReplyResult;

// A writer's result as the seam gives it.
ReplyPacketResult packetResultOf(const ReplyResult& result);

// The board the reply file at `path` names in its header, as the user reads
// it, when that is another board than `board`; nothing otherwise.
std::optional<std::string> otherBoardAt(const std::string& path, std::string_view board);

// Opens the reply file in `directory` for saving: appends to the one there,
// or creates it with its header from the packet's identity. Another board's
// file is left alone (otherBoard, naming that board).
ReplyPacketResult openForSaving(MbbsReplyFile& reply, const std::string& directory);

} // namespace olv
