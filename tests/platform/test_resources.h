// Ids of the small resource tables the platform tests run against.
#pragma once

#include "platform/pm.h"

namespace test_ids {

inline constexpr ULONG formDialog = 100;     // entry field, default OK, Cancel, Other
inline constexpr ULONG listDialog = 101;     // list box and the three combo styles
inline constexpr ULONG noCancelDialog = 102; // default OK only
inline constexpr ULONG textDialog = 103;     // statics, icon, group box, check box, a named entry

inline constexpr ULONG entry = 10;
inline constexpr ULONG other = 11;
inline constexpr ULONG list = 20;
inline constexpr ULONG simpleCombo = 21;
inline constexpr ULONG dropDown = 22;
inline constexpr ULONG dropDownList = 23;
inline constexpr ULONG label = 30;
inline constexpr ULONG icon = 31;
inline constexpr ULONG group = 32;
inline constexpr ULONG check = 33;
inline constexpr ULONG nameLabel = 34;

inline constexpr USHORT fileMenu = 10;
inline constexpr USHORT openCommand = 105;
inline constexpr USHORT exitCommand = 130;
inline constexpr USHORT disabledCommand = 140;

} // namespace test_ids
