// The view's font and zoom: the text controls and the painted header in the
// chosen fixed-pitch font (the system's by default), the buttons' labels in
// theirs, all scaled by the zoom; the layout then follows from the new
// character width and row height.
#pragma once

#include "platform/pm.h"

#include <optional>
#include <string>
#include <string_view>

namespace olv {

inline constexpr int smallestZoom = -4;
inline constexpr int largestZoom = 8;

struct ViewFont {
    std::string text; // "points.face"; empty: the system's fixed-pitch font
    int zoom = 0;     // steps from the normal size, each a tenth larger
};

// "10.Face" at a zoom step: the points scaled and rounded, at least 4.
// Nothing for a value that is not "points.face".
std::optional<std::string> zoomedFontNameSize(std::string_view fontNameSize, int zoom);

int clampZoom(int zoom);

// Remembers the buttons' default font; called once the view exists.
void noteDefaultFonts(HWND client);

// Gives the client, both text controls and the view's buttons the font,
// then lays the view out anew.
void applyViewFont(HWND client, const ViewFont& font);

// The text font in use without zoom, "points.face".
std::string currentTextFont(const ViewFont& font);

} // namespace olv
