// The program's settings beyond the configuration: one small profile of
// ours in the start directory (OLVANTA.INI) holding the main window's
// place, the font and its zoom, the spelling dictionary and the reading
// choices. Each value is
// written when it changes (the place when the program ends); a value that
// is missing or damaged is the default.
#pragma once

#include "platform/pm.h"
#include "view/view_font.h"

#include <string>

namespace olv {

inline constexpr PCSZ settingsFileName = "OLVANTA.INI";

// From the start of the run to its end; 0 outside it.
void openSettings(HAB anchorBlock);
void closeSettings();
// For any other value to remember, with the profile calls of the platform
// (one application name per concern, as "MessageList").
HINI settingsProfile();

// Puts the frame where it was at the end of the last run, held within the
// work area of the screen it is on; the default place when none is known.
void restoreWindowPlace(HWND frame);
void rememberWindowPlace(HWND frame);

ViewFont rememberedViewFont();
void rememberViewFont(const ViewFont& font);

std::string rememberedDictionary();
void rememberDictionary(const std::string& name);

// The choices of the Message pull-down that change what the program does
// by default; each is off until the user turns it on.
bool rememberedOpenAtFirstNew();
void rememberOpenAtFirstNew(bool on);
bool rememberedNewCountsInChooser();
void rememberNewCountsInChooser(bool on);

} // namespace olv
