/*
 * Derives the names and hashes that tie marks to a board and its messages. The result of boardKey,
 * with its one-letter prefix, is the form marksFileName expects; plainReference and addressNumber
 * return views into the caller's text, valid only as long as that text.
 */
#include "engine/marks/message_identity.h"

#include "common/trimmed_text.h"

#include <array>
#include <cstdio>

namespace olv {
namespace {

constexpr std::size_t keyLettersInName = 20;
constexpr std::string_view privateSuffix = " (P)";

// The shifts bring high bits down, which multiplying alone does not. Other constants would change
// the names marksFileName gives, so existing files would not be found.
std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

constexpr std::string_view keyBlanks = " \t\r\n";

bool isKeyLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed) {
    return KeyHash(seed).add(bytes).value();
}

std::uint64_t KeyHash::value() const {
    return mix(h_);
}

std::string boardKey(const std::optional<std::string>& psernum, std::string_view boardName) {
    if (psernum) {
        const std::string_view serial = trimmed(*psernum, keyBlanks);
        if (!serial.empty()) {
            // The prefix keeps a serial "12" (S12) apart from a board named "12" (N12).
            return "S" + std::string(serial);
        }
    }
    return "N" + std::string(trimmed(boardName, keyBlanks));
}

std::string marksFileName(std::string_view key) {
    std::string name = "OLVT-";
    std::size_t letters = 0;
    // Starts at 1 to leave out the prefix, which still counts in the hash: "NMy Board!" gives
    // "OLVT-MyBoard-" and the digits.
    for (std::size_t i = 1; i < key.size() && letters < keyLettersInName; ++i) {
        if (isKeyLetter(key[i])) {
            name += key[i];
            ++letters;
        }
    }
    std::array<char, 9> hex{};
    std::snprintf(hex.data(), hex.size(), "%08X",
                  static_cast<unsigned>(hashBytes(key) & 0xFFFFFFFFu));
    return name + "-" + hex.data() + ".MRK";
}

std::string_view plainReference(std::string_view reference) {
    if (reference.ends_with(privateSuffix)) {
        reference.remove_suffix(privateSuffix.size());
    }
    return reference;
}

std::string_view addressNumber(std::string_view address) {
    const std::size_t slash = address.find('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    const std::string_view rest = address.substr(slash + 1);
    // "A/42 (x)" gives "42"; with no blank or bracket the rest is taken whole.
    return rest.substr(0, rest.find_first_of(" ("));
}

} // namespace olv
