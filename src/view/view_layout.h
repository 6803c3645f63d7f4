// Where the message view's children stand for a client size: the numbers of
// the layout, and one function that gives every child's rectangle, so that
// creating the view and resizing it place the children alike.
#pragma once

#include "platform/pm.h"

#include <array>

namespace olv {

// Font measures of the client window, in pixels.
struct ViewMetrics {
    LONG charWidth = 0;
    LONG lineHeight = 0;
    LONG rowHeight = 0; // lineHeight and half of it: every button and header row
};

namespace layout {
inline constexpr int labelCount = 5;   // header label buttons 0-4
inline constexpr int commandCount = 6; // command buttons 7-12
inline constexpr USHORT firstCommand = 7;
inline constexpr USHORT conferenceButton = 12;
inline constexpr LONG labelColumns = 13;      // "  Subject  " and 2
inline constexpr LONG commandColumns = 5;     // "<- " and 2
inline constexpr LONG conferenceColumns = 14; // " Conference " and 2
inline constexpr LONG headerRows = 4;
inline constexpr LONG textAreaRowsLess = headerRows + 1; // the header and the bottom strip
inline constexpr LONG editorWrapColumns = 78;
// Width of each header value's repaint area, in character widths.
inline constexpr std::array<LONG, labelCount> valueColumns = {61, 61, 80, 20, 20};
} // namespace layout

struct ChildBox {
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
};

struct ViewGeometry {
    std::array<ChildBox, layout::labelCount> labels;     // ids 0-4
    std::array<ChildBox, layout::commandCount> commands; // ids 7-12
    ChildBox textArea;                                   // both text controls
};

ViewMetrics metricsFromFont(LONG averageCharWidth, LONG maxBaselineExtent);

// The header follows the top edge: labels 0-3 on the top rows, label 4 at
// half the width, buttons 7-11 from three quarters of the width, button 12
// in the bottom-left corner, the text area between header and bottom strip.
ViewGeometry viewGeometry(LONG width, LONG height, const ViewMetrics& metrics);

} // namespace olv
