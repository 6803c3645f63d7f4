// What the message list shows of the loaded packet, without any window: the
// messages in scope that pass the filter, the threads by subject, and the
// text and sort key of each cell, read from the packet on demand. A row
// is named by one 32-bit key: the conference in the high half, the message
// in the low half, so that keys in ascending order are the file's order.
#pragma once

#include "engine/message_marks.h"
#include "engine/message_position.h"
#include "engine/packet_reader.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace olv {

using ListRowKey = MessagePosition;

inline constexpr ListRowKey listRowKey(std::uint16_t conference, std::uint16_t message) {
    return messagePosition(conference, message);
}
inline constexpr std::uint16_t conferenceOfRow(ListRowKey key) {
    return conferenceAt(key);
}
inline constexpr std::uint16_t messageOfRow(ListRowKey key) {
    return messageAt(key);
}

// The marks of one message as the marks provider answers: a bit each.
namespace listMark {
inline constexpr std::uint8_t read = markRead;
inline constexpr std::uint8_t answered = markAnswered;
inline constexpr std::uint8_t personal = markPersonal;
inline constexpr std::uint8_t bookmarked = markBookmarked;
} // namespace listMark

using MarksProvider = std::function<std::uint8_t(int conference, int message)>;

enum class ListScope { conferenceOnShow, everyConference };
enum class ListFilter { all, unread, personal, bookmarked };
enum class ListColumn : std::uint16_t { marks, reference, from, to, subject, date };
inline constexpr std::uint16_t listColumnCount = 6;

// Whether a key names a shown message, and that message's field (a view
// into the packet's storage, cut at the field's end; empty for a key that
// names none).
bool isListed(const PacketReader& packet, ListRowKey key);
std::string_view listedField(const PacketReader& packet, ListRowKey key, MessageField field);

// The messages in scope (the conference on show, or every one) that pass
// the filter, in file order.
std::vector<ListRowKey> listedMessages(const PacketReader& packet, ListScope scope,
                                       ListFilter filter, const MarksProvider& marksOf);

// A subject as threads compare it: blanks and any number of leading "Re:"
// and "(R)" (in any letter case) stripped.
std::string_view threadSubject(std::string_view subject);

inline constexpr std::uint32_t noThreadParent = 0xFFFFFFFF;

// For each row, the index of the first row of the same conference with the
// same thread subject, or noThreadParent for the first one and for a row
// whose thread subject is empty. rows are in file order.
std::vector<std::uint32_t> threadParents(const PacketReader& packet,
                                         std::span<const ListRowKey> rows);

// A cell's bytes as the board wrote them, cut at the field's end.
std::string_view listCellText(const PacketReader& packet, ListRowKey key, ListColumn column,
                              std::uint8_t marks);

inline constexpr std::size_t listSortScratch = 16;

// The bytes a column sorts by, compared byte by byte: the thread subject,
// the date as year, month and day, the reference's number right-aligned,
// the correspondent's name after the number, the marks as one byte. May be written into
// scratch.
std::string_view listSortKey(const PacketReader& packet, ListRowKey key, ListColumn column,
                             std::uint8_t marks, std::span<char, listSortScratch> scratch);

} // namespace olv
