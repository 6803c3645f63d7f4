// libFuzzer target: quoting a message and the text finder. The input's first
// byte says whether case matters (its low bit) and how long the search text
// is (the rest), then come the search text and the message text.
//
// Quoting: each line of the text is quoted on its own and checked: every
// quoted line starts with the line's prefix ("> ", or one more ">" before a
// line already quoted), stays within the quote's columns unless the ">" run
// alone fills them, and holds the line's words whole and in order (a word
// wider than the room beside the prefix may be cut, into pieces in order).
// Quoting the whole text gives the lines' quotes one after the other.
//
// Finding: every place the finder reports, from any start, is the next
// place where a plain search, byte by byte with both sides case-folded,
// finds the text. The search sees the bytes as given, so it has no view of
// how the message view shows a lone CR.
#include "engine/quote_text.h"
#include "engine/search/text_finder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view from = "/57 (ODA BRENNAN)";
constexpr std::string_view date = "12/18/26";

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = text.find_first_not_of(' ');
    while (at != std::string_view::npos) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = text.find_first_not_of(' ', end);
    }
    return words;
}

// One line as quoting takes it: its CR dropped, each TAB four blanks.
std::string plainLine(std::string_view line) {
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    std::string plain;
    for (const char c : line) {
        plain.append(c == '\t' ? std::string_view("    ") : std::string_view(&c, 1));
    }
    return plain;
}

// The line's ">" run and the blank after it.
std::size_t markerSize(std::string_view line) {
    std::size_t end = line.find_first_not_of('>');
    if (end == std::string_view::npos) {
        return line.size();
    }
    return end > 0 && line[end] == ' ' ? end + 1 : end;
}

std::size_t leadingRun(std::string_view line) {
    return std::min(line.find_first_not_of('>'), line.size());
}

// The quote of one non-empty plain line, without the attribution.
void checkQuotedLine(const std::string& line, std::string_view quoted) {
    const std::size_t marker = markerSize(line);
    const std::string prefix = marker == 0 ? "> " : ">" + line.substr(0, marker);
    const std::string_view body = std::string_view(line).substr(marker);
    const std::vector<std::string_view> out = splitLines(quoted);
    check(!out.empty());
    std::vector<std::string_view> words;
    for (const std::string_view piece : out) {
        check(piece.size() <= olv::quoteColumns || leadingRun(piece) + 1 >= olv::quoteColumns);
        const std::string_view trimmedPrefix =
            std::string_view(prefix).substr(0, prefix.find_last_not_of(' ') + 1);
        check(piece.starts_with(prefix) || piece == trimmedPrefix);
        for (const std::string_view word :
             wordsOf(piece.substr(std::min(prefix.size(), piece.size())))) {
            words.push_back(word);
        }
    }
    const std::size_t room =
        olv::quoteColumns > prefix.size() ? olv::quoteColumns - prefix.size() : 1;
    std::size_t next = 0;
    for (const std::string_view word : wordsOf(body)) {
        std::string joined;
        while (joined.size() < word.size()) {
            check(next < words.size());
            check(word.size() > room || words[next] == word); // a word that fits stays whole
            joined.append(words[next++]);
        }
        check(joined == word);
    }
    check(next == words.size());
}

std::string withoutAttribution(const std::string& quote) {
    const std::string attribution = std::string(from) + " wrote on " + std::string(date) + ":\n";
    check(quote.starts_with(attribution));
    return quote.substr(attribution.size());
}

void checkQuoting(std::string_view text) {
    std::vector<std::string_view> lines = splitLines(text);
    while (!lines.empty() && plainLine(lines.back()).empty()) {
        lines.pop_back();
    }
    std::string expected;
    for (const std::string_view line : lines) {
        const std::string plain = plainLine(line);
        if (plain.empty()) {
            expected += ">\n"; // an empty line inside the text
            continue;
        }
        const std::string quoted = withoutAttribution(olv::quoteMessage(line, from, date));
        checkQuotedLine(plain, quoted);
        expected += quoted;
    }
    check(withoutAttribution(olv::quoteMessage(text, from, date)) == expected);
}

std::size_t plainFind(std::string_view where, std::string_view what, std::size_t from,
                      bool matchCase) {
    const auto same = [matchCase](char a, char b) {
        const auto x = static_cast<unsigned char>(a);
        const auto y = static_cast<unsigned char>(b);
        return matchCase ? x == y : olv::foldCp437(x) == olv::foldCp437(y);
    };
    if (what.empty()) {
        return std::string_view::npos;
    }
    for (std::size_t at = from; at + what.size() <= where.size(); ++at) {
        std::size_t i = 0;
        while (i < what.size() && same(where[at + i], what[i])) {
            ++i;
        }
        if (i == what.size()) {
            return at;
        }
    }
    return std::string_view::npos;
}

void checkFinding(std::string_view what, std::string_view where, bool matchCase) {
    const olv::TextFinder finder(what, matchCase);
    std::size_t from = 0;
    for (;;) {
        const std::size_t found = finder.findIn(where, from);
        check(found == plainFind(where, what, from, matchCase));
        if (found == std::string_view::npos) {
            break;
        }
        from = found + 1;
    }
    check(finder.findIn(where, where.size() + 1) == std::string_view::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const bool matchCase = (data[0] & 1) != 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t whatSize = std::min<std::size_t>(data[0] >> 1, rest.size());
    const std::string_view what = rest.substr(0, whatSize);
    const std::string_view text = rest.substr(whatSize);
    checkFinding(what, text, matchCase);
    checkQuoting(text);
    return 0;
}
