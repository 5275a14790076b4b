#pragma once

#include <QAbstractTableModel>
#include <QPointer>

#include "platform/db/Query.h"
#include "platform/text/FormatFloat.h"

namespace trevalto::db {

/// Read-only table model over a query for grids: one row per record, one column per
/// visible field, display text shaped by the fields' display formats, captions from the
/// fields' display labels. It follows the query as it opens, closes, edits and scrolls.
class QueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryModel(Query* query, QObject* parent = nullptr);

    Query* query() const { return query_; }
    /// Index of the field shown in a column.
    int fieldIndex(int column) const;
    int columnOf(const QString& fieldName) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    /// Call after changing which fields are visible or their captions.
    void refreshColumns();

private:
    QPointer<Query> query_;
    std::vector<int> columns_;
};

}  // namespace trevalto::db
