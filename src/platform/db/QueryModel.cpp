/*
 * Adapts a Query to Qt item views without caching any data: each data call reads the query live
 * through valueAt. columns_ maps view columns to the indexes of visible fields and is rebuilt,
 * with a full model reset, whenever the query emits rowsReset. Appends are bracketed by the
 * query's rowsAboutToBeAppended and rowsAppended signals. rowChanged becomes dataChanged over the
 * whole row.
 */
#include "platform/db/QueryModel.h"

namespace trevalto::db {

QueryModel::QueryModel(Query* query, QObject* parent) : QAbstractTableModel(parent), query_(query) {
    refreshColumns();
    connect(query, &Query::rowsReset, this, &QueryModel::refreshColumns);
    connect(query, &Query::rowsAboutToBeAppended, this,
            [this](int first, int count) { beginInsertRows({}, first, first + count - 1); });
    connect(query, &Query::rowsAppended, this, [this] { endInsertRows(); });
    connect(query, &Query::rowChanged, this, [this](int row) {
        // Rows out of range (such as -1) and a model with no columns are ignored, since index(row,
        // -1) would be invalid.
        if (row >= 0 && row < rowCount() && !columns_.empty())
            emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
    });
}

void QueryModel::refreshColumns() {
    // The whole rebuild sits inside one reset, so views drop both their columns and their rows. A
    // closed query leaves no columns.
    beginResetModel();
    columns_.clear();
    if (query_ && query_->active())
        for (int f = 0; f < query_->fieldCount(); ++f)
            if (query_->field(f).visible) columns_.push_back(f);
    endResetModel();
}

int QueryModel::fieldIndex(int column) const {
    // An out-of-range column yields -1, which makes data and headerData return an empty variant.
    return column >= 0 && column < int(columns_.size()) ? columns_[size_t(column)] : -1;
}

int QueryModel::columnOf(const QString& fieldName) const {
    // The match ignores case and returns the first hit. A hidden field has no column and gives -1.
    for (size_t c = 0; c < columns_.size(); ++c)
        if (query_->field(columns_[c]).fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

int QueryModel::rowCount(const QModelIndex& parent) const {
    // A flat table has no children. A closed query reports no rows even if columns_ has not been
    // rebuilt yet.
    if (parent.isValid() || !query_ || !query_->active()) return 0;
    return query_->recordCount();
}

int QueryModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !query_ || !query_->active()) return {};
    const int f = fieldIndex(index.column());
    if (f < 0) return {};
    const Field& field = query_->field(f);
    const QVariant v = query_->valueAt(index.row(), f);
    switch (role) {
        case Qt::DisplayRole: {
            // A null is shown as an empty string rather than as an invalid variant.
            if (v.isNull()) return QString();
            // A numeric display format also applies to Integer fields, whose values are converted
            // to double first.
            if (!field.displayFormat.isEmpty() &&
                (field.dataType() == FieldType::Float || field.dataType() == FieldType::Integer))
                return text::formatFloat(field.displayFormat, v.toDouble());
            if (!field.displayFormat.isEmpty() && field.dataType() == FieldType::Date)
                return v.toDate().toString(field.displayFormat);
            if (!field.displayFormat.isEmpty() && field.dataType() == FieldType::DateTime)
                return v.toDateTime().toString(field.displayFormat);
            // Without a format, doubles use formatNumber, so 3.0 shows as "3" and 12.5 as "12.5".
            if (v.typeId() == QMetaType::Double) return formatNumber(v.toDouble());
            if (v.typeId() == QMetaType::QDate)
                return v.toDate().toString(text::formatSettings().shortDateFormat);
            if (v.typeId() == QMetaType::QDateTime) {
                const QDateTime dt = v.toDateTime();
                // A date-time whose time part is exactly midnight is shown as a date only.
                return dt.toString(dt.time() == QTime(0, 0)
                                       ? QStringLiteral("dd/MM/yyyy")
                                       : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            }
            return v;
        }
        case Qt::EditRole:
            // Editors get the raw value, unformatted and with nulls kept.
            return v;
        case Qt::TextAlignmentRole:
            // Numeric fields are right-aligned whether or not they have a display format.
            if (field.dataType() == FieldType::Float || field.dataType() == FieldType::Integer)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

QVariant QueryModel::headerData(int section, Qt::Orientation o, int role) const {
    // Vertical headers and roles other than display are left to the base class.
    if (o != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, o, role);
    const int f = fieldIndex(section);
    if (f < 0) return {};
    const Field& field = query_->field(f);
    // The display label wins, and the field name is the fallback when the label is empty.
    return field.displayLabel.isEmpty() ? field.fieldName() : field.displayLabel;
}

}  // namespace trevalto::db
