/*
 * Searches a packet message by message through its reader, relying on nothing about the format.
 * The whole list of places to visit is built first, as pairs of conference and message. Then the
 * header fields of each are tried, its text is read if that is wanted, and the first message that
 * matches ends the search.
 */
#include "engine/search/packet_search.h"

#include "engine/reading_position.h"
#include "engine/search/text_finder.h"

#include <utility>
#include <vector>

namespace olv {
namespace {

using Visit = std::pair<std::size_t, std::size_t>; // conference, message

// From the position (or the one after it) to the end of its conference, the
// later and then the earlier conferences when the scope takes them, and
// last the first messages of the conference on show.
std::vector<Visit> visitOrder(const PacketReader& packet, std::size_t current, std::size_t message,
                              FindScope scope, FindStart start) {
    const std::size_t count = shownMessageCount(packet, current);
    // Capped at the count, so starting after the last message leaves the first loop empty. With
    // five messages and message 2 on show, starting after it gives 3, 4, 0, 1, 2, and starting at
    // it gives 2, 3, 4, 0, 1.
    const std::size_t first =
        std::min(message + (start == FindStart::atMessageOnShow ? 0 : 1), count);
    std::vector<Visit> visits;
    for (std::size_t m = first; m < count; ++m) {
        visits.emplace_back(current, m);
    }
    if (scope == FindScope::allConferences) {
        const std::size_t conferences = shownConferenceCount(packet);
        for (std::size_t step = 1; step < conferences; ++step) {
            // With four conferences and conference 2 on show, the steps give 3, 0, 1. Step 0 is
            // left out because the current conference is visited in two parts, before and after
            // this loop.
            const std::size_t c = (current + step) % conferences;
            for (std::size_t m = 0; m < shownMessageCount(packet, c); ++m) {
                visits.emplace_back(c, m);
            }
        }
    }
    for (std::size_t m = 0; m < first; ++m) {
        visits.emplace_back(current, m);
    }
    return visits;
}

std::optional<FindField> headerMatch(const MessageFields& fields, const TextFinder& finder,
                                     FindFields wanted) {
    // The order here decides which field is reported when several hold the text.
    const std::pair<FindField, std::string_view> headerFields[] = {
        {FindField::subject, fields.subject},
        {FindField::from, fields.from},
        {FindField::to, fields.to},
        {FindField::reference, fields.reference},
        {FindField::date, fields.date}};
    for (const auto& [field, text] : headerFields) {
        if ((wanted & fieldBit(field)) != 0 && finder.findIn(text) != std::string_view::npos) {
            return field;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<FindMatch> findByReading(PacketReader& packet, const FindRequest& request,
                                       FindStart start) {
    const ReadingPosition at = packet.onShow();
    if (request.text.empty() || !namesShownMessage(packet, at)) {
        return std::nullopt;
    }
    const TextFinder finder(request.text, request.matchCase);
    const bool searchTexts = (request.fields & fieldBit(FindField::text)) != 0;
    for (const auto& [c, m] : visitOrder(packet, at.conference, at.message, request.scope, start)) {
        FindMatch match{static_cast<std::uint16_t>(c), static_cast<std::uint16_t>(m)};
        const std::optional<FindField> header =
            headerMatch(packet.fields(c, m), finder, request.fields);
        // Done even when a header field matched, so that the match also tells where the text
        // stands in the message.
        if (searchTexts) {
            const std::optional<std::string> text = packet.readText(c, m);
            match.textOffset = text ? finder.findShownIn(*text) : std::string::npos;
        }
        if (header || match.textOffset != std::string::npos) {
            match.field = header.value_or(FindField::text);
            return match;
        }
    }
    return std::nullopt;
}

} // namespace olv
