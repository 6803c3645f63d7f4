// Resource tables the platform builds windows from: dialog templates, menus,
// accelerator tables and the program icon. The program's tables are
// constexpr data in resources/; the window classes and styles they use are
// declared here.
#pragma once

#include "platform/pm_types.h"

#include <span>

// Window classes of the controls. Registered classes use their own names.
inline constexpr PCSZ WC_COMBOBOX = "#2";
inline constexpr PCSZ WC_BUTTON = "#3";
inline constexpr PCSZ WC_STATIC = "#5";
inline constexpr PCSZ WC_ENTRYFIELD = "#6";
inline constexpr PCSZ WC_LISTBOX = "#7";
inline constexpr PCSZ WC_MLE = "#10";
inline constexpr PCSZ WC_CONTAINER = "#37"; // the container control, declared with pm.h's

// Styles common to all windows.
inline constexpr ULONG WS_VISIBLE = 0x80000000;
inline constexpr ULONG WS_DISABLED = 0x40000000;
inline constexpr ULONG WS_TABSTOP = 0x00020000;
inline constexpr ULONG WS_GROUP = 0x00010000;

// Static controls.
inline constexpr ULONG SS_TEXT = 0x0001;
inline constexpr ULONG SS_ICON = 0x0003;
inline constexpr ULONG SS_GROUPBOX = 0x0005;
inline constexpr ULONG DT_LEFT = 0x0000;
inline constexpr ULONG DT_CENTER = 0x0100;
inline constexpr ULONG DT_VCENTER = 0x0400;
inline constexpr ULONG DT_WORDBREAK = 0x4000;

// Buttons.
inline constexpr ULONG BS_PUSHBUTTON = 0x0000;
inline constexpr ULONG BS_AUTOCHECKBOX = 0x0002;
inline constexpr ULONG BS_DEFAULT = 0x0400;

// Entry fields.
inline constexpr ULONG ES_AUTOSCROLL = 0x0004;
inline constexpr ULONG ES_MARGIN = 0x0008;

// Combo boxes and list boxes.
inline constexpr ULONG CBS_SIMPLE = 0x0001;
inline constexpr ULONG CBS_DROPDOWN = 0x0002;
inline constexpr ULONG CBS_DROPDOWNLIST = 0x0004;

// Multi-line edit controls.
inline constexpr ULONG MLS_WORDWRAP = 0x0001;
inline constexpr ULONG MLS_BORDER = 0x0002;
inline constexpr ULONG MLS_VSCROLL = 0x0004;
inline constexpr ULONG MLS_HSCROLL = 0x0008;
inline constexpr ULONG MLS_READONLY = 0x0010;

// Frame creation flags.
inline constexpr ULONG FCF_TITLEBAR = 0x00000001;
inline constexpr ULONG FCF_SYSMENU = 0x00000002;
inline constexpr ULONG FCF_MENU = 0x00000004;
inline constexpr ULONG FCF_SIZEBORDER = 0x00000008;
inline constexpr ULONG FCF_DLGBORDER = 0x00000200;
inline constexpr ULONG FCF_ICON = 0x00004000;
inline constexpr ULONG FCF_ACCELTABLE = 0x00008000;
inline constexpr ULONG FCF_STANDARD = 0x0000cc3f;

// One control of a dialog template. Positions and sizes are dialog units,
// from the dialog's bottom-left corner, y upward.
struct DLGTITEM {
    PCSZ className;
    ULONG style;
    SHORT x, y, cx, cy;
    USHORT id;
    PCSZ text; // "~" marks the mnemonic; for SS_ICON the icon's resource id as "#1"
    // Our own: what a screen reader says for a control that no static text
    // placed before it names.
    PCSZ accessibleName = nullptr;
};

struct DLGTEMPLATE {
    USHORT id;
    PCSZ title;
    ULONG frameFlags; // FCF_* of the dialog frame
    SHORT x, y, cx, cy;
    std::span<const DLGTITEM> items;
};

// Menus: a bar of pull-downs, each a list of items; a separator has id 0
// and style MIS_SEPARATOR.
inline constexpr USHORT MIS_TEXT = 0x0001;
inline constexpr USHORT MIS_SUBMENU = 0x0010;
inline constexpr USHORT MIS_SEPARATOR = 0x0004;

struct MENUITEM {
    USHORT id;
    USHORT style;
    PCSZ text; // "~" marks the mnemonic, "\t" starts the accelerator's text
    std::span<const MENUITEM> submenu;
};

struct MENUTEMPLATE {
    USHORT id;
    std::span<const MENUITEM> items;
};

// Accelerators: a virtual key, or with AF_CHAR a letter or digit (either
// case of a letter), and the shift keys held with it, giving a command.
inline constexpr USHORT AF_CHAR = 0x0001;
inline constexpr USHORT AF_VIRTUALKEY = 0x0002;
inline constexpr USHORT AF_SHIFT = 0x0008;
inline constexpr USHORT AF_CONTROL = 0x0010;
inline constexpr USHORT AF_ALT = 0x0020;
inline constexpr USHORT VK_F1 = 0x20; // VK_F1 + n - 1 is Fn, up to F12
inline constexpr USHORT VK_F3 = 0x22;
inline constexpr USHORT VK_F7 = 0x26;

struct ACCEL {
    USHORT fs;
    USHORT key;
    USHORT cmd;
};

struct ACCELTABLE {
    USHORT id;
    std::span<const ACCEL> entries;
};

struct ICONRESOURCE {
    USHORT id;
    PCSZ svg; // the picture as SVG text
};

// Everything a program links in as its resources.
struct RESOURCETABLE {
    std::span<const DLGTEMPLATE* const> dialogs;
    std::span<const MENUTEMPLATE* const> menus;
    std::span<const ACCELTABLE* const> accelTables;
    std::span<const ICONRESOURCE* const> icons;
};
