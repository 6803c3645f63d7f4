// The PM-style interface the program is written against: handles, messages,
// window, dialog, control, message box, painting and pointer operations. Our
// own declarations; the implementation lives in platform/ on Qt 6 Widgets,
// and nothing of Qt shows here. All names are global, as in a C API.
#pragma once

#include "platform/pm_resource.h"
#include "platform/pm_types.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// More basic types.
using PULONG = ULONG*;
using PCH = char*;
using PCCH = const char*;
using IPT = LONG; // insertion point in a multi-line edit control
using PIPT = IPT*;

// Reserved window handles.
inline const HWND HWND_DESKTOP = reinterpret_cast<HWND>(std::uintptr_t{1});
inline const HWND HWND_TOP = reinterpret_cast<HWND>(std::uintptr_t{3});
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(std::uintptr_t{4});

struct POINTL {
    LONG x;
    LONG y;
};

// A rectangle in PM coordinates: origin bottom-left, y upward; the right and
// top edges are exclusive.
struct RECTL {
    LONG xLeft;
    LONG yBottom;
    LONG xRight;
    LONG yTop;
};
using PRECTL = RECTL*;

struct SWP {
    ULONG fl;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    HWND hwndInsertBehind;
    HWND hwnd;
    ULONG ulReserved1;
    ULONG ulReserved2;
};
using PSWP = SWP*;

struct QMSG {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    ULONG time;
    POINTL ptl;
    ULONG reserved;
};
using PQMSG = QMSG*;

inline constexpr std::size_t FACESIZE = 32;

// The font measures the program reads; the sizes are in pixels.
struct FONTMETRICS {
    CHAR szFamilyname[FACESIZE];
    CHAR szFacename[FACESIZE];
    LONG lEmHeight;
    LONG lXHeight;
    LONG lMaxAscender;
    LONG lMaxDescender;
    LONG lInternalLeading;
    LONG lExternalLeading;
    LONG lAveCharWidth;
    LONG lMaxCharInc;
    LONG lMaxBaselineExt;
    LONG lEmInc;
};
using PFONTMETRICS = FONTMETRICS*;

// Message parameter packing. A short is stored as its 16 bits; a long is
// sign-extended so that -1 reads back as -1.
inline MPARAM MPFROMLONG(LONG l) {
    return reinterpret_cast<MPARAM>(static_cast<std::intptr_t>(l));
}
inline MPARAM MPFROMULONG(ULONG l) {
    return reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(l));
}
inline MPARAM MPFROMP(const void* p) {
    return const_cast<void*>(p);
}
inline MPARAM MPFROMHWND(HWND h) {
    return reinterpret_cast<MPARAM>(h);
}
inline MPARAM MPFROMSHORT(LONG s) {
    return MPFROMULONG(static_cast<USHORT>(s));
}
inline MPARAM MPFROM2SHORT(LONG s1, LONG s2) {
    return MPFROMULONG(static_cast<ULONG>(static_cast<USHORT>(s1)) |
                       (static_cast<ULONG>(static_cast<USHORT>(s2)) << 16));
}
inline constexpr MPARAM MPVOID = nullptr;

inline ULONG ULONGFROMMP(MPARAM mp) {
    return static_cast<ULONG>(reinterpret_cast<std::uintptr_t>(mp));
}
inline LONG LONGFROMMP(MPARAM mp) {
    return static_cast<LONG>(ULONGFROMMP(mp));
}
inline USHORT SHORT1FROMMP(MPARAM mp) {
    return static_cast<USHORT>(ULONGFROMMP(mp));
}
inline USHORT SHORT2FROMMP(MPARAM mp) {
    return static_cast<USHORT>(ULONGFROMMP(mp) >> 16);
}
inline PVOID PVOIDFROMMP(MPARAM mp) {
    return mp;
}

inline MRESULT MRFROMLONG(LONG l) {
    return MPFROMLONG(l);
}
inline MRESULT MRFROMULONG(ULONG l) {
    return MPFROMULONG(l);
}
inline MRESULT MRFROMSHORT(LONG s) {
    return MPFROMLONG(static_cast<SHORT>(s));
}
inline MRESULT MRFROM2SHORT(LONG s1, LONG s2) {
    return MPFROM2SHORT(s1, s2);
}
inline LONG LONGFROMMR(MRESULT mr) {
    return LONGFROMMP(mr);
}
inline ULONG ULONGFROMMR(MRESULT mr) {
    return ULONGFROMMP(mr);
}
inline USHORT SHORT1FROMMR(MRESULT mr) {
    return SHORT1FROMMP(mr);
}

