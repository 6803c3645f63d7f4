// Printing: Qt's print dialog with the caller's choices in sight below the
// printer, the preview (whose Print prints on the printer chosen), the
// printer kept from one dialog to the next, and the
// same pages as a PDF. Nothing of Qt Print Support is made before a command
// asks for it.
#include "platform/controls/controls.h"
#include "platform/dialogs/dialog_choices.h"
#include "platform/printing/print_pages.h"
#include "platform/text/code_page.h"
#include "platform/windows/test_hooks.h"

#include <QAction>
#include <QBoxLayout>
#include <QBuffer>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <memory>

namespace olv::platform {
namespace {

constexpr double marginMillimetres = 15.0;
constexpr int pdfResolution = 300;

const QMarginsF pageMargins{marginMillimetres, marginMillimetres, marginMillimetres,
                            marginMillimetres};

// The printer the user last chose.
std::unique_ptr<QPrinter>& chosenPrinter() {
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

QPrinter& printer() {
    std::unique_ptr<QPrinter>& printer = chosenPrinter();
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPageMargins(pageMargins, QPageLayout::Millimeter);
    }
    return *printer;
}

// The group of the caller's choices and the preview check box.
QWidget* choicesGroup(PRINTCHOOSER& chooser, std::vector<QComboBox*>& boxes, QCheckBox*& preview) {
    auto* page = new QGroupBox(QObject::tr("What to print")); // the dialog takes it
    auto* grid = new QGridLayout(page);
    boxes = addChoiceRows(*grid, chooser.choices);
    preview = new QCheckBox(QObject::tr("Show a pre&view first"));
    preview->setChecked(chooser.preview != FALSE);
    grid->addWidget(preview, grid->rowCount(), 0, 1, 2);
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

ULONG choosePrinter(HWND owner, PRINTCHOOSER& chooser) {
    QPrintDialog dialog(&printer(), ownerWidget(owner));
    dialog.setWindowTitle(fromCp437(chooser.title ? chooser.title : ""));
    std::vector<QComboBox*> boxes;
    QCheckBox* preview = nullptr;
    // In sight below the printer, not among the tabs that "Options >>" hides.
    QWidget* choices = choicesGroup(chooser, boxes, preview);
    if (auto* column = qobject_cast<QBoxLayout*>(dialog.layout())) {
        column->insertWidget(1, choices);
    } else {
        dialog.setOptionTabs({choices});
    }
    if (!runQtDialog(dialog)) {
        return DID_CANCEL;
    }
    readChoices(chooser.choices, boxes);
    chooser.preview = preview->isChecked() ? TRUE : FALSE;
    return DID_OK;
}

// The preview's own Print asks for the printer again, in a dialog of its
// own reset to a default file; it prints on the printer just chosen instead.
void printOnChosenPrinter(QPrintPreviewDialog& preview) {
    auto* pages = preview.findChild<QPrintPreviewWidget*>();
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : preview.findChildren<QAction*>()) {
        if (pages && action->text() == printText) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, &preview, [pages, &preview] {
                pages->print();
                preview.accept();
            });
        }
    }
}

bool previewAndPrint(HWND owner, QPrinter& target, const PRINTDOCUMENT& doc) {
    QPrintPreviewDialog preview(&target, ownerWidget(owner));
    preview.setWindowTitle(fromCp437(doc.title));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [&doc](QPrinter* p) { paintDocument(*p, doc); });
    printOnChosenPrinter(preview);
    return runQtDialog(preview);
}

} // namespace

// The printer goes before the application it belongs to.
void releasePrinter() {
    chosenPrinter().reset();
}

} // namespace olv::platform

using namespace olv::platform;

ULONG WinChoosePrinter(HWND owner, PRINTCHOOSER* chooser) {
    if (!chooser) {
        return DID_CANCEL;
    }
    if (const auto& hook = testHooks().printChooser) {
        std::string pdfFile;
        const ULONG answer = hook(*chooser, pdfFile);
        if (!pdfFile.empty()) {
            printer().setOutputFormat(QPrinter::PdfFormat);
            printer().setOutputFileName(QString::fromStdString(pdfFile));
        }
        return answer;
    }
    return choosePrinter(owner, *chooser);
}

BOOL WinPrintDocument(HWND owner, const PRINTDOCUMENT* doc, BOOL preview) {
    if (!doc) {
        return FALSE;
    }
    QPrinter& target = printer();
    target.setDocName(fromCp437(doc->title));
    if (preview) {
        return previewAndPrint(owner, target, *doc) ? TRUE : FALSE;
    }
    return paintDocument(target, *doc) ? TRUE : FALSE;
}

BOOL WinPdfDocument(const PRINTDOCUMENT* doc, std::vector<unsigned char>* bytes) {
    if (!doc || !bytes) {
        return FALSE;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(fromCp437(doc->title));
        writer.setCreator(QStringLiteral("Olvanta"));
        writer.setResolution(pdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         pageMargins, QPageLayout::Millimeter));
        painted = paintDocument(writer, *doc);
    }
    const QByteArray& data = buffer.data();
    bytes->assign(data.begin(), data.end());
    return painted && !bytes->empty() ? TRUE : FALSE;
}
