// The container's model: laying the owner's forest out breadth first in
// the order of the sort column, and answering the tree view from that
// layout. The rows are the owner's keys, so that the children of every row
// stand together: slot s's children are the slots [childStart[s],
// childStart[s + 1]), the top rows the slots [0, rootCount); a parent is
// found by a binary search over childStart, and a list without children
// keeps no childStart at all. Four bytes a row, eight in a tree. Texts are
// asked of the source each time; nothing is cached.
#include "platform/controls/container_model.h"

#include "platform/text/code_page.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <string_view>

namespace olv::platform {
namespace {

// A parent that is not a row, the row itself or a link of a cycle makes a
// top row, so that every row is shown exactly once.
void breakCycles(std::vector<ULONG>& parent) {
    // onPath marks rows of the walk in progress, done those of earlier walks. Meeting a done row
    // only joins a chain already checked; meeting an onPath row closes a cycle.
    enum : unsigned char { unknown, onPath, done };
    std::vector<unsigned char> state(parent.size(), unknown);
    std::vector<ULONG> path;
    // Each row is walked once, so the work grows linearly. With parents 0→1, 1→2, 2→0 the walk
    // from 0 comes back to 0, which becomes a top row; 2 stays under 0 and 1 under 2.
    for (ULONG start = 0; start < parent.size(); ++start) {
        ULONG n = start;
        while (n != CNR_NONE && state[n] == unknown) {
            state[n] = onPath;
            path.push_back(n);
            n = parent[n];
        }
        if (n != CNR_NONE && state[n] == onPath) {
            parent[n] = CNR_NONE;
        }
        for (ULONG p : path) {
            state[p] = done;
        }
        path.clear();
    }
}

// What one row contributes to a sort: text is compared, key breaks ties and node is handed back.
// The text is only a view, so its bytes must outlive the sort.
struct SortEntry {
    std::string_view text;
    ULONG key;
    ULONG node;
};

} // namespace

// Plain ASCII needs no code page table: the common case of a board's header
// fields, and the one a long list paints most.
QString displayText(std::string_view bytes) {
    // char may be signed, and a byte from 0x80 up would then be negative and pass as ASCII without
    // the cast.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()))
                 : fromCp437(bytes);
}

// Copies the structure, so the caller's need not live on, though its context must. A null source
// leaves the cells empty. Rows are not laid out again here; setRows or sort does that with the new
// source's texts.
void ContainerModel::setSource(const CNRSOURCE* source) {
    beginResetModel();
    source_ = source ? *source : CNRSOURCE{};
    endResetModel();
}

void ContainerModel::setColumns(std::span<const CNRCOLUMN> columns) {
    beginResetModel();
    titles_.clear();
    for (const CNRCOLUMN& column : columns) {
        titles_.push_back(fromCp437(column.title ? column.title : ""));
    }
    // The sort column is passed to the source, so it must name an existing column: sorting by
    // column 4 ends when only three columns are set.
    if (sortColumn_ != CNR_UNSORTED && sortColumn_ >= titles_.size()) {
        sortColumn_ = CNR_UNSORTED;
    }
    endResetModel();
}

// The reset invalidates the view's indexes, its current row included, which is why the container
// notes the selected key before this call and selects it again afterwards.
void ContainerModel::setRows(const CNRROWS& rows) {
    beginResetModel();
    if (rows.parents) {
        layOut(forestOfRows(rows));
    } else {
        layOutFlat(rows);
    }
    endResetModel();
}

// Rows without parents need no forest: one group, ordered, and no row has
// children.
void ContainerModel::layOutFlat(const CNRROWS& rows) {
    // A null key array counts as no rows, whatever count says.
    const ULONG n = rows.keys ? rows.count : 0;
    childStart_.clear(); // no row has children
    childStart_.shrink_to_fit();
    rootCount_ = n;
    if (sortColumn_ == CNR_UNSORTED && std::is_sorted(rows.keys, rows.keys + n)) {
        keys_.assign(rows.keys, rows.keys + n); // the owner's usual order: nothing to arrange
        keys_.shrink_to_fit();
        return;
    }
    // orderGroup arranges positions, not keys: for unsorted keys 30, 10, 20 the order becomes 1,
    // 2, 0, and reading the keys through it gives 10, 20, 30.
    const std::vector<ULONG> keys(rows.keys, rows.keys + n);
    std::vector<ULONG> order(n);
    std::iota(order.begin(), order.end(), ULONG{0});
    orderGroup(order, keys);
    keys_.resize(n);
    keys_.shrink_to_fit();
    for (ULONG s = 0; s < n; ++s) {
        keys_[s] = keys[order[s]];
    }
}

// Groups the children by parent with a counting sort. Nodes are positions in the owner's arrays,
// and parents holds such positions, not keys. For four rows where 1 and 2 lie under 0, and 3 under
// 1, childStart becomes 0, 2, 3, 3, 3 and kids 1, 2, 3.
ContainerModel::Forest ContainerModel::forestOfRows(const CNRROWS& rows) {
    const ULONG n = rows.keys ? rows.count : 0;
    Forest f;
    f.keys.assign(rows.keys, rows.keys + n);
    std::vector<ULONG> parent(n, CNR_NONE);
    for (ULONG i = 0; rows.parents && i < n; ++i) {
        const ULONG p = rows.parents[i];
        // Must come before breakCycles, which uses each parent as an index without a range test.
        parent[i] = (p < n && p != i) ? p : CNR_NONE;
    }
    breakCycles(parent);
    f.childStart.assign(n + 1, 0);
    for (ULONG i = 0; i < n; ++i) {
        if (parent[i] == CNR_NONE) {
            f.roots.push_back(i);
        } else {
            // Counted one place further on, so that the running sum turns the counts into the
            // start of each parent's range.
            ++f.childStart[parent[i] + 1];
        }
    }
    std::partial_sum(f.childStart.begin(), f.childStart.end(), f.childStart.begin());
    f.kids.resize(n - f.roots.size());
    // One write position per parent, moved on as its children are placed; childStart itself must
    // stay unchanged. The closing entry belongs to no parent and is left out.
    std::vector<ULONG> next(f.childStart.begin(), f.childStart.end() - 1);
    for (ULONG i = 0; i < n; ++i) {
        if (parent[i] != CNR_NONE) {
            f.kids[next[parent[i]]++] = i;
        }
    }
    return f;
}

// The current layout as a forest whose nodes are the slots.
ContainerModel::Forest ContainerModel::forestOfLayout() const {
    Forest f;
    f.keys = keys_;
    f.roots.resize(rootCount_);
    std::iota(f.roots.begin(), f.roots.end(), ULONG{0});
    f.childStart = childStart_;
    if (f.childStart.empty()) {
        // With every bound equal to the row count, each node has an empty child range, as layOut
        // expects of a flat list.
        f.childStart.assign(keys_.size() + 1, static_cast<ULONG>(keys_.size()));
    }
    // Children already stand together in slot order, so childStart_ can index the slot numbers
    // themselves and kids maps each number to itself.
    f.kids.resize(keys_.size());
    std::iota(f.kids.begin(), f.kids.end(), ULONG{0});
    return f;
}

// slotNode is both the queue of the breadth-first walk and the result: the node that each new slot
// holds. Siblings are ordered as a group before they are appended. The four-row example of
// forestOfRows gives childStart_ 1, 3, 4, 4, 4.
std::vector<ULONG> ContainerModel::layOut(const Forest& forest) {
    std::vector<ULONG> slotNode;
    slotNode.reserve(forest.keys.size());
    std::vector<ULONG> group = forest.roots;
    orderGroup(group, forest.keys);
    slotNode.insert(slotNode.end(), group.begin(), group.end());
    rootCount_ = static_cast<ULONG>(group.size());
    std::vector<ULONG> start;
    start.reserve(forest.keys.size() + 1);
    for (std::size_t s = 0; s < slotNode.size(); ++s) {
        // Noted before the children are appended, and for childless rows too. The starts therefore
        // never decrease, which the binary search in parentSlot relies on.
        start.push_back(static_cast<ULONG>(slotNode.size()));
        const ULONG node = slotNode[s];
        if (forest.childStart[node] == forest.childStart[node + 1]) {
            continue;
        }
        group.assign(forest.kids.begin() + forest.childStart[node],
                     forest.kids.begin() + forest.childStart[node + 1]);
        orderGroup(group, forest.keys);
        slotNode.insert(slotNode.end(), group.begin(), group.end());
    }
    // The closing bound lets childCount read slot + 1 for the last row as well.
    start.push_back(static_cast<ULONG>(slotNode.size()));
    childStart_ = std::move(start);
    keys_.resize(slotNode.size());
    keys_.shrink_to_fit();
    for (std::size_t s = 0; s < slotNode.size(); ++s) {
        keys_[s] = forest.keys[slotNode[s]];
    }
    return slotNode;
}

// Prefers the source's sort key to the cell text. The result may point into scratch and then lasts
// only until the next call. A null text becomes an empty one, so callers can always build a view
// from it.
CNRTEXT ContainerModel::sortText(ULONG key, char* scratch) const {
    CNRTEXT t{};
    if (source_.sortKey) {
        t = source_.sortKey(source_.context, key, sortColumn_, scratch);
    } else if (source_.cellText) {
        t = source_.cellText(source_.context, key, sortColumn_);
    }
    return t.text ? t : CNRTEXT{"", 0};
}

// The texts are taken once per row; a key written into the scratch is
// copied aside, since the next row's key overwrites it.
void ContainerModel::orderGroup(std::vector<ULONG>& nodes, const std::vector<ULONG>& keys) const {
    // Without a sort column the keys rise, whatever ascending_ says.
    if (sortColumn_ == CNR_UNSORTED) {
        const auto byKey = [&](ULONG a, ULONG b) { return keys[a] < keys[b]; };
        if (!std::is_sorted(nodes.begin(), nodes.end(), byKey)) {
            std::sort(nodes.begin(), nodes.end(), byKey);
        }
        return;
    }
    std::vector<SortEntry> entries;
    entries.reserve(nodes.size());
    std::unique_ptr<char[]> copies;
    char scratch[CNR_SORTSCRATCH];
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const ULONG key = keys[nodes[i]];
        const CNRTEXT t = sortText(key, scratch);
        std::string_view text(t.text, t.length);
        // A pointer inside scratch shows that the key was written there; other texts are used
        // where they lie, without a copy.
        if (t.text >= scratch && t.text < scratch + CNR_SORTSCRATCH) {
            if (!copies) {
                // One block with a fixed place for each row, never resized, so the views already
                // stored in entries stay valid.
                copies = std::make_unique<char[]>(nodes.size() * CNR_SORTSCRATCH);
            }
            char* aside = copies.get() + i * CNR_SORTSCRATCH;
            // Limits the copy to what is left of scratch behind the text's start, so that a longer
            // length cannot read past its end.
            const std::size_t fits =
                std::min<std::size_t>(t.length, scratch + CNR_SORTSCRATCH - t.text);
            std::memcpy(aside, t.text, fits);
            text = {aside, fits};
        }
        entries.push_back({text, key, nodes[i]});
    }
    const bool up = ascending_;
    std::sort(entries.begin(), entries.end(), [up](const SortEntry& a, const SortEntry& b) {
        // Compares bytes, not letters of a language: "Z" comes before "a".
        const int order = a.text.compare(b.text);
        if (order != 0) {
            return up ? order < 0 : order > 0;
        }
        // Equal texts keep rising keys in both directions, since std::sort gives no order of its
        // own to equal entries.
        return a.key < b.key;
    });
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i] = entries[i].node;
    }
}

