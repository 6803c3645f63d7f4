// The font dialog: the fixed-pitch faces and their sizes, modal to its
// owner, with the current choice preselected.
#include "platform/code_page.h"
#include "platform/controls.h"
#include "platform/test_hooks.h"
#include "platform/window_impl.h"

#include <QApplication>
#include <QFontDialog>
#include <cstring>

namespace olv::platform {
namespace {

// The system's list of monospaced faces is not always right: OK on a face
// whose characters measure differently beeps and leaves the dialog open.
class FixedFontDialog : public QFontDialog {
public:
    using QFontDialog::QFontDialog;

protected:
    void done(int result) override {
        if (result == QDialog::Accepted && !isFixedPitch(currentFont())) {
            QApplication::beep();
            return;
        }
        QFontDialog::done(result);
    }
};

ULONG showFontDialog(HWND owner, PCSZ title, std::string& value) {
    HWND__* w = lookup(owner);
    FixedFontDialog dialog(fontFromNameSize(fromCp437(value)).value_or(QFont()),
                       (w && w->widget) ? w->widget->window() : nullptr);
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
    value = toCp437(nameSizeOf(dialog.selectedFont()));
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
