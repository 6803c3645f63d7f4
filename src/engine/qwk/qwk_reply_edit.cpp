/*
 * Finds and splices the records of single replies in a message file held in memory. The functions
 * leave their input alone and return new bytes or facts about the old ones. An extent holds just
 * for the bytes it was computed from, so after a splice the extents have to be computed again.
 */
#include "engine/qwk/qwk_reply_edit.h"

#include "engine/qwk/qwk_messages.h"

namespace olv::qwk {

std::vector<ReplyExtent> replyExtents(std::span<const unsigned char> file) {
    std::vector<ReplyExtent> extents;
    if (file.size() < recordSize) {
        return extents;
    }
    // The same scan as in readReplies, again accepting every conference, keeps extent i and reply
    // i together.
    const QwkScan scan = scanMessages(file, [](std::uint16_t) { return true; });
    for (const QwkMessage& m : scan.messages) {
        // A header in record 5 with 3 blocks gives 640 and 384 bytes.
        extents.push_back(
            {std::size_t{m.headerRecord} * recordSize, std::size_t{m.blocks} * recordSize});
    }
    return extents;
}

bool endsInsideAReply(std::span<const unsigned char> file) {
    return scanMessages(file, [](std::uint16_t) { return true; }).cutBlockCount > 0;
}

std::vector<unsigned char> withReplyAppended(std::span<const unsigned char> file,
                                             const QwkReply& reply) {
    // Of 1,000 bytes, 7 whole records or 896 bytes stay.
    std::vector<unsigned char> bytes(
        file.begin(),
        file.begin() + static_cast<std::ptrdiff_t>(file.size() / recordSize * recordSize));
    const std::vector<unsigned char> added = encodeReply(reply);
    bytes.insert(bytes.end(), added.begin(), added.end());
    return bytes;
}

std::vector<unsigned char> withExtentReplaced(std::span<const unsigned char> file,
                                              ReplyExtent extent,
                                              std::span<const unsigned char> replacement) {
    // The extent has to lie inside the file, since nothing here checks it.
    const auto start = file.begin() + static_cast<std::ptrdiff_t>(extent.at);
    std::vector<unsigned char> bytes(file.begin(), start);
    bytes.reserve(file.size() - extent.size + replacement.size());
    bytes.insert(bytes.end(), replacement.begin(), replacement.end());
    bytes.insert(bytes.end(), start + static_cast<std::ptrdiff_t>(extent.size), file.end());
    return bytes;
}

} // namespace olv::qwk
