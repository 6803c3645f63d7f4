/*
 * Builds the keys that marks are kept under: a string for a board, 64-bit values for messages and
 * bulletins. The top two bits keep the kinds apart: a numbered message leaves both clear, a hashed
 * one sets bit 63, and a bulletin sets bit 62 with bit 63 clear. A change to the hashing or its
 * inputs makes marks already kept unreachable.
 */
#include "engine/qwk/qwk_keys.h"

#include "common/fnv_hash.h"
#include "engine/qwk/qwk_text.h"

#include <optional>
#include <string>

namespace olv::qwk {
namespace {

constexpr std::uint64_t hashedKey = std::uint64_t{1} << 63;
constexpr std::uint64_t bulletinKey = std::uint64_t{1} << 62;

// 64-bit FNV-1a; every value ends with a zero byte, so that two different
// lists of values never hash the same bytes.
std::uint64_t hashValues(std::initializer_list<std::string_view> values) {
    std::uint64_t h = fnvOffset;
    for (std::string_view value : values) {
        for (const char c : value) {
            h = (h ^ static_cast<unsigned char>(c)) * fnvPrime;
        }
        // The zero byte's step: h ^ 0 is h, so only the multiplication remains.
        h *= fnvPrime;
    }
    return h;
}

char upperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string qwkBoardKey(std::string_view bbsId, std::string_view userName) {
    std::string key = "Q";
    key += bbsId;
    key += ' ';
    for (const char c : trimBlanks(userName)) {
        key += upperCase(c);
    }
    return key;
}

std::uint64_t qwkMessageKey(std::uint16_t conference, std::string_view number,
                            std::string_view from, std::string_view subject) {
    if (const std::optional<std::uint32_t> value = decimalValue(trimBlanks(number))) {
        return qwkNumberedKey(conference, *value);
    }
    const std::string conferenceText = std::to_string(conference);
    return hashedKey | (hashValues({conferenceText, number, from, subject}) >> 1);
}

std::uint64_t qwkBulletinKey(std::string_view name) {
    // Shifting by 2 clears bits 62 and 63 before the flag goes in.
    return bulletinKey | (hashValues({name}) >> 2);
}

} // namespace olv::qwk
