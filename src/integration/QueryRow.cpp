/*
 * Turns the current record of a db::Query into a Row for rowToJson. Each field gives a Column with
 * its name, a ColumnKind picked from the field's reported data type, and its value converted to
 * the matching ColumnValue alternative. A null value leaves the column at the empty alternative,
 * so the kind alone later decides what the null becomes in JSON.
 */
#include "integration/QueryRow.h"

#include "platform/db/Query.h"

namespace trevalto::integration {

namespace {

// Copies only the valid parts: an invalid date leaves year, month and day at 0, and an invalid
// time leaves hour, minute and second at 0. A time-only column therefore carries a zeroed date,
// and a date-only column a zeroed time.
CivilDateTime civil(const QDate& d, const QTime& t) {
    CivilDateTime c;
    if (d.isValid()) {
        c.year = d.year();
        c.month = d.month();
        c.day = d.day();
    }
    if (t.isValid()) {
        c.hour = t.hour();
        c.minute = t.minute();
        c.second = t.second();
    }
    return c;
}

}  // namespace

Row currentRow(const db::Query& query) {
    Row row;
    row.reserve(size_t(query.fieldCount()));
    for (int i = 0; i < query.fieldCount(); ++i) {
        const db::Field& f = query.field(i);
        Column c;
        c.name = f.fieldName().toStdString();
        const QVariant v = f.value();
        // Any data type not listed here falls to default as Blob with no value, and rowToJson
        // throws ConversionError for that kind.
        switch (f.dataType()) {
            case db::FieldType::Integer:
                c.kind = ColumnKind::Int64;
                if (!v.isNull()) c.value = std::int64_t(v.toLongLong());
                break;
            case db::FieldType::Float:
                c.kind = ColumnKind::Float;
                if (!v.isNull()) c.value = v.toDouble();
                break;
            case db::FieldType::String:
            case db::FieldType::Memo:
                c.kind =
                    f.dataType() == db::FieldType::Memo ? ColumnKind::Memo : ColumnKind::String;
                // Text is converted through its UTF-8 bytes, so the std::string always holds
                // UTF-8.
                if (!v.isNull()) c.value = v.toString().toUtf8().toStdString();
                break;
            case db::FieldType::Boolean:
                c.kind = ColumnKind::Boolean;
                if (!v.isNull()) c.value = v.toBool();
                break;
            case db::FieldType::Date:
                c.kind = ColumnKind::Date;
                // The time is forced to midnight, so a date field always gives hour, minute and
                // second of 0.
                if (!v.isNull()) c.value = civil(v.toDate(), QTime(0, 0));
                break;
            case db::FieldType::Time:
                c.kind = ColumnKind::Time;
                if (!v.isNull()) c.value = civil(QDate(), v.toTime());
                break;
            case db::FieldType::DateTime:
                c.kind = ColumnKind::DateTime;
                if (!v.isNull()) {
                    const QDateTime dt = v.toDateTime();
                    c.value = civil(dt.date(), dt.time());
                }
                break;
            default:
                c.kind = ColumnKind::Blob;
                break;
        }
        row.push_back(std::move(c));
    }
    return row;
}

}  // namespace trevalto::integration
