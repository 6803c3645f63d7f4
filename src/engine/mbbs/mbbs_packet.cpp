/*
 * Presents a parsed message file to the rest of the program as a packet of conferences and
 * messages. The parse fills the record, layout and identity, then calls conferencesChanged to
 * rebuild the cached conference list. Field reads come from the record's tables, while message
 * texts are read on demand through the open stream. Counts are clamped to the tables, and most
 * index checks build on messageCount.
 */
#include "engine/mbbs/mbbs_packet.h"

#include "common/field_text.h"
#include "engine/mbbs/board_find.h"
#include "engine/mbbs/board_message_key.h"
#include "engine/mbbs/message_text.h"

#include <algorithm>
#include <filesystem>

namespace olv {
namespace {

// field() casts a MessageField straight to a RecordField, so the two enums must number their
// fields alike. Reordering one of them should stop the build here.
static_assert(static_cast<int>(RecordField::date) == static_cast<int>(MessageField::date) &&
              static_cast<int>(RecordField::reference) ==
                  static_cast<int>(MessageField::reference));

// The records of conference c that the table holds, at most as many as
// its count says.
std::size_t loadedCount(const MessageFile& file, std::size_t c) {
    return std::min<std::size_t>(file.messageCounts[c], file.messageTables[c].size());
}

} // namespace

ConferenceKey conferenceKeyOf(char letter) {
    return {static_cast<unsigned char>(letter), std::string(1, letter)};
}

void MbbsPacket::conferencesChanged() {
    // The list is rebuilt from nothing, so references that conference() handed out earlier are no
    // longer valid after this call.
    conferences_.clear();
    const std::size_t count = std::min<std::size_t>(file_.conferenceCount, conferenceSlots);
    for (std::size_t c = 0; c < count; ++c) {
        conferences_.push_back({conferenceKeyOf(file_.conferenceNames[c][0]),
                                std::string(fieldText(file_.conferenceNames[c]))});
    }
}

std::string MbbsPacket::boardKey() const {
    return olv::boardKey(layout_.serial, identity_.boardName);
}

std::string MbbsPacket::captureName() const {
    return std::filesystem::path(messageTextPath(*this)).filename().string();
}

std::size_t MbbsPacket::conferenceCount() const {
    // The smaller of the cached list and the record's count, so an index below it is good for both
    // even while the two differ.
    return std::min<std::size_t>(conferences_.size(), file_.conferenceCount);
}

const ConferenceInfo& MbbsPacket::conference(std::size_t c) const {
    return conferences_.at(c);
}

std::vector<ConferenceInfo> MbbsPacket::writableConferences() const {
    std::vector<ConferenceInfo> writable;
    const std::size_t count = std::min<std::size_t>(file_.publicCount, conferenceSlots);
    for (std::size_t j = 0; j < count; ++j) {
        // The letter is stored sign-extended, and the cast back to char drops the extension. Code
        // 0xE9 is stored as -23 and ends up as key number 233.
        writable.push_back({conferenceKeyOf(static_cast<char>(file_.publicLetters[j])),
                            std::string(fieldText(file_.publicNames[j]))});
    }
    return writable;
}

std::size_t MbbsPacket::messageCount(std::size_t c) const {
    return c < conferenceCount() ? loadedCount(file_, c) : 0;
}

MessageFields MbbsPacket::fields(std::size_t c, std::size_t m) const {
    // Neither index is checked here: the caller keeps m below messageCount(c).
    const RecordTexts texts = file_.messageTables[c].fieldTexts(m);
    return {texts[0], texts[1], texts[2], texts[3], texts[4]};
}

std::string_view MbbsPacket::field(std::size_t c, std::size_t m, MessageField which) const {
    // One test covers both indexes: for a conference out of range messageCount is 0, so any m
    // fails before the table is touched.
    if (m >= messageCount(c)) {
        return {};
    }
    return file_.messageTables[c].fieldText(m, static_cast<RecordField>(which));
}

std::uint8_t MbbsPacket::flags(std::size_t c, std::size_t m) const {
    const MessageTable& records = file_.messageTables[c];
    std::uint8_t bits = 0;
    const std::string_view reference = records.fieldText(m, RecordField::reference);
    // A reference that plainReference shortens carries a private mark, so the difference in length
    // is the test.
    if (plainReference(reference).size() != reference.size()) {
        bits |= messagePrivate;
    }
    const std::string_view own = addressNumber(identity_.ownAddress);
    // An empty own number matches nothing. Otherwise a message without a number in its address
    // would count as the user's when the own address is unknown.
    if (!own.empty() && addressNumber(records.fieldText(m, RecordField::to)) == own) {
        bits |= messageToUser;
    }
    return bits;
}

std::optional<std::string> MbbsPacket::readText(std::size_t c, std::size_t m) {
    // The range test stands before textOffset, which needs a loaded record. The seek moves the
    // shared stream, so a caller cannot count on its old position afterwards.
    if (!text_.open || m >= messageCount(c) ||
        !text_.reader.seek(file_.messageTables[c].textOffset(m))) {
        return std::nullopt;
    }
    std::string text;
    readWholeMessageText(text_.reader, text);
    return text;
}

MessageKey MbbsPacket::markKey(std::size_t c, std::size_t m) const {
    return messageKey(file_.conferenceNames[c][0], file_.messageTables[c], m);
}

std::optional<FindMatch> MbbsPacket::find(const FindRequest& request, FindStart start) {
    return findInMessageFile(file_, text_.path, request, start);
}

ReadingPosition MbbsPacket::onShow() const {
    return {file_.currentConference, file_.currentMessage};
}

void MbbsPacket::show(std::size_t conference, std::size_t message) {
    // The position is stored unchecked; messageOnShow tests it when it is read and gives null if
    // it names no loaded message.
    file_.currentConference = static_cast<std::uint16_t>(conference);
    file_.currentMessage = static_cast<std::uint16_t>(message);
}

} // namespace olv
