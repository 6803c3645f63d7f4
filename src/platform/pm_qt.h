// The Qt side of windows, for the test seam only (the program never includes
// it): the widgets behind handles, so that a script can act through them as a
// user would, and the code page conversion the layer uses.
#pragma once

#include "platform/pm.h"

#include <QString>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QAction;
class QListWidget;
class QTreeView;
class QWidget;

// The widget of a window, or null.
QWidget* pmWidget(HWND hwnd);
// The widget that takes the keyboard for a window: an entry field's or combo
// box's line edit, an MLE's text area, the widget itself otherwise.
QWidget* pmKeyboardWidget(HWND hwnd);
// The item list of a list box or combo box, or null.
QListWidget* pmListWidget(HWND hwnd);
// The tree view of a container, or null; the bytes its rows take.
QTreeView* pmTreeView(HWND hwnd);
std::size_t pmContainerRowBytes(HWND hwnd);
// Opens a drop-down combo box's list, as a click on its arrow does.
void pmShowComboList(HWND hwnd);
// The spelling underlines an MLE paints, as (start, length) in its text.
std::vector<std::pair<LONG, LONG>> pmMleUnderlines(HWND hwnd);
// The menu item of a frame's menu bar with that id, or null.
QAction* pmMenuAction(HWND frame, USHORT id);
// The window a widget belongs to, or null.
HWND pmWindowOfWidget(const QWidget* widget);

QString pmFromCp437(std::string_view bytes);
std::string pmToCp437(const QString& text);
