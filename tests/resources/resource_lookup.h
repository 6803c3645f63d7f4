// Finding the program's resources by id, as the platform does.
#pragma once

#include "resources/resources.h"

#include <string_view>

namespace olv::test {

// The lookups walk the tables in order and return a pointer into them, or null when no entry has
// the id, so callers check before use.
inline const DLGTEMPLATE* findDialog(USHORT id) {
    for (const DLGTEMPLATE* dialog : res::programResources.dialogs) {
        if (dialog->id == id) {
            return dialog;
        }
    }
    return nullptr;
}

inline const DLGTITEM* findControl(const DLGTEMPLATE& dialog, USHORT id) {
    for (const DLGTITEM& item : dialog.items) {
        if (item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

inline bool isClass(const DLGTITEM& item, PCSZ className) {
    // The string_view makes this compare characters instead of pointers.
    return std::string_view(item.className) == className;
}

} // namespace olv::test
