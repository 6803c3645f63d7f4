// The built-in control classes and the widget of registered-class windows.
// Internal to platform/.
#pragma once

#include "platform/windows/window_impl.h"

#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace olv::platform {

const ControlClass* buttonClass(ULONG style);
const ControlClass* staticClass(ULONG style);
extern const ControlClass entryFieldClass;
extern const ControlClass comboBoxClass;
extern const ControlClass listBoxClass;
extern const ControlClass mleClass;
extern const ControlClass containerClass;

// The widget of a client or other registered-class window: paints through
// WM_PAINT and reports size changes as WM_SIZE.
QWidget* createClientWidget(HWND__& w, QWidget* parent);

// The average character width of a font as GpiQueryFontMetrics reports it.
LONG fontAverageCharWidth(const QFont& font);
// Whether every character of the font is as wide as every other, measured.
bool isFixedPitch(const QFont& font);
// The faces the font dialog offers: those the system calls monospaced whose
// characters measure alike (font_dialog.cpp).
QStringList fixedPitchFamilies();
// The spelling underlines of an MLE, as (start, length) in its text.
std::vector<std::pair<LONG, LONG>> mleUnderlines(const HWND__& w);
// An MLE's font, its tab stops and its wrap width follow.
void setMleFont(HWND__& w, const QFont& font);
// The font a window paints or shows its text with (pres_params.cpp).
QFont windowFont(const HWND__& w);
// Fonts as "points.face" ("10.DejaVu Sans Mono"); nothing for another form.
std::optional<QFont> fontFromNameSize(const QString& value);
QString nameSizeOf(const QFont& font);

// "~" marks a mnemonic; Qt uses "&", so a literal "&" is doubled.
QString withMnemonic(const QString& text);
// A text label whose "~" marks a letter: Alt and that letter take the focus
// to the control, which follows the label in its dialog.
void giveLabelItsControl(HWND label, HWND control);

} // namespace olv::platform

namespace olv::platform {

// Inner widgets of a combo box: its always-shown list (simple style) and the
// list that drops down (the other styles).
bool isComboList(const QWidget* widget);
bool isComboPopup(const QWidget* widget);

} // namespace olv::platform

class QLineEdit;
class QListWidget;
class QTreeView;

namespace olv::platform {

// A line edit that, like a PM entry field, keeps its selection when it loses
// the focus (so EM_CUT after a button click still cuts).
QLineEdit* createLineEdit(QWidget* parent);
// The entry field messages (EM_*) on a line edit; handled tells whether msg
// was one of them. Shared by entry fields and combo boxes.
MRESULT entryFieldMessage(QLineEdit* edit, ULONG msg, MPARAM mp1, MPARAM mp2, bool& handled);

// A single-selection list; the list messages (LM_*) on it. Shared by list
// boxes and combo boxes.
QListWidget* createListWidget(QWidget* parent);
MRESULT listMessage(QListWidget* list, ULONG msg, MPARAM mp1, MPARAM mp2, bool& handled);
// The first selected row after start (LIT_FIRST: from the top), or LIT_NONE.
int selectedRowAfter(const QListWidget* list, int start);

// The inner widgets of list and combo boxes, for the seam.
QListWidget* listWidgetOf(const HWND__& w);
QLineEdit* comboLineEdit(const HWND__& w);
QListWidget* comboListOf(const HWND__& w);
void showComboPopup(const HWND__& w);

// A container's tree view (null for any other window), and the bytes its
// rows take, for the seam.
QTreeView* containerView(const HWND__& w);
std::size_t containerRowBytes(const HWND__& w);

} // namespace olv::platform
