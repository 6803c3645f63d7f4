// Every dialog template run through WinDlgBox under the offscreen platform:
// each control its table lists is built under its id, of its class, with its
// text, visible and enabled, and its text fits; Escape then ends the dialog.
#include "platform/pm_qt.h"
#include "resources/ids.h"
#include "resources/resource_lookup.h"
#include "seam/scripted_user.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QTreeView>
#include <gtest/gtest.h>
#include <string>

namespace olv {
namespace {

// Opens each dialog in the program's resource table through a ScriptedUser and compares the live
// widgets with the template's items. An item is classified twice, once from its class and style
// bits and once from the Qt widget found under its id, and the two names must agree. The further
// checks are chosen by the kind the table expects. All of this happens in the handler while the
// dialog is up; its last step presses Escape, which reaches endOnCommand as a command and becomes
// the dialog's result.
static_assert(ids::ok == DID_OK && ids::cancel == DID_CANCEL);

using test::isClass;

enum class Kind {
    Text,
    Icon,
    GroupBox,
    PushButton,
    CheckBox,
    EntryField,
    ComboBox,
    ListBox,
    MultiLineEdit,
    Container
};

// The enum value is the index into the table, so a new Kind needs its name at the same place:
// ComboBox is 6 and picks "combo box".
const char* nameOf(Kind kind) {
    const char* names[] = {"text",        "icon",      "group box", "push button",     "check box",
                           "entry field", "combo box", "list box",  "multi-line edit", "container"};
    return names[static_cast<int>(kind)];
}

// Classes are tried in turn and whatever matches none is taken for a list box, so a template that
// uses a further class needs its own branch here.
Kind expectedKind(const DLGTITEM& item) {
    if (isClass(item, WC_STATIC)) {
        // The low four bits are one number, not flags, so they are masked out and compared whole;
        // style bits above them do not disturb the choice.
        const ULONG type = item.style & 0x000f;
        return type == SS_ICON ? Kind::Icon : type == SS_GROUPBOX ? Kind::GroupBox : Kind::Text;
    }
    if (isClass(item, WC_BUTTON)) {
        // Every button that is not an auto check box counts as a push button; BS_DEFAULT lies
        // outside the mask and does not change the kind.
        return (item.style & 0x000f) == BS_AUTOCHECKBOX ? Kind::CheckBox : Kind::PushButton;
    }
    if (isClass(item, WC_ENTRYFIELD)) {
        return Kind::EntryField;
    }
    if (isClass(item, WC_COMBOBOX)) {
        return Kind::ComboBox;
    }
    if (isClass(item, WC_MLE)) {
        return Kind::MultiLineEdit;
    }
    if (isClass(item, WC_CONTAINER)) {
        return Kind::Container;
    }
    return Kind::ListBox;
}

// What the user sees of a control, told from the widget that shows it.
Kind builtKind(HWND control) {
    QWidget* widget = pmWidget(control);
    if (qobject_cast<QCheckBox*>(widget)) {
        return Kind::CheckBox;
    }
    if (qobject_cast<QPushButton*>(widget)) {
        return Kind::PushButton;
    }
    if (qobject_cast<QGroupBox*>(widget)) {
        return Kind::GroupBox;
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // An icon control without a picture is told as text, so the names then differ.
        return label->pixmap().isNull() ? Kind::Text : Kind::Icon;
    }
    if (qobject_cast<QListWidget*>(widget)) {
        return Kind::ListBox;
    }
    if (qobject_cast<QTextEdit*>(widget)) {
        return Kind::MultiLineEdit;
    }
    if (widget->findChild<QTreeView*>() != nullptr) {
        return Kind::Container;
    }
    // This has to come after the QListWidget cast, because pmListWidget finds the list of a plain
    // list box too.
    if (pmListWidget(control) != nullptr) {
        return Kind::ComboBox;
    }
    return Kind::EntryField;
}

// The label's text is not cut off at the control's edges.
void expectTextFits(HWND control, const DLGTITEM& item) {
    QWidget* widget = pmWidget(control);
    const QRect room = widget->contentsRect();
    if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty()) {
        const QFontMetrics metrics(label->font());
        // A wrapped label is measured by the height it needs at the control's width, an unwrapped
        // one by the width of its single line.
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(room.width()), room.height()) << item.text;
        } else {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), room.width()) << item.text;
        }
    }
    // A check box is no QPushButton, so its text is not measured here.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        const QFontMetrics metrics(button->font());
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        // TextShowMnemonic leaves the ampersand that marks the mnemonic out of the width.
        const int textWidth = metrics.size(Qt::TextShowMnemonic, button->text()).width();
        // The margin is needed on both sides: a text 40 wide with a margin of 4 needs a button of
        // at least 48.
        EXPECT_LE(textWidth + 2 * margin, button->width()) << item.text;
    }
}

