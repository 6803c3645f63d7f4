// List boxes and the list messages shared with combo boxes: items are kept in
// insertion order at the positions asked, one item at most is selected, and
// LN_SELECT reports a change of the selection, by the user or a message,
// and LN_ENTER Enter and double clicks. Item texts are CP437.
#include "platform/controls/controls.h"
#include "platform/text/code_page.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <cstring>

namespace olv::platform {
namespace {

// Carries out PM list messages on a QListWidget, which itself holds all the state: texts, order
// and selection. listMessage picks the helper for a message. Row numbers arrive in 16 bits, so the
// helpers widen them through SHORT to keep negative LIT_ codes negative, and test them with
// validRow before touching an item, since QListWidget gives null for a row it lacks. createListBox
// ties the widget's signals to owner notifications, so a selection made by a message is reported
// the same way as a click.
bool validRow(const QListWidget* list, int row) {
    return row >= 0 && row < list->count();
}

// A sorted insert scans for the first item that belongs after the new text, so equal texts stay in
// insertion order; the list must already be in that order. Ascending "beta" into alpha, Beta,
// gamma passes the first two and lands at row 2. Any other index that is no existing row appends.
int insertPosition(const QListWidget* list, int index, const QString& text) {
    if (index == LIT_SORTASCENDING || index == LIT_SORTDESCENDING) {
        int row = 0;
        while (row < list->count()) {
            const int order = QString::compare(list->item(row)->text(), text, Qt::CaseInsensitive);
            if ((index == LIT_SORTASCENDING) ? order > 0 : order < 0) {
                break;
            }
            ++row;
        }
        return row;
    }
    return validRow(list, index) ? index : list->count();
}

MRESULT insertItem(QListWidget* list, MPARAM mp1, MPARAM mp2) {
    const auto* text = static_cast<const char*>(PVOIDFROMMP(mp2));
    const QString decoded = fromCp437(text ? text : "");
    const int row = insertPosition(list, static_cast<SHORT>(SHORT1FROMMP(mp1)), decoded);
    list->insertItem(row, decoded);
    return MRFROMSHORT(row);
}

// The texts in order at one position, each decoded by the same converter
// and inserted in one step, so the view lays the rows out once.
MRESULT insertItems(QListWidget* list, MPARAM mp1, MPARAM mp2) {
    const auto* info = static_cast<const LBOXINFO*>(PVOIDFROMMP(mp1));
    const auto* texts = static_cast<const PCSZ*>(PVOIDFROMMP(mp2));
    if (info == nullptr || texts == nullptr) {
        return MRFROMLONG(0);
    }
    Cp437Decoder decode;
    QStringList decoded;
    decoded.reserve(static_cast<qsizetype>(info->ulItemCount));
    for (ULONG i = 0; i < info->ulItemCount; ++i) {
        decoded.append(decode(texts[i] ? texts[i] : ""));
    }
    // In a list of 3, index 1 puts the block at row 1 and moves the old rows 1 and 2 behind it; an
    // index of 3 or more appends.
    const int row = validRow(list, info->lItemIndex) ? info->lItemIndex : list->count();
    list->insertItems(row, decoded);
    return MRFROMLONG(info->ulItemCount);
}

MRESULT deleteItem(QListWidget* list, MPARAM mp1) {
    const int row = static_cast<SHORT>(SHORT1FROMMP(mp1));
    if (validRow(list, row)) {
        // Read before the item leaves the list; if another row is the selected one, its selection
        // must survive.
        const bool wasSelected = list->item(row)->isSelected();
        {
            // Qt may select a neighbour while the item goes; a combo box
            // must not copy that neighbour into its entry field.
            const QSignalBlocker quiet(list);
            // takeItem hands over ownership, so this pointer deletes the item, still with the
            // signals blocked.
            std::unique_ptr<QListWidgetItem> gone(list->takeItem(row));
            if (wasSelected) {
                list->clearSelection(); // PM selects no neighbour in its place
            }
        }
    }
    return MRFROMSHORT(list->count());
}

MRESULT selectItem(QListWidget* list, MPARAM mp1, MPARAM mp2) {
    const int row = static_cast<SHORT>(SHORT1FROMMP(mp1));
    // LIT_NONE is no row, so it must be caught before validRow rejects it.
    if (row == LIT_NONE) {
        list->clearSelection();
        return MRFROMLONG(TRUE);
    }
    if (!validRow(list, row)) {
        return MRFROMLONG(FALSE);
    }
    if (SHORT1FROMMP(mp2)) {
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
        list->scrollToItem(list->item(row));
    } else {
        // Deselecting touches this row alone; a selection elsewhere in the list stays.
        list->item(row)->setSelected(false);
    }
    return MRFROMLONG(TRUE);
}

MRESULT queryItemText(QListWidget* list, MPARAM mp1, MPARAM mp2) {
    const int row = static_cast<SHORT>(SHORT1FROMMP(mp1));
    const int size = SHORT2FROMMP(mp1);
    auto* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
    // The size includes the terminator; a size of 0 would make size - 1 wrap to a huge count
    // below.
    if (!buffer || size <= 0) {
        return MRFROMSHORT(0);
    }
    const std::string text = validRow(list, row) ? toCp437(list->item(row)->text()) : "";
    // With a size of 4, "Hello" is cut to 3 bytes plus the terminator, and 3 is returned. A row
    // that does not exist gives an empty string.
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return MRFROMSHORT(static_cast<LONG>(n));
}

MRESULT setItemText(QListWidget* list, MPARAM mp1, MPARAM mp2) {
    const int row = static_cast<SHORT>(SHORT1FROMMP(mp1));
    const auto* text = static_cast<const char*>(PVOIDFROMMP(mp2));
    if (!validRow(list, row)) {
        return MRFROMLONG(FALSE);
    }
    list->item(row)->setText(fromCp437(text ? text : ""));
    return MRFROMLONG(TRUE);
}

MRESULT itemTextLength(QListWidget* list, MPARAM mp1) {
    const int row = static_cast<SHORT>(SHORT1FROMMP(mp1));
    if (!validRow(list, row)) {
        return MRFROMSHORT(LIT_ERROR);
    }
    return MRFROMSHORT(static_cast<LONG>(cp437Length(list->item(row)->text())));
}

QListWidget* listOf(const HWND__& w) {
    return static_cast<QListWidget*>(w.widget.data());
}

QWidget* createListBox(HWND__& w, QWidget* parent) {
    w.kind = WindowKind::ListBox;
    QListWidget* list = createListWidget(parent);
    const HWND hwnd = w.handle;
    // The connections outlive this call, so they capture the handle by value and not the reference
    // w.
    QObject::connect(list, &QListWidget::itemDoubleClicked,
                     [hwnd] { notifyOwner(hwnd, LN_ENTER); });
    QObject::connect(list, &QListWidget::itemSelectionChanged,
                     [hwnd] { notifyOwner(hwnd, LN_SELECT); });
    return list;
}

MRESULT listBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    HWND__* w = lookup(hwnd);
    if (!w || !w->widget) {
        return nullptr;
    }
    bool handled = false;
    MRESULT result = listMessage(listOf(*w), msg, mp1, mp2, handled);
    return handled ? result : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

std::string noText(const HWND__&) {
    return {};
}

} // namespace

QListWidget* createListWidget(QWidget* parent) {
    auto* list = new QListWidget(parent); // owned by its Qt parent
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the view measure one item and use that height for all, which keeps long lists quick;
    // the items must therefore stay equally high.
    list->setUniformItemSizes(true);
    return list;
}

int selectedRowAfter(const QListWidget* list, int start) {
    // Starting one past the last answer lets a caller walk the selection: with row 4 selected,
    // LIT_FIRST gives 4, and 4 gives LIT_NONE.
    for (int row = (start < 0 ? 0 : start + 1); row < list->count(); ++row) {
        if (list->item(row)->isSelected()) {
            return row;
        }
    }
    return LIT_NONE;
}

MRESULT listMessage(QListWidget* list, ULONG msg, MPARAM mp1, MPARAM mp2, bool& handled) {
    handled = true;
    switch (msg) {
    case LM_QUERYITEMCOUNT:
        return MRFROMSHORT(list->count());
    case LM_INSERTITEM:
        return insertItem(list, mp1, mp2);
    case LM_INSERTMULTITEMS:
        return insertItems(list, mp1, mp2);
    case LM_DELETEITEM:
        return deleteItem(list, mp1);
    case LM_SELECTITEM:
        return selectItem(list, mp1, mp2);
    case LM_QUERYSELECTION:
        return MRFROMSHORT(selectedRowAfter(list, static_cast<SHORT>(SHORT1FROMMP(mp1))));
    case LM_QUERYITEMTEXT:
        return queryItemText(list, mp1, mp2);
    case LM_QUERYITEMTEXTLENGTH:
        return itemTextLength(list, mp1);
    case LM_SETITEMTEXT:
        return setItemText(list, mp1, mp2);
    case LM_SETTOPINDEX:
        if (validRow(list, static_cast<SHORT>(SHORT1FROMMP(mp1)))) {
            list->scrollToItem(list->item(SHORT1FROMMP(mp1)), QAbstractItemView::PositionAtTop);
        }
        return MRFROMLONG(TRUE);
    case LM_DELETEALL:
        list->clear();
        return MRFROMLONG(TRUE);
    default:
        handled = false;
        return nullptr;
    }
}

QListWidget* listWidgetOf(const HWND__& w) {
    if (w.kind == WindowKind::ListBox) {
        return listOf(w);
    }
    return w.kind == WindowKind::ComboBox ? comboListOf(w) : nullptr;
}

// A list box has no window text: nothing sets it, and noText answers with an empty string.
const ControlClass listBoxClass{createListBox, listBoxProc, nullptr, noText, nullptr, nullptr};

} // namespace olv::platform
