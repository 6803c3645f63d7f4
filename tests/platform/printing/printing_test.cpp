// The real print dialog and preview (no test hooks): the caller's choices
// are in sight without "Options >>", and the preview's Print prints on the
// printer just chosen, with no second dialog.
#include "platform/window_fixture.h"
#include "support/scratch_dir.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

// Runs `act` on the first modal dialog of type D once it is up.
template <typename D>
void whenShown(const std::function<void(D&)>& act) {
    QTimer::singleShot(10, [act] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        if (!dialog) {
            whenShown<D>(act);
            return;
        }
        act(*dialog);
    });
}

// Any dialog over the preview is noted and closed, and then the preview
// too, so that a second print dialog fails the test instead of waiting for
// a user.
void closeDialogsOverThePreview(std::vector<std::string>& seen) {
    QTimer::singleShot(20, [&seen] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        if (!modal) {
            return;
        }
        if (!preview) {
            seen.push_back(modal->metaObject()->className());
            qobject_cast<QDialog*>(modal)->reject();
        } else if (!seen.empty()) {
            preview->reject();
            return;
        }
        closeDialogsOverThePreview(seen);
    });
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

using PrintingTest = WindowFixture;

TEST_F(PrintingTest, ChoicesAreInSightAndThePreviewPrintsOnTheChosenPrinter) {
    olv::test::ScratchDir scratch;
    const std::string pdf = scratch.file("printed.pdf");
    constexpr std::array<PCSZ, 2> scopes = {"This message", "This conference"};
    DLGCHOICE choice{"~Messages:", scopes, 0};
    PRINTCHOOSER chooser{"Print Messages", std::span(&choice, 1), FALSE};
    bool inSight = false;
    whenShown<QPrintDialog>([&](QPrintDialog& dialog) {
        for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
            if (box->accessibleName() == QStringLiteral("Messages")) {
                inSight = box->isVisible();
                box->setCurrentIndex(1);
            }
        }
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
            box->setChecked(box->text().contains(QStringLiteral("view first")));
        }
        dialog.findChild<QLineEdit*>(QStringLiteral("filename"))
            ->setText(QString::fromStdString(pdf));
        dialog.accept();
    });
    ASSERT_EQ(WinChoosePrinter(frame, &chooser), DID_OK);
    EXPECT_TRUE(inSight);
    EXPECT_EQ(choice.selected, 1u);
    EXPECT_TRUE(chooser.preview);

    std::vector<std::string> overPreview;
    whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
        closeDialogsOverThePreview(overPreview);
        const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        for (QAction* action : preview.findChildren<QAction*>()) {
            if (action->text() == print) {
                action->trigger();
                return;
            }
        }
        preview.reject();
    });
    const PRINTDOCUMENT doc{"Olvanta", {{"A - Main Board", {"Hello", "", "Bye"}}}};
    EXPECT_TRUE(WinPrintDocument(frame, &doc, TRUE));
    EXPECT_TRUE(overPreview.empty()) << overPreview.front();
    EXPECT_TRUE(fileBytes(pdf).starts_with("%PDF")) << pdf;
}

} // namespace