// Window messages.
inline constexpr ULONG WM_CREATE = 0x0001;
inline constexpr ULONG WM_DESTROY = 0x0002;
inline constexpr ULONG WM_SIZE = 0x0007;
inline constexpr ULONG WM_COMMAND = 0x0020;
// F1 in a dialog: sent to the dialog with its template id in the first
// parameter and the dialog in the second; WinDefDlgProc passes it on to the
// dialog's owner, so the window that owns the dialogs shows the help.
inline constexpr ULONG WM_HELP = 0x0022;
inline constexpr ULONG WM_PAINT = 0x0023;
inline constexpr ULONG WM_TIMER = 0x0024; // the timer id in the first parameter
inline constexpr ULONG WM_CLOSE = 0x0029;
inline constexpr ULONG WM_QUIT = 0x002A;
inline constexpr ULONG WM_CONTROL = 0x0030;
inline constexpr ULONG WM_INITDLG = 0x003B;
inline constexpr ULONG WM_USER = 0x1000;

// Sources of WM_COMMAND (low 16 bits of the second parameter).
inline constexpr USHORT CMDSRC_OTHER = 0;
inline constexpr USHORT CMDSRC_PUSHBUTTON = 1;
inline constexpr USHORT CMDSRC_MENU = 2;
inline constexpr USHORT CMDSRC_ACCELERATOR = 3;

// Dialog results and standard control ids.
inline constexpr USHORT DID_OK = 1;
inline constexpr USHORT DID_CANCEL = 2;
inline constexpr USHORT DID_ERROR = 0xFFFF;

// Frame control ids (WinWindowFromID on a frame).
inline constexpr USHORT FID_CLIENT = 0x8008;

// WinQueryWindow relations. The order of a parent's children is the order
// they were created in (QW_TOP the first, QW_BOTTOM the last, QW_NEXT one
// further on); a later change of z-order does not change it.
inline constexpr LONG QW_NEXT = 0;
inline constexpr LONG QW_PREV = 1;
inline constexpr LONG QW_TOP = 2;
inline constexpr LONG QW_BOTTOM = 3;
inline constexpr LONG QW_OWNER = 4;
inline constexpr LONG QW_PARENT = 5;

// Window words: one pointer per window for its procedure's own use.
inline constexpr LONG QWL_USER = 0x0004;

// WinSetWindowPos flags.
inline constexpr ULONG SWP_SIZE = 0x0001;
inline constexpr ULONG SWP_MOVE = 0x0002;
inline constexpr ULONG SWP_ZORDER = 0x0004;
inline constexpr ULONG SWP_SHOW = 0x0008;
inline constexpr ULONG SWP_HIDE = 0x0010;
inline constexpr ULONG SWP_ACTIVATE = 0x0080;

// Static control styles not in pm_resource.h.
inline constexpr ULONG DT_RIGHT = 0x0200;
inline constexpr ULONG DT_BOTTOM = 0x0800;

// Button styles and messages.
inline constexpr ULONG BS_CHECKBOX = 0x0001;
inline constexpr ULONG BM_CLICK = 0x0120;
inline constexpr ULONG BM_QUERYCHECK = 0x0124;
inline constexpr ULONG BM_SETCHECK = 0x0125;
inline constexpr USHORT BN_CLICKED = 1;

// Entry field styles, messages and notifications.
inline constexpr ULONG ES_READONLY = 0x0040;
inline constexpr ULONG EM_QUERYCHANGED = 0x0140;
inline constexpr ULONG EM_QUERYSEL = 0x0141;
inline constexpr ULONG EM_SETSEL = 0x0142;
inline constexpr ULONG EM_SETTEXTLIMIT = 0x0143;
inline constexpr ULONG EM_CUT = 0x0144;
inline constexpr ULONG EM_COPY = 0x0145;
inline constexpr ULONG EM_CLEAR = 0x0146;
inline constexpr ULONG EM_PASTE = 0x0147;
inline constexpr ULONG EM_SETREADONLY = 0x014B;

// List box and combo box messages.
inline constexpr ULONG LM_QUERYITEMCOUNT = 0x0160;
inline constexpr ULONG LM_INSERTITEM = 0x0161;
inline constexpr ULONG LM_SETTOPINDEX = 0x0162;
inline constexpr ULONG LM_DELETEITEM = 0x0163;
inline constexpr ULONG LM_SELECTITEM = 0x0164;
inline constexpr ULONG LM_QUERYSELECTION = 0x0165;
inline constexpr ULONG LM_SETITEMTEXT = 0x0166;
inline constexpr ULONG LM_QUERYITEMTEXTLENGTH = 0x0167;
inline constexpr ULONG LM_QUERYITEMTEXT = 0x0168;
inline constexpr ULONG LM_DELETEALL = 0x016E;
// mp1 a PLBOXINFO, mp2 an array of lboxinfo.ulItemCount texts; answers the
// number of items inserted. lItemIndex is a position or LIT_END.
inline constexpr ULONG LM_INSERTMULTITEMS = 0x0181;
struct LBOXINFO {
    LONG lItemIndex;
    ULONG ulItemCount;
    ULONG reserved;
    ULONG reserved2;
};
using PLBOXINFO = LBOXINFO*;

