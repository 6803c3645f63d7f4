// Basic types of the PM-style platform layer: handles, message parameters,
// integer widths, and the window procedure signature.
#pragma once

#include <cstdint>

using CHAR = char;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = std::uint32_t;
using PSZ = char*;
using PCSZ = const char*;
using PVOID = void*;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// Opaque handles. A window handle names a window of the layer; 0 is none.
struct HWND__;
using HWND = HWND__*;
using HAB = std::uintptr_t;
using HMQ = std::uintptr_t;
using HPS = std::uintptr_t;
using HPOINTER = std::uintptr_t;
using HMODULE = std::uintptr_t;

inline constexpr HMODULE NULLHANDLE = 0;

// Message parameters and results are pointer-sized.
using MPARAM = void*;
using MRESULT = void*;

using PFNWP = MRESULT (*)(HWND, ULONG, MPARAM, MPARAM);
