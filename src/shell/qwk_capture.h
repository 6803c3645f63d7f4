// A QWK packet opened as the capture on show: its session (the packet's
// reader, BBSID.REP beside the packet, the marks), which the view, the list
// and the commands read through the reader. While it lives its session is the published one
// and its packet the loaded one.
#pragma once

#include "engine/reply_packet.h"
#include "engine/session.h"

#include <memory>
#include <string>

namespace olv {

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
    const std::string& repDirectory() const { return repDirectory_; }
    // "BBSID.REP", and whether one stands in the directory already.
    std::string repName() const;
    bool repExists() const;

    // Whether the BBSID.REP that stands there could be appended to: held by
    // another copy, of the wrong kind or of another board it is not, and it
    // is neither opened nor asked about.
    ReplyPacketResult probeReplies() const;
    // Opens BBSID.REP, appending to the replies in it or starting it anew.
    ReplyPacketResult openReplies(bool startAnew);
    // Makes this the published session and its packet the loaded one.
    void publish();

private:
    std::unique_ptr<Session> session_;
    qwk::QwkReplies* replies_;
    std::string repDirectory_;
};

} // namespace olv