// List positions.
inline constexpr SHORT LIT_SORTDESCENDING = -3;
inline constexpr SHORT LIT_SORTASCENDING = -2;
inline constexpr SHORT LIT_END = -1;
inline constexpr SHORT LIT_FIRST = -1;
inline constexpr SHORT LIT_NONE = -1;
inline constexpr SHORT LIT_ERROR = -3;

// List box and combo box notifications (high 16 bits of WM_CONTROL's first
// parameter).
inline constexpr USHORT LN_SELECT = 1; // a list box's selection changed
inline constexpr USHORT LN_ENTER = 5;
inline constexpr USHORT CBN_ENTER = 7;

// Multi-line edit control messages.
inline constexpr ULONG MLM_SETTEXTLIMIT = 0x01B0;
inline constexpr ULONG MLM_QUERYTEXTLIMIT = 0x01B1;
inline constexpr ULONG MLM_SETFORMATRECT = 0x01B2;
inline constexpr ULONG MLM_QUERYFORMATRECT = 0x01B3;
inline constexpr ULONG MLM_SETREADONLY = 0x01B8;
inline constexpr ULONG MLM_QUERYREADONLY = 0x01B9;
inline constexpr ULONG MLM_QUERYCHANGED = 0x01BA;
inline constexpr ULONG MLM_SETCHANGED = 0x01BB;
inline constexpr ULONG MLM_QUERYLINECOUNT = 0x01BC;
inline constexpr ULONG MLM_QUERYTEXTLENGTH = 0x01C0;
inline constexpr ULONG MLM_FORMAT = 0x01C1;
inline constexpr ULONG MLM_SETIMPORTEXPORT = 0x01C2;
inline constexpr ULONG MLM_IMPORT = 0x01C3;
inline constexpr ULONG MLM_EXPORT = 0x01C4;
inline constexpr ULONG MLM_DELETE = 0x01C6;
inline constexpr ULONG MLM_QUERYFORMATTEXTLENGTH = 0x01C8;
inline constexpr ULONG MLM_INSERT = 0x01C9;
inline constexpr ULONG MLM_SETSEL = 0x01CA;
inline constexpr ULONG MLM_QUERYSEL = 0x01CB;
inline constexpr ULONG MLM_ENABLEREFRESH = 0x01DC;
inline constexpr ULONG MLM_DISABLEREFRESH = 0x01DD;

// MLM_QUERYSEL modes.
inline constexpr USHORT MLFQS_MINSEL = 1;
inline constexpr USHORT MLFQS_MAXSEL = 2;
inline constexpr USHORT MLFQS_ANCHORSEL = 3;
inline constexpr USHORT MLFQS_CURSORSEL = 4;

// Import and export formats (MLM_FORMAT). CFTEXT: a line break is CR LF;
// NOTRANS: LF; WINFMT: CR LF where the user ended the line, CR CR LF where
// word wrap broke it.
inline constexpr ULONG MLFIE_CFTEXT = 0;
inline constexpr ULONG MLFIE_NOTRANS = 1;
inline constexpr ULONG MLFIE_WINFMT = 2;

// Format rectangle flags (MLM_SETFORMATRECT's second parameter).
inline constexpr ULONG MLFFMTRECT_LIMITHORZ = 0x0001;
inline constexpr ULONG MLFFMTRECT_MATCHWINDOW = 0x0004;

// Multi-line edit notifications.
// Text the user typed, pasted or committed did not all fit under the text
// limit; the second parameter is the number of CP437 bytes left out.
inline constexpr USHORT MLN_OVERFLOW = 0x0001;
// The text of an editable MLE changed, by the user or a message.
inline constexpr USHORT MLN_CHANGE = 0x0006;
// Beyond PM: Space in a read-only MLE whose end is already in view (it
// pages the text until then).
inline constexpr USHORT MLN_SPACEATEND = 0x0100;

