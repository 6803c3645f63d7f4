// What Find looks for, where it starts, and what it finds.
#pragma once

#include <cstdint>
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

} // namespace olv
