// The program's keys, made from the menu and the accelerator table: every
// command that has a key, under the pull-down (and submenu) that holds it,
// and the few keys that are no command of the menu. The help's Keys and the
// manual page's KEYS section are both made from this list.
#pragma once

#include "platform/pm_resource.h"

#include <string>
#include <vector>

namespace olv::res {

struct KeyLine {
    std::string place;   // "Message > Jump by"; for a key of no command, where it acts
    std::string command; // the item's text without its mnemonic mark or key
    std::string key;     // "Ctrl+Shift+S", "F3"
};

// How the key of an accelerator entry is written: "Ctrl+Alt+Shift+X", "F7".
std::string keyText(const ACCEL& accel);

// The menu's commands that have a key, in menu order, then the keys of no
// command.
std::vector<KeyLine> keyLines(const MENUTEMPLATE& menu, const ACCELTABLE& accelerators);

// keyLines of the program's own menu and accelerator table.
std::vector<KeyLine> programKeyLines();

} // namespace olv::res
