#include "shell/settings.h"

#include "shell/window_place.h"

#include <string>

namespace olv {
namespace {

constexpr PCSZ windowApp = "Window";
constexpr PCSZ fontApp = "Font";
constexpr PCSZ spellingApp = "Spelling";
constexpr PCSZ readingApp = "Reading";
constexpr LONG unknown = -99999;

HINI& profile() {
    static HINI hini = 0;
    return hini;
}

std::string queryString(PCSZ app, PCSZ key) {
    char buffer[256] = {};
    PrfQueryProfileString(profile(), app, key, "", buffer, sizeof buffer);
    return buffer;
}

void writeLong(PCSZ app, PCSZ key, LONG value) {
    PrfWriteProfileString(profile(), app, key, std::to_string(value).c_str());
}

// A choice is on only when its key says 1; anything else is the default.
bool queryChoice(PCSZ key) {
    return PrfQueryProfileInt(profile(), readingApp, key, 0) == 1;
}

} // namespace

void openSettings(HAB anchorBlock) {
    closeSettings();
    profile() = PrfOpenProfile(anchorBlock, settingsFileName);
}

void closeSettings() {
    if (profile() != 0) {
        PrfCloseProfile(profile());
        profile() = 0;
    }
}

HINI settingsProfile() {
    return profile();
}

void restoreWindowPlace(HWND frame) {
    const LONG x = PrfQueryProfileInt(profile(), windowApp, "X", unknown);
    const LONG y = PrfQueryProfileInt(profile(), windowApp, "Y", unknown);
    const LONG cx = PrfQueryProfileInt(profile(), windowApp, "Width", unknown);
    const LONG cy = PrfQueryProfileInt(profile(), windowApp, "Height", unknown);
    if (x == unknown || y == unknown || cx <= 0 || cy <= 0) {
        return;
    }
    const RECTL wanted{x, y, x + cx, y + cy};
    RECTL area{};
    WinQueryWorkArea(&wanted, &area);
    const RECTL placed = placeWithin(wanted, area);
    WinSetWindowPos(frame, nullptr, placed.xLeft, placed.yBottom, placed.xRight - placed.xLeft,
                    placed.yTop - placed.yBottom, SWP_MOVE | SWP_SIZE);
}

void rememberWindowPlace(HWND frame) {
    SWP swp{};
    if (profile() == 0 || !WinQueryWindowPos(frame, &swp)) {
        return;
    }
    writeLong(windowApp, "X", swp.x);
    writeLong(windowApp, "Y", swp.y);
    writeLong(windowApp, "Width", swp.cx);
    writeLong(windowApp, "Height", swp.cy);
}

ViewFont rememberedViewFont() {
    ViewFont font;
    font.text = queryString(fontApp, "Text");
    if (!zoomedFontNameSize(font.text, 0)) {
        font.text.clear();
    }
    const LONG zoom = PrfQueryProfileInt(profile(), fontApp, "Zoom", 0);
    font.zoom = zoom == clampZoom(zoom) ? zoom : 0;
    return font;
}

void rememberViewFont(const ViewFont& font) {
    PrfWriteProfileString(profile(), fontApp, "Text", font.text.c_str());
    writeLong(fontApp, "Zoom", font.zoom);
}

std::string rememberedDictionary() {
    return queryString(spellingApp, "Dictionary");
}

void rememberDictionary(const std::string& name) {
    PrfWriteProfileString(profile(), spellingApp, "Dictionary", name.c_str());
}

bool rememberedOpenAtFirstNew() {
    return queryChoice("OpenAtFirstNew");
}

void rememberOpenAtFirstNew(bool on) {
    writeLong(readingApp, "OpenAtFirstNew", on ? 1 : 0);
}

bool rememberedNewCountsInChooser() {
    return queryChoice("NewCountsInChooser");
}

void rememberNewCountsInChooser(bool on) {
    writeLong(readingApp, "NewCountsInChooser", on ? 1 : 0);
}

} // namespace olv
