// The resource tables of the platform tests, registered before any test
// runs: a few dialogs covering every control class, a menu, an F3
// accelerator and an icon.
#include "test_resources.h"

namespace {

using namespace test_ids;

// The tables are built from the inside out: arrays of items, the templates that refer to them,
// lists of pointers to the templates, and one RESOURCETABLE over the lists. Its registration runs
// while the program's static objects are initialised, before main. A new template is found only
// once it is in its list as well.
constexpr ULONG button = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr ULONG frame = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;

// PM counts y upwards from the bottom, so the entry field at 60 stands above the buttons at 10.
constexpr DLGTITEM formItems[] = {
    {WC_ENTRYFIELD, WS_VISIBLE | WS_TABSTOP | ES_MARGIN, 10, 60, 120, 8, entry, "start"},
    {WC_BUTTON, button | BS_DEFAULT, 10, 10, 40, 14, DID_OK, "~OK"},
    {WC_BUTTON, button, 60, 10, 40, 14, DID_CANCEL, "Cancel"},
    {WC_BUTTON, button, 110, 10, 40, 14, other, "O~ther"},
};

// A combo box's height includes its list, which is why the drop-down ones are 40 high and not one
// line.
constexpr DLGTITEM listItems[] = {
    {WC_LISTBOX, WS_VISIBLE | WS_TABSTOP, 10, 80, 80, 60, list, ""},
    {WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | CBS_SIMPLE, 100, 80, 80, 60, simpleCombo, ""},
    {WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 190, 100, 80, 40, dropDown, ""},
    {WC_COMBOBOX, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 190, 50, 80, 40, dropDownList, ""},
    {WC_BUTTON, button | BS_DEFAULT, 10, 10, 40, 14, DID_OK, "~OK"},
    {WC_BUTTON, button, 60, 10, 40, 14, DID_CANCEL, "Cancel"},
};

// There is no DID_CANCEL button here.
constexpr DLGTITEM noCancelItems[] = {
    {WC_BUTTON, button | BS_DEFAULT, 10, 10, 40, 14, DID_OK, "~OK"},
};

// The tilde marks a mnemonic in PM, while "&" is an ordinary character, though Qt uses it as its
// mark. "#1" names the icon with id 1 below. The "~Name:" text comes directly before the field it
// names; keep them in that order.
constexpr DLGTITEM textItems[] = {
    {WC_STATIC, WS_VISIBLE | SS_TEXT | DT_LEFT | DT_WORDBREAK, 10, 60, 100, 16, label,
     "A label & more"},
    {WC_STATIC, WS_VISIBLE | SS_ICON, 120, 60, 20, 20, icon, "#1"},
    {WC_STATIC, WS_VISIBLE | SS_GROUPBOX, 5, 25, 150, 30, group, "Group"},
    {WC_BUTTON, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 30, 80, 10, check, "Tick"},
    {WC_BUTTON, button | BS_DEFAULT, 10, 5, 40, 14, DID_OK, "~OK"},
    {WC_STATIC, WS_VISIBLE | SS_TEXT | DT_LEFT, 60, 5, 30, 8, nameLabel, "~Name:"},
    {WC_ENTRYFIELD, WS_VISIBLE | WS_TABSTOP, 95, 5, 60, 8, entry, ""},
};

constexpr DLGTEMPLATE formDialogTemplate{formDialog, "Form", frame, 10, 10, 160, 80, formItems};
constexpr DLGTEMPLATE listDialogTemplate{listDialog, "Lists", frame, 10, 10, 280, 150, listItems};
constexpr DLGTEMPLATE noCancelTemplate{noCancelDialog, "No Cancel", frame, 10, 10, 60, 30,
                                       noCancelItems};
constexpr DLGTEMPLATE textDialogTemplate{textDialog, "Texts", frame, 10, 10, 160, 80, textItems};

constexpr const DLGTEMPLATE* dialogs[] = {&formDialogTemplate, &listDialogTemplate,
                                          &noCancelTemplate, &textDialogTemplate};

// The text after the tab only shows a key. The keys themselves come from accels, where Open has
// Ctrl+O although its text names none.
constexpr MENUITEM fileItems[] = {
    {openCommand, MIS_TEXT, "~Open...\t", {}},
    {0, MIS_SEPARATOR, "", {}},
    {exitCommand, MIS_TEXT, "E~xit\tF3", {}},
};
constexpr MENUITEM barItems[] = {{fileMenu, MIS_TEXT | MIS_SUBMENU, "~File", fileItems}};
constexpr MENUTEMPLATE menu{1, barItems};
constexpr const MENUTEMPLATE* menus[] = {&menu};

// disabledCommand has a key but no menu item.
constexpr ACCEL accels[] = {
    {AF_VIRTUALKEY, VK_F3, exitCommand},
    {AF_CHAR | AF_CONTROL, 'o', openCommand},
    {AF_CHAR | AF_ALT, '2', disabledCommand},
};
constexpr ACCELTABLE accelTable{1, accels};
constexpr const ACCELTABLE* accelTables[] = {&accelTable};

constexpr ICONRESOURCE iconResource{
    1, "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 32 32'>"
       "<rect x='2' y='8' width='28' height='18' fill='#fff' stroke='#000'/></svg>"};
constexpr const ICONRESOURCE* icons[] = {&iconResource};

// The lists must stand in the order of the structure's members.
const RESOURCETABLE testResources{dialogs, menus, accelTables, icons};

// The variable exists for its initialiser, which makes the call. Nothing reads it, hence
// maybe_unused.
[[maybe_unused]] const bool registered = WinRegisterResources(0, &testResources) == TRUE;

} // namespace
