// QWK boards: one for each BBSID among the packets waiting, named from the
// packet's CONTROL.DAT as it sits in the ZIP, with its replies counted in
// the BBSID.REP beside the packets.
#include "common/directory_search.h"
#include "common/join_path.h"
#include "engine/boards/format_boards.h"
#include "engine/boards/marks_counts.h"
#include "engine/boards/packet_names.h"
#include "engine/boards/zip_entry_start.h"
#include "engine/marks/message_identity.h"
#include "engine/qwk/qwk_control.h"
#include "engine/qwk/qwk_file_read.h"
#include "engine/qwk/qwk_keys.h"
#include "engine/qwk/qwk_rep_zip.h"
#include "engine/qwk/qwk_reply.h"

#include <set>

namespace olv {
namespace {

// Far more than the lines up to the conference count take; the list of
// conferences after them is not needed here.
constexpr std::size_t controlStartBytes = 64 * 1024;
constexpr std::uint64_t repFileCap = std::uint64_t{64} << 20;
constexpr std::uint64_t repEntriesCap = std::uint64_t{256} << 20;

std::uint32_t countReplies(const std::string& repPath, const std::string& bbsId) {
    const qwk::FileRead file = qwk::readCappedFile(repPath, repFileCap);
    if (file.status != qwk::FileReadStatus::ok) {
        return 0;
    }
    const qwk::RepZipRead zip = qwk::readRepZip(file.bytes, bbsId + ".MSG", repEntriesCap);
    if (zip.status != qwk::RepZipStatus::ok) {
        return 0;
    }
    const qwk::ReplyRead read = qwk::readReplies(zip.message, bbsId);
    return read.bbsIdMatches ? static_cast<std::uint32_t>(read.replies.size()) : 0;
}

std::optional<BoardSummary> summarise(const BoardPlace& place, const DatedFile& packet) {
    const auto control =
        readZipEntryStart(joinPath(place.zipDir, packet.name), "CONTROL.DAT", controlStartBytes);
    if (!control) {
        return std::nullopt;
    }
    const qwk::ControlRead read = qwk::readControl(*control);
    if (read.status != qwk::ControlStatus::ok) {
        return std::nullopt;
    }
    BoardSummary board;
    board.format = BoardFormat::qwk;
    board.name = read.control.boardName;
    board.key = read.control.bbsId;
    board.configFile = place.configFile;
    board.packetDir = place.zipDir;
    board.newestPacket = packet.name;
    board.packetTime = packet.modified;
    // The marks file is named as the open packet's reader names its board.
    const MarksCounts marks =
        countMarks(place.mainDir, qwk::qwkBoardKey(read.control.bbsId, read.control.userName));
    board.newMessages = marks.unread;
    board.personalMessages = marks.personal;
    board.packetUnread = packet.modified > marks.readAt;
    const std::string repName = board.key + ".REP";
    board.replyPacket =
        resolveFilePath(joinPath(place.zipDir, repName)).value_or(joinPath(place.zipDir, repName));
    board.unsentReplies = countReplies(board.replyPacket, board.key);
    return board;
}

} // namespace

std::vector<BoardSummary> qwkBoards(const BoardPlace& place) {
    std::vector<BoardSummary> boards;
    std::set<std::string> seen;
    for (const DatedFile& packet : datedFiles(place.zipDir, isQwkPacketName)) {
        std::optional<BoardSummary> board = summarise(place, packet);
        // Newest first: an older packet of a BBSID already listed adds nothing.
        if (board && seen.insert(board->key).second) {
            boards.push_back(std::move(*board));
        }
    }
    return boards;
}

} // namespace olv
