#include "shell/writing_aids.h"

#include "compose/check_spelling_dialog.h"
#include "compose/find_commands.h"
#include "compose/spelling_language_dialog.h"
#include "compose/spelling_marks.h"
#include "compose/spelling_session.h"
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

// The window grows when the view no longer fits in it.
void showInFont(HWND client, const ViewFont& font) {
    applyViewFont(client, font);
    setSmallestSize(WinQueryWindow(client, QW_PARENT));
}

void useFont(HWND client, const ViewFont& font) {
    viewFont() = font;
    showInFont(client, font);
    rememberViewFont(font);
}

void zoom(HWND client, int step) {
    ViewFont font = viewFont();
    font.zoom = step == 0 ? 0 : clampZoom(font.zoom + step);
    useFont(client, font);
}

// The dialog offers the font without zoom; the zoom stays.
void chooseFont(HWND client) {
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
        showInFont(client, viewFont());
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
