#include "engine/keep/kept_messages.h"

#include "common/field_text.h"
#include "engine/mbbs/message_text.h"
#include "engine/mbbs/piece_reader.h"
#include "engine/utf8_text.h"

namespace olv {
namespace {

struct MessagePlace {
    std::size_t conference;
    std::size_t message;
};

std::vector<MessagePlace> placesOf(const MessageFile& file, KeepScope scope,
                                   const MessagePredicate& bookmarked) {
    std::vector<MessagePlace> places;
    const std::size_t conferences = std::min<std::size_t>(file.conferenceCount, conferenceSlots);
    if (scope == KeepScope::messageOnShow) {
        if (messageOnShow(file) != nullptr) {
            places.push_back({file.currentConference, file.currentMessage});
        }
        return places;
    }
    for (std::size_t c = 0; c < conferences; ++c) {
        if (scope == KeepScope::conference && c != file.currentConference) {
            continue;
        }
        for (std::size_t m = 0; m < file.messageTables[c].size(); ++m) {
            if (scope == KeepScope::conference ||
                (bookmarked && bookmarked(static_cast<int>(c), static_cast<int>(m)))) {
                places.push_back({c, m});
            }
        }
    }
    return places;
}

KeptMessage keptFrom(const MessageFile& file, MessagePlace place, std::string text) {
    const MessageRecord& record = file.messageTables[place.conference][place.message];
    return KeptMessage{std::string(fieldText(file.conferenceNames[place.conference])),
                       std::string(fieldText(record.subject)),
                       std::string(fieldText(record.from)),
                       std::string(fieldText(record.to)),
                       std::string(fieldText(record.reference)),
                       std::string(fieldText(record.date)),
                       std::move(text)};
}

// Each LF of the text becomes lineEnd, and the text ends with one.
void appendLines(std::string& out, std::string_view text, std::string_view lineEnd) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        out.append(text.substr(start, stop - start));
        out.append(lineEnd);
        start = stop + 1;
    }
}

} // namespace

std::vector<KeptMessage> collectMessages(const MessageFile& file, const std::string& path,
                                         KeepScope scope, const MessagePredicate& bookmarked) {
    std::vector<KeptMessage> messages;
    const std::vector<MessagePlace> places = placesOf(file, scope, bookmarked);
    PieceReader stream;
    const bool open = !places.empty() && stream.open(path, PieceMode::translated);
    for (const MessagePlace& place : places) {
        const MessageRecord& record = file.messageTables[place.conference][place.message];
        std::string text;
        if (open && stream.seek(record.textOffset)) {
            readWholeMessageText(stream, text);
        }
        messages.push_back(keptFrom(file, place, std::move(text)));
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
        if (out.back() != '\n') {
            out.append(lineEnd);
        }
        out.append(lineEnd);
    }
    out.append(added);
    return out;
}

} // namespace olv
