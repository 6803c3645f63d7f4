/*
 * Answers reading requests on a QWK packet by conference and message index. openQwkReader opens
 * the packet and hands it to a QwkReader, whose constructor lists the conferences and walks the
 * messages once to note where long header fields lie. The per-message methods first test
 * isBulletins: a bulletin is looked up among the packet's texts, and for other conferences
 * packetMessage turns the two indexes into a position in the packet's message list. Callers must
 * keep the indexes within conferenceCount and messageCount.
 */
#include "engine/qwk/qwk_reader.h"

#include "engine/qwk/qwk_keys.h"

#include <algorithm>

namespace olv::qwk {
namespace {

std::string_view longOr(std::string_view longField, std::string_view field) {
    return longField.empty() ? field : longField;
}

// A text file of the packet with CR LF line ends: a lone LF gets its CR, and
// a DOS end-of-file mark and what follows it are dropped.
std::string bulletinText(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1a'));
    std::string text;
    // Leaves room for one added CR in 32 bytes, 3300 for a text of 3200; a text needing more only
    // makes the string grow.
    text.reserve(bytes.size() + bytes.size() / 32);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The byte before is looked up in the input, so an LF that has its CR gains no second one:
        // "a\nb\r\n" becomes "a\r\nb\r\n".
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
    // Same order as the packet's own list, so one index serves both. The Bulletins entry must come
    // after them, because isBulletins takes any index past the packet's conferences.
    for (const PacketConference& c : packet_->conferences()) {
        conferences_.push_back({{c.number, std::to_string(c.number)}, c.name});
    }
    if (!packet_->texts().empty()) {
        conferences_.push_back({bulletinsKey(), "Bulletins"});
    }
    const std::span<const QwkMessage> messages = packet_->messages();
    // Going up by position leaves longFields_ sorted, which the binary search in keptLongFields
    // needs.
    for (std::uint32_t i = 0; i < messages.size(); ++i) {
        if (messages[i].longFieldsAhead) {
            keepLongFields(i, longFieldsOf(packet_->messagesDat(), messages[i]));
        }
    }
    longFields_.shrink_to_fit();
}

// Kept as places in MESSAGES.DAT, a few bytes a message, since a board may
// give every message long fields.
void QwkReader::keepLongFields(std::uint32_t message, const LongFieldViews& fields) {
    if (fields.to.empty() && fields.from.empty() && fields.subject.empty()) {
        return;
    }
    const auto* start = reinterpret_cast<const char*>(packet_->messagesDat().data());
    // An offset is the distance from the start of MESSAGES.DAT, so a non-empty view must point
    // into those bytes. An empty view need not, and gets 0 in place of a subtraction.
    const auto at = [start](std::string_view view) {
        return view.empty() ? 0 : static_cast<std::size_t>(view.data() - start);
    };
    longFields_.push_back({message, static_cast<std::uint32_t>(fields.to.size()),
                           static_cast<std::uint32_t>(fields.from.size()),
                           static_cast<std::uint32_t>(fields.subject.size()), at(fields.to),
                           at(fields.from), at(fields.subject)});
}

std::string_view QwkReader::messagesText(std::size_t at, std::uint32_t length) const {
    const std::span<const unsigned char> bytes = packet_->messagesDat();
    return {reinterpret_cast<const char*>(bytes.data()) + at, length};
}

const QwkReader::LongFieldsAt* QwkReader::keptLongFields(std::uint32_t message) const {
    const auto found = std::lower_bound(
        longFields_.begin(), longFields_.end(), message,
        [](const LongFieldsAt& fields, std::uint32_t m) { return fields.message < m; });
    // lower_bound may stop at a later message's record: with records for 3 and 8, a search for 5
    // lands on 8, and the comparison turns that into null.
    return found != longFields_.end() && found->message == message ? &*found : nullptr;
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
    // Each field is chosen by itself, so a message with only a long subject keeps the header's to
    // and from.
    if (const LongFieldsAt* found = keptLongFields(message)) {
        fields.to = longOr(messagesText(found->toAt, found->toLength), fields.to);
        fields.from = longOr(messagesText(found->fromAt, found->fromLength), fields.from);
        fields.subject =
            longOr(messagesText(found->subjectAt, found->subjectLength), fields.subject);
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
    // The number the scan took keeps the header from being decoded again.
    const std::uint32_t message = packetMessage(c, m);
    const std::uint16_t conference = packet_->conferences()[c].number;
    // Only a message without a scanned number has its header decoded; its key then rests on the
    // header's own from and subject, not on the long fields.
    if (const std::uint32_t number = packet_->messages()[message].number; number != noNumber) {
        return qwkNumberedKey(conference, number);
    }
    const QwkHeader header = packet_->header(message);
    return qwkMessageKey(conference, header.number, header.from, header.subject);
}

} // namespace olv::qwk
