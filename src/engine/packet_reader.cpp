/*
 * Default answers built on the accessors each format supplies, so a format overrides them only to
 * answer faster or differently.
 */
#include "engine/packet_reader.h"

#include "engine/search/packet_search.h"

#include <algorithm>

namespace olv {

std::string_view PacketReader::field(std::size_t c, std::size_t m, MessageField which) const {
    // The order matters: messageCount is asked only about a conference that exists.
    if (c >= conferenceCount() || m >= messageCount(c)) {
        return {};
    }
    const MessageFields f = fields(c, m);
    switch (which) {
    case MessageField::subject:
        return f.subject;
    case MessageField::from:
        return f.from;
    case MessageField::to:
        return f.to;
    case MessageField::reference:
        return f.reference;
    case MessageField::date:
        return f.date;
    }
    return {};
}

std::optional<FindMatch> PacketReader::find(const FindRequest& request, FindStart start) {
    return findByReading(*this, request, start);
}

std::string PacketReader::readKeptText(std::size_t c, std::size_t m) {
    std::string text = readText(c, m).value_or(std::string());
    // Lone CRs go too, not just those before LF: "a\r\nb\rc" becomes "a\nbc".
    std::erase(text, '\r');
    return text;
}

} // namespace olv
