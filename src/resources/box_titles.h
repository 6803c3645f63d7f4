// The titles of the main window, the message boxes and some dialogs. Each box
// keeps the title it has always shown, older version numbers included, so
// the titles differ from box to box. Plain constants with no include: every
// layer may use them.
#pragma once

namespace olv::titles {

inline constexpr const char* mainWindow = "Olvanta V1.13 ";
inline constexpr const char* version = "Olvanta Version 1.13";
inline constexpr const char* shortVersion = "Olvanta 1.13";
inline constexpr const char* version1_10 = "Olvanta Version 1.10";
inline constexpr const char* version1_10_0 = "Olvanta Version 1.10.0";
inline constexpr const char* version1_10_1 = "Olvanta Version 1.10.1";

} // namespace olv::titles