// Message box styles and answers.
inline constexpr ULONG MB_OK = 0x0000;
inline constexpr ULONG MB_OKCANCEL = 0x0001;
inline constexpr ULONG MB_RETRYCANCEL = 0x0002;
inline constexpr ULONG MB_ABORTRETRYIGNORE = 0x0003;
inline constexpr ULONG MB_YESNO = 0x0004;
inline constexpr ULONG MB_YESNOCANCEL = 0x0005;
inline constexpr ULONG MB_CANCEL = 0x0006;
inline constexpr ULONG MB_ENTER = 0x0007;
inline constexpr ULONG MB_ENTERCANCEL = 0x0008;
inline constexpr ULONG MB_ICONQUESTION = 0x0010;
inline constexpr ULONG MB_ICONEXCLAMATION = 0x0020;
inline constexpr ULONG MB_ICONASTERISK = 0x0030;
inline constexpr ULONG MB_ICONHAND = 0x0040;
inline constexpr ULONG MB_INFORMATION = MB_ICONASTERISK;
inline constexpr ULONG MB_DEFBUTTON2 = 0x0100;
inline constexpr ULONG MB_DEFBUTTON3 = 0x0200;

inline constexpr ULONG MBID_OK = 1;
inline constexpr ULONG MBID_CANCEL = 2;
inline constexpr ULONG MBID_ABORT = 3;
inline constexpr ULONG MBID_RETRY = 4;
inline constexpr ULONG MBID_IGNORE = 5;
inline constexpr ULONG MBID_YES = 6;
inline constexpr ULONG MBID_NO = 7;
inline constexpr ULONG MBID_ENTER = 9;
inline constexpr ULONG MBID_ERROR = 0xFFFF;

// Alarm styles. Recorded for the tests; every style sounds the same beep.
inline constexpr ULONG WA_NOTE = 1;

// Colours.
inline constexpr LONG CLR_ERROR = -255;
inline constexpr LONG CLR_DEFAULT = -3;
inline constexpr LONG CLR_WHITE = -2;
inline constexpr LONG CLR_BLACK = -1;
inline constexpr LONG CLR_BLUE = 1;
inline constexpr LONG CLR_DARKRED = 10;
inline constexpr LONG CLR_PALEGRAY = 15;

inline constexpr LONG GPI_ERROR = 0;
inline constexpr LONG GPI_OK = 1;

// System pointers.
inline constexpr LONG SPTR_ARROW = 1;
inline constexpr LONG SPTR_TEXT = 2;
inline constexpr LONG SPTR_WAIT = 3;

// Anchor block, queue and class registration.
HAB WinInitialize(ULONG options);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG queueSize);
BOOL WinDestroyMsgQueue(HMQ hmq);
BOOL WinRegisterClass(HAB hab, PCSZ className, PFNWP proc, ULONG classStyle, ULONG windowData);
// Our layer's own: the table WinDlgBox, WinCreateStdWindow and the static
// icons use for the module NULLHANDLE. The program registers its resources
// at start; until then that module holds none. The table must outlive every
// window made from it.
BOOL WinRegisterResources(HAB hab, const RESOURCETABLE* resources);

// Messages. WinSendMsg calls the window's procedure at once; WinPostMsg
// queues the message (a null window posts to the queue itself, as WM_QUIT).
// WinGetMsg waits for the next message and returns FALSE for WM_QUIT.
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinGetMsg(HAB hab, PQMSG qmsg, HWND filter, ULONG first, ULONG last);
BOOL WinPeekMsg(HAB hab, PQMSG qmsg, HWND filter, ULONG first, ULONG last, ULONG remove);
MRESULT WinDispatchMsg(HAB hab, PQMSG qmsg);
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
inline constexpr ULONG PM_REMOVE = 0x0001;

// Timers: WM_TIMER with the timer's id is posted to the window every
// `timeout` milliseconds until WinStopTimer or the window's end. Starting a
// running timer again restarts it. WinStartTimer returns the id, 0 when the
// window does not exist.
ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG timeout);
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);

// Beyond PM: the signals that end a session (SIGHUP, the terminal closed;
// SIGTERM, a logout) are caught, and each is posted to the window as `msg`
// with the signal's number as the first parameter, through the message
// queue, so that the window procedure does the work. A later call moves the
// posts to another window. FALSE when they cannot be caught.
BOOL WinPostOnEndSignals(HWND hwnd, ULONG msg);

// Beyond PM: watching directories. Once the entries of any of `directories`
// change (a file copied in, renamed or removed), `msg` is posted to the window
// through the message queue, once the directories have been quiet for
// `settleMilliseconds`, so a packet still being copied gives one post. A later
// call replaces the set watched; an empty set stops the watch. A directory
// that does not exist is not watched. FALSE when the window does not exist.
BOOL WinWatchDirectories(HWND hwnd, ULONG msg, ULONG settleMilliseconds,
                         const std::vector<std::string>& directories);

