// Feeds the QWK readers hostile packets: the first two bytes give the length
// of a CONTROL.DAT, the next two that of an NDX file, and the rest is
// MESSAGES.DAT, read also as a reply message file and written back. The
// packet is then walked through the reader every other layer sees.
#include "engine/qwk/qwk_control.h"
#include "engine/qwk/qwk_index.h"
#include "engine/qwk/qwk_messages.h"
#include "engine/qwk/qwk_reader.h"
#include "engine/qwk/qwk_reply.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// Every conference and message through the reader: the fields lie in the
// header's 25-byte fields or the long fields, and each text can be read.
void readThroughReader(ControlRead read, std::span<const unsigned char> ndx,
                       std::span<const unsigned char> messages) {
    if (read.status != ControlStatus::ok) {
        return;
    }
    FileBytes bytes(messages.size());
    if (!messages.empty()) {
        std::memcpy(bytes.data(), messages.data(), messages.size());
    }
    auto packet = std::make_unique<QwkPacket>(std::move(read.control), std::move(bytes));
    for (std::size_t c = 0; c < packet->conferences().size(); ++c) {
        packet->takeConferenceIndex(c, ndx);
    }
    packet->takePersonalIndex(ndx);
    packet->addText(
        {"BLT-0.1", std::string(reinterpret_cast<const char*>(ndx.data()), ndx.size())});
    QwkReader reader(std::move(packet));
    for (std::size_t c = 0; c < reader.conferenceCount(); ++c) {
        for (std::size_t m = 0; m < reader.messageCount(c); ++m) {
            const olv::MessageFields fields = reader.fields(c, m);
            if (!reader.isBulletins(c) && (fields.reference.size() > 7 || fields.date.size() > 8)) {
                std::abort();
            }
            (void)reader.flags(c, m);
            (void)reader.markKey(c, m);
            if (!reader.readText(c, m)) {
                std::abort();
            }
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
    readThroughReader(readControl({reinterpret_cast<const char*>(control.data()), control.size()}),
                      ndx, rest);
    return 0;
}
