// Message boxes: the buttons of the style, its icon, the first button as the
// default that Enter presses, Escape and the close box as Cancel (or the
// single OK). A box with several buttons and no Cancel takes neither: its
// answer may be the one that destroys, so only a button gives it. The box
// runs a modal loop that dispatches queued messages.
#include "platform/text/code_page.h"
#include "platform/windows/test_hooks.h"
#include "platform/windows/window_impl.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace olv::platform {
namespace {

constexpr ULONG buttonsMask = 0x000F;
constexpr ULONG iconMask = 0x00F0;

struct BoxButton {
    QMessageBox::StandardButton button;
    ULONG answer;
};

std::vector<BoxButton> buttonsOf(ULONG style) {
    using B = QMessageBox;
    switch (style & buttonsMask) {
    case MB_OKCANCEL:
        return {{B::Ok, MBID_OK}, {B::Cancel, MBID_CANCEL}};
    case MB_RETRYCANCEL:
        return {{B::Retry, MBID_RETRY}, {B::Cancel, MBID_CANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{B::Abort, MBID_ABORT}, {B::Retry, MBID_RETRY}, {B::Ignore, MBID_IGNORE}};
    case MB_YESNO:
        return {{B::Yes, MBID_YES}, {B::No, MBID_NO}};
    case MB_YESNOCANCEL:
        return {{B::Yes, MBID_YES}, {B::No, MBID_NO}, {B::Cancel, MBID_CANCEL}};
    case MB_CANCEL:
        return {{B::Cancel, MBID_CANCEL}};
    case MB_ENTER:
        return {{B::Ok, MBID_ENTER}};
    case MB_ENTERCANCEL:
        return {{B::Ok, MBID_ENTER}, {B::Cancel, MBID_CANCEL}};
    default:
        return {{B::Ok, MBID_OK}};
    }
}

QMessageBox::Icon iconOf(ULONG style) {
    switch (style & iconMask) {
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONASTERISK:
        return QMessageBox::Information;
    case MB_ICONHAND:
        return QMessageBox::Critical;
    default:
        return QMessageBox::NoIcon;
    }
}

// What a screen reader says for the box's picture.
QString iconName(QMessageBox::Icon icon) {
    switch (icon) {
    case QMessageBox::Question:
        return QStringLiteral("Question");
    case QMessageBox::Warning:
        return QStringLiteral("Warning");
    case QMessageBox::Information:
        return QStringLiteral("Information");
    case QMessageBox::Critical:
        return QStringLiteral("Error");
    default:
        return {};
    }
}

void nameIcon(QMessageBox& box) {
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull()) {
            label->setAccessibleName(iconName(box.icon()));
        }
    }
}

// The answer Escape and the close box give: Cancel, else the only button;
// none (MBID_ERROR) for a box of several buttons without Cancel.
ULONG escapeAnswer(const std::vector<BoxButton>& buttons) {
    for (const BoxButton& b : buttons) {
        if (b.answer == MBID_CANCEL) {
            return MBID_CANCEL;
        }
    }
    return buttons.size() == 1 ? buttons.front().answer : MBID_ERROR;
}

// Swallows Escape and the close box of a box that has no answer for them;
// Qt's own box would take No (its reject role) for both.
class NoEscape : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

int defaultIndex(ULONG style, std::size_t count) {
    const std::size_t wanted = (style & MB_DEFBUTTON3) ? 2 : (style & MB_DEFBUTTON2) ? 1 : 0;
    return static_cast<int>(std::min(wanted, count - 1));
}

ULONG showBox(HWND owner, PCSZ text, PCSZ title, ULONG style) {
    HWND__* w = lookup(owner);
    QWidget* parent = (w && w->widget) ? w->widget->window() : nullptr;
    QMessageBox box(iconOf(style), fromCp437(title ? title : ""), fromCp437(text ? text : ""),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    nameIcon(box);
    const std::vector<BoxButton> buttons = buttonsOf(style);
    std::vector<QPushButton*> pushButtons;
    for (const BoxButton& b : buttons) {
        pushButtons.push_back(box.addButton(b.button));
    }
    box.setDefaultButton(pushButtons[defaultIndex(style, pushButtons.size())]);
    NoEscape noEscape;
    if (escapeAnswer(buttons) == MBID_ERROR) {
        box.installEventFilter(&noEscape);
        for (QPushButton* button : pushButtons) {
            button->installEventFilter(&noEscape); // the key goes to the focused button first
        }
    }
    box.setWindowModality(Qt::ApplicationModal);
    ULONG answer = MBID_ERROR;
    bool finished = false;
    QObject::connect(&box, &QMessageBox::finished, [&] { finished = true; });
    box.show();
    box.activateWindow(); // without a window manager nobody else gives it the keyboard
    const bool quit = !runModalLoop([&] { return finished; });
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == pushButtons[i]) {
            answer = buttons[i].answer;
        }
    }
    if (!quit && answer == MBID_ERROR) {
        answer = escapeAnswer(buttons);
    }
    return answer;
}

} // namespace

} // namespace olv::platform

using namespace olv::platform;

ULONG WinMessageBox(HWND, HWND owner, PCSZ text, PCSZ title, ULONG, ULONG style) {
    if (const auto& hook = testHooks().messageBox) {
        return hook(owner, text ? text : "", title ? title : "", 0, style);
    }
    if (!QApplication::instance()) {
        return MBID_ERROR;
    }
    return showBox(owner, text, title, style);
}
