#include "shell/qwk_capture.h"

#include "common/directory_search.h"
#include "common/field_text.h"
#include "engine/mbbs/current_message_file.h"
#include "engine/mbbs/message_file.h"
#include "engine/qwk/qwk_reader.h"
#include "engine/qwk/qwk_replies.h"

#include <algorithm>
#include <limits>

namespace olv {
namespace {

// FIXME: the reading record holds 26 conferences and 65,535 messages in
// each; a packet's messages past those are not shown (counted in
// `notShown`).
std::unique_ptr<MessageFile> readingRecordOf(const PacketReader& packet, std::size_t& notShown) {
    auto file = std::make_unique<MessageFile>();
    const std::size_t conferences = std::min(packet.conferenceCount(), conferenceSlots);
    for (std::size_t c = 0; c < conferences; ++c) {
        setFieldText(file->conferenceNames[c], packet.conference(c).label);
        const std::size_t count = std::min<std::size_t>(packet.messageCount(c),
                                                        std::numeric_limits<std::uint16_t>::max());
        for (std::size_t m = 0; m < count; ++m) {
            const MessageFields f = packet.fields(c, m);
            file->messageTables[c].push_back(
                RecordTexts{f.subject, f.from, f.to, f.reference, f.date}, 0);
        }
        file->messageCounts[c] = static_cast<std::uint16_t>(count);
        notShown += packet.messageCount(c) - count;
    }
    for (std::size_t c = conferences; c < packet.conferenceCount(); ++c) {
        notShown += packet.messageCount(c);
    }
    file->conferenceCount = static_cast<std::uint16_t>(conferences);
    return file;
}

} // namespace

QwkCapture::QwkCapture(std::unique_ptr<qwk::QwkReader> reader, std::string repDirectory)
    : repDirectory_(std::move(repDirectory)) {
    const qwk::QwkReader& packet = *reader;
    auto replies = std::make_unique<qwk::QwkReplies>(packet);
    replies_ = replies.get();
    file_ = readingRecordOf(packet, notShown_);
    session_ = std::make_unique<Session>(std::move(reader), std::move(replies));
}

QwkCapture::~QwkCapture() {
    if (currentMessageFile() == file_.get()) {
        setCurrentMessageFile(nullptr);
    }
    if (publishedSession() == session_.get()) {
        publishSession(nullptr);
    }
}

std::string QwkCapture::repName() const {
    return replies_->fileName();
}

bool QwkCapture::repExists() const {
    return findEntryIgnoringCase(repDirectory_, repName(), EntryFilter::anyEntry).has_value();
}

ReplyPacketResult QwkCapture::probeReplies() const {
    const auto& reader = dynamic_cast<const qwk::QwkReader&>(session_->packet());
    // A packet of its own, let go (with its lock) as it ends here.
    qwk::QwkReplies probe(reader);
    return probe.open(repDirectory_, qwk::RepMode::append);
}

ReplyPacketResult QwkCapture::openReplies(bool startAnew) {
    return replies_->open(repDirectory_,
                          startAnew ? qwk::RepMode::startAnew : qwk::RepMode::append);
}

void QwkCapture::publish() {
    publishSession(session_.get());
    setCurrentMessageFile(file_.get());
}

} // namespace olv
