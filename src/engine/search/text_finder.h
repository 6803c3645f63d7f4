// Finding a text in the board's bytes (CP437), with or without regard to
// letter case. Without it, A to Z and the accented capitals of the code page
// that have a small letter there match that small letter.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace olv {

// The small letter of a CP437 capital; every other byte as it is.
unsigned char foldCp437(unsigned char c);

// Finds one text again and again, in many places. The text's rarest byte,
// by how often bytes occur in mail, is looked for with the C library's
// memchr (in both cases where case does not matter), and only where it
// stands is the whole text compared.
class TextFinder {
public:
    TextFinder(std::string_view what, bool matchCase);

    // Where the text first starts at or after `from`, or npos. An empty
    // text is found nowhere.
    std::size_t findIn(std::string_view where, std::size_t from = 0) const;

    // The same in a text as the message view shows it: a CR takes no place
    // there, so the CRs of `where` are passed over inside a match. The
    // place returned is that of the match's first byte in `where`.
    std::size_t findShownIn(std::string_view where, std::size_t from = 0) const;
    std::size_t size() const { return what_.size(); }

private:
    bool matchesAt(std::string_view where, std::size_t at) const;
    // Calls match(at) for each place from `first` to `end` where the
    // rarest byte stands, until one gives a match's start.
    template <class Match>
    std::size_t findRareByte(std::string_view where, std::size_t first, std::size_t end,
                             Match match) const;
    // Where a match whose rarest byte stands at `at` begins, with CRs passed
    // over and no byte before `from` taken, or npos.
    std::size_t shownMatchAround(std::string_view where, std::size_t from, std::size_t at) const;

    std::array<unsigned char, 256> bytes_{}; // a byte as it is compared: folded or itself
    std::string what_;                       // the text's bytes as compared
    std::size_t rare_ = 0;                   // where the rarest byte stands in it
    unsigned char rareByte_ = 0;
    unsigned char rareCapital_ = 0; // its other case, or rareByte_
};

} // namespace olv
