// The Find dialog. Find with no text or no field ticked sounds the alarm and
// keeps the dialog open, since such a search could find nothing.
#include "compose/find_dialog.h"

#include "compose/alarm.h"
#include "resources/ids.h"

#include <array>
#include <string>

namespace olv {
namespace {

namespace item = ids::find;

// Ties one check box to one field of the search. Both directions walk the same table, initDialog
// to tick the boxes and requestInDialog to read them back, so a field added here is handled in
// both.
struct FieldBox {
    USHORT id;
    FindField field;
};

constexpr std::array<FieldBox, 6> fieldBoxes{{
    {item::subject, FindField::subject},
    {item::from, FindField::from},
    {item::to, FindField::to},
    {item::reference, FindField::reference},
    {item::date, FindField::date},
    {item::messageText, FindField::text},
}};

void setCheck(HWND dlg, USHORT id, bool on) {
    WinSendDlgItemMsg(dlg, id, BM_SETCHECK, MPFROMSHORT(on ? 1 : 0), MPVOID);
}

bool isChecked(HWND dlg, USHORT id) {
    return SHORT1FROMMR(WinSendDlgItemMsg(dlg, id, BM_QUERYCHECK, MPVOID, MPVOID)) != 0;
}

// Keeps the caller's request in the window's QWL_USER word, where acceptDialog finds it again.
// Without a request the controls stay as the dialog template made them.
MRESULT initDialog(HWND dlg, FindRequest* request) {
    WinSetWindowPtr(dlg, QWL_USER, request);
    // The limit has to be in place before the text is set, or an earlier search text longer than
    // the entry field's default limit would be cut.
    WinSendDlgItemMsg(dlg, item::text, EM_SETTEXTLIMIT, MPFROMSHORT(findTextLimit), MPVOID);
    if (request == nullptr) {
        return MRFROMLONG(0);
    }
    WinSetDlgItemText(dlg, item::text, request->text.c_str());
    for (const FieldBox& box : fieldBoxes) {
        setCheck(dlg, box.id, (request->fields & fieldBit(box.field)) != 0);
    }
    setCheck(dlg, item::matchCase, request->matchCase);
    setCheck(dlg, item::allConferences, request->scope == FindScope::allConferences);
    return MRFROMLONG(0);
}

FindRequest requestInDialog(HWND dlg) {
    FindRequest request;
    // Room for the 60 characters the entry field takes plus the closing NUL. The call returns the
    // length without the NUL, and resize then trims the string to it, so an empty field gives an
    // empty string.
    std::string text(findTextLimit + 1, '\0');
    text.resize(WinQueryDlgItemText(dlg, item::text, static_cast<LONG>(text.size()), text.data()));
    request.text = text;
    // Cleared so that the ticked boxes alone decide the fields, whatever a fresh FindRequest
    // starts with.
    request.fields = 0;
    for (const FieldBox& box : fieldBoxes) {
        if (isChecked(dlg, box.id)) {
            request.fields |= fieldBit(box.field);
        }
    }
    request.matchCase = isChecked(dlg, item::matchCase);
    request.scope =
        isChecked(dlg, item::allConferences) ? FindScope::allConferences : FindScope::conference;
    return request;
}

// The caller's request is written only after both checks have passed, so a refused Find or a
// Cancel leaves it as it was.
void acceptDialog(HWND dlg) {
    FindRequest request = requestInDialog(dlg);
    if (request.text.empty() || request.fields == 0) {
        soundAlarm();
        return;
    }
    if (auto* target = static_cast<FindRequest*>(WinQueryWindowPtr(dlg, QWL_USER))) {
        *target = std::move(request);
    }
    WinDismissDlg(dlg, TRUE);
}

} // namespace

MRESULT FindDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_INITDLG:
        return initDialog(dlg, static_cast<FindRequest*>(PVOIDFROMMP(mp2)));
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case ids::ok:
            acceptDialog(dlg);
            // Returned here even after a refusal, because WinDefDlgProc answers WM_COMMAND by
            // dismissing the dialog.
            return MRFROMLONG(0);
        case ids::cancel:
            WinDismissDlg(dlg, FALSE);
            return MRFROMLONG(0);
        }
        break;
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

// The dialog is modal, so the request outlives every use of the pointer handed to it. Comparing
// with TRUE also makes a dialog that could not be created, which yields DID_ERROR, count as not
// accepted.
bool askFindRequest(HWND owner, FindRequest& request) {
    return WinDlgBox(HWND_DESKTOP, owner, FindDlgProc, NULLHANDLE, ids::dlg::find, &request) ==
           TRUE;
}

} // namespace olv