// Windows.
HWND WinCreateStdWindow(HWND parent, ULONG frameStyle, ULONG* createFlags, PCSZ clientClass,
                        PCSZ title, ULONG clientStyle, HMODULE mod, ULONG resId, HWND* client);
HWND WinCreateWindow(HWND parent, PCSZ cls, PCSZ text, ULONG style, LONG x, LONG y, LONG cx,
                     LONG cy, HWND owner, HWND behind, ULONG id, PVOID ctlData, PVOID presParams);
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);
HWND WinWindowFromID(HWND parent, ULONG id);
HWND WinQueryWindow(HWND hwnd, LONG relation);
USHORT WinQueryWindowUShort(HWND hwnd, LONG index); // QWS_ID gives the window's id
inline constexpr LONG QWS_ID = -1;
PVOID WinQueryWindowPtr(HWND hwnd, LONG index);
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p);

// Window texts (CP437 bytes, zero-terminated). The query copies at most
// bufferMax - 1 bytes and a terminating zero, and returns the bytes copied.
BOOL WinSetWindowText(HWND hwnd, PCSZ text);
LONG WinQueryWindowText(HWND hwnd, LONG bufferMax, PCH buffer);
LONG WinQueryWindowTextLength(HWND hwnd);

// Geometry and visibility, in PM coordinates.
BOOL WinQueryWindowRect(HWND hwnd, PRECTL rect);
BOOL WinQueryWindowPos(HWND hwnd, PSWP swp);
BOOL WinSetWindowPos(HWND hwnd, HWND behind, LONG x, LONG y, LONG cx, LONG cy, ULONG flags);
// Our layer's own: the smallest client size a standard window's frame can
// be given, by the user or by WinSetWindowPos; a smaller frame grows to it.
// (PM asks the frame with WM_QUERYTRACKINFO; one call serves here.) The
// size is held within the available area of the screen the frame is on.
BOOL WinSetClientMinSize(HWND frame, LONG cx, LONG cy);
// Our layer's own: how many columns of the fixed-pitch font the program
// needs side by side. Where the screen's available width cannot hold them,
// clients and MLEs created afterwards get a smaller fixed-pitch font.
BOOL WinSetFixedFontColumns(LONG columns);
BOOL WinShowWindow(HWND hwnd, BOOL show);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL enable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinSetFocus(HWND desktop, HWND hwnd);
HWND WinQueryFocus(HWND desktop);
BOOL WinInvalidateRect(HWND hwnd, const RECTL* rect, BOOL includeChildren);
BOOL WinUpdateWindow(HWND hwnd);

// Our layer's own, for assistive technology (CP437 texts, as every text):
// the name a screen reader says for a window instead of its visible text,
// the description it reads after the name, the tooltip, and an MLE's hint
// shown while it holds no text (never part of the text). A dialog's entry
// fields, lists and MLEs are named from the static text placed before them.
BOOL WinSetAccessibleName(HWND hwnd, PCSZ name);
BOOL WinSetAccessibleDescription(HWND hwnd, PCSZ description);
BOOL WinSetToolTip(HWND hwnd, PCSZ text);
BOOL WinSetEmptyHint(HWND mle, PCSZ hint);

// Dialogs. WinDlgBox loads the template (mod NULLHANDLE: the registered table;
// otherwise mod is the address of a RESOURCETABLE), sends WM_INITDLG with
// createParams, runs a modal loop that dispatches every queued message, and
// returns the value given to WinDismissDlg (DID_ERROR when the template is
// missing). A template too large for the available area of the screen is
// laid out with a smaller dialog font, so that every control stays on it.
ULONG WinDlgBox(HWND parent, HWND owner, PFNWP proc, HMODULE mod, ULONG id, PVOID createParams);
BOOL WinDismissDlg(HWND dlg, ULONG result);
MRESULT WinDefDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendDlgItemMsg(HWND dlg, ULONG id, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinSetDlgItemText(HWND dlg, ULONG id, PCSZ text);
ULONG WinQueryDlgItemText(HWND dlg, ULONG id, LONG bufferMax, PSZ buffer);
LONG WinQueryDlgItemTextLength(HWND dlg, ULONG id);

// Message boxes: the first button is the default (MB_DEFBUTTON2 and 3 name
// another). Escape and the close box answer Cancel, or the only button; a
// box of several buttons without Cancel takes neither.
ULONG WinMessageBox(HWND parent, HWND owner, PCSZ text, PCSZ title, ULONG id, ULONG style);
BOOL WinAlarm(HWND desktop, ULONG style);

// Painting. WinBeginPaint hands out a presentation space over the painter of
// the paint event being handled and fills updateRect; WinGetPS gives one for
// font queries. Points and rectangles are PM coordinates of the window.
HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL updateRect);
BOOL WinEndPaint(HPS hps);
HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS hps);
BOOL WinFillRect(HPS hps, const RECTL* rect, LONG color);
BOOL GpiQueryFontMetrics(HPS hps, LONG length, PFONTMETRICS metrics);
BOOL GpiSetColor(HPS hps, LONG color);
LONG GpiQueryColor(HPS hps);
LONG GpiCharStringAt(HPS hps, const POINTL* start, LONG count, PCCH text);

