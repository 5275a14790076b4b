#pragma once

#include <QString>
#include <QVariant>

#include "platform/db/Query.h"

// Reading and writing a column of a form's current record by name, as the rules of the
// register's editors do.
namespace trevalto::framework {

// The value of a column of the current record; null when the query is missing or has no such
// column.
inline QVariant valor(const db::Query* q, const char* coluna) {
    const db::Field* f = q ? q->findField(QLatin1String(coluna)) : nullptr;
    return f ? f->value() : QVariant();
}

// Sets a column of the current record (put into edit first), unless the column already holds
// the value: a rule that writes back what the record has (an empty text being a null) leaves
// the record as it was, unchanged and not in edit.
inline void define(db::Query* q, const char* coluna, const QVariant& v) {
    db::Field* f = q ? q->findField(QLatin1String(coluna)) : nullptr;
    if (!f) return;
    const bool nulo = v.isNull() || !v.isValid() || v.toString().isEmpty();
    if (f->isNull() == nulo && f->toText(f->value()) == f->toText(v)) return;
    if (!q->modifying()) q->edit();
    f->setValue(nulo ? QVariant() : v);
}

}  // namespace trevalto::framework
