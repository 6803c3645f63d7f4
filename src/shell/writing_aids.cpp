#include "shell/writing_aids.h"

#include "compose/alarm.h"
#include "compose/check_spelling_dialog.h"
#include "compose/find_commands.h"
#include "compose/spelling_language_dialog.h"
#include "compose/spelling_session.h"
#include "compose/spelling_underlines.h"
#include "resources/ids.h"
#include "shell/settings.h"
#include "shell/smallest_size.h"
#include "view/view_font.h"

namespace olv {
namespace {

constexpr std::size_t fontValueSize = 128;

ViewFont& viewFont() {
    static ViewFont font;
    return font;
}

// The window grows when the view no longer fits in it. Where the screen is
// too narrow for the smallest window at this zoom, the zoom steps down until
// it is not, never below the normal size (whose fixed-pitch font the
// platform has already made small enough for a narrow screen). Returns the
// font as shown.
ViewFont showInFont(HWND client, ViewFont font) {
    const HWND frame = WinQueryWindow(client, QW_PARENT);
    applyViewFont(client, font);
    while (font.zoom > 0 && !smallestSize(frame).columnsFit()) {
        --font.zoom;
        applyViewFont(client, font);
    }
    setSmallestSize(frame);
    return font;
}

void useFont(HWND client, const ViewFont& font) {
    viewFont() = showInFont(client, font);
    rememberViewFont(viewFont());
}

// A zoom the screen cannot hold is refused with the alarm.
void zoom(HWND client, int step) {
    const int before = viewFont().zoom;
    ViewFont font = viewFont();
    font.zoom = step == 0 ? 0 : clampZoom(font.zoom + step);
    useFont(client, font);
    if (step > 0 && viewFont().zoom <= before) {
        soundAlarm();
    }
}

// The dialog offers the font without zoom; the zoom stays.
void chooseFont(HWND client) {
    // copy writes no terminator; the zero-filled array and the byte held back leave at most 127
    // characters and a closing zero.
    char value[fontValueSize] = {};
    const std::string current = currentTextFont(viewFont());
    current.copy(value, sizeof value - 1);
    if (WinFixedFontDlg(client, "Olvanta 1.13 Font", value, sizeof value) != DID_OK ||
        !zoomedFontNameSize(value, 0)) {
        return;
    }
    ViewFont font = viewFont();
    font.text = value;
    useFont(client, font);
}

void chooseLanguage(HWND client) {
    if (const auto chosen = chooseSpellingLanguage(client)) {
        rememberDictionary(*chosen);
    }
}

} // namespace

void restoreWritingAids(HWND client) {
    noteDefaultFonts(client);
    viewFont() = rememberedViewFont();
    if (!viewFont().text.empty() || viewFont().zoom != 0) {
        viewFont() = showInFont(client, viewFont()); // the file keeps the zoom remembered
    }
    startSpellingSession(rememberedDictionary());
    startFinding(rememberedFindEveryConference());
}

bool runWritingAidCommand(HWND client, USHORT id) {
    switch (id) {
    case ids::menu::checkSpelling:
        checkSpellingCommand(client);
        return true;
    case ids::menu::spellingLanguage:
        chooseLanguage(client);
        return true;
    case ids::menu::font:
        chooseFont(client);
        return true;
    case ids::menu::zoomIn:
        zoom(client, 1);
        return true;
    case ids::menu::zoomOut:
        zoom(client, -1);
        return true;
    case ids::menu::zoomReset:
        zoom(client, 0);
        return true;
    }
    return runSpellingMenuCommand(client, id);
}

} // namespace olv
