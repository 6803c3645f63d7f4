/*
 * Scales the fonts of the text windows and buttons by a zoom step and has the view measured again.
 * noteDefaultFonts must run after createView and before the first applyViewFont, because it
 * records the fonts still in force as the base for later zooming. Zooming from that base, not from
 * the font on show, keeps steps from piling up.
 */
#include "view/view_font.h"

#include "view/message_view.h"
#include "view/view_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace olv {
namespace {

struct DefaultFonts {
    std::string text;
    std::string button;
};

DefaultFonts& defaults() {
    static DefaultFonts fonts;
    return fonts;
}

std::string presFont(HWND hwnd) {
    // Zero-filled, so a window without the parameter gives an empty string.
    char buffer[128] = {};
    WinQueryPresParam(hwnd, PP_FONTNAMESIZE, sizeof buffer, buffer);
    return buffer;
}

void setFont(HWND hwnd, const std::string& fontNameSize) {
    WinSetPresParam(hwnd, PP_FONTNAMESIZE, static_cast<ULONG>(fontNameSize.size() + 1),
                    fontNameSize.c_str());
}

void setButtonFonts(const std::string& fontNameSize) {
    for (USHORT id = 0; id <= layout::conferenceButton; ++id) {
        if (HWND button = viewButton(id)) {
            setFont(button, fontNameSize);
        }
    }
}

} // namespace

// Scales the number before the dot by 1.1 per step and keeps the rest: "10.Helv" at zoom 2, if the
// limits allow it, gives 12.1 and so "12.Helv". Text without digits, dot and name gives nullopt.
std::optional<std::string> zoomedFontNameSize(std::string_view fontNameSize, int zoom) {
    const std::size_t dot = fontNameSize.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot + 1 == fontNameSize.size()) {
        return std::nullopt;
    }
    int points = 0;
    for (const char c : fontNameSize.substr(0, dot)) {
        // Checked before each multiplication, so points cannot overflow however many digits come.
        if (c < '0' || c > '9' || points > 1000) {
            return std::nullopt;
        }
        points = points * 10 + (c - '0');
    }
    const double scaled = points * std::pow(1.1, clampZoom(zoom));
    const int zoomed = std::max(4, static_cast<int>(std::lround(scaled)));
    return std::to_string(zoomed) + std::string(fontNameSize.substr(dot));
}

int clampZoom(int zoom) {
    return std::clamp(zoom, smallestZoom, largestZoom);
}

void noteDefaultFonts(HWND client) {
    defaults().text = presFont(client);
    if (HWND label = viewButton(0)) {
        defaults().button = presFont(label);
    }
}

std::string currentTextFont(const ViewFont& font) {
    return font.text.empty() ? defaults().text : font.text;
}

void applyViewFont(HWND client, const ViewFont& font) {
    const std::string base = currentTextFont(font);
    const std::string text = zoomedFontNameSize(base, font.zoom).value_or(base);
    for (HWND hwnd : {client, messageView(), editorView()}) {
        setFont(hwnd, text);
    }
    if (const auto buttons = zoomedFontNameSize(defaults().button, font.zoom)) {
        setButtonFonts(*buttons);
    }
    // Comes last, since it measures the font just set on the client.
    remeasureView(client);
}

} // namespace olv
