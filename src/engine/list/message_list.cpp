// The message list's rows, threads and cells over the loaded packet. Every
// text is a view into the packet, cut at its field's end; nothing is copied
// but the few bytes of a reordered sort key.
#include "engine/list/message_list.h"

#include "common/field_text.h"
#include "common/letter_case.h"
#include "common/trimmed_text.h"
#include "engine/reading_position.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace olv {
namespace {

bool passes(ListFilter filter, std::uint8_t marks) {
    switch (filter) {
    case ListFilter::all:
        return true;
    case ListFilter::unread:
        return (marks & listMark::read) == 0;
    case ListFilter::personal:
        return (marks & listMark::personal) != 0;
    case ListFilter::bookmarked:
        return (marks & listMark::bookmarked) != 0;
    }
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// One four-letter cell per combination of marks: New, Answered, Personal,
// Bookmarked, a blank where the mark is not set.
constexpr std::array<std::array<char, 4>, 16> marksCells = [] {
    std::array<std::array<char, 4>, 16> cells{};
    for (std::size_t m = 0; m < cells.size(); ++m) {
        cells[m] = {(m & listMark::read) ? ' ' : 'N', (m & listMark::answered) ? 'A' : ' ',
                    (m & listMark::personal) ? 'P' : ' ', (m & listMark::bookmarked) ? 'B' : ' '};
    }
    return cells;
}();

// "MM/DD/YY" as "YYYYMMDD", a two-digit year below 80 taken as 20YY; any
// other date sorts as written.
std::string_view dateKey(std::string_view date, std::span<char, listSortScratch> scratch) {
    const bool shaped = date.size() == 8 && isDigit(date[0]) && isDigit(date[1]) &&
                        !isDigit(date[2]) && isDigit(date[3]) && isDigit(date[4]) &&
                        !isDigit(date[5]) && isDigit(date[6]) && isDigit(date[7]);
    if (!shaped) {
        return date;
    }
    const bool early = date[6] < '8';
    const std::array<char, 8> key = {early ? '2' : '1', early ? '0' : '9', date[6], date[7],
                                     date[0],           date[1],           date[3], date[4]};
    std::copy(key.begin(), key.end(), scratch.begin());
    return {scratch.data(), key.size()};
}

// The leading number right-aligned in twelve places, so that 999 sorts
// before 1000; a reference without one sorts as written.
std::string_view referenceKey(std::string_view reference,
                              std::span<char, listSortScratch> scratch) {
    constexpr std::size_t width = 12;
    const std::size_t digits = static_cast<std::size_t>(
        std::find_if_not(reference.begin(), reference.end(), isDigit) - reference.begin());
    if (digits == 0 || digits > width) {
        return reference;
    }
    std::fill_n(scratch.begin(), width - digits, '0');
    std::copy_n(reference.begin(), digits, scratch.begin() + (width - digits));
    return {scratch.data(), width};
}

// "/57 (ODA BRENNAN)" sorts by the name, so that one sender's messages stand
// together in the order of names rather than of numbers read as text.
std::string_view correspondentKey(std::string_view address) {
    const std::size_t blank = address.find(' ');
    return blank == std::string_view::npos ? address : address.substr(blank + 1);
}

} // namespace

bool isListed(const PacketReader& packet, ListRowKey key) {
    return namesShownMessage(packet, positionOf(key));
}

std::string_view listedField(const PacketReader& packet, ListRowKey key, MessageField field) {
    if (!isListed(packet, key)) {
        return {};
    }
    return packet.field(conferenceOfRow(key), messageOfRow(key), field);
}

std::vector<ListRowKey> listedMessages(const PacketReader& packet, ListScope scope,
                                       ListFilter filter, const MarksProvider& marksOf) {
    std::vector<ListRowKey> rows;
    const std::size_t conferences = shownConferenceCount(packet);
    const std::size_t onShow = packet.onShow().conference;
    const bool onShowOnly = scope == ListScope::conferenceOnShow;
    std::size_t most = 0;
    for (std::size_t c = 0; c < conferences; ++c) {
        most += (onShowOnly && c != onShow) ? 0 : shownMessageCount(packet, c);
    }
    rows.reserve(most);
    for (std::size_t c = 0; c < conferences; ++c) {
        if (onShowOnly && c != onShow) {
            continue;
        }
        const std::size_t count = shownMessageCount(packet, c);
        for (std::size_t m = 0; m < count; ++m) {
            const std::uint8_t marks =
                marksOf ? marksOf(static_cast<int>(c), static_cast<int>(m)) : 0;
            if (passes(filter, marks)) {
                rows.push_back(
                    listRowKey(static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(m)));
            }
        }
    }
    return rows;
}

// The board marks a reply's subject with "(R) "; mail readers with "Re:".
std::string_view threadSubject(std::string_view subject) {
    std::string_view rest = trimmed(subject);
    for (;;) {
        if (rest.size() >= 3 && (equalIgnoringCase(rest.substr(0, 3), "re:") ||
                                 equalIgnoringCase(rest.substr(0, 3), "(r)"))) {
            rest = trimmed(rest.substr(3));
        } else {
            return rest;
        }
    }
}

std::vector<std::uint32_t> threadParents(const PacketReader& packet,
                                         std::span<const ListRowKey> rows) {
    std::vector<std::uint32_t> parents(rows.size(), noThreadParent);
    std::unordered_map<std::string_view, std::uint32_t> firstOf;
    std::uint16_t conference = 0;
    for (std::uint32_t i = 0; i < rows.size(); ++i) {
        if (!isListed(packet, rows[i])) {
            continue;
        }
        if (conferenceOfRow(rows[i]) != conference) {
            conference = conferenceOfRow(rows[i]); // threads stay within a conference
            firstOf.clear();
        }
        const std::string_view subject =
            threadSubject(listedField(packet, rows[i], MessageField::subject));
        if (subject.empty()) {
            continue;
        }
        const auto [first, isNew] = firstOf.try_emplace(subject, i);
        if (!isNew) {
            parents[i] = first->second;
        }
    }
    return parents;
}

// A field of a key that names no message is empty, so only the marks ask.
std::string_view listCellText(const PacketReader& packet, ListRowKey key, ListColumn column,
                              std::uint8_t marks) {
    switch (column) {
    case ListColumn::marks:
        if (!isListed(packet, key)) {
            return {};
        }
        return {marksCells[marks & 0x0Fu].data(), marksCells[0].size()};
    case ListColumn::reference:
        return packet.field(conferenceOfRow(key), messageOfRow(key), MessageField::reference);
    case ListColumn::from:
        return packet.field(conferenceOfRow(key), messageOfRow(key), MessageField::from);
    case ListColumn::to:
        return packet.field(conferenceOfRow(key), messageOfRow(key), MessageField::to);
    case ListColumn::subject:
        return packet.field(conferenceOfRow(key), messageOfRow(key), MessageField::subject);
    case ListColumn::date:
        return packet.field(conferenceOfRow(key), messageOfRow(key), MessageField::date);
    }
    return {};
}

std::string_view listSortKey(const PacketReader& packet, ListRowKey key, ListColumn column,
                             std::uint8_t marks, std::span<char, listSortScratch> scratch) {
    const std::string_view cell = listCellText(packet, key, column, marks);
    switch (column) {
    case ListColumn::marks:
        scratch[0] = static_cast<char>('@' + (marks & 0x0Fu));
        return {scratch.data(), 1};
    case ListColumn::subject:
        return threadSubject(cell);
    case ListColumn::date:
        return dateKey(cell, scratch);
    case ListColumn::reference:
        return referenceKey(cell, scratch);
    case ListColumn::from:
    case ListColumn::to:
        return correspondentKey(cell);
    default:
        return cell;
    }
}

} // namespace olv