// Pointers.
HPOINTER WinQuerySysPointer(HWND desktop, LONG id, BOOL copy);
BOOL WinSetPointer(HWND desktop, HPOINTER pointer);
BOOL WinShowPointer(HWND desktop, BOOL show);

// Beyond PM's set, in its manner: the clipboard, the file chooser and
// printing. Texts are CP437 bytes; paths are the file system's own bytes.

// Copies a multi-line edit control's selection to the clipboard as Unicode;
// TRUE when something was selected.
inline constexpr ULONG MLM_COPY = 0x01D8;

// Puts a text (LF or CR LF line ends) on the clipboard as Unicode.
BOOL WinSetClipboardText(PCSZ text);

// A drop-down choice a file chooser or the print dialog offers beside its
// own controls; selected is the item offered and, after OK, the one chosen.
struct DLGCHOICE {
    PCSZ label; // "~" marks the mnemonic
    std::span<const PCSZ> items;
    ULONG selected;
};

// The file chooser, in the place of PM's standard file dialog. The type
// list ("UTF-8 text (*.txt)") is a choice too: type is the one offered and
// then the one chosen, and its extension is added to a name given without
// one. Saving never asks about an existing file: the caller's choices say
// what becomes of it.
inline constexpr ULONG FCH_OPEN = 0x0001;
inline constexpr ULONG FCH_SAVE = 0x0002;
struct FILECHOOSER {
    ULONG fl;
    PCSZ title;
    PCSZ okButton; // null: the chooser's own
    std::span<const PCSZ> types;
    ULONG type;
    std::string fullFile; // the path offered, and the one chosen
    std::span<DLGCHOICE> choices;
};
// DID_OK or DID_CANCEL.
ULONG WinChooseFile(HWND owner, FILECHOOSER* chooser);

// A document to print: sections, each from a new page, each page headed by
// its section's head and numbered "Page n of m". Lines are laid out in the
// fixed-pitch font and wrapped at the page's width.
struct PRINTSECTION {
    std::string head;
    std::vector<std::string> lines;
};
struct PRINTDOCUMENT {
    std::string title; // the job's and the PDF's name
    std::vector<PRINTSECTION> sections;
};

// The print dialog, with the choices in sight below the printer; preview (out)
// asks for a look at the pages before they are printed. The printer chosen
// is kept for WinPrintDocument and the next dialog.
struct PRINTCHOOSER {
    PCSZ title;
    std::span<DLGCHOICE> choices;
    BOOL preview;
};
ULONG WinChoosePrinter(HWND owner, PRINTCHOOSER* chooser); // DID_OK or DID_CANCEL
// Prints on the printer last chosen, after the preview when asked (whose own
// Print button prints; closing it prints nothing). FALSE when nothing was
// printed.
BOOL WinPrintDocument(HWND owner, const PRINTDOCUMENT* doc, BOOL preview);
// The same pages as a PDF file's bytes.
BOOL WinPdfDocument(const PRINTDOCUMENT* doc, std::vector<unsigned char>* bytes);

// Our layer's own: runs a program and waits until it ends. argv holds the
// program (looked up on PATH when it names no directory) and its arguments,
// as file system bytes, each handed over as it is: no shell takes part.
// Meanwhile the owner's window takes no input but goes on repainting, and
// posted messages are dispatched; WM_QUIT stops the program and ends the
// wait. FALSE when it was not started or did not end by itself with exit
// status 0; end says which.
struct PROGRAMEND {
    BOOL started = FALSE;
    BOOL exited = FALSE; // ended by itself, neither crashed nor stopped
    LONG exitCode = 0;
    std::string error; // CP437; why it was not started
};
BOOL WinRunProgram(HWND owner, const std::vector<std::string>& argv, PROGRAMEND* end);