// The icon's picture was drawn, not left transparent by an SVG that failed to load.
void expectIconDrawn(HWND control) {
    const QImage image = qobject_cast<QLabel*>(pmWidget(control))->pixmap().toImage();
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            opaque += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    // More than half the pixels must show something: a 32 by 32 picture needs at least 513 of its
    // 1024. An empty image fails as well, since 0 is not greater than 0.
    EXPECT_GT(opaque, image.width() * image.height() / 2);
}

void expectComboStyle(HWND control, const DLGTITEM& item) {
    auto* edit = qobject_cast<QLineEdit*>(pmKeyboardWidget(control));
    // A failed ASSERT leaves only this function; the caller goes on with its other checks.
    ASSERT_NE(edit, nullptr);
    // a drop-down list only offers its items; the other styles take typing
    EXPECT_EQ(edit->isReadOnly(), (item.style & CBS_DROPDOWNLIST) != 0);
    // a simple combo box shows its list at all times, the others on demand
    const bool simple = (item.style & (CBS_DROPDOWN | CBS_DROPDOWNLIST)) == 0;
    EXPECT_EQ(pmListWidget(control)->isVisible(), simple);
}

void expectBuiltAsListed(seam::Dialog& dialog, const DLGTITEM& item) {
    SCOPED_TRACE("control " + std::to_string(item.id));
    const HWND control = WinWindowFromID(dialog.hwnd(), item.id);
    // Without a window nothing below can be checked, so this ends the item, and the loop in the
    // test goes on to the next one.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(WinQueryWindowUShort(control, QWS_ID), item.id);
    const Kind kind = expectedKind(item);
    EXPECT_STREQ(nameOf(builtKind(control)), nameOf(kind));
    // These four kinds show a picture or items rather than a caption, so their table text is not
    // compared.
    if (kind != Kind::Icon && kind != Kind::ComboBox && kind != Kind::ListBox &&
        kind != Kind::Container) {
        EXPECT_EQ(dialog.text(item.id), item.text);
    }
    EXPECT_TRUE(dialog.visible(item.id));
    EXPECT_TRUE(dialog.enabled(item.id));
    if (kind == Kind::PushButton) {
        auto* button = qobject_cast<QPushButton*>(pmWidget(control));
        EXPECT_EQ(button->isDefault(), (item.style & BS_DEFAULT) != 0);
    }
    if (kind == Kind::ComboBox) {
        expectComboStyle(control, item);
    }
    if (kind == Kind::MultiLineEdit) {
        EXPECT_EQ(qobject_cast<QTextEdit*>(pmWidget(control))->isReadOnly(),
                  (item.style & MLS_READONLY) != 0);
    }
    if (kind == Kind::Icon) {
        expectIconDrawn(control);
    }
    expectTextFits(control, item);
}

// Any command ends the dialog with its id as the result, so Escape gives DID_CANCEL where the OK
// button would give DID_OK.
MRESULT endOnCommand(HWND dlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND) {
        WinDismissDlg(dlg, SHORT1FROMMP(mp1));
        return nullptr;
    }
    return WinDefDlgProc(dlg, msg, mp1, mp2);
}

TEST(TemplatesBuild, EveryDialogBuildsWithTheControlsItsTableLists) {
    for (const DLGTEMPLATE* dialog : res::programResources.dialogs) {
        SCOPED_TRACE("template " + std::to_string(dialog->id));
        // A new user for each template keeps one dialog's handlers and failure state from reaching
        // the next.
        seam::ScriptedUser user;
        user.onDialog(dialog->id, [&](seam::Dialog& shown) {
            EXPECT_EQ(shown.title(), dialog->title);
            for (const DLGTITEM& item : dialog->items) {
                expectBuiltAsListed(shown, item);
            }
            shown.pressKey(seam::Key::Escape);
        });
        const ULONG result =
            user.runDialog(HWND_DESKTOP, endOnCommand, NULLHANDLE, dialog->id, nullptr);
        EXPECT_EQ(result, DID_CANCEL);
        EXPECT_FALSE(user.failed());
    }
}

} // namespace
} // namespace olv
