#include "engine/qwk/qwk_reader.h"

#include "engine/qwk/qwk_keys.h"

namespace olv::qwk {
namespace {

std::string_view longOr(const std::string& longField, std::string_view field) {
    return longField.empty() ? field : std::string_view(longField);
}

// A text file of the packet with CR LF line ends: a lone LF gets its CR, and
// a DOS end-of-file mark and what follows it are dropped.
std::string bulletinText(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1a'));
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 32);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            text += '\r';
        }
        text += bytes[i];
    }
    return text;
}

} // namespace

QwkReader::QwkReader(std::unique_ptr<QwkPacket> packet) : packet_(std::move(packet)) {
    const QwkControl& control = packet_->control();
    identity_ = {control.userName, control.boardName, control.sysop};
    for (const PacketConference& c : packet_->conferences()) {
        conferences_.push_back({{c.number, std::to_string(c.number)}, c.name});
    }
    if (!packet_->texts().empty()) {
        conferences_.push_back({bulletinsKey(), "Bulletins"});
    }
    const std::span<const QwkMessage> messages = packet_->messages();
    for (std::uint32_t i = 0; i < messages.size(); ++i) {
        if (opensWithLongField(packet_->messagesDat(), messages[i])) {
            LongFields fields = packet_->text(i).longFields;
            if (!fields.to.empty() || !fields.from.empty() || !fields.subject.empty()) {
                longFields_.emplace(i, std::move(fields));
            }
        }
    }
}

std::string QwkReader::boardKey() const {
    return qwkBoardKey(packet_->bbsId(), packet_->userName());
}

std::vector<ConferenceInfo> QwkReader::writableConferences() const {
    return {conferences_.begin(),
            conferences_.begin() + static_cast<std::ptrdiff_t>(packet_->conferences().size())};
}

std::size_t QwkReader::messageCount(std::size_t c) const {
    return isBulletins(c) ? packet_->texts().size() : packet_->conferences()[c].messages.size();
}

MessageFields QwkReader::fields(std::size_t c, std::size_t m) const {
    if (isBulletins(c)) {
        return {packet_->texts()[m].name, identity_.boardName, {}, {}, {}};
    }
    const std::uint32_t message = packetMessage(c, m);
    const QwkHeader header = packet_->header(message);
    MessageFields fields{header.subject, header.from, header.to, header.number, header.date};
    if (const auto found = longFields_.find(message); found != longFields_.end()) {
        fields.subject = longOr(found->second.subject, fields.subject);
        fields.from = longOr(found->second.from, fields.from);
        fields.to = longOr(found->second.to, fields.to);
    }
    return fields;
}

std::uint8_t QwkReader::flags(std::size_t c, std::size_t m) const {
    if (isBulletins(c)) {
        return 0;
    }
    const std::uint32_t message = packetMessage(c, m);
    const bool isPrivate = isPrivateStatus(packet_->messages()[message].status);
    return static_cast<std::uint8_t>((isPrivate ? messagePrivate : 0) |
                                     (packet_->isPersonal(message) ? messageToUser : 0));
}

std::optional<std::string> QwkReader::readText(std::size_t c, std::size_t m) {
    if (isBulletins(c)) {
        return bulletinText(packet_->texts()[m].bytes);
    }
    return packet_->text(packetMessage(c, m)).text;
}

ReaderOpen openQwkReader(const std::string& workDir, const PacketLimits& limits) {
    PacketOpen open = openPacket(workDir, limits);
    ReaderOpen opened{std::move(open.result), nullptr};
    if (open.packet) {
        opened.reader = std::make_unique<QwkReader>(std::move(open.packet));
    }
    return opened;
}

MessageKey QwkReader::markKey(std::size_t c, std::size_t m) const {
    if (isBulletins(c)) {
        return qwkBulletinKey(packet_->texts()[m].name);
    }
    const QwkHeader header = packet_->header(packetMessage(c, m));
    return qwkMessageKey(packet_->conferences()[c].number, header.number, header.from,
                         header.subject);
}

} // namespace olv::qwk
