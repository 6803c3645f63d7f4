// Frame flags and control styles shared by the dialog templates. Tab stops,
// groups and the default button are added in each table, where they show.
#pragma once

#include "platform/pm_resource.h"

namespace olv::res {

inline constexpr ULONG dialogFrame = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;

inline constexpr ULONG staticText = WS_VISIBLE | SS_TEXT | DT_LEFT;
inline constexpr ULONG wrappedText = staticText | DT_WORDBREAK;
inline constexpr ULONG programIconStatic = WS_VISIBLE | SS_ICON;
inline constexpr ULONG pushButton = WS_VISIBLE | BS_PUSHBUTTON;
inline constexpr ULONG checkBox = WS_VISIBLE | BS_AUTOCHECKBOX;
inline constexpr ULONG entryField = WS_VISIBLE | ES_MARGIN;

} // namespace olv::res
