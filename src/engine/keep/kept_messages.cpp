/*
 * Messages pass from the packet to file bytes in two stages. collectMessages first settles which
 * positions the scope covers, then copies each message into strings of its own, so the later stage
 * needs no packet. keptFileBytes lays those copies out as CP437 text with the line end of the
 * encoding, and converts the result only for UTF-8. appendedBytes joins such bytes to earlier ones
 * and has to be given the same line end.
 */
#include "engine/keep/kept_messages.h"

#include "engine/reading_position.h"
#include "engine/utf8_text.h"

namespace olv {
namespace {

std::vector<ReadingPosition> placesOf(const PacketReader& packet, KeepScope scope,
                                      const MessagePredicate& bookmarked) {
    std::vector<ReadingPosition> places;
    const ReadingPosition onShow = packet.onShow();
    if (scope == KeepScope::messageOnShow) {
        // The position on show may name no shown message; the result is then empty.
        if (namesShownMessage(packet, onShow)) {
            places.push_back(onShow);
        }
        return places;
    }
    for (std::size_t c = 0; c < shownConferenceCount(packet); ++c) {
        if (scope == KeepScope::conference && c != onShow.conference) {
            continue;
        }
        for (std::size_t m = 0; m < shownMessageCount(packet, c); ++m) {
            // An empty std::function throws when called, so the predicate is tested first; for a
            // whole conference it is not consulted.
            if (scope == KeepScope::conference ||
                (bookmarked && bookmarked(static_cast<int>(c), static_cast<int>(m)))) {
                places.push_back({c, m});
            }
        }
    }
    return places;
}

KeptMessage keptFrom(PacketReader& packet, ReadingPosition place) {
    const MessageFields fields = packet.fields(place.conference, place.message);
    // Braced values are evaluated left to right, so the header fields are already copied when
    // readKeptText is called.
    return KeptMessage{std::string(conferenceLabel(packet, place.conference)),
                       std::string(fields.subject),
                       std::string(fields.from),
                       std::string(fields.to),
                       std::string(fields.reference),
                       std::string(fields.date),
                       packet.readKeptText(place.conference, place.message)};
}

// Each LF of the text becomes lineEnd, and the text ends with one.
void appendLines(std::string& out, std::string_view text, std::string_view lineEnd) {
    std::size_t start = 0;
    // With CR LF, "a\nb" and "a\nb\n" both give "a\r\nb\r\n"; an empty text adds nothing.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        out.append(text.substr(start, stop - start));
        out.append(lineEnd);
        // Without a further LF, stop is the size, so start passes it and the loop ends.
        start = stop + 1;
    }
}

} // namespace

std::vector<KeptMessage> collectMessages(PacketReader& packet, KeepScope scope,
                                         const MessagePredicate& bookmarked) {
    std::vector<KeptMessage> messages;
    for (const ReadingPosition& place : placesOf(packet, scope, bookmarked)) {
        messages.push_back(keptFrom(packet, place));
    }
    return messages;
}

std::vector<std::string> headerLines(const KeptMessage& message) {
    return {"Subject: " + message.subject, "From: " + message.from, "To: " + message.to,
            "Reference: " + message.reference, "Date: " + message.date};
}

std::string keptText(std::span<const KeptMessage> messages, std::string_view lineEnd) {
    std::string out;
    for (const KeptMessage& message : messages) {
        // Header labels make every message add bytes, so out is empty only before the first.
        if (!out.empty()) {
            out.append(lineEnd);
        }
        for (const std::string& line : headerLines(message)) {
            out.append(line);
            out.append(lineEnd);
        }
        out.append(lineEnd);
        appendLines(out, message.text, lineEnd);
    }
    return out;
}

std::string_view lineEndOf(KeptEncoding encoding) {
    return encoding == KeptEncoding::boardBytes ? "\r\n" : "\n";
}

std::string keptFileBytes(std::span<const KeptMessage> messages, KeptEncoding encoding) {
    const std::string text = keptText(messages, lineEndOf(encoding));
    return encoding == KeptEncoding::utf8 ? utf8FromCp437(text) : text;
}

std::string appendedBytes(std::string_view existing, std::string_view added,
                          std::string_view lineEnd) {
    std::string out(existing);
    if (!out.empty()) {
        // Testing for LF alone covers CR LF too: "x" and "x\n" both become "x\n\n" before the
        // added bytes when lineEnd is "\n".
        if (out.back() != '\n') {
            out.append(lineEnd);
        }
        out.append(lineEnd);
    }
    out.append(added);
    return out;
}

} // namespace olv