void ContainerModel::sort(int column, Qt::SortOrder order) {
    const bool known = column >= 0 && static_cast<std::size_t>(column) < titles_.size();
    sortColumn_ = known ? static_cast<USHORT>(column) : CNR_UNSORTED;
    ascending_ = order == Qt::AscendingOrder;
    // Qt's order of calls matters: the view may create persistent indexes in answer to this
    // signal, so they are listed only afterwards, and they must be moved before layoutChanged.
    emit layoutAboutToBeChanged();
    const std::vector<ULONG> oldSlotOf = layOut(forestOfLayout());
    // layOut tells which old slot each new slot holds; moving indexes needs the inverse. Old slots
    // 2, 0, 1 in the new order give the new slots 1, 2, 0.
    std::vector<ULONG> newSlotOf(oldSlotOf.size());
    for (std::size_t s = 0; s < oldSlotOf.size(); ++s) {
        newSlotOf[oldSlotOf[s]] = static_cast<ULONG>(s);
    }
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& old : before) {
        // The index still carries its old slot, while rowOfSlot already reads the new layout, so
        // this works only after layOut.
        const ULONG slot = newSlotOf[static_cast<ULONG>(old.internalId())];
        after.push_back(createIndex(rowOfSlot(slot), old.column(), quintptr{slot}));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

std::vector<QModelIndex> ContainerModel::parentIndexes() const {
    std::vector<QModelIndex> parents;
    if (!hasTree()) {
        return parents;
    }
    // Slot order is breadth first, so a parent is listed before any parent beneath it.
    for (ULONG s = 0; s < keys_.size(); ++s) {
        if (childCount(s) > 0) {
            parents.push_back(createIndex(rowOfSlot(s), 0, quintptr{s}));
        }
    }
    return parents;
}

ULONG ContainerModel::keyAt(const QModelIndex& index) const {
    // An index's internal id is its slot; every createIndex call here keeps to that.
    const auto slot = static_cast<std::size_t>(index.internalId());
    return index.isValid() && slot < keys_.size() ? keys_[slot] : CNR_NONE;
}

QModelIndex ContainerModel::indexOfKey(ULONG key) const {
    // A linear search, because keys_ follows the shown order, not the key order. Of duplicate keys
    // the first slot wins.
    const auto found = std::find(keys_.begin(), keys_.end(), key);
    if (found == keys_.end()) {
        return {};
    }
    const auto slot = static_cast<ULONG>(found - keys_.begin());
    return createIndex(rowOfSlot(slot), 0, quintptr{slot});
}

std::size_t ContainerModel::rowBytes() const {
    // Counts reserved memory, not just the entries in use.
    return keys_.capacity() * sizeof(ULONG) + childStart_.capacity() * sizeof(ULONG);
}

ULONG ContainerModel::childCount(ULONG slot) const {
    if (childStart_.empty() || slot >= keys_.size()) {
        return 0;
    }
    return childStart_[slot + 1] - childStart_[slot];
}

// Finds the last slot whose children start at or before this one. With starts 1, 3, 4, 4, 4, slot
// 3 gives parent 1. Childless slots share the next slot's start, and taking the last of equals
// passes over them. In a flat list the first test always answers, so an empty childStart_ is not
// searched.
ULONG ContainerModel::parentSlot(ULONG slot) const {
    if (slot < rootCount_) {
        return CNR_NONE;
    }
    const auto last = childStart_.end() - 1;
    return static_cast<ULONG>(std::upper_bound(childStart_.begin(), last, slot) -
                              childStart_.begin() - 1);
}

int ContainerModel::rowOfSlot(ULONG slot) const {
    const ULONG parent = parentSlot(slot);
    // A row number counts within its siblings: in that example slot 2 is row 1 under slot 0, whose
    // children start at slot 1.
    return static_cast<int>(parent == CNR_NONE ? slot : slot - childStart_[parent]);
}

QModelIndex ContainerModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= columnCount(parent)) {
        return {};
    }
    ULONG first = 0;
    ULONG count = rootCount_;
    if (parent.isValid()) {
        const auto p = static_cast<ULONG>(parent.internalId());
        count = childCount(p);
        // childStart_ may be empty in a flat list, so it is read only when there are children.
        first = count > 0 ? childStart_[p] : 0;
    }
    if (static_cast<ULONG>(row) >= count) {
        return {};
    }
    return createIndex(row, column, quintptr{first + static_cast<ULONG>(row)});
}

