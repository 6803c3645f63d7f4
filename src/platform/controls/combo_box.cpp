// Combo boxes: an entry field over a list. Simple style shows the list below
// the field at all times; drop-down and drop-down-list styles drop it down
// from the field (the latter's field cannot be typed into). Selecting an item
// places its text, selected, in the field. Enter or a double click in the
// list of a simple combo box is CBN_ENTER.
#include "platform/controls/controls.h"
#include "platform/text/code_page.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

namespace olv::platform {
namespace {

constexpr const char* listName = "olvComboList";
constexpr const char* popupName = "olvComboPopup";
constexpr int minimumPopupRows = 4;

class ComboWidget : public QWidget {
public:
    ComboWidget(HWND hwnd, ULONG style, QWidget* parent)
        : QWidget(parent), hwnd_(hwnd), simple_(!(style & (CBS_DROPDOWN | CBS_DROPDOWNLIST))) {
        edit = createLineEdit(this);
        edit->setReadOnly((style & CBS_DROPDOWNLIST) != 0);
        list = createListWidget(this);
        if (simple_) {
            list->setObjectName(listName);
        } else {
            makeDropDown();
        }
        edit->installEventFilter(this);
        QObject::connect(list, &QListWidget::itemSelectionChanged, [this] { fillField(); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, [this] {
            if (simple_) {
                notifyOwner(hwnd_, CBN_ENTER);
            }
        });
    }

    void fillField() {
        const int row = selectedRowAfter(list, LIT_FIRST);
        if (row != LIT_NONE) {
            edit->setText(list->item(row)->text());
            edit->selectAll();
        }
    }

    void showPopup() {
        if (simple_ || !isEnabled()) {
            return;
        }
        const int rows = std::max(minimumPopupRows, std::min(list->count(), 8));
        const int rowHeight =
            list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : fontMetrics().height() + 2;
        list->setGeometry(QRect(mapToGlobal(QPoint(0, height())),
                                QSize(width(), rows * rowHeight + 2 * list->frameWidth())));
        list->show();
        list->setFocus(Qt::PopupFocusReason);
        if (QListWidgetItem* item = list->currentItem()) {
            list->scrollToItem(item);
        }
    }

    int fieldHeight() const { return edit->sizeHint().height(); }

    QLineEdit* edit = nullptr;
    QListWidget* list = nullptr;

protected:
    void resizeEvent(QResizeEvent*) override {
        const int h = simple_ ? fieldHeight() : height();
        const int arrowWidth = arrow_ ? h : 0;
        edit->setGeometry(0, 0, width() - arrowWidth, h);
        if (arrow_) {
            arrow_->setGeometry(width() - arrowWidth, 0, arrowWidth, h);
        }
        if (simple_) {
            list->setGeometry(0, h, width(), std::max(0, height() - h));
        }
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (object == edit && event->type() == QEvent::KeyPress) {
            return fieldKey(*static_cast<QKeyEvent*>(event));
        }
        return false;
    }

private:
    void makeDropDown() {
        list->setObjectName(popupName);
        list->setWindowFlags(Qt::Popup);
        arrow_ = new QToolButton(this); // owned by this widget
        arrow_->setArrowType(Qt::DownArrow);
        arrow_->setFocusPolicy(Qt::NoFocus);
        QObject::connect(arrow_, &QToolButton::clicked, [this] { showPopup(); });
        QObject::connect(list, &QListWidget::itemClicked, [this] { choose(); });
        QObject::connect(list, &QListWidget::itemActivated, [this] { choose(); });
    }

    void choose() {
        list->hide();
        edit->setFocus(Qt::PopupFocusReason);
        fillField();
    }

    // In the field of every style Up and Down step through the items; in a
    // drop-down one Alt+Down or F4 drops the list down, and where the field
    // cannot be typed into a letter selects the next item beginning with it.
    bool fieldKey(const QKeyEvent& key) {
        const bool dropKey = key.key() == Qt::Key_F4 ||
                             (key.key() == Qt::Key_Down && (key.modifiers() & Qt::AltModifier));
        if (dropKey && !simple_) {
            showPopup();
            return true;
        }
        if (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down) {
            step(key.key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
        if (edit->isReadOnly() && isLetterKey(key)) {
            selectNextBeginningWith(key.text());
            return true;
        }
        return false;
    }

    void step(int by) {
        const int row = selectedRowAfter(list, LIT_FIRST);
        const int next = row == LIT_NONE ? 0 : row + by;
        if (next >= 0 && next < list->count()) {
            list->setCurrentRow(next, QItemSelectionModel::ClearAndSelect);
        }
    }

    static bool isLetterKey(const QKeyEvent& key) {
        const QString text = key.text();
        return text.size() == 1 && text[0].isPrint() && !text[0].isSpace() &&
               !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    }

    // From the item after the selected one round to the selected one itself,
    // so that the same letter again goes on to the next such item.
    void selectNextBeginningWith(const QString& letter) {
        const int count = list->count();
        const int from = selectedRowAfter(list, LIT_FIRST);
        for (int offset = 1; offset <= count; ++offset) {
            const int row = (from + offset) % count;
            if (list->item(row)->text().startsWith(letter, Qt::CaseInsensitive)) {
                list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
                return;
            }
        }
    }

    HWND hwnd_;
    bool simple_;
    QToolButton* arrow_ = nullptr;
};

ComboWidget* comboOf(const HWND__& w) {
    return static_cast<ComboWidget*>(w.widget.data());
}

QWidget* createComboBox(HWND__& w, QWidget* parent) {
    w.kind = WindowKind::ComboBox;
    return new ComboWidget(w.handle, w.style, parent); // owned by its Qt parent
}

MRESULT comboProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    HWND__* w = lookup(hwnd);
    if (!w || !w->widget) {
        return nullptr;
    }
    ComboWidget* combo = comboOf(*w);
    bool handled = false;
    MRESULT result = listMessage(combo->list, msg, mp1, mp2, handled);
    if (handled) {
        if (msg == LM_SELECTITEM && SHORT1FROMMP(mp2)) {
            combo->fillField();
        }
        return result;
    }
    result = entryFieldMessage(combo->edit, msg, mp1, mp2, handled);
    return handled ? result : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void setComboText(HWND__& w) {
    comboOf(w)->edit->setText(fromCp437(w.text));
}

std::string comboText(const HWND__& w) {
    return toCp437(comboOf(w)->edit->text());
}

// A drop-down combo box shows only its field, at the top of its rectangle;
// the rest of the rectangle is where the list drops.
QRect comboRect(const HWND__& w, const QRect& r) {
    if (!(w.style & (CBS_DROPDOWN | CBS_DROPDOWNLIST)) || !w.widget) {
        return r;
    }
    return QRect(r.x(), r.y(), r.width(), comboOf(w)->fieldHeight());
}

QWidget* comboFocus(const HWND__& w) {
    return comboOf(w)->edit;
}

} // namespace

bool isComboList(const QWidget* widget) {
    return widget && widget->objectName() == QLatin1String(listName);
}

bool isComboPopup(const QWidget* widget) {
    return widget && widget->objectName() == QLatin1String(popupName);
}

QLineEdit* comboLineEdit(const HWND__& w) {
    return comboOf(w)->edit;
}
QListWidget* comboListOf(const HWND__& w) {
    return comboOf(w)->list;
}
void showComboPopup(const HWND__& w) {
    comboOf(w)->showPopup();
}

const ControlClass comboBoxClass{createComboBox, comboProc, setComboText,
                                 comboText,      comboRect, comboFocus};

} // namespace olv::platform