// Container control (our own names and numbers, in the manner of PM's
// container): a details view of rows and columns, sortable by any column by
// clicking its heading or by CM_SORTRECORD, with an expandable tree. The
// owner keeps the rows: it names each by a 32-bit key and answers for its
// cells through a source the container calls only while it shows or sorts
// them; the container keeps the keys and the tree's shape, no texts. Rows
// whose sort texts are equal stand in the order of their keys; unsorted,
// the rows of one parent stand in key order too. The container's text is
// the title shown above the rows (none when empty). It tells its owner with
// WM_CONTROL: CN_EMPHASIS when the user moves the selection, CN_ENTER for
// Enter or a double click on a row.
inline constexpr ULONG CNR_NONE = 0xFFFFFFFF; // no key; also "no parent"
inline constexpr USHORT CNR_UNSORTED = 0xFFFF;
inline constexpr ULONG CNR_SORTSCRATCH = 16; // bytes a sort key may use of the scratch
struct CNRTEXT {
    PCCH text; // CP437 bytes, valid until the next call of the source
    ULONG length;
};
struct CNRSOURCE {
    PVOID context;
    CNRTEXT (*cellText)(PVOID context, ULONG key, USHORT column);
    // The bytes a column sorts by, compared byte by byte; they may be
    // written into scratch. Null: the cell text.
    CNRTEXT (*sortKey)(PVOID context, ULONG key, USHORT column, PCH scratch);
    // What assistive technology reads of a cell, where its text alone says
    // too little. Null, or an empty answer: the cell text.
    CNRTEXT (*cellName)(PVOID context, ULONG key, USHORT column) = nullptr;
};
// A column is as wide as its heading and the texts of the rows need, at
// most `width` average character widths, and is measured again whenever the
// rows or the font change. A CNRCF_STRETCH column takes the width the others
// leave instead. A text too wide for its column is cut with an ellipsis.
inline constexpr USHORT CNRCF_STRETCH = 0x0001;
struct CNRCOLUMN {
    PCSZ title;
    USHORT width; // the widest, in average character widths
    USHORT flags = 0;
};
struct CNRCOLUMNS {
    USHORT count;
    const CNRCOLUMN* columns;
    USHORT treeColumn; // the column that shows the tree's lines and indents
};
// parents[i] is the index in keys of row i's parent, or CNR_NONE for a top
// row; null parents: every row is a top row. Parents are expanded.
struct CNRROWS {
    ULONG count;
    const ULONG* keys;
    const ULONG* parents;
};
inline constexpr ULONG CM_SETSOURCE = 0x0360;     // mp1 const CNRSOURCE*
inline constexpr ULONG CM_SETCOLUMNS = 0x0361;    // mp1 const CNRCOLUMNS*
inline constexpr ULONG CM_SETROWS = 0x0362;       // mp1 const CNRROWS*: replaces every row
inline constexpr ULONG CM_SORTRECORD = 0x0363;    // mp1 column or CNR_UNSORTED, mp2 TRUE ascending
inline constexpr ULONG CM_QUERYSORT = 0x0364;     // column (low word), ascending (high word)
inline constexpr ULONG CM_QUERYSELECTED = 0x0365; // the selected row's key, or CNR_NONE
inline constexpr ULONG CM_SELECTKEY = 0x0366;     // mp1 key; no CN_EMPHASIS; FALSE when absent
inline constexpr ULONG CM_QUERYROWCOUNT = 0x0367;
inline constexpr ULONG CM_INVALIDATECELLS = 0x0368; // the source's texts changed: repaint
inline constexpr ULONG CM_SHOWCOLUMN = 0x0369;      // mp1 column, mp2 TRUE shows it, FALSE hides it
inline constexpr USHORT CN_ENTER = 6;
inline constexpr USHORT CN_EMPHASIS = 8;

// Beyond PM's set, in its manner (our own names where PM has none): undo,
// spelling underlines and the context menu of a multi-line edit control, fonts
// by presentation parameter, the font dialog, the screen's work area, check
// marks in the menu bar, and profiles (small settings files).

// An MLE undoes and redoes with Ctrl+Z and Ctrl+Shift+Z; MLM_RESETUNDO
// forgets every step.
inline constexpr ULONG MLM_RESETUNDO = 0x01CF;

// Underlines: with underlining on (MLM_SETUNDERLINING TRUE), the MLE asks its owner which
// stretches of a paragraph to underline with a wavy line whenever that
// paragraph's text changes, and only that paragraph: WM_CONTROL (id,
// MLN_QUERYUNDERLINES) with an MLEUNDERLINEQUERY as the second parameter, the
// paragraph's text in CP437 (one byte a character, no line end) and the
// underlines counted from its start. MLM_REUNDERLINE asks again for every paragraph.
// Underlines change no text and no undo step.
inline constexpr ULONG MLM_SETUNDERLINING = 0x01E0;
inline constexpr ULONG MLM_REUNDERLINE = 0x01E1;
// The screen rectangle of the line box at an insertion point (mp1) of an
// MLE, into the RECTL at mp2, in desktop coordinates, so that a dialog can
// be placed clear of that text. FALSE when the MLE is not on the screen.
inline constexpr ULONG MLM_QUERYCHARRECT = 0x01E2;
inline constexpr USHORT MLN_QUERYUNDERLINES = 0x0020;
struct MLEUNDERLINE {
    LONG start;
    LONG length;
};
struct MLEUNDERLINEQUERY {
    PCCH text;
    LONG length;
    MLEUNDERLINE* underlines; // room for maxUnderlines; the owner sets count
    LONG maxUnderlines;
    LONG count;
};