QModelIndex ContainerModel::parent(const QModelIndex& child) const {
    if (!child.isValid()) {
        return {};
    }
    const ULONG p = parentSlot(static_cast<ULONG>(child.internalId()));
    // Parents are always given in column 0, the only column under which rowCount reports children.
    return p == CNR_NONE ? QModelIndex() : createIndex(rowOfSlot(p), 0, quintptr{p});
}

int ContainerModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return static_cast<int>(rootCount_);
    }
    if (parent.column() > 0) {
        return 0;
    }
    const auto p = static_cast<ULONG>(parent.internalId());
    return static_cast<int>(childCount(p));
}

int ContainerModel::columnCount(const QModelIndex&) const {
    return static_cast<int>(titles_.size());
}

bool ContainerModel::hasChildren(const QModelIndex& parent) const {
    return rowCount(parent) > 0;
}

QVariant ContainerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !source_.cellText) {
        return {};
    }
    const ULONG key = keyAt(index);
    const auto column = static_cast<USHORT>(index.column());
    // A screen reader gets the source's own name for the cell if there is one; a null or empty
    // name falls through to the cell's text.
    if (role == Qt::AccessibleTextRole && source_.cellName) {
        const CNRTEXT name = source_.cellName(source_.context, key, column);
        if (name.text && name.length > 0) {
            return displayText(std::string_view(name.text, name.length));
        }
    }
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    const CNRTEXT cell = source_.cellText(source_.context, key, column);
    return displayText(cell.text ? std::string_view(cell.text, cell.length) : std::string_view());
}

QVariant ContainerModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        static_cast<std::size_t>(section) >= titles_.size()) {
        return {};
    }
    return titles_[static_cast<std::size_t>(section)];
}

// A row without children says so, which spares the view a look-up a row
// when it lays the rows out.
Qt::ItemFlags ContainerModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Cells beyond the first column carry the flag too, since rowCount answers 0 for them.
    return hasChildren(index) ? flags : flags | Qt::ItemNeverHasChildren;
}

} // namespace olv::platform
