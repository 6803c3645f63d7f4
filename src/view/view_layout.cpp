/*
 * Turns font measures and a client size into child rectangles without touching a window.
 * metricsFromFont gives the row height that viewGeometry builds on; y counts upward from the
 * bottom edge, so header rows are subtracted from the height.
 */
#include "view/view_layout.h"

#include <algorithm>

namespace olv {

ViewMetrics metricsFromFont(LONG averageCharWidth, LONG maxBaselineExtent) {
    return {averageCharWidth, maxBaselineExtent, maxBaselineExtent + maxBaselineExtent / 2};
}

ViewGeometry viewGeometry(LONG width, LONG height, const ViewMetrics& m) {
    using namespace layout;
    ViewGeometry g;
    const LONG labelWidth = labelColumns * m.charWidth;
    for (int row = 0; row < headerRows; ++row) {
        g.labels[row] = {0, height - (row + 1) * m.rowHeight, labelWidth, m.rowHeight};
    }
    g.labels[4] = {width / 2, g.labels[3].y, labelWidth, m.rowHeight};

    const LONG commandWidth = commandColumns * m.charWidth;
    const LONG commandsStart = width - width / 4;
    for (int k = 0; k < commandCount - 1; ++k) {
        g.commands[k] = {commandsStart + k * commandWidth, height - m.rowHeight, commandWidth,
                         m.rowHeight};
    }
    g.commands[commandCount - 1] = {0, 0, conferenceColumns * m.charWidth, m.rowHeight};

    // Rows of 24 in a height of 400 leave 400 - 5 * 24 = 280; a smaller window gives 0, not a
    // negative size.
    g.textArea = {m.charWidth, m.rowHeight, std::max<LONG>(0, width - m.charWidth),
                  std::max<LONG>(0, height - textAreaRowsLess * m.rowHeight)};
    return g;
}

} // namespace olv
