// The container control: a title line and a tree view over a model that
// asks the owner's source for each cell as it is shown (container_model),
// with the selection and Enter told to the owner as WM_CONTROL.
#include "platform/controls/container_model.h"
#include "platform/controls/controls.h"
#include "platform/text/code_page.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <vector>

namespace olv::platform {
namespace {

class PmTreeView : public QTreeView {
public:
    PmTreeView(HWND hwnd, QWidget* parent) : QTreeView(parent), hwnd_(hwnd) {}

    std::function<void()> fontChanged;

    // What the heading and the texts of the rows laid out need.
    int contentsWidth(int column) const {
        return std::max(header()->sectionSizeHint(column), sizeHintForColumn(column));
    }

protected:
    void changeEvent(QEvent* event) override {
        QTreeView::changeEvent(event);
        if (event->type() == QEvent::FontChange && fontChanged) {
            fontChanged();
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && currentIndex().isValid()) {
            notifyOwner(hwnd_, CN_ENTER);
            return;
        }
        QTreeView::keyPressEvent(event);
    }

private:
    HWND hwnd_;
};

// The title above the rows and the tree view, in one widget.
class ContainerWidget : public QWidget {
public:
    explicit ContainerWidget(HWND hwnd, QWidget* parent)
        : QWidget(parent), title(new QLabel(this)), view(new PmTreeView(hwnd, this)),
          model(new ContainerModel(view)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(title);
        column->addWidget(view);
        title->setTextFormat(Qt::PlainText); // board texts are never interpreted
        title->hide();
        view->setUniformRowHeights(true);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setAllColumnsShowFocus(true);
        view->setRootIsDecorated(false);
        view->setExpandsOnDoubleClick(false); // a double click shows the row's message
        view->setModel(model);
        view->header()->setSectionsMovable(false);
        view->header()->setSortIndicator(-1, Qt::AscendingOrder);
        view->setSortingEnabled(true);
    }

    // Each column's widest width in average character widths, and whether
    // it takes the room the others leave.
    struct ColumnRule {
        LONG widest = 0;
        bool stretch = false;
    };

