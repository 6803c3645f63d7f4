// The loaded message file and one message's header record.
#pragma once

#include "engine/mbbs/message_table.h"
#include "engine/message_record.h"

#include <array>
#include <cstdint>

namespace olv {

inline constexpr std::size_t conferenceSlots = 26;
inline constexpr std::size_t conferenceNameSize = 80;

using ConferenceName = std::array<char, conferenceNameSize>;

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
    // More than 256 messages per conference are kept; each table holds
    // messageCounts[i] records.
    std::array<MessageTable, conferenceSlots> messageTables;
    // The record messageOnShow last handed out.
    mutable MessageRecord recordOnShow{};
    // A message being originated.
    std::array<char, 61> newSubject{};
    std::array<char, 10> newTo{};
    char newConference = 0;
    std::int16_t privateFlag = 0;
    std::int16_t receiptFlag = 0;
};

// The record of the message on show, or null when the current position names
// no loaded message. It stays as it is until the next call.
inline const MessageRecord* messageOnShow(const MessageFile& file) {
    if (file.currentConference >= file.conferenceCount ||
        file.currentConference >= conferenceSlots) {
        return nullptr;
    }
    const MessageTable& records = file.messageTables[file.currentConference];
    if (file.currentMessage >= records.size()) {
        return nullptr;
    }
    file.recordOnShow = records[file.currentMessage];
    return &file.recordOnShow;
}

} // namespace olv
