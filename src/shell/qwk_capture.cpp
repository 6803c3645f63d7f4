/*
 * Holds the session of one QWK packet together with the directory of its replies. publish() sets
 * two program-wide pointers to objects owned here, and the destructor takes them back.
 */
#include "shell/qwk_capture.h"

#include "common/directory_search.h"
#include "engine/published_packet.h"
#include "engine/qwk/qwk_reader.h"
#include "engine/qwk/qwk_replies.h"

namespace olv {

QwkCapture::QwkCapture(std::unique_ptr<qwk::QwkReader> reader, std::string repDirectory)
    : repDirectory_(std::move(repDirectory)) {
    // Moving the unique_ptr hands over ownership but leaves the reader at its address, so this
    // reference stays valid after the session takes it.
    const qwk::QwkReader& packet = *reader;
    auto replies = std::make_unique<qwk::QwkReplies>(packet);
    replies_ = replies.get();
    session_ = std::make_unique<Session>(std::move(reader), std::move(replies));
}

QwkCapture::~QwkCapture() {
    // Each pointer is cleared only if it still points here, so a capture published since keeps its
    // own.
    if (loadedPacket() == &session_->packet()) {
        setLoadedPacket(nullptr);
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
    setLoadedPacket(&session_->packet());
}

} // namespace olv
