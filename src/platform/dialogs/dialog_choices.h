// What the file chooser and the print dialog share: the caller's drop-down
// choices as combo boxes, the owner's widget, and a Qt dialog run modally in
// the layer's own message loop.
#pragma once

#include "platform/pm.h"

#include <QComboBox>
#include <QDialog>
#include <vector>

class QGridLayout;

namespace olv::platform {

// Adds a labelled combo box per choice, one row each below the rows there;
// each is named for assistive technology by its label.
std::vector<QComboBox*> addChoiceRows(QGridLayout& grid, std::span<DLGCHOICE> choices);
void readChoices(std::span<DLGCHOICE> choices, const std::vector<QComboBox*>& boxes);

// The top-level widget of the owner window, or null.
QWidget* ownerWidget(HWND owner);

// Shows the dialog modally and waits in the layer's loop, so queued
// messages keep running and WM_QUIT ends it; true when it was accepted.
bool runQtDialog(QDialog& dialog);

} // namespace olv::platform
