// The marks in the bottom strip: the position of the message on show in its
// conference, the conference's count of messages and of new ones, and the
// message's own marks ("12 of 256 · 40 new · Read, Bookmarked"), painted in
// the room between the conference's name and the configuration's name.
#pragma once

#include "platform/pm.h"
#include "view/view_layout.h"

#include <string>
#include <string_view>

namespace olv {

// The position and counts, and the marks of the message; the marks part is
// the first to go where the room is short. "·" is the code page's middle dot.
struct MarksStripText {
    std::string counts;
    std::string marks;
};

MarksStripText marksStripText(int conference, int message);

// Draws what fits between the conference name (`conferenceColumns` long,
// from `conferenceX`) and the configuration's name from `configX`.
void drawMarksStrip(HPS ps, const MarksStripText& text, LONG conferenceX,
                    std::size_t conferenceColumns, LONG configX, const ViewMetrics& m);

} // namespace olv
