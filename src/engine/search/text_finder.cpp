/*
 * Looks for a text in CP437 bytes by scanning for its least common byte and comparing the rest
 * only around each place found. The constructor brings the text into the form in which bytes are
 * compared, through one table that serves both the caseless and the exact search, and picks that
 * byte. Both searches then share one scan and differ in the comparison they hand it: at fixed
 * distances, or stepping over CRs.
 */
#include "engine/search/text_finder.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace olv {
namespace {

// The capitals of CP437 that have a small letter in it, with that letter.
constexpr std::array<std::pair<unsigned char, unsigned char>, 8> accentedCapitals{{
    {0x80, 0x87}, // C cedilla
    {0x8E, 0x84}, // A diaeresis
    {0x8F, 0x86}, // A ring
    {0x90, 0x82}, // E acute
    {0x92, 0x91}, // AE
    {0x99, 0x94}, // O diaeresis
    {0x9A, 0x81}, // U diaeresis
    {0xA5, 0xA4}, // N tilde
}};

constexpr std::array<unsigned char, 256> foldTable() {
    std::array<unsigned char, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        table[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
    for (const auto& [capital, small] : accentedCapitals) {
        table[capital] = small;
    }
    return table;
}

constexpr std::array<unsigned char, 256> folded = foldTable();

// The reverse of the folding. A byte without a capital comes back unchanged, which later tells the
// scan that it has only one byte to look for.
unsigned char capitalOf(unsigned char small) {
    if (small >= 'a' && small <= 'z') {
        return static_cast<unsigned char>(small - ('a' - 'A'));
    }
    for (const auto& [capital, letter] : accentedCapitals) {
        if (letter == small) {
            return capital;
        }
    }
    return small;
}

// How common a (folded) byte is in mail, roughly: blanks and line ends
// most, then the letters by their frequency in English, punctuation and
// digits, and the rest of the code page least.
int commonness(unsigned char c) {
    constexpr std::string_view lettersByFrequency = "etaoinshrdlcumwfgypbvkjxqz";
    if (c == ' ' || c == '\r' || c == '\n') {
        return 300;
    }
    if (const std::size_t rank = lettersByFrequency.find(static_cast<char>(c));
        rank != std::string_view::npos) {
        // From 250 for "e" down to 125 for "z", so even the rarest letter ranks above punctuation.
        // Capitals, met here only when case matters, are not in the list and rank with punctuation
        // at 100.
        return 250 - 5 * static_cast<int>(rank);
    }
    if (c >= 0x21 && c < 0x7F) {
        return 100;
    }
    return 10;
}

} // namespace

unsigned char foldCp437(unsigned char c) {
    return folded[c];
}

TextFinder::TextFinder(std::string_view what, bool matchCase) {
    // With case respected the table maps each byte to itself, so the comparisons need no separate
    // branch for it.
    for (std::size_t c = 0; c < bytes_.size(); ++c) {
        bytes_[c] = matchCase ? static_cast<unsigned char>(c) : folded[c];
    }
    for (const char c : what) {
        what_.push_back(static_cast<char>(bytes_[static_cast<unsigned char>(c)]));
    }
    // On a tie the earlier place stays. In "the quiz" the "q" ranks 130 and the "z" 125, so rare_
    // becomes 7.
    for (std::size_t i = 1; i < what_.size(); ++i) {
        if (commonness(static_cast<unsigned char>(what_[i])) <
            commonness(static_cast<unsigned char>(what_[rare_]))) {
            rare_ = i;
        }
    }
    if (what_.empty()) {
        return;
    }
    rareByte_ = static_cast<unsigned char>(what_[rare_]);
    rareCapital_ = matchCase ? rareByte_ : capitalOf(rareByte_);
}

// Checks no bounds: the caller must make sure that the whole text fits into `where` from `at` on.
bool TextFinder::matchesAt(std::string_view where, std::size_t at) const {
    for (std::size_t i = 0; i < what_.size(); ++i) {
        if (bytes_[static_cast<unsigned char>(where[at + i])] !=
            static_cast<unsigned char>(what_[i])) {
            return false;
        }
    }
    return true;
}

std::size_t TextFinder::shownMatchAround(std::string_view where, std::size_t from,
                                         std::size_t at) const {
    const auto same = [&](std::size_t place, std::size_t i) {
        return bytes_[static_cast<unsigned char>(where[place])] ==
               static_cast<unsigned char>(what_[i]);
    };
    // The byte at `at` is known to match, so the walk goes right from it first and then left. CRs
    // are skipped before each comparison, so "ab" is found in "a", CR, "b".
    std::size_t after = at + 1;
    for (std::size_t i = rare_ + 1; i < what_.size(); ++i, ++after) {
        while (after < where.size() && where[after] == '\r') {
            ++after;
        }
        if (after == where.size() || !same(after, i)) {
            return std::string_view::npos;
        }
    }
    std::size_t start = at;
    for (std::size_t i = rare_; i > 0; --i) {
        do {
            // Tested before stepping back, so the walk neither takes a byte before `from` nor
            // wraps below zero.
            if (start == from) {
                return std::string_view::npos;
            }
            --start;
        } while (where[start] == '\r');
        if (!same(start, i - 1)) {
            return std::string_view::npos;
        }
    }
    return start;
}

template <class Match>
std::size_t TextFinder::findRareByte(std::string_view where, std::size_t first, std::size_t end,
                                     Match match) const {
    const auto next = [&](std::size_t at, unsigned char c) {
        const void* found = std::memchr(where.data() + at, c, end - at);
        return found ? static_cast<std::size_t>(static_cast<const char*>(found) - where.data())
                     : end;
    };
    std::size_t small = next(first, rareByte_);
    // Set to `end` when there is no other case, which keeps this second search out of the loop.
    std::size_t capital = rareCapital_ == rareByte_ ? end : next(first, rareCapital_);
    while (small < end || capital < end) {
        // Taking the nearer of the two places visits the candidates in ascending order, so the
        // first match is the earliest. Only the search whose place was used moves on; the other
        // keeps its result, and neither scans a stretch twice.
        const std::size_t at = std::min(small, capital);
        if (const std::size_t start = match(at); start != std::string_view::npos) {
            return start;
        }
        if (at == small) {
            small = next(at + 1, rareByte_);
        } else {
            capital = next(at + 1, rareCapital_);
        }
    }
    return std::string_view::npos;
}

std::size_t TextFinder::findIn(std::string_view where, std::size_t from) const {
    // `from` is compared with the size first, because the subtraction after it would wrap for a
    // larger `from`.
    if (what_.empty() || from > where.size() || where.size() - from < what_.size()) {
        return std::string_view::npos;
    }
    // The rare byte of a match stands between these two places.
    const std::size_t end = where.size() - what_.size() + rare_ + 1;
    // With 10 bytes, a text of 3 and rare_ 1, the last possible start is 7, its rare byte stands
    // at 8, and `end` is 9. This bound is what lets matchesAt go without checks.
    return findRareByte(where, from + rare_, end, [&](std::size_t at) {
        return matchesAt(where, at - rare_) ? at - rare_ : std::string_view::npos;
    });
}

std::size_t TextFinder::findShownIn(std::string_view where, std::size_t from) const {
    // Skipped CRs only make a match longer, so fewer bytes than the text has can hold none here
    // either.
    if (what_.empty() || from > where.size() || where.size() - from < what_.size()) {
        return std::string_view::npos;
    }
    // The scan may run to the end of `where`, as shownMatchAround checks both ends itself.
    return findRareByte(where, from + rare_, where.size(),
                        [&](std::size_t at) { return shownMatchAround(where, from, at); });
}

} // namespace olv
