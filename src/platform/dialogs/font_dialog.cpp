// The font dialog: the fixed-pitch faces and their sizes, modal to its
// owner, with the current choice preselected. A face is offered only when
// the system calls it monospaced and its characters measure alike, so that
// every face listed can be chosen.
#include "platform/controls/controls.h"
#include "platform/text/code_page.h"
#include "platform/windows/test_hooks.h"
#include "platform/windows/window_impl.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstring>

namespace olv::platform {
namespace {

// Narrower than what fontFromNameSize accepts: a current size of 100 is shown as 72, because the
// spin box clamps to its range.
constexpr int smallestPoints = 4;
constexpr int largestPoints = 72;

class FixedFontDialog : public QDialog {
public:
    FixedFontDialog(const QFont& initial, QWidget* parent)
        : QDialog(parent), families_(new QListWidget(this)), size_(new QSpinBox(this)),
          sample_(new QLineEdit(this)) {
        families_->addItems(fixedPitchFamilies());
        families_->setAccessibleName(QStringLiteral("Font"));
        size_->setRange(smallestPoints, largestPoints);
        size_->setSuffix(QStringLiteral(" pt"));
        size_->setAccessibleName(QStringLiteral("Size"));
        sample_->setReadOnly(true);
        // The last three characters are box-drawing ones, so the sample also shows how the face
        // joins lines.
        sample_->setText(QStringLiteral("AaBbYyZz 0123456789 \u2554\u2550\u2557"));
        sample_->setAccessibleName(QStringLiteral("Sample"));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("&Font:"), families_);
        form->addRow(QStringLiteral("&Size:"), size_);
        form->addRow(QStringLiteral("Sample:"), sample_);
        auto* column = new QVBoxLayout(this);
        column->addLayout(form);
        column->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        QObject::connect(families_, &QListWidget::currentRowChanged, this,
                         [this] { showSample(); });
        QObject::connect(families_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        QObject::connect(size_, &QSpinBox::valueChanged, this, [this] { showSample(); });
        // Must come after the list is filled and the range is set: the row is searched in the
        // list, and the size would otherwise be clamped to the spin box's default range.
        preselect(initial);
    }

    QFont selectedFont() const {
        const QListWidgetItem* item = families_->currentItem();
        return QFont(item ? item->text() : QString(), size_->value());
    }

private:
    void preselect(const QFont& initial) {
        // QFontInfo gives the family really in use, so a face that is not installed selects its
        // substitute, if that is listed. MatchFixedString ignores case.
        const QList<QListWidgetItem*> found =
            families_->findItems(QFontInfo(initial).family(), Qt::MatchFixedString);
        // Without a match the first face is selected. In an empty list there is no row 0, so no
        // item becomes current and done() refuses to accept.
        families_->setCurrentRow(found.isEmpty() ? 0 : families_->row(found.front()));
        const int points =
            initial.pointSize() > 0 ? initial.pointSize() : QFontInfo(initial).pointSize();
        size_->setValue(points);
        // Called directly because the signals fire only on a change; a row or size that was
        // already current would leave the sample stale.
        showSample();
    }

    void showSample() { sample_->setFont(selectedFont()); }

    // accept() and reject() both end here, so OK and a double click pass the same check. Returning
    // without the base call keeps the dialog open and finished unsent, so the modal loop goes on.
    void done(int result) override {
        if (result == QDialog::Accepted && !families_->currentItem()) {
            QApplication::beep(); // no face chosen
            return;
        }
        QDialog::done(result);
    }

    QListWidget* families_;
    QSpinBox* size_;
    QLineEdit* sample_;
};

ULONG showFontDialog(HWND owner, PCSZ title, std::string& value) {
    HWND__* w = lookup(owner);
    // A value that does not parse starts the dialog with the default font instead of failing.
    FixedFontDialog dialog(fontFromNameSize(fromCp437(value)).value_or(QFont()),
                           (w && w->widget) ? w->widget->window() : nullptr);
    dialog.setWindowTitle(fromCp437(title ? title : ""));
    dialog.setWindowModality(Qt::ApplicationModal);
    bool finished = false;
    QObject::connect(&dialog, &QDialog::finished, [&] { finished = true; });
    dialog.show();
    dialog.activateWindow();
    // After quit or cancel, value keeps the caller's font.
    if (!runModalLoop([&] { return finished; }) || dialog.result() != QDialog::Accepted) {
        return DID_CANCEL;
    }
    // Written in the form that fontFromNameSize reads, so the result can go straight to
    // WinSetPresParam or back into this dialog.
    value = toCp437(nameSizeOf(dialog.selectedFont()));
    return DID_OK;
}

} // namespace

QStringList fixedPitchFamilies() {
    QStringList families;
    for (const QString& family : QFontDatabase::families()) {
        // The measuring test stands last, so it runs just for faces that passed both database
        // checks.
        if (!QFontDatabase::isPrivateFamily(family) && QFontDatabase::isFixedPitch(family) &&
            isFixedPitch(QFont(family, 12))) {
            families.push_back(family);
        }
    }
    return families;
}

} // namespace olv::platform

using namespace olv::platform;

// fontNameSize is both input and output: it holds the current font on entry and is rewritten on
// DID_OK alone.
ULONG WinFixedFontDlg(HWND owner, PCSZ title, PSZ fontNameSize, ULONG bufferMax) {
    if (!fontNameSize || bufferMax == 0) {
        return DID_ERROR;
    }
    // The scan stops at bufferMax, so a buffer without a terminator is not read past its end.
    std::string value(fontNameSize, strnlen(fontNameSize, bufferMax));
    ULONG result = DID_CANCEL;
    // The hook is tried before the application check, so it works without a QApplication. With
    // neither, the result stays DID_CANCEL.
    if (const auto& hook = testHooks().fontDialog) {
        result = hook(value);
    } else if (QApplication::instance()) {
        result = showFontDialog(owner, title, value);
    }
    if (result == DID_OK) {
        // Cut to fit with its terminator: with bufferMax 8, "12.Courier" is stored as "12.Cour".
        const std::size_t n = std::min<std::size_t>(value.size(), bufferMax - 1);
        std::memcpy(fontNameSize, value.data(), n);
        fontNameSize[n] = '\0';
    }
    return result;
}
