/*
 * Keeps the values a user's choices leave behind in one profile, opened into the main window's
 * AppState and looked up there afresh at each use. Reads hand a default to the profile call and
 * check what comes back where a damaged value could do harm. Writes pass through writeString,
 * which drops them when no profile is open and reports each result to noteWrite. The frame's place
 * has a path of its own: restoreWindowPlace puts it back, startSavingWindowPlace notes what the
 * profile holds and starts a timer, and each tick writes the place if it differs from that note.
 */
#include "shell/settings.h"

#include "common/failure_cause.h"
#include "common/iconv_converter.h"
#include "common/own_file.h"
#include "compose/problem_box.h"
#include "shell/main_window_state.h"
#include "shell/window_place.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace olv {
namespace {

constexpr PCSZ windowApp = "Window";
constexpr PCSZ fontApp = "Font";
constexpr PCSZ spellingApp = "Spelling";
constexpr PCSZ editorApp = "Editor";
constexpr PCSZ findApp = "Find";
constexpr PCSZ notChosen = "\x01"; // no command was ever chosen
constexpr PCSZ readingApp = "Reading";
constexpr PCSZ boardsApp = "Boards";
// Stands for a missing number. Zero or a small negative value would not do, as a frame may lie at
// either; being negative, it also fails the size test in restoreWindowPlace.
constexpr LONG unknown = -99999;
constexpr ULONG placeCheckMilliseconds = 2000;

// The profile the main window's state holds; none before the window is made
// and after it closed, when every value reads as its default and nothing is
// written.
SettingsProfile* settings() {
    // Null is an ordinary answer here, so a caller tests it or has already found profile() to be
    // other than 0.
    AppState* app = mainWindowState().appState.get();
    return app ? &app->settings : nullptr;
}

HINI profile() {
    const SettingsProfile* s = settings();
    return s ? s->hini() : 0;
}

const std::string settingsName(settingsFileName);

std::string wrongKindProblem(ULONG fileType) {
    return wrongKindText(settingsName, static_cast<mode_t>(fileType)) +
           "; Olvanta neither reads nor writes it, and keeps its settings in memory until it ends.";
}

std::string writeProblem(LONG error, ULONG fileType) {
    // A file type other than 0 outranks the error number: what stands in the file's place is then
    // the whole cause, and the promise to save with the next change would not hold.
    if (fileType != 0) {
        return wrongKindProblem(fileType);
    }
    const std::string cause = error == EWOULDBLOCK ? "another program keeps it locked"
                                                   : failureCause(static_cast<int>(error));
    return "The settings could not be saved in " + settingsName + ": " + cause +
           ". Olvanta keeps them in memory and saves them with the next change.";
}

// Tells the first failure of a series of saves; a success ends the series.
void noteWrite(BOOL written) {
    // Dereferenced unchecked: call this only while profile() is not 0, as writeString does.
    SettingsProfile& s = *settings();
    if (written) {
        s.failureTold = false;
        return;
    }
    if (s.failureTold) {
        return;
    }
    // Set before the box is shown, so that another save failing while it is up opens no second
    // one. The four writes of one window move thus give a single message.
    s.failureTold = true;
    ULONG fileType = 0;
    const LONG error = PrfQueryProfileError(s.hini(), &fileType);
    tellProblem(HWND_DESKTOP, writeProblem(error, fileType));
}

void writeString(PCSZ app, PCSZ key, PCSZ value) {
    if (profile() != 0) {
        noteWrite(PrfWriteProfileString(profile(), app, key, value));
    }
}

std::string queryString(PCSZ app, PCSZ key) {
    // Room for 255 bytes and the closing zero; a longer value comes back cut.
    char buffer[256] = {};
    PrfQueryProfileString(profile(), app, key, "", buffer, sizeof buffer);
    return buffer;
}

// The editor the environment names, in CP437 as every text of ours.
std::string environmentEditor() {
    for (const char* name : {"VISUAL", "EDITOR"}) {
        const char* value = std::getenv(name);
        // A variable set to nothing counts as unset: with VISUAL empty and EDITOR=vi the answer is
        // vi. A value that does not convert is used as its bytes stand.
        if (value && *value) {
            const IconvConverter toCp437("CP437", "UTF-8");
            return toCp437.convert(value).value_or(value);
        }
    }
    return {};
}

// Numbers are kept as decimal text, the form PrfQueryProfileInt reads back.
void writeLong(PCSZ app, PCSZ key, LONG value) {
    writeString(app, key, std::to_string(value).c_str());
}

// Compares position and size alone; the other fields of an SWP say nothing about the place and may
// differ between one queried from a window and one filled from the profile.
bool samePlace(const SWP& a, const SWP& b) {
    return a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy;
}

// A choice is on only when its key says 1; anything else is the default.
bool queryChoice(PCSZ key) {
    return PrfQueryProfileInt(profile(), readingApp, key, 0) == 1;
}

} // namespace

void openSettings(AppState& app, HAB anchorBlock) {
    // The assignment closes a profile the state already held and takes over the new handle, with
    // failureTold and savedPlace back at their initial values.
    app.settings = SettingsProfile(PrfOpenProfile(anchorBlock, settingsFileName));
}

void tellSettingsProblem(HWND owner) {
    SettingsProfile* s = settings();
    if (!s) {
        return;
    }
    ULONG fileType = 0;
    const LONG error = s->hini() != 0 ? PrfQueryProfileError(s->hini(), &fileType) : 0;
    // A save that fails for the same reason later is not told again.
    s->failureTold = error != 0;
    if (fileType != 0) {
        tellProblem(owner, wrongKindProblem(fileType));
    } else if (error != 0) {
        tellProblem(owner, settingsName +
                               " cannot be read: " + std::strerror(static_cast<int>(error)) +
                               ". Olvanta starts with the default settings.");
    }
}

