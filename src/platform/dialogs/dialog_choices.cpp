/*
 * Turns a caller's list of choices into combo boxes, reads the picks back, and runs a Qt dialog
 * inside the layer's own message loop. The boxes come back in the order of the choices, and
 * readChoices relies on that order to match them by index. The usual sequence is to add the rows,
 * run the dialog and, if it was accepted, read the choices.
 */
#include "platform/dialogs/dialog_choices.h"

#include "platform/controls/controls.h"
#include "platform/text/code_page.h"

#include <QGridLayout>
#include <QLabel>

namespace olv::platform {

std::vector<QComboBox*> addChoiceRows(QGridLayout& grid, std::span<DLGCHOICE> choices) {
    std::vector<QComboBox*> boxes;
    for (const DLGCHOICE& choice : choices) {
        // Read before the widgets are added: they extend the grid, so the next choice gets the row
        // below.
        const int row = grid.rowCount();
        auto* label = new QLabel(withMnemonic(fromCp437(choice.label ? choice.label : "")));
        auto* box = new QComboBox;
        for (PCSZ item : choice.items) {
            box->addItem(fromCp437(item ? item : ""));
        }
        box->setCurrentIndex(static_cast<int>(choice.selected));
        label->setBuddy(box);
        // Named by its label, not by the item it shows.
        box->setAccessibleName(label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')));
        grid.addWidget(label, row, 0); // owned by the grid's widget from here on
        grid.addWidget(box, row, 1);
        boxes.push_back(box);
    }
    return boxes;
}

void readChoices(std::span<DLGCHOICE> choices, const std::vector<QComboBox*>& boxes) {
    for (std::size_t i = 0; i < choices.size() && i < boxes.size(); ++i) {
        // A box with nothing selected, such as one without items, reports -1; it is stored as 0
        // because selected is unsigned.
        choices[i].selected = static_cast<ULONG>(std::max(0, boxes[i]->currentIndex()));
    }
}

QWidget* ownerWidget(HWND owner) {
    HWND__* w = lookup(owner);
    return (w && w->widget) ? w->widget->window() : nullptr;
}

bool runQtDialog(QDialog& dialog) {
    bool finished = false;
    QObject::connect(&dialog, &QDialog::finished, [&] { finished = true; });
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.activateWindow(); // without a window manager nobody else gives it the keyboard
    // The loop returns false on quit; a dialog still open then counts as not accepted.
    const bool quit = !runModalLoop([&] { return finished; });
    return !quit && dialog.result() == QDialog::Accepted;
}

} // namespace olv::platform
