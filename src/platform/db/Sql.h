#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/Field.h"

namespace trevalto::db {

/// A statement with its named parameters (":NAME") turned into libpq's "$n".
/// Names are matched without regard to letter case; the same name used twice maps to the
/// same "$n". String literals, quoted identifiers, dollar quotes, comments, "::" casts and
/// ":=" assignments are left alone.
struct ParsedSql {
    QByteArray text;    // UTF-8, ready for PQexecParams
    QStringList names;  // parameter names in "$n" order (first spelling kept)
};

ParsedSql parseSql(const QString& sql);

/// Keys and codes travel as doubles: integral values print without exponent or ".0",
/// other values with the shortest text that reads back the same, never in exponent form.
QString formatNumber(double value);

/// The text sent for a parameter value; a null variant or empty text means SQL NULL.
/// Returns false for NULL.
bool parameterText(const QVariant& value, QByteArray& out);

/// The SQL expression of a column compared with what a user types: dates and date-times as
/// the ERP's sessions show them ("10/01/2024", "10/01/2024 08:30:00"), anything else as its
/// text. columnExpression is SQL (a quoted identifier, say), never a user's input.
QString typedDateText(const QString& columnExpression, FieldType type);

/// Empty text and null are one value: empty text becomes a null variant.
QVariant normalized(const QVariant& value);

}  // namespace trevalto::db
