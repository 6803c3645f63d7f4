// Checks of a dialog template's own consistency, usable in static_assert
// next to each table and in tests over the whole resource table.
#pragma once

#include "platform/pm_resource.h"

#include <cstddef>
#include <string_view>

namespace olv::res {

// WinWindowFromID finds a control only when no other control shares its id.
constexpr bool controlIdsAreUnique(const DLGTEMPLATE& dialog) {
    const auto items = dialog.items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            if (items[i].id == items[j].id) {
                return false;
            }
        }
    }
    return true;
}

constexpr bool isDefaultButton(const DLGTITEM& item) {
    return std::string_view(item.className) == WC_BUTTON && (item.style & BS_DEFAULT) != 0;
}

// Enter presses the default button, so a dialog has exactly one.
constexpr bool hasOneDefaultButton(const DLGTEMPLATE& dialog) {
    int count = 0;
    for (const DLGTITEM& item : dialog.items) {
        if (isDefaultButton(item)) {
            ++count;
        }
    }
    return count == 1;
}

constexpr bool isWellFormed(const DLGTEMPLATE& dialog) {
    return controlIdsAreUnique(dialog) && hasOneDefaultButton(dialog);
}

} // namespace olv::res
