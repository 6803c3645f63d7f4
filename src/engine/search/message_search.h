// Find over the loaded message file: the header fields of the loaded records
// and the messages' texts as the message view shows them, in the board's
// bytes. The search runs from the message on show onward and wraps once.
#pragma once

#include "engine/mbbs/message_file.h"

#include <cstdint>
#include <optional>
#include <string>

namespace olv {

enum class FindField : std::uint8_t { subject, from, to, reference, date, text };

// The fields a search looks at, one bit per FindField.
using FindFields = std::uint8_t;
inline constexpr FindFields fieldBit(FindField field) {
    return static_cast<FindFields>(1u << static_cast<unsigned>(field));
}
inline constexpr FindFields allFindFields = 0x3F;

enum class FindScope : std::uint8_t {
    conference,     // the current conference, wrapping to its first message
    allConferences, // on through the later conferences, then from the first
};

struct FindRequest {
    std::string text; // CP437 bytes
    FindFields fields = allFindFields;
    bool matchCase = false;
    FindScope scope = FindScope::conference;
};

// Find starts with the message on show; Find Next with the one after it,
// and comes back to the message on show last.
enum class FindStart : std::uint8_t { atMessageOnShow, afterMessageOnShow };

struct FindMatch {
    std::uint16_t conference = 0;
    std::uint16_t message = 0;
    FindField field = FindField::subject; // the first chosen field that holds the text
    // Where the text first stands in the message's text, or npos when the
    // text is not searched or does not hold it.
    std::size_t textOffset = std::string::npos;
};

// Searches the loaded records of `file` and the whole texts read from the
// message file at `path`, as the view shows them. Nothing
// when no chosen field of any message in the scope holds the text, when the
// text is empty, or when the position on show names no loaded message.
std::optional<FindMatch> findMessage(const MessageFile& file, const std::string& path,
                                     const FindRequest& request, FindStart start);

} // namespace olv
