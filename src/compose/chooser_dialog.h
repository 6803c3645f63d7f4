// The fixed-width chooser (template 50): lists a table of zero-terminated
// strings that lie `stride` bytes apart, or the strings a function gives,
// and returns the chosen position.
// The jump and conference choosers run it.
#pragma once

#include "platform/pm.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace olv {

struct ChooserParams {
    std::uint16_t count = 0;     // strings to list
    const char* first = nullptr; // the first string
    std::uint16_t stride = 0;    // bytes from one string to the next
    // Bytes of one string's field; a string without a terminator in its
    // field is cut there. 0 means the whole stride.
    std::uint16_t width = 0;
    // When set, gives string i instead of the table above.
    std::function<std::string_view(std::size_t)> textAt;
};

MRESULT ChooserDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// What every list chooser does after WM_INITDLG: a double click or Enter in
// the list chooses, the choose button or OK ends with the selected position
// (-1 when none), Cancel ends with -1.
MRESULT chooserListDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);

// Runs the chooser modally with `owner`; the position of the chosen string,
// or -1 when the user cancelled or nothing was selected.
LONG runChooser(HWND owner, ChooserParams params);

} // namespace olv
