// Feeds the QWK readers hostile packets: the first two bytes give the length
// of a CONTROL.DAT, the next two that of an NDX file, and the rest is
// MESSAGES.DAT, read also as a reply message file and written back.
#include "engine/qwk/qwk_control.h"
#include "engine/qwk/qwk_index.h"
#include "engine/qwk/qwk_messages.h"
#include "engine/qwk/qwk_reply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <unordered_set>

using namespace olv::qwk;

namespace {

std::span<const unsigned char> take(std::span<const unsigned char>& rest, std::size_t size) {
    size = std::min(size, rest.size());
    std::span<const unsigned char> part = rest.first(size);
    rest = rest.subspan(size);
    return part;
}

void readPacket(std::span<const unsigned char> control, std::span<const unsigned char> ndx,
                std::span<const unsigned char> messages) {
    const ControlRead read =
        readControl({reinterpret_cast<const char*>(control.data()), control.size()});
    std::unordered_set<std::uint16_t> numbers;
    for (const QwkConference& c : read.control.conferences) {
        numbers.insert(c.number);
    }
    const QwkScan scan =
        scanMessages(messages, [&](std::uint16_t n) { return numbers.count(n) != 0; });
    for (const QwkMessage& m : scan.messages) {
        if (m.blocks == 0 ||
            (std::size_t{m.headerRecord} + m.blocks) * recordSize > messages.size() ||
            numbers.count(m.conference) == 0) {
            std::abort(); // a message outside the file or in no listed conference
        }
        (void)decodeHeader(headerRecordOf(messages, m));
        (void)messageText(messages, m);
    }
    for (std::size_t position : indexedMessages(ndx, scan)) {
        if (position >= scan.messages.size()) {
            std::abort();
        }
    }
}

// Read back, written again and read once more: the same replies.
void rewriteReplies(std::span<const unsigned char> file) {
    const ReplyRead first = readReplies(file, "FUZZ");
    std::vector<unsigned char> again = replyFileStart("FUZZ");
    for (const QwkReply& r : first.replies) {
        const std::vector<unsigned char> b = encodeReply(r);
        again.insert(again.end(), b.begin(), b.end());
    }
    const ReplyRead second = readReplies(again, "FUZZ");
    if (!second.bbsIdMatches || second.replies.size() != first.replies.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < first.replies.size(); ++i) {
        if (second.replies[i].conference != first.replies[i].conference ||
            second.replies[i].isPrivate != first.replies[i].isPrivate ||
            second.replies[i].reference != first.replies[i].reference) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const unsigned char> rest(data, size);
    const std::span<const unsigned char> lengths = take(rest, 4);
    if (lengths.size() < 4) {
        return 0;
    }
    const std::span<const unsigned char> control = take(rest, lengths[0] | (lengths[1] << 8));
    const std::span<const unsigned char> ndx = take(rest, lengths[2] | (lengths[3] << 8));
    readPacket(control, ndx, rest);
    rewriteReplies(rest);
    return 0;
}
