// A QWK packet opened as the capture on show: its session (the packet's
// reader, BBSID.REP beside the packet, the marks) and the reading record
// that the view, the list and the commands walk, filled from the reader.
// While it lives its session is the published one.
#pragma once

#include "engine/reply_packet.h"
#include "engine/session.h"

#include <memory>
#include <string>

namespace olv {

struct MessageFile;

namespace qwk {
class QwkReader;
class QwkReplies;
} // namespace qwk

class QwkCapture {
public:
    QwkCapture(std::unique_ptr<qwk::QwkReader> reader, std::string repDirectory);
    ~QwkCapture();
    QwkCapture(const QwkCapture&) = delete;
    QwkCapture& operator=(const QwkCapture&) = delete;

    Session& session() { return *session_; }
    MessageFile& file() { return *file_; }
    const std::string& repDirectory() const { return repDirectory_; }
    // The messages of the packet that the reading record could not take.
    std::size_t messagesNotShown() const { return notShown_; }
    // "BBSID.REP", and whether one stands in the directory already.
    std::string repName() const;
    bool repExists() const;

    // Whether the BBSID.REP that stands there could be appended to: held by
    // another copy, of the wrong kind or of another board it is not, and it
    // is neither opened nor asked about.
    ReplyPacketResult probeReplies() const;
    // Opens BBSID.REP, appending to the replies in it or starting it anew.
    ReplyPacketResult openReplies(bool startAnew);
    // Makes this the published session and its record the current file.
    void publish();

private:
    std::unique_ptr<Session> session_;
    qwk::QwkReplies* replies_;
    std::unique_ptr<MessageFile> file_;
    std::string repDirectory_;
    std::size_t notShown_ = 0;
};

} // namespace olv