// A right click in an editable MLE asks its owner for the items that lead
// the control's own menu (Undo, Redo, Cut, Copy, Paste, Select All):
// WM_CONTROL (id, MLN_CONTEXTMENU) with an MLECONTEXTMENU; the underline under
// the click, if any, is named by its place and text. An item with id 0 is a
// separator. A chosen item of the owner's is posted to it as WM_COMMAND
// (its id, CMDSRC_MENU).
inline constexpr USHORT MLN_CONTEXTMENU = 0x0021;
inline constexpr LONG MLECM_MAXITEMS = 12;
struct MLEMENUITEM {
    USHORT id;
    CHAR text[64];
};
struct MLECONTEXTMENU {
    IPT position;       // where the click was
    IPT underlineStart; // -1: no underline under the click
    LONG underlineLength;
    PCCH underlineText; // CP437, underlineLength bytes, valid during the call
    LONG count;         // items filled in by the owner
    MLEMENUITEM items[MLECM_MAXITEMS];
};

// Fonts as presentation parameters: PP_FONTNAMESIZE with "points.face"
// ("10.DejaVu Sans Mono"), honoured by a standard window's client (its
// painting and GpiQueryFontMetrics), MLEs and push buttons. An empty value
// brings the window's default font back. The query gives the font in use,
// the default one too, and returns the bytes copied (0: none).
inline constexpr ULONG PP_FONTNAMESIZE = 15;
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG length, PCSZ value);
ULONG WinQueryPresParam(HWND hwnd, ULONG id, ULONG bufferMax, PSZ buffer);

// The font dialog: fixed-pitch faces and their sizes, the current choice
// given and returned in fontNameSize as "points.face". DID_OK or DID_CANCEL.
ULONG WinFixedFontDlg(HWND owner, PCSZ title, PSZ fontNameSize, ULONG bufferMax);

// The work area (the screen less panels) of the screen that holds the
// centre of rect, or of the nearest screen, in the desktop's PM coordinates.
BOOL WinQueryWorkArea(const RECTL* rect, PRECTL area);

// A check mark beside item `id` of the frame's menu bar, for a choice the
// user turns on and off; choosing the item still posts its WM_COMMAND, and
// the owner sets the mark. FALSE when the frame has no such item.
BOOL WinCheckFrameMenuItem(HWND frame, USHORT id, BOOL checked);
BOOL WinIsFrameMenuItemChecked(HWND frame, USHORT id);

// Profiles: a small settings file of the program's own at an explicit
// path, read at open. Every write is saved at once through a temporary file
// and a rename; a null value removes the key. A file that cannot be read
// as a profile opens empty, and the first write replaces it whole. A name
// held by no plain file (a FIFO, a directory, a device) is neither read nor
// written, a link at the name is replaced by a plain file at the first
// write, and a lock held by another program is waited on for a moment
// only; a write that is not saved stays in memory and is saved with the
// next one. Texts are CP437; PrfQueryProfileString copies at most
// bufferMax - 1 bytes and a terminating zero and returns the bytes copied
// with the zero.
using HINI = std::uintptr_t;
HINI PrfOpenProfile(HAB hab, PCSZ fileName);
BOOL PrfCloseProfile(HINI hini);
BOOL PrfWriteProfileString(HINI hini, PCSZ app, PCSZ key, PCSZ value);
ULONG PrfQueryProfileString(HINI hini, PCSZ app, PCSZ key, PCSZ defaultValue, PVOID buffer,
                            ULONG bufferMax);
// The key's value read as a whole decimal number; defaultValue when the key
// is missing or its value is not a number.
LONG PrfQueryProfileInt(HINI hini, PCSZ app, PCSZ key, LONG defaultValue);
// Why the file was not read at the open or the last write was not saved:
// 0, or the errno (EWOULDBLOCK: another program kept it locked; EINVAL with
// *fileType set to its S_IFMT type: the name holds no plain file).
LONG PrfQueryProfileError(HINI hini, ULONG* fileType);