    QLabel* title;
    PmTreeView* view;
    ContainerModel* model;
    std::vector<ColumnRule> rules;
    bool quiet = false; // set while the program itself moves the selection
};

// Every shown column as wide as its heading and the rows' texts need, at
// most its widest; a stretching one takes what the others leave, and the
// view cuts a text too wide for its column with an ellipsis.
void fitColumns(ContainerWidget& c) {
    QHeaderView* header = c.view->header();
    const LONG charWidth = fontAverageCharWidth(c.view->font());
    bool stretches = false;
    for (int i = 0; i < static_cast<int>(c.rules.size()); ++i) {
        const ContainerWidget::ColumnRule& rule = c.rules[static_cast<std::size_t>(i)];
        stretches = stretches || rule.stretch;
        header->setSectionResizeMode(i, rule.stretch ? QHeaderView::Stretch
                                                     : QHeaderView::Interactive);
        if (rule.stretch || c.view->isColumnHidden(i)) {
            continue;
        }
        const int widest = static_cast<int>(rule.widest * charWidth + charWidth);
        c.view->setColumnWidth(i, std::min(c.view->contentsWidth(i), widest));
    }
    header->setStretchLastSection(!stretches);
}

ContainerWidget* containerOf(const HWND__& w) {
    return static_cast<ContainerWidget*>(w.widget.data());
}

QWidget* createContainer(HWND__& w, QWidget* parent) {
    w.kind = WindowKind::Container;
    auto* widget = new ContainerWidget(w.handle, parent); // owned by its Qt parent
    const HWND hwnd = w.handle;
    QObject::connect(widget->view->selectionModel(), &QItemSelectionModel::currentChanged, widget,
                     [widget, hwnd] {
                         if (!widget->quiet) {
                             notifyOwner(hwnd, CN_EMPHASIS);
                         }
                     });
    QObject::connect(widget->view, &QTreeView::doubleClicked, widget,
                     [hwnd] { notifyOwner(hwnd, CN_ENTER); });
    widget->view->fontChanged = [widget] { fitColumns(*widget); };
    return widget;
}

ULONG selectedKey(const ContainerWidget& c) {
    const QModelIndex current = c.view->currentIndex();
    return current.isValid() ? c.model->keyAt(current) : CNR_NONE;
}

BOOL selectKey(ContainerWidget& c, ULONG key) {
    const QModelIndex found = c.model->indexOfKey(key);
    c.quiet = true;
    if (found.isValid()) {
        c.view->setCurrentIndex(found);
        c.view->scrollTo(found);
    } else {
        c.view->setCurrentIndex({});
    }
    c.quiet = false;
    return found.isValid() ? TRUE : FALSE;
}

// Only the rows that have children are opened: the view keeps one
// persistent index for each row it holds open, and while a new layout is
// pending it only notes them.
void expandParents(ContainerWidget& c) {
    for (const QModelIndex& parent : c.model->parentIndexes()) {
        c.view->expand(parent);
    }
}

// New rows keep the selected row selected when it stays.
void setRows(ContainerWidget& c, const CNRROWS* rows) {
    const ULONG key = selectedKey(c);
    c.quiet = true;
    c.model->setRows(rows ? *rows : CNRROWS{0, nullptr, nullptr});
    c.view->setRootIsDecorated(c.model->hasTree());
    expandParents(c);
    c.quiet = false;
    if (key != CNR_NONE) {
        selectKey(c, key);
    }
    fitColumns(c);
}

void setColumns(ContainerWidget& c, const CNRCOLUMNS* columns) {
    if (!columns) {
        return;
    }
    c.model->setColumns(std::span(columns->columns, columns->count));
    c.view->setTreePosition(columns->treeColumn < columns->count ? columns->treeColumn : 0);
    c.rules.clear();
    for (USHORT i = 0; i < columns->count; ++i) {
        const CNRCOLUMN& column = columns->columns[i];
        c.rules.push_back({column.width, (column.flags & CNRCF_STRETCH) != 0});
    }
    fitColumns(c);
}

void showColumn(ContainerWidget& c, USHORT column, bool show) {
    if (column < c.rules.size() && c.view->isColumnHidden(column) == show) {
        c.view->setColumnHidden(column, !show);
        fitColumns(c);
    }
}

// The heading shows the order as a click on it would; the model sorts once.
void sortRows(ContainerWidget& c, USHORT column, bool ascending) {
    const int section = column == CNR_UNSORTED ? -1 : column;
    const Qt::SortOrder order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    const QSignalBlocker quietHeading(c.view->header());
    c.view->header()->setSortIndicator(section, order);
    c.model->sort(section, order); // the selection and the open parents move along
}

MRESULT containerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    HWND__* w = lookup(hwnd);
    if (!w || !w->widget) {
        return nullptr;
    }
    ContainerWidget& c = *containerOf(*w);
    switch (msg) {
    case CM_SETSOURCE:
        c.model->setSource(static_cast<const CNRSOURCE*>(PVOIDFROMMP(mp1)));
        return MRFROMLONG(TRUE);
    case CM_SETCOLUMNS:
        setColumns(c, static_cast<const CNRCOLUMNS*>(PVOIDFROMMP(mp1)));
        return MRFROMLONG(TRUE);
    case CM_SETROWS:
        setRows(c, static_cast<const CNRROWS*>(PVOIDFROMMP(mp1)));
        return MRFROMLONG(TRUE);
    case CM_SORTRECORD:
        sortRows(c, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2) != 0);
        return MRFROMLONG(TRUE);
    case CM_QUERYSORT:
        return MRFROM2SHORT(c.model->sortColumn(), c.model->sortAscending() ? TRUE : FALSE);
    case CM_QUERYSELECTED:
        return MRFROMULONG(selectedKey(c));
    case CM_SELECTKEY:
        return MRFROMLONG(selectKey(c, ULONGFROMMP(mp1)));
    case CM_QUERYROWCOUNT:
        return MRFROMULONG(c.model->totalRows());
    case CM_INVALIDATECELLS:
        c.view->viewport()->update(); // cells are asked anew as they are painted
        return MRFROMLONG(TRUE);
    case CM_SHOWCOLUMN:
        showColumn(c, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2) != 0);
        return MRFROMLONG(TRUE);
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void setTitle(HWND__& w) {
    QLabel* title = containerOf(w)->title;
    const QString text = displayText(w.text);
    if (title->text() != text) {
        title->setText(text);
    }
    title->setVisible(!w.text.empty());
}

std::string titleText(const HWND__& w) {
    return w.text;
}

QWidget* treeOf(const HWND__& w) {
    return containerOf(w)->view;
}

} // namespace

QTreeView* containerView(const HWND__& w) {
    return w.kind == WindowKind::Container ? containerOf(w)->view : nullptr;
}

std::size_t containerRowBytes(const HWND__& w) {
    return w.kind == WindowKind::Container ? containerOf(w)->model->rowBytes() : 0;
}

const ControlClass containerClass{createContainer, containerProc, setTitle,
                                  titleText,       nullptr,       treeOf};

} // namespace olv::platform
