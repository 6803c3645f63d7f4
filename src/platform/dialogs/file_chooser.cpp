// The file chooser: Qt's own file dialog (the same on every desktop, so the
// caller's choices can sit in it), with the type list as its filters and
// each choice as a row beneath them.
#include "platform/controls/controls.h"
#include "platform/dialogs/dialog_choices.h"
#include "platform/text/code_page.h"
#include "platform/windows/test_hooks.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QRegularExpression>

namespace olv::platform {
namespace {

// "*.txt" of "UTF-8 text (*.txt)", without its "*.".
QString suffixOf(const QString& filter) {
    // The first pattern counts: "Text (*.txt *.log)" gives "txt", while "All files (*)" and "*.*"
    // give an empty suffix.
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    const QRegularExpressionMatch match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

void offerTypes(QFileDialog& dialog, const FILECHOOSER& chooser) {
    QStringList filters;
    for (PCSZ type : chooser.types) {
        filters << fromCp437(type ? type : "");
    }
    // Without types the dialog keeps its own filter and no suffix is added.
    if (filters.isEmpty()) {
        return;
    }
    dialog.setNameFilters(filters);
    // An index beyond the list falls back to the first type, so a stale chooser.type does no harm.
    const QString offered = filters.value(static_cast<qsizetype>(chooser.type), filters.front());
    dialog.selectNameFilter(offered);
    dialog.setDefaultSuffix(suffixOf(offered));
    // Keeps the suffix in step with the type: after a change to "*.txt", a typed "notes" is
    // returned as "notes.txt".
    QObject::connect(&dialog, &QFileDialog::filterSelected, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(suffixOf(filter));
    });
}

void setUp(QFileDialog& dialog, const FILECHOOSER& chooser) {
    const bool save = (chooser.fl & FCH_SAVE) != 0;
    // The choices need Qt's own dialog: a native one has no grid layout to hold the rows.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog asks nothing about overwriting, so when saving, DID_OK may come with the name of
    // an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (chooser.okButton) {
        dialog.setLabelText(QFileDialog::Accept, withMnemonic(fromCp437(chooser.okButton)));
    }
    offerTypes(dialog, chooser);
    if (!chooser.fullFile.empty()) {
        // File names use the system's file name encoding, not code page 437 like the labels;
        // encodeName in choose is the way back.
        dialog.selectFile(QFile::decodeName(chooser.fullFile.c_str()));
    }
}

// The choices come in reading order: after the type list, before the
// dialog's own buttons.
void orderForTab(QFileDialog& dialog, const std::vector<QComboBox*>& boxes) {
    // These are object names inside Qt's dialog. If either is not found, the tab order stays as Qt
    // made it.
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!types || !buttons || boxes.empty()) {
        return;
    }
    QWidget* previous = types;
    for (QComboBox* box : boxes) {
        // Links a chain: type list, first choice, second choice and so on, then the buttons.
        QWidget::setTabOrder(previous, box);
        previous = box;
    }
    for (QAbstractButton* button : buttons->buttons()) {
        QWidget::setTabOrder(previous, button);
        previous = button;
    }
}

ULONG choose(HWND owner, FILECHOOSER& chooser) {
    QFileDialog dialog(ownerWidget(owner), fromCp437(chooser.title ? chooser.title : ""));
    setUp(dialog, chooser);
    // If the layout is not a grid, no rows are added, and readChoices with its empty list leaves
    // the choices as they were.
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    const std::vector<QComboBox*> boxes =
        grid ? addChoiceRows(*grid, chooser.choices) : std::vector<QComboBox*>{};
    orderForTab(dialog, boxes);
    // On cancel, quit or an empty selection the caller's structure is left unchanged.
    if (!runQtDialog(dialog) || dialog.selectedFiles().isEmpty()) {
        return DID_CANCEL;
    }
    chooser.fullFile = QFile::encodeName(dialog.selectedFiles().front()).toStdString();
    // Turns the selected filter back into an index into chooser.types; if it is not found, the old
    // type stays.
    const qsizetype type = dialog.nameFilters().indexOf(dialog.selectedNameFilter());
    chooser.type = type < 0 ? chooser.type : static_cast<ULONG>(type);
    readChoices(chooser.choices, boxes);
    return DID_OK;
}

} // namespace
} // namespace olv::platform

using namespace olv::platform;

ULONG WinChooseFile(HWND owner, FILECHOOSER* chooser) {
    if (!chooser) {
        return DID_CANCEL;
    }
    // A hook stands in for the whole dialog, so no widget is created when one is set.
    if (const auto& hook = testHooks().fileChooser) {
        return hook(*chooser);
    }
    return choose(owner, *chooser);
}
