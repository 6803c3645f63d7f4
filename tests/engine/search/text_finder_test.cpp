// The finder against a plain comparison at every place, with and without
// letter case, over bytes chosen to trip it: both cases of A to Z and of
// CP437's accented letters, bytes one bit away from a letter, zeros.
#include "engine/search/text_finder.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace olv {
namespace {

// The reference the finder is held to: it tries each start from `from` on and compares byte by
// byte, folding both sides through foldCp437 unless the case must match. It gives the first place
// that fits, or npos.
std::size_t plainFind(std::string_view where, std::string_view what, bool matchCase,
                      std::size_t from) {
    const auto same = [matchCase](char a, char b) {
        // char may be signed, so \x82 could be negative; the casts make both sides byte values
        // from 0 to 255.
        const auto x = static_cast<unsigned char>(a), y = static_cast<unsigned char>(b);
        return matchCase ? x == y : foldCp437(x) == foldCp437(y);
    };
    // Without this an empty text would match at `from` at once, as i and what.size() would both be
    // 0.
    if (what.empty()) {
        return std::string_view::npos;
    }
    // The sum keeps a text longer than the place from wrapping an unsigned subtraction: "abc" in
    // "ab" gives 0 + 3 <= 2, so the loop never starts.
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

TEST(TextFinder, FindsWhatAPlainComparisonFindsAtEveryPlace) {
    // The zero is appended on its own, giving 14 bytes to draw from. @ and ` differ by the one bit
    // that also parts A from a.
    const std::string alphabet = std::string("aAbB@`\x82\x90\x87\x80\x85 \x01", 13) + '\0';
    // A fixed seed and a plain remainder instead of a distribution give the same rounds in each
    // run, so a failing round number can be repeated.
    std::mt19937 random(7);
    const auto pick = [&](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) {
            s += alphabet[random() % alphabet.size()];
        }
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string where = pick(random() % 60);
        const std::string what = pick(1 + random() % 7);
        const bool matchCase = round % 2 == 0;
        const TextFinder finder(what, matchCase);
        for (std::size_t from = 0; from <= where.size(); from += 5) {
            ASSERT_EQ(finder.findIn(where, from), plainFind(where, what, matchCase, from))
                << "round " << round << " from " << from;
        }
    }
}

// As the view shows a text, with its CRs taking no place: the plain
// comparison over the text without CRs, its place mapped back to the bytes.
TEST(TextFinder, FindsInTheShownTextWhatAPlainComparisonFindsWithoutTheCRs) {
    // CR stands in twice, so about one byte in five takes no place in the shown text.
    const std::string alphabet = "aAbB\x82\x90\r\r\n ";
    std::mt19937 random(11);
    const auto pick = [&](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) {
            s += alphabet[random() % alphabet.size()];
        }
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string where = pick(random() % 60);
        std::string what = pick(1 + random() % 6);
        // This can leave the text empty; both finders must then answer npos.
        std::erase(what, '\r');
        const bool matchCase = round % 2 == 0;
        const TextFinder finder(what, matchCase);
        for (std::size_t from = 0; from <= where.size(); from += 5) {
            // Built from `from` on, so the plain search starts at 0. For "a\rb" the shown text is
            // "ab" and placeOf is {0, 2}: "b" is found at 1 and maps back to 2.
            std::string shown;
            std::vector<std::size_t> placeOf; // of each shown byte in `where`
            for (std::size_t i = from; i < where.size(); ++i) {
                if (where[i] != '\r') {
                    shown += where[i];
                    placeOf.push_back(i);
                }
            }
            const std::size_t plain = plainFind(shown, what, matchCase, 0);
            ASSERT_EQ(finder.findShownIn(where, from),
                      plain == std::string_view::npos ? plain : placeOf[plain])
                << "round " << round << " from " << from;
        }
    }
}

TEST(TextFinder, LetterCaseAndTheBoardsBytes) {
    struct Case {
        const char* rule;
        std::string where;
        std::string what;
        bool matchCase;
        std::size_t at;
    };
    const std::size_t none = std::string_view::npos;
    // In "@[`{" a fold that merely ignored the letter-case bit would take @ for ` and answer 0
    // instead of 2.
    const Case cases[] = {
        {"A to Z fold", "The Harbour", "HARBOUR", false, 4},
        {"and match when the case must", "The Harbour", "HARBOUR", true, none},
        {"an accented capital finds its small letter", "caf\x82 corner", "CAF\x90", false, 0},
        {"but not when the case must match", "caf\x82 corner", "CAF\x90", true, none},
        {"a small accented letter without a capital matches only itself", "na\x8bve", "NA\x8BVE",
         false, 0},
        {"letters fold, the bytes one bit away do not", "@[`{", "`", false, 2},
        {"an empty text is found nowhere", "anything", "", false, none},
        {"a text longer than the place", "ab", "abc", false, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(TextFinder(c.what, c.matchCase).findIn(c.where), c.at);
    }
}

} // namespace
} // namespace olv
