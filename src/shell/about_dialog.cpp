/*
 * Dismisses the dialog with result 1 for OK and Cancel alike; everything else goes to
 * WinDefDlgProc.
 */
#include "shell/about_dialog.h"

namespace olv {

MRESULT AboutDlgProc(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND) {
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
        case DID_CANCEL:
            WinDismissDlg(dlg, 1);
            return MRFROMLONG(0);
        }
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

} // namespace olv
