// The model behind a container: the owner's keys in a breadth-first layout
// and the cells asked of the owner's source on demand. Internal to platform/.
#pragma once

#include "platform/pm.h"

#include <QAbstractItemModel>
#include <QString>
#include <span>
#include <string_view>
#include <vector>

namespace olv::platform {

// CP437 bytes as a QString, plain ASCII without a conversion descriptor.
QString displayText(std::string_view bytes);

class ContainerModel : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    void setSource(const CNRSOURCE* source);
    void setColumns(std::span<const CNRCOLUMN> columns);
    void setRows(const CNRROWS& rows);

    ULONG keyAt(const QModelIndex& index) const;
    QModelIndex indexOfKey(ULONG key) const;
    bool hasTree() const { return rootCount_ < keys_.size(); }
    // Every row that has children.
    std::vector<QModelIndex> parentIndexes() const;
    ULONG totalRows() const { return static_cast<ULONG>(keys_.size()); }
    USHORT sortColumn() const { return sortColumn_; }
    bool sortAscending() const { return ascending_; }
    // What the rows take beyond the owner's records.
    std::size_t rowBytes() const;

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    bool hasChildren(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    // A forest to lay out: the top nodes and each node's children.
    struct Forest {
        std::vector<ULONG> keys;  // of each node
        std::vector<ULONG> roots; // nodes
        std::vector<ULONG>
            childStart; // node n's children: kids[childStart[n] .. childStart[n + 1])
        std::vector<ULONG> kids;
    };
    static Forest forestOfRows(const CNRROWS& rows);
    Forest forestOfLayout() const;
    void layOutFlat(const CNRROWS& rows);
    // Returns the node of each new slot.
    std::vector<ULONG> layOut(const Forest& forest);
    void orderGroup(std::vector<ULONG>& nodes, const std::vector<ULONG>& keys) const;
    CNRTEXT sortText(ULONG key, char* scratch) const;
    ULONG childCount(ULONG slot) const;
    ULONG parentSlot(ULONG slot) const;
    int rowOfSlot(ULONG slot) const;

    CNRSOURCE source_{};
    std::vector<QString> titles_;
    std::vector<ULONG> keys_;       // slot -> the owner's key
    std::vector<ULONG> childStart_; // size keys_.size() + 1, or empty: no row has children
    ULONG rootCount_ = 0;
    USHORT sortColumn_ = CNR_UNSORTED;
    bool ascending_ = true;
};

} // namespace olv::platform
