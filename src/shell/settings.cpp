#include "shell/settings.h"

#include "common/iconv_converter.h"
#include "shell/window_place.h"

#include <cstdlib>
#include <string>

namespace olv {
namespace {

constexpr PCSZ windowApp = "Window";
constexpr PCSZ fontApp = "Font";
constexpr PCSZ spellingApp = "Spelling";
constexpr PCSZ editorApp = "Editor";
constexpr PCSZ findApp = "Find";
constexpr PCSZ notChosen = "\x01"; // no command was ever chosen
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

// The editor the environment names, in CP437 as every text of ours.
std::string environmentEditor() {
    for (const char* name : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            const IconvConverter toCp437("CP437", "UTF-8");
            return toCp437.convert(value).value_or(value);
        }
    }
    return {};
}

void writeLong(PCSZ app, PCSZ key, LONG value) {
    PrfWriteProfileString(profile(), app, key, std::to_string(value).c_str());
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

bool rememberedFindEveryConference() {
    return PrfQueryProfileInt(profile(), findApp, "EveryConference", 0) == 1;
}

void rememberFindEveryConference(bool every) {
    writeLong(findApp, "EveryConference", every ? 1 : 0);
}

std::string rememberedEditorCommand() {
    char buffer[256] = {};
    PrfQueryProfileString(profile(), editorApp, "Command", notChosen, buffer, sizeof buffer);
    return std::string(buffer) == notChosen ? environmentEditor() : std::string(buffer);
}

void rememberEditorCommand(const std::string& command) {
    PrfWriteProfileString(profile(), editorApp, "Command", command.c_str());
}

} // namespace olv
