// The scan of an opened packet: messages sorted into their conferences, the
// personal flags, and the NDX files checked against the scan.
#include "engine/qwk/qwk_packet.h"

#include "common/letter_case.h"
#include "engine/qwk/qwk_index.h"
#include "engine/qwk/qwk_reply.h"
#include "engine/qwk/qwk_text.h"

#include <limits>

namespace olv::qwk {
namespace {

constexpr std::uint32_t unlisted = std::numeric_limits<std::uint32_t>::max();

} // namespace

QwkPacket::QwkPacket(QwkControl control, FileBytes messagesDat)
    : control_(std::move(control)), bytes_(std::move(messagesDat)) {
    // One slot for each 16-bit number, so any conference field can be looked up without a range
    // check.
    std::vector<std::uint32_t> slotOf(std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1,
                                      unlisted);
    for (const QwkConference& c : control_.conferences) {
        slotOf[c.number] = static_cast<std::uint32_t>(conferences_.size());
        conferences_.push_back({c.number, c.name, {}});
    }
    // The slots must be filled by now, as the scan asks them which conferences are listed. It
    // reads the member `bytes_`, since the parameter has been moved from.
    scan_ = scanMessages(
        bytes_, [&](std::uint16_t n) { return slotOf[n] != unlisted; }, control_.userName,
        control_.messageCount);
    counts_.killed = scan_.killed;
    counts_.unlistedConference = scan_.unlistedConference;
    counts_.badBlockCount = scan_.badBlockCount;
    counts_.cutBlockCount = scan_.cutBlockCount;
    counts_.trailingBytes = scan_.trailingBytes;
    personal_.resize(scan_.messages.size());
    for (std::uint32_t i = 0; i < scan_.messages.size(); ++i) {
        // The scan keeps only listed conferences, so the slot is a real position here. Going
        // through the messages in order keeps each conference's list in file order.
        conferences_[slotOf[scan_.messages[i].conference]].messages.push_back(i);
        personal_[i] = scan_.messages[i].toUser;
    }
}

// `message` is a position in messages() and is not checked. The header's views point into
// `bytes_`, so they must not outlive the packet.
QwkHeader QwkPacket::header(std::uint32_t message) const {
    return decodeHeader(headerRecordOf(bytes_, scan_.messages[message]));
}

QwkText QwkPacket::text(std::uint32_t message) const {
    return messageText(bytes_, scan_.messages[message]);
}

void QwkPacket::takeConferenceIndex(std::size_t conference, std::span<const unsigned char> ndx) {
    const std::uint16_t number = conferences_[conference].number;
    const std::size_t entries = ndx.size() / indexEntrySize;
    std::size_t agreeing = 0;
    for (std::size_t position : indexedMessages(ndx, scan_)) {
        agreeing += scan_.messages[position].conference == number ? 1 : 0;
    }
    // Repeats and messages of other conferences count as passed over: 10 entries naming 8
    // different messages, 7 of them in this conference, add 3.
    counts_.indexEntriesPassedOver += entries - agreeing;
}

void QwkPacket::takePersonalIndex(std::span<const unsigned char> ndx) {
    const std::vector<std::size_t> named = indexedMessages(ndx, scan_);
    for (std::size_t position : named) {
        // The index only adds to the flags: a message addressed to the user stays personal even if
        // the index omits it.
        personal_[position] = true;
    }
    counts_.indexEntriesPassedOver += ndx.size() / indexEntrySize - named.size();
}

} // namespace olv::qwk
