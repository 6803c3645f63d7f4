// An opened QWK packet as every layer outside the format reads it: the
// packet's conferences by number and name (the tag is the number in
// decimal), then, when the packet brings any, a "Bulletins" conference of
// our own holding HELLO, NEWS, GOODBYE and the BLT-* files, which can be
// read but not answered. Header fields are views into MESSAGES.DAT, or into
// the QWKE long fields, kept for the messages whose text opens with them.
// Texts come with CR LF line ends, as the board's own message files show
// them.
#pragma once

#include "engine/packet_reader.h"
#include "engine/qwk/qwk_packet.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olv::qwk {

// The key of the Bulletins conference: its tag tells it from the packet's
// own conferences, whatever their numbers.
inline ConferenceKey bulletinsKey() {
    return {0, "B"};
}

class QwkReader final : public PacketReader {
public:
    explicit QwkReader(std::unique_ptr<QwkPacket> packet);

    const BoardIdentity& identity() const override { return identity_; }
    std::string boardKey() const override;
    bool addresseesByName() const override { return true; }
    bool referencesRepeat() const override { return true; }

    std::size_t conferenceCount() const override { return conferences_.size(); }
    const ConferenceInfo& conference(std::size_t c) const override { return conferences_[c]; }
    std::vector<ConferenceInfo> writableConferences() const override;

    std::size_t messageCount(std::size_t c) const override;
    MessageFields fields(std::size_t c, std::size_t m) const override;
    std::uint8_t flags(std::size_t c, std::size_t m) const override;
    std::optional<std::string> readText(std::size_t c, std::size_t m) override;
    MessageKey markKey(std::size_t c, std::size_t m) const override;
    ReadingPosition onShow() const override { return onShow_; }
    void show(std::size_t conference, std::size_t message) override {
        onShow_ = {conference, message};
    }
    using PacketReader::show;

    // Whether conference c is the Bulletins conference, which takes no replies.
    bool isBulletins(std::size_t c) const { return c >= packet_->conferences().size(); }
    const QwkPacket& packet() const { return *packet_; }
    // The position in packet().messages() of message m of packet conference c.
    std::uint32_t packetMessage(std::size_t c, std::size_t m) const {
        return packet_->conferences()[c].messages[m];
    }

private:
    // Where the long fields of one message lie in MESSAGES.DAT, each empty
    // where the text gives none.
    struct LongFieldsAt {
        std::uint32_t message = 0; // in packet().messages()
        std::uint32_t toLength = 0;
        std::uint32_t fromLength = 0;
        std::uint32_t subjectLength = 0;
        std::size_t toAt = 0;
        std::size_t fromAt = 0;
        std::size_t subjectAt = 0;
    };

    void keepLongFields(std::uint32_t message, const LongFieldViews& fields);
    const LongFieldsAt* keptLongFields(std::uint32_t message) const;
    std::string_view messagesText(std::size_t at, std::uint32_t length) const;

    std::unique_ptr<QwkPacket> packet_;
    BoardIdentity identity_;
    std::vector<ConferenceInfo> conferences_;
    std::vector<LongFieldsAt> longFields_; // ascending messages
    ReadingPosition onShow_;
};

struct ReaderOpen {
    PacketResult result;
    std::unique_ptr<QwkReader> reader; // set when result is ok
};

// Opens the packet unpacked in `workDir` for reading.
[[nodiscard]] ReaderOpen openQwkReader(const std::string& workDir, const PacketLimits& limits = {});

} // namespace olv::qwk