void closeSettings() {
    if (SettingsProfile* s = settings()) {
        // Leaves the handle at 0, so later writes are dropped and the state's own destructor finds
        // nothing more to close.
        s->close();
    }
}

HINI settingsProfile() {
    return profile();
}

void writeSetting(PCSZ app, PCSZ key, PCSZ value) {
    writeString(app, key, value);
}

void restoreWindowPlace(HWND frame) {
    const LONG x = PrfQueryProfileInt(profile(), windowApp, "X", unknown);
    const LONG y = PrfQueryProfileInt(profile(), windowApp, "Y", unknown);
    const LONG cx = PrfQueryProfileInt(profile(), windowApp, "Width", unknown);
    const LONG cy = PrfQueryProfileInt(profile(), windowApp, "Height", unknown);
    // All four numbers are needed; if one is missing, or a size is not positive, the frame stays
    // where it is.
    if (x == unknown || y == unknown || cx <= 0 || cy <= 0) {
        return;
    }
    const RECTL wanted{x, y, x + cx, y + cy};
    RECTL area{};
    WinQueryWorkArea(&wanted, &area);
    // In a work area of 1024 by 768 at 0,0, a frame of 640 by 480 saved at 900,100 goes to
    // 384,100: x is held to 1024 - 640, and y already fits.
    const RECTL placed = placeWithin(wanted, area);
    WinSetWindowPos(frame, nullptr, placed.xLeft, placed.yBottom, placed.xRight - placed.xLeft,
                    placed.yTop - placed.yBottom, SWP_MOVE | SWP_SIZE);
}

void rememberWindowPlace(HWND frame) {
    SWP swp{};
    // The order matters: settings() is dereferenced last, when profile() has shown that it is not
    // null.
    if (profile() == 0 || !WinQueryWindowPos(frame, &swp) ||
        samePlace(swp, settings()->savedPlace)) {
        return;
    }
    // Noted before the writes and whatever their result, so a place that could not be saved is not
    // tried again on every tick, only after the frame moves or changes size.
    settings()->savedPlace = swp;
    writeLong(windowApp, "X", swp.x);
    writeLong(windowApp, "Y", swp.y);
    writeLong(windowApp, "Width", swp.cx);
    writeLong(windowApp, "Height", swp.cy);
}

// The place the profile holds; none matches a frame when it holds none.
void startSavingWindowPlace(HWND client) {
    SettingsProfile* s = settings();
    if (!s) {
        return;
    }
    SWP& saved = s->savedPlace;
    saved = SWP{};
    // Taken from the profile and not from the frame: if restoreWindowPlace had to shift the frame,
    // say from X 900 to 384, the first tick sees the difference and saves the new place.
    saved.x = PrfQueryProfileInt(profile(), windowApp, "X", unknown);
    saved.y = PrfQueryProfileInt(profile(), windowApp, "Y", unknown);
    saved.cx = PrfQueryProfileInt(profile(), windowApp, "Width", unknown);
    saved.cy = PrfQueryProfileInt(profile(), windowApp, "Height", unknown);
    WinStartTimer(0, client, windowPlaceTimer, placeCheckMilliseconds);
}

void windowPlaceTimerTick(HWND client, ULONG timerId) {
    if (timerId == windowPlaceTimer) {
        // The timer runs on the client, but the place kept is that of the frame, its parent.
        rememberWindowPlace(WinQueryWindow(client, QW_PARENT));
    }
}

ViewFont rememberedViewFont() {
    ViewFont font;
    font.text = queryString(fontApp, "Text");
    // A font name that zoomedFontNameSize does not accept is dropped, leaving the text empty as if
    // none had been chosen.
    if (!zoomedFontNameSize(font.text, 0)) {
        font.text.clear();
    }
    const LONG zoom = PrfQueryProfileInt(profile(), fontApp, "Zoom", 0);
    // A zoom outside the limits becomes 0, not the nearest limit, since such a number is taken as
    // damage.
    font.zoom = zoom == clampZoom(zoom) ? zoom : 0;
    return font;
}

void rememberViewFont(const ViewFont& font) {
    writeString(fontApp, "Text", font.text.c_str());
    writeLong(fontApp, "Zoom", font.zoom);
}

std::string rememberedDictionary() {
    return queryString(spellingApp, "Dictionary");
}

void rememberDictionary(const std::string& name) {
    writeString(spellingApp, "Dictionary", name.c_str());
}

bool rememberedFindEveryConference() {
    return PrfQueryProfileInt(profile(), findApp, "EveryConference", 0) == 1;
}

void rememberFindEveryConference(bool every) {
    writeLong(findApp, "EveryConference", every ? 1 : 0);
}

std::string rememberedEditorCommand() {
    char buffer[256] = {};
    // The marker is the default, so it comes back only when the key is missing. A command saved as
    // empty is a choice too and does not fall back to the environment.
    PrfQueryProfileString(profile(), editorApp, "Command", notChosen, buffer, sizeof buffer);
    return std::string(buffer) == notChosen ? environmentEditor() : std::string(buffer);
}

void rememberEditorCommand(const std::string& command) {
    writeString(editorApp, "Command", command.c_str());
}

bool rememberedOwnBoardDirectories() {
    return PrfQueryProfileInt(profile(), boardsApp, "OwnDirectories", 0) == 1;
}

void rememberOwnBoardDirectories(bool on) {
    writeLong(boardsApp, "OwnDirectories", on ? 1 : 0);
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
