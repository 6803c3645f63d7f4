// The program's settings beyond the configuration: one small profile of
// ours in the start directory (OLVANTA.INI) holding the main window's
// place, the font and its zoom, the spelling dictionary, Find's scope, the
// external editor's command and the reading choices. Each value is written
// when it changes (the place within moments of a move or resize, and when
// the program ends); a value that is missing or damaged is the default. A
// save that fails is told once, with its cause, until one succeeds again;
// the settings stay in memory meanwhile.
#pragma once

#include "platform/pm.h"
#include "view/view_font.h"

#include <string>

namespace olv {

inline constexpr PCSZ settingsFileName = "OLVANTA.INI";

struct AppState;

// Opens OLVANTA.INI into the state, when the main window is made; the state
// closes it when it goes, or closeSettings when the run ends without a
// close. Outside that time every value reads as its default.
void openSettings(AppState& app, HAB anchorBlock);
void closeSettings();
// For any other value to remember, with the profile calls of the platform
// (one application name per concern, as "MessageList").
HINI settingsProfile();
// Writes a value of the profile, telling a failed save as the settings'
// own writes do.
void writeSetting(PCSZ app, PCSZ key, PCSZ value);

// Puts the frame where it was at the end of the last run, held within the
// work area of the screen it is on; the default place when none is known.
void restoreWindowPlace(HWND frame);
// Saves the frame's place when it differs from the one saved last.
void rememberWindowPlace(HWND frame);

// The client's timer that looks at the frame's place now and then and saves
// it when it changed, so that a failure at the end loses nothing.
inline constexpr ULONG windowPlaceTimer = 41;
void startSavingWindowPlace(HWND client);
// For WM_TIMER of the client: saves the place on its timer's tick.
void windowPlaceTimerTick(HWND client, ULONG timerId);

// Tells why OLVANTA.INI was not read at the start, if it was not.
void tellSettingsProblem(HWND owner);

ViewFont rememberedViewFont();
void rememberViewFont(const ViewFont& font);

std::string rememberedDictionary();
void rememberDictionary(const std::string& name);

// Whether Find searches every conference, as the last Find did.
bool rememberedFindEveryConference();
void rememberFindEveryConference(bool every);

// The external editor's command (CP437); until one is chosen, $VISUAL or
// else $EDITOR, and empty when neither is set.
std::string rememberedEditorCommand();
void rememberEditorCommand(const std::string& command);

// The choices of the Marks pull-down that change what the program does
// by default; each is off until the user turns it on.
// Whether Load New proposes a board's own directories (off until chosen).
bool rememberedOwnBoardDirectories();
void rememberOwnBoardDirectories(bool on);

bool rememberedOpenAtFirstNew();
void rememberOpenAtFirstNew(bool on);
bool rememberedNewCountsInChooser();
void rememberNewCountsInChooser(bool on);

} // namespace olv
