#include "shell/help_window.h"

#include "resources/help_text.h"
#include "resources/ids.h"

#include <string>

namespace olv {
namespace {

namespace item = ids::help;

struct HelpParams {
    res::HelpText help;
    res::HelpTopic topic;
    HWND fontSource;
};

constexpr std::size_t fontValueSize = 128;

// Posted by the initialisation: shows the topic again once the window is
// on screen and its text has its size.
constexpr ULONG showTopicAgain = WM_USER;

HelpParams& paramsOf(HWND dlg) {
    return *static_cast<HelpParams*>(WinQueryWindowPtr(dlg, QWL_USER));
}

// The text follows the program's zoom: it takes the message text's font.
void takeFont(HWND dlg, HWND fontSource) {
    char font[fontValueSize] = {};
    if (fontSource && WinQueryPresParam(fontSource, PP_FONTNAMESIZE, sizeof font, font) > 0) {
        WinSetPresParam(WinWindowFromID(dlg, item::text), PP_FONTNAMESIZE,
                        static_cast<ULONG>(std::string(font).size() + 1), font);
    }
}

// Selects the topic's heading with the cursor at its start, coming from the
// text's end so that the heading is scrolled to the top.
void showTopic(HWND dlg, res::HelpTopic topic) {
    const res::HelpText::Heading& heading = paramsOf(dlg).help.headingOf(topic);
    const HWND text = WinWindowFromID(dlg, item::text);
    const auto end = static_cast<LONG>(paramsOf(dlg).help.text.size());
    WinSendMsg(text, MLM_SETSEL, MPFROMLONG(end), MPFROMLONG(end));
    WinSendMsg(text, MLM_SETSEL, MPFROMLONG(static_cast<LONG>(heading.end)),
               MPFROMLONG(static_cast<LONG>(heading.begin)));
    WinSetFocus(HWND_DESKTOP, text);
}

MRESULT initDialog(HWND dlg, HelpParams* params) {
    WinSetWindowPtr(dlg, QWL_USER, params);
    takeFont(dlg, params->fontSource);
    WinSendDlgItemMsg(dlg, item::text, MLM_SETTEXTLIMIT, MPFROMLONG(-1), MPVOID);
    WinSetDlgItemText(dlg, item::text, params->help.text.c_str());
    showTopic(dlg, params->topic);
    WinPostMsg(dlg, showTopicAgain, MPVOID, MPVOID);
    return MRFROMLONG(TRUE); // the focus is set
}

MRESULT command(HWND dlg, USHORT id) {
    switch (id) {
    case item::guide:
        paramsOf(dlg).topic = res::guideParts().front().topic;
        showTopic(dlg, paramsOf(dlg).topic);
        break;
    case item::keys:
        paramsOf(dlg).topic = res::HelpTopic::keys;
        showTopic(dlg, paramsOf(dlg).topic);
        break;
    case DID_OK:
    case DID_CANCEL:
        WinDismissDlg(dlg, DID_CANCEL);
        break;
    }
    return MRFROMLONG(0);
}

} // namespace

void showHelp(HWND owner, res::HelpTopic topic, HWND fontSource) {
    HelpParams params{res::helpText(res::programKeyLines()), topic, fontSource};
    WinDlgBox(HWND_DESKTOP, owner, HelpDlgProc, NULLHANDLE, ids::dlg::help, &params);
}

MRESULT HelpDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initDialog(dlg, static_cast<HelpParams*>(PVOIDFROMMP(mp2)));
    case WM_COMMAND:
        return command(dlg, SHORT1FROMMP(mp1));
    case showTopicAgain:
        showTopic(dlg, paramsOf(dlg).topic);
        return MRFROMLONG(0);
    case WM_HELP:
        return MRFROMLONG(0); // the help is already up
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

} // namespace olv
