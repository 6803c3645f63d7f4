// The board-format board of a configuration: named from the header of the
// newest message file unpacked in its work directory, its marks file found
// by that header's board key, and its replies counted in ID<user>.POW.
#include "common/directory_search.h"
#include "common/join_path.h"
#include "engine/boards/format_boards.h"
#include "engine/boards/marks_counts.h"
#include "engine/boards/packet_names.h"
#include "engine/marks/message_identity.h"
#include "engine/mbbs/message_header.h"
#include "engine/mbbs/piece_reader.h"
#include "engine/mbbs/reply_file.h"
#include "engine/mbbs/reply_file_reader.h"

namespace olv {
namespace {

// Goes through the files in the order datedFiles gives and returns the first header that can be
// read. A file that does not open or whose header is incomplete is passed over, so an older one
// may name the board.
std::optional<ParsedHeader> newestHeader(const std::string& workDir) {
    for (const DatedFile& file : datedFiles(workDir, isMessageFileName)) {
        PieceReader stream;
        if (!stream.open(joinPath(workDir, file.name), PieceMode::raw)) {
            continue;
        }
        if (std::optional<ParsedHeader> header = readHeader(stream)) {
            return header;
        }
    }
    return std::nullopt;
}

// "u123@A.ZIP" was captured for user 123: the address "/123".
std::string ownAddressOfPacket(std::string_view packet) {
    const std::size_t at = packet.find('@');
    return at == std::string_view::npos ? std::string{}
                                        : "/" + std::string(packet.substr(1, at - 1));
}

std::string configName(std::string_view configFile) {
    const std::size_t dot = configFile.rfind('.');
    // Cuts at the last dot, so "A.B.CNF" gives "A.B". Without a dot, rfind gives npos and substr
    // keeps the whole name.
    return std::string(configFile.substr(0, dot));
}

void countReplies(BoardSummary& board, std::string_view ownAddress) {
    const std::string name = replyFileName(ownAddress);
    if (name.empty()) {
        return;
    }
    const std::string path = joinPath(board.packetDir, name);
    // The path is kept even when no such file is found, so replyPacket can name a file that does
    // not exist yet. The count is then left as it was.
    board.replyPacket = resolveFilePath(path).value_or(path);
    ReplyFileImage image;
    if (readReplyFile(board.replyPacket, image) == ReplyRead::read) {
        board.unsentReplies = static_cast<std::uint32_t>(image.blocks.size());
    }
}

void takeMarks(BoardSummary& board, const std::string& mainDir) {
    // Marks are looked up by the board key. Without one there is no reading time to compare with,
    // so having a packet is enough to call it unread.
    if (board.key.empty()) {
        board.packetUnread = !board.newestPacket.empty();
        return;
    }
    const MarksCounts marks = countMarks(mainDir, board.key);
    board.newMessages = marks.unread;
    board.personalMessages = marks.personal;
    // A packet stamped exactly at readAt counts as read.
    board.packetUnread = !board.newestPacket.empty() && board.packetTime > marks.readAt;
}

} // namespace

std::optional<BoardSummary> boardFormatBoard(const BoardPlace& place) {
    BoardSummary board;
    board.configFile = place.configFile;
    board.packetDir = place.zipDir;
    const std::vector<DatedFile> packets = datedFiles(place.zipDir, isBoardPacketName);
    if (!packets.empty()) {
        board.newestPacket = packets.front().name;
        board.packetTime = packets.front().modified;
    }
    const std::optional<ParsedHeader> header = newestHeader(place.workDir);
    // All three conditions must hold: a readable header or a board packet keeps the board in the
    // list even when QWK packets lie beside it.
    if (!header && packets.empty() && !datedFiles(place.zipDir, isQwkPacketName).empty()) {
        return std::nullopt; // a configuration kept for QWK packets only
    }
    std::string ownAddress = header ? header->identity.ownAddress : std::string{};
    if (header) {
        board.name = std::string(plainBoardName(header->identity.boardName));
        board.key = boardKey(header->serial, header->identity.boardName);
    }
    // The header's address wins, and the packet's name is the fallback. This has to be settled
    // before countReplies, which forms the reply file's name from it.
    if (ownAddress.empty() && !packets.empty()) {
        ownAddress = ownAddressOfPacket(board.newestPacket);
    }
    countReplies(board, ownAddress);
    // The name comes from the message header, then from the reply file's header, then from the
    // configuration file. countReplies must have run by now, since it sets replyPacket.
    if (board.name.empty() && !board.replyPacket.empty()) {
        board.name =
            std::string(plainBoardName(readReplyFileBoard(board.replyPacket).value_or("")));
    }
    if (board.name.empty()) {
        board.name = configName(place.configFile);
    }
    takeMarks(board, place.mainDir);
    return board;
}

} // namespace olv
