// The real file chooser (no test hooks): the caller's drop-downs are named
// by their labels and Tab reaches them in reading order, after the type
// list and before the dialog's own buttons.
#include "platform/window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

// Runs `look` on the file dialog once it is up, then cancels it.
void whenShown(const std::function<void(QFileDialog&)>& look) {
    QTimer::singleShot(10, [look] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            whenShown(look);
            return;
        }
        look(*dialog);
        dialog->reject();
    });
}

QString nameOf(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text().remove(QLatin1Char('&'));
    }
    if (!widget) {
        return QStringLiteral("(none)");
    }
    return widget->accessibleName().isEmpty() ? widget->objectName() : widget->accessibleName();
}

using FileChooserTest = WindowFixture;

TEST_F(FileChooserTest, ChoicesAreNamedAndComeBeforeTheButtonsForTab) {
    constexpr std::array<PCSZ, 2> types = {"UTF-8 text (*.txt)", "CP437 (*.txt)"};
    constexpr std::array<PCSZ, 2> scopes = {"This message", "This conference"};
    constexpr std::array<PCSZ, 2> existing = {"Append", "Replace"};
    std::array<DLGCHOICE, 2> choices = {DLGCHOICE{"~Messages:", scopes, 1},
                                        DLGCHOICE{"If the file ~exists:", existing, 0}};
    // A name is offered, so that Save is enabled and Tab stops on it.
    FILECHOOSER chooser{FCH_SAVE, "Save", "~Save", types, 0, "/tmp/kept.txt", choices};
    QStringList names;
    std::vector<std::string> order;
    whenShown([&](QFileDialog& dialog) {
        for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
            if (box->objectName().isEmpty()) {
                names << box->accessibleName();
            }
        }
        QApplication::setActiveWindow(&dialog);
        dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->setFocus();
        for (int i = 0; i < 4 && dialog.focusWidget(); ++i) {
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            order.push_back(nameOf(dialog.focusWidget()).toStdString());
        }
    });
    EXPECT_EQ(WinChooseFile(frame, &chooser), DID_CANCEL);
    EXPECT_EQ(names, (QStringList{"Messages", "If the file exists"}));
    EXPECT_EQ(order,
              (std::vector<std::string>{"Messages", "If the file exists", "Save", "Cancel"}));
}

} // namespace
