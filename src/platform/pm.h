// The PM-style interface the program is written against: handles, messages,
// window, dialog, control, message box, painting and pointer operations. Our
// own declarations; the implementation lives in platform/ on Qt 6 Widgets,
// and nothing of Qt shows here. All names are global, as in a C API.
#pragma once

#include "platform/pm_resource.h"
#include "platform/pm_types.h"

#include <cstddef>

// More basic types.
using PULONG = ULONG*;
using PLONG = LONG*;
using PSHORT = SHORT*;
using PUSHORT = USHORT*;
using PCH = char*;
using PCCH = const char*;
using PBYTE = BYTE*;
using HFILE = ULONG;
using IPT = LONG; // insertion point in a multi-line edit control
using PIPT = IPT*;

// Reserved window handles.
inline const HWND HWND_DESKTOP = reinterpret_cast<HWND>(std::uintptr_t{1});
// HWND_OBJECT is not honoured: the layer has no object windows.
inline const HWND HWND_OBJECT = reinterpret_cast<HWND>(std::uintptr_t{2});
inline const HWND HWND_TOP = reinterpret_cast<HWND>(std::uintptr_t{3});
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(std::uintptr_t{4});

struct POINTL {
    LONG x;
    LONG y;
};
using PPOINTL = POINTL*;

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
inline MPARAM MPFROMCHAR(LONG c) {
    return MPFROMULONG(static_cast<BYTE>(c));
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
inline BYTE CHAR1FROMMP(MPARAM mp) {
    return static_cast<BYTE>(ULONGFROMMP(mp));
}
inline PVOID PVOIDFROMMP(MPARAM mp) {
    return mp;
}
inline HWND HWNDFROMMP(MPARAM mp) {
    return reinterpret_cast<HWND>(mp);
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
inline MRESULT MRFROMP(const void* p) {
    return const_cast<void*>(p);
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
inline USHORT SHORT2FROMMR(MRESULT mr) {
    return SHORT2FROMMP(mr);
}
inline PVOID PVOIDFROMMR(MRESULT mr) {
    return mr;
}

// Window messages.
inline constexpr ULONG WM_NULL = 0x0000;
inline constexpr ULONG WM_CREATE = 0x0001;
inline constexpr ULONG WM_DESTROY = 0x0002;
inline constexpr ULONG WM_ENABLE = 0x0004; // not honoured: never sent
inline constexpr ULONG WM_SHOW = 0x0005;   // not honoured: never sent
inline constexpr ULONG WM_SIZE = 0x0007;
inline constexpr ULONG WM_SETFOCUS = 0x000F; // not honoured: never sent
inline constexpr ULONG WM_COMMAND = 0x0020;
inline constexpr ULONG WM_PAINT = 0x0023;
inline constexpr ULONG WM_TIMER = 0x0024; // not honoured: no timers
inline constexpr ULONG WM_CLOSE = 0x0029;
inline constexpr ULONG WM_QUIT = 0x002A;
inline constexpr ULONG WM_CONTROL = 0x0030;
inline constexpr ULONG WM_INITDLG = 0x003B;
inline constexpr ULONG WM_CHAR = 0x007A; // not honoured: keys reach the widgets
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
inline constexpr USHORT FID_SYSMENU = 0x8002;  // not honoured: gives no handle
inline constexpr USHORT FID_TITLEBAR = 0x8003; // not honoured: gives no handle
inline constexpr USHORT FID_MENU = 0x8005;     // not honoured: gives no handle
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
inline constexpr ULONG SWP_NOREDRAW = 0x0020; // not honoured: Qt repaints
inline constexpr ULONG SWP_ACTIVATE = 0x0080;

// Static control styles not in pm_resource.h.
inline constexpr ULONG DT_RIGHT = 0x0200;
inline constexpr ULONG DT_TOP = 0x0000;
inline constexpr ULONG DT_BOTTOM = 0x0800;

// Button styles and messages.
inline constexpr ULONG BS_CHECKBOX = 0x0001;
inline constexpr ULONG BS_NOPOINTERFOCUS = 0x0800; // not honoured
inline constexpr ULONG BM_CLICK = 0x0120;
inline constexpr ULONG BM_QUERYCHECK = 0x0124;
inline constexpr ULONG BM_SETCHECK = 0x0125;
inline constexpr USHORT BN_CLICKED = 1;

// Entry field styles, messages and notifications.
inline constexpr ULONG ES_LEFT = 0x0000;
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
inline constexpr USHORT EN_CHANGE = 0x0004; // not honoured: never sent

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
inline constexpr SHORT LIT_CURSOR = -4; // not honoured: taken as LIT_FIRST
inline constexpr SHORT LIT_SORTDESCENDING = -3;
inline constexpr SHORT LIT_SORTASCENDING = -2;
inline constexpr SHORT LIT_END = -1;
inline constexpr SHORT LIT_FIRST = -1;
inline constexpr SHORT LIT_NONE = -1;
inline constexpr SHORT LIT_ERROR = -3;

// List box and combo box notifications (high 16 bits of WM_CONTROL's first
// parameter).
inline constexpr USHORT LN_SELECT = 1; // not honoured: never sent
inline constexpr USHORT LN_ENTER = 5;
inline constexpr USHORT CBN_EFCHANGE = 1; // not honoured: never sent
inline constexpr USHORT CBN_LBSELECT = 5; // not honoured: never sent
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
inline constexpr USHORT MLFQS_MINMAXSEL = 0;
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
inline constexpr ULONG MLFFMTRECT_LIMITVERT = 0x0002; // not honoured
inline constexpr ULONG MLFFMTRECT_MATCHWINDOW = 0x0004;

// Multi-line edit notifications.
inline constexpr USHORT MLN_OVERFLOW = 0x0001; // not honoured: never sent
inline constexpr USHORT MLN_CHANGE = 0x0007;   // not honoured: never sent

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
inline constexpr ULONG MB_NOICON = 0x0000;
inline constexpr ULONG MB_ICONQUESTION = 0x0010;
inline constexpr ULONG MB_ICONEXCLAMATION = 0x0020;
inline constexpr ULONG MB_ICONASTERISK = 0x0030;
inline constexpr ULONG MB_ICONHAND = 0x0040;
inline constexpr ULONG MB_INFORMATION = MB_ICONASTERISK;
inline constexpr ULONG MB_WARNING = MB_ICONEXCLAMATION;
inline constexpr ULONG MB_ERROR = MB_ICONHAND;
inline constexpr ULONG MB_DEFBUTTON1 = 0x0000;
inline constexpr ULONG MB_DEFBUTTON2 = 0x0100;
inline constexpr ULONG MB_DEFBUTTON3 = 0x0200;
inline constexpr ULONG MB_APPLMODAL = 0x0000;
inline constexpr ULONG MB_SYSTEMMODAL = 0x1000; // not honoured: boxes are modal to the program
inline constexpr ULONG MB_MOVEABLE = 0x4000;    // not honoured: boxes always move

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
inline constexpr ULONG WA_WARNING = 0;
inline constexpr ULONG WA_NOTE = 1;
inline constexpr ULONG WA_ERROR = 2;

// Colours.
inline constexpr LONG CLR_ERROR = -255;
inline constexpr LONG CLR_DEFAULT = -3;
inline constexpr LONG CLR_WHITE = -2;
inline constexpr LONG CLR_BLACK = -1;
inline constexpr LONG CLR_BACKGROUND = 0;
inline constexpr LONG CLR_BLUE = 1;
inline constexpr LONG CLR_RED = 2;
inline constexpr LONG CLR_PINK = 3;
inline constexpr LONG CLR_GREEN = 4;
inline constexpr LONG CLR_CYAN = 5;
inline constexpr LONG CLR_YELLOW = 6;
inline constexpr LONG CLR_NEUTRAL = 7;
inline constexpr LONG CLR_DARKGRAY = 8;
inline constexpr LONG CLR_DARKBLUE = 9;
inline constexpr LONG CLR_DARKRED = 10;
inline constexpr LONG CLR_DARKPINK = 11;
inline constexpr LONG CLR_DARKGREEN = 12;
inline constexpr LONG CLR_DARKCYAN = 13;
inline constexpr LONG CLR_BROWN = 14;
inline constexpr LONG CLR_PALEGRAY = 15;

inline constexpr LONG GPI_ERROR = 0;
inline constexpr LONG GPI_OK = 1;

// System pointers.
inline constexpr LONG SPTR_ARROW = 1;
inline constexpr LONG SPTR_TEXT = 2;
inline constexpr LONG SPTR_WAIT = 3;

// Virtual keys beyond those of pm_resource.h.
inline constexpr USHORT VK_F1 = 0x20; // VK_F1 + n - 1 is Fn, up to F12
inline constexpr USHORT VK_F12 = 0x2B;

// Anchor block, queue and class registration.
HAB WinInitialize(ULONG options);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG queueSize);
BOOL WinDestroyMsgQueue(HMQ hmq);
BOOL WinRegisterClass(HAB hab, PCSZ className, PFNWP proc, ULONG classStyle, ULONG windowData);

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
inline constexpr ULONG PM_NOREMOVE = 0x0000;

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
// (PM asks the frame with WM_QUERYTRACKINFO; one call serves here.)
BOOL WinSetClientMinSize(HWND frame, LONG cx, LONG cy);
BOOL WinShowWindow(HWND hwnd, BOOL show);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL enable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinSetFocus(HWND desktop, HWND hwnd);
HWND WinQueryFocus(HWND desktop);
BOOL WinInvalidateRect(HWND hwnd, const RECTL* rect, BOOL includeChildren);
BOOL WinUpdateWindow(HWND hwnd);

// Dialogs. WinDlgBox loads the template (mod NULLHANDLE: programResources;
// otherwise mod is the address of a RESOURCETABLE), sends WM_INITDLG with
// createParams, runs a modal loop that dispatches every queued message, and
// returns the value given to WinDismissDlg (DID_ERROR when the template is
// missing).
ULONG WinDlgBox(HWND parent, HWND owner, PFNWP proc, HMODULE mod, ULONG id, PVOID createParams);
BOOL WinDismissDlg(HWND dlg, ULONG result);
MRESULT WinDefDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendDlgItemMsg(HWND dlg, ULONG id, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinSetDlgItemText(HWND dlg, ULONG id, PCSZ text);
ULONG WinQueryDlgItemText(HWND dlg, ULONG id, LONG bufferMax, PSZ buffer);
LONG WinQueryDlgItemTextLength(HWND dlg, ULONG id);

// Message boxes: the first button is the default.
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
