// The font dialog: the fixed-pitch faces and their sizes, modal to its
// owner, with the current choice preselected.
#include "platform/code_page.h"
#include "platform/test_hooks.h"
#include "platform/window_impl.h"

#include <QApplication>
#include <QFontDialog>
#include <cstring>

namespace olv::platform {
namespace {

QFont fontFromNameSize(const std::string& value) {
    const std::size_t dot = value.find('.');
    QFont font;
    if (dot != std::string::npos && dot > 0) {
        font = QFont(fromCp437(value.substr(dot + 1)), std::atoi(value.substr(0, dot).c_str()));
    }
    return font;
}

std::string nameSizeOf(const QFont& font) {
    return std::to_string(font.pointSize()) + "." + toCp437(font.family());
}

ULONG showFontDialog(HWND owner, PCSZ title, std::string& value) {
    HWND__* w = lookup(owner);
    QFontDialog dialog(fontFromNameSize(value), (w && w->widget) ? w->widget->window() : nullptr);
    dialog.setOption(QFontDialog::MonospacedFonts);
    dialog.setWindowTitle(fromCp437(title ? title : ""));
    dialog.setWindowModality(Qt::ApplicationModal);
    bool finished = false;
    QObject::connect(&dialog, &QDialog::finished, [&] { finished = true; });
    dialog.show();
    dialog.activateWindow();
    if (!runModalLoop([&] { return finished; }) || dialog.result() != QDialog::Accepted) {
        return DID_CANCEL;
    }
    value = nameSizeOf(dialog.selectedFont());
    return DID_OK;
}

} // namespace
} // namespace olv::platform

using namespace olv::platform;

ULONG WinFixedFontDlg(HWND owner, PCSZ title, PSZ fontNameSize, ULONG bufferMax) {
    if (!fontNameSize || bufferMax == 0) {
        return DID_ERROR;
    }
    std::string value(fontNameSize, strnlen(fontNameSize, bufferMax));
    ULONG result = DID_CANCEL;
    if (const auto& hook = testHooks().fontDialog) {
        result = hook(value);
    } else if (QApplication::instance()) {
        result = showFontDialog(owner, title, value);
    }
    if (result == DID_OK) {
        const std::size_t n = std::min<std::size_t>(value.size(), bufferMax - 1);
        std::memcpy(fontNameSize, value.data(), n);
        fontNameSize[n] = '\0';
    }
    return result;
}
