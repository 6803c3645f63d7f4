// The loaded message file and one message's header record.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace olv {

inline constexpr std::size_t conferenceSlots = 26;
inline constexpr std::size_t conferenceNameSize = 80;

using ConferenceName = std::array<char, conferenceNameSize>;

// One message's header; the text itself is read on demand from textOffset.
struct MessageRecord {
    std::array<char, 61> subject{};
    std::array<char, 80> from{};      // cut after its first ")"
    std::array<char, 80> to{};        // cut after its first ")"
    std::array<char, 20> reference{}; // " (P)" appended for a private message
    std::array<char, 11> date{};      // up to the first blank
    std::int32_t textOffset = 0;      // first byte after the five header lines
};
static_assert(sizeof(MessageRecord) == 256);

// Index i of conferenceNames, messageCounts and messageTables is indexed
// conference i; index j of publicNames and publicLetters public entry j.
struct MessageFile {
    std::array<ConferenceName, conferenceSlots> conferenceNames{};
    std::array<ConferenceName, conferenceSlots> publicNames{};
    std::uint16_t publicCount = 0;
    std::array<std::uint16_t, conferenceSlots> messageCounts{};
    std::array<std::int16_t, conferenceSlots> publicLetters{}; // character codes, sign-extended
    std::uint16_t conferenceCount = 0;
    std::uint16_t currentConference = 0;
    std::uint16_t currentMessage = 0;
    // More than 256 messages per conference are kept; each block holds
    // messageCounts[i] records.
    std::array<std::vector<MessageRecord>, conferenceSlots> messageTables;
    // A message being originated.
    std::array<char, 61> newSubject{};
    std::array<char, 10> newTo{};
    char newConference = 0;
    std::int16_t privateFlag = 0;
    std::int16_t receiptFlag = 0;
};

// The record of the message on show, or null when the current position names
// no loaded message.
inline const MessageRecord* messageOnShow(const MessageFile& file) {
    if (file.currentConference >= file.conferenceCount ||
        file.currentConference >= conferenceSlots) {
        return nullptr;
    }
    const auto& records = file.messageTables[file.currentConference];
    return file.currentMessage < records.size() ? &records[file.currentMessage] : nullptr;
}

} // namespace olv
