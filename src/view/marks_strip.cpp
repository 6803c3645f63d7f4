/*
 * Builds the strip's words from the published marks and paints as many as the room allows. Empty
 * counts from marksStripText mean that no message is at the position, and drawMarksStrip then
 * paints nothing. The text has one byte per column, so string sizes serve as widths.
 */
#include "view/marks_strip.h"

#include "engine/marks/loaded_marks.h"
#include "engine/session.h"

namespace olv {
namespace {

// Blank columns kept on either side of the marks, so that they never touch
// the names beside them.
constexpr LONG gapColumns = 3;
constexpr std::string_view middleDot = "\xFA";

std::string marksWords(std::uint8_t marks) {
    std::string words = (marks & markRead) ? "Read" : "New";
    for (const auto& [bit, word] :
         {std::pair{markAnswered, ", Answered"}, std::pair{markPersonal, ", Personal"},
          std::pair{markBookmarked, ", Bookmarked"}}) {
        if (marks & bit) {
            words += word;
        }
    }
    return words;
}

} // namespace

MarksStripText marksStripText(int conference, int message) {
    const std::uint32_t total = markedMessageCount(publishedMarks(), conference);
    // Messages count from 0: of 256, number 255 is the last and reads "256 of 256".
    if (message < 0 || static_cast<std::uint32_t>(message) >= total) {
        return {};
    }
    MarksStripText text;
    text.counts = std::to_string(message + 1) + " of " + std::to_string(total) + " " +
                  std::string(middleDot) + " " +
                  std::to_string(newMessageCount(publishedMarks(), conference)) + " new";
    text.marks = " " + std::string(middleDot) + " " +
                 marksWords(marksOf(publishedMarks(), conference, message));
    return text;
}

void drawMarksStrip(HPS ps, const MarksStripText& text, LONG conferenceX,
                    std::size_t conferenceColumns, LONG configX, const ViewMetrics& m) {
    if (text.counts.empty() || m.charWidth <= 0) {
        return;
    }
    const LONG x = conferenceX + (static_cast<LONG>(conferenceColumns) + gapColumns) * m.charWidth;
    // Whole columns left after both gaps. With x 184, configX 480 and charWidth 8 that is 37 - 3 =
    // 34: "12 of 256 · 40 new" takes 18 and fits, but " · Read, Bookmarked" would make it 37, so
    // it is dropped. Names that nearly meet make the room negative, and nothing is drawn.
    const LONG room = (configX - x) / m.charWidth - gapColumns;
    std::string shown = text.counts + text.marks;
    if (static_cast<LONG>(shown.size()) > room) {
        shown = text.counts;
    }
    if (static_cast<LONG>(shown.size()) > room) {
        return;
    }
    const POINTL at{x, m.lineHeight / 2};
    GpiCharStringAt(ps, &at, static_cast<LONG>(shown.size()), shown.data());
}

} // namespace olv
