// The clipboard: texts go on it as Unicode, converted from the board's code
// page.
#include "platform/pm.h"
#include "platform/text/code_page.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace olv::platform;

BOOL WinSetClipboardText(PCSZ text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !text) {
        return FALSE;
    }
    QString unicode = fromCp437(text);
    unicode.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clipboard->setText(unicode);
    return TRUE;
}
