/*
 * Walks the menu tree depth first and makes a line for each command that has an entry in the
 * accelerator table, then appends the fixed keys of no menu command. The key is written by keyText
 * from the table entry, not taken from the menu text, which itemName cuts at its tab.
 */
#include "resources/key_list.h"

#include "resources/resources.h"

#include <string_view>

namespace olv::res {
namespace {

// Keys that act without a command of the menu.
struct OtherKey {
    const char* place;
    const char* command;
    const char* key;
};

constexpr OtherKey otherKeys[] = {
    {"In the message", "Next page, at the end Next Unread", "Space"},
    {"In the editor", "Undo", "Ctrl+Z"},
    {"In the editor", "Redo", "Ctrl+Shift+Z"},
    {"In a dialog", "The guide's part for the dialog", "F1"},
};

// "Find ~Next\tCtrl+G" gives "Find Next"; "E~xit Olvanta\tF3" "Exit Olvanta".
std::string itemName(std::string_view text) {
    text = text.substr(0, text.find('\t'));
    std::string name;
    for (const char c : text) {
        if (c != '~') {
            name += c;
        }
    }
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return name;
}

// The first entry wins, so a second key for the same command would not be listed.
const ACCEL* acceleratorOf(const ACCELTABLE& accelerators, USHORT command) {
    for (const ACCEL& accel : accelerators.entries) {
        if (accel.cmd == command) {
            return &accel;
        }
    }
    return nullptr;
}

// At the top the place is empty and a pull-down's bare name takes it over; one level down,
// "Message" and "Jump by" give "Message > Jump by". A command without an accelerator leaves no
// line.
void addLines(std::span<const MENUITEM> items, const std::string& place,
              const ACCELTABLE& accelerators, std::vector<KeyLine>& lines) {
    for (const MENUITEM& item : items) {
        if (item.style & MIS_SEPARATOR) {
            continue;
        }
        const std::string name = itemName(item.text ? item.text : "");
        if (item.style & MIS_SUBMENU) {
            addLines(item.submenu, place.empty() ? name : place + " > " + name, accelerators,
                     lines);
        } else if (const ACCEL* accel = acceleratorOf(accelerators, item.id)) {
            lines.push_back({place, name, keyText(*accel)});
        }
    }
}

} // namespace

std::string keyText(const ACCEL& accel) {
    std::string text;
    if (accel.fs & AF_CONTROL) {
        text += "Ctrl+";
    }
    if (accel.fs & AF_ALT) {
        text += "Alt+";
    }
    if (accel.fs & AF_SHIFT) {
        text += "Shift+";
    }
    if (accel.fs & AF_VIRTUALKEY) {
        // Relies on consecutive codes for the function keys: VK_F7 lies 6 past VK_F1 and gives
        // "F7".
        return text + "F" + std::to_string(accel.key - VK_F1 + 1);
    }
    const char c = static_cast<char>(accel.key);
    return text + static_cast<char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
}

std::vector<KeyLine> keyLines(const MENUTEMPLATE& menu, const ACCELTABLE& accelerators) {
    std::vector<KeyLine> lines;
    addLines(menu.items, "", accelerators, lines);
    for (const OtherKey& other : otherKeys) {
        lines.push_back({other.place, other.command, other.key});
    }
    return lines;
}

std::vector<KeyLine> programKeyLines() {
    return keyLines(mainMenu, mainAccelerators);
}

} // namespace olv::res
