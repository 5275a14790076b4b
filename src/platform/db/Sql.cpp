/*
 * Converts between Qt values and the text libpq takes. parseSql scans a statement once: it copies
 * literals, quoted identifiers, comments and dollar-quoted bodies verbatim and rewrites each named
 * parameter as a numbered one. formatNumber and parameterText render values as parameter text, and
 * normalized treats empty text as null in the same way parameterText does. typedDateText builds
 * the SQL that shows a column as text.
 */
#include "platform/db/Sql.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <charconv>
#include <cmath>

namespace trevalto::db {

namespace {

bool isIdentChar(QChar c) {
    // '$' counts as an identifier character here, as PostgreSQL allows it inside names.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Length of a dollar-quote tag starting at i ("$$" or "$tag$"), 0 when there is none.
int dollarTag(const QString& s, int i) {
    // For example, "$$" gives 2 and "$body$" gives 6. "$1" gives 0, and so does the '$' in "a$b$",
    // because a letter comes right before it.
    if (s[i] != QLatin1Char('$')) return 0;
    if (i > 0 && isIdentChar(s[i - 1])) return 0;  // part of an identifier such as a$b
    int j = i + 1;
    while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_'))) {
        if (j == i + 1 && s[j].isDigit()) return 0;  // $1 is a positional parameter
        ++j;
    }
    if (j < s.size() && s[j] == QLatin1Char('$')) return j - i + 1;
    return 0;
}

}  // namespace

// Single pass: at each position, the first construct that matches consumes characters up to its
// end. Whatever remains is copied one character at a time.
ParsedSql parseSql(const QString& s) {
    ParsedSql out;
    QString text;
    text.reserve(s.size() + 8);
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // literal or quoted identifier; a doubled quote stays inside
            int j = i + 1;
            // In an E'...' string a backslash escapes the next character, so E'it\'s' stays one
            // literal. The E must stand alone, not end an identifier.
            const bool backslashes =
                c == QLatin1Char('\'') && i > 0 &&
                (s[i - 1] == QLatin1Char('E') || s[i - 1] == QLatin1Char('e')) &&
                (i < 2 || !isIdentChar(s[i - 2]));
            while (j < n) {
                if (backslashes && s[j] == QLatin1Char('\\') && j + 1 < n) {
                    j += 2;
                    continue;
                }
                if (s[j] == c) {
                    // A doubled quote such as 'it''s' stays inside the literal.
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unterminated literal runs to the end of the text without overrunning it.
            j = std::min(j + 1, n);
            text += QStringView(s).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            // A line comment stops before the newline, which the next iteration copies as plain
            // text.
            int j = s.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            text += QStringView(s).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            int depth = 1, j = i + 2;
            while (j < n && depth > 0) {
                if (s[j] == QLatin1Char('/') && j + 1 < n && s[j + 1] == QLatin1Char('*')) {
                    ++depth;
                    j += 2;
                } else if (s[j] == QLatin1Char('*') && j + 1 < n && s[j + 1] == QLatin1Char('/')) {
                    --depth;
                    j += 2;
                } else {
                    ++j;
                }
            }
            text += QStringView(s).mid(i, j - i);
            i = j;
        } else if (int tag = dollarTag(s, i)) {
            const QString t = s.mid(i, tag);
            // The body ends at the next occurrence of the same tag. A missing closing tag takes
            // the rest of the text.
            int end = s.indexOf(t, i + tag);
            int j = end < 0 ? n : end + tag;
            text += QStringView(s).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':')) {
            // Casts like x::int and assignments like v := 1 are copied unchanged and never taken
            // as parameters.
            if (i + 1 < n && (s[i + 1] == QLatin1Char(':') || s[i + 1] == QLatin1Char('='))) {
                text += s.mid(i, 2);
                i += 2;
                continue;
            }
            int j = i + 1;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_'))) ++j;
            // A colon not followed by a name, such as one before a space, is copied as is.
            if (j == i + 1) {
                text += c;
                ++i;
                continue;
            }
            const QString name = s.mid(i + 1, j - i - 1);
            int index = -1;
            // The lookup ignores case: ":id" and later ":ID" both become $1, and names keeps "id".
            for (int k = 0; k < out.names.size(); ++k)
                if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                    index = k;
                    break;
                }
            if (index < 0) {
                out.names.append(name);
                index = out.names.size() - 1;
            }
            // Numbers are 1-based: "a = :a and b = :b" becomes "a = $1 and b = $2".
            text += QLatin1Char('$') + QString::number(index + 1);
            i = j;
        } else {
            text += c;
            ++i;
        }
    }
    out.text = text.toUtf8();
    return out;
}

QString formatNumber(double value) {
    // Both NaN and infinity are rendered as "NaN".
    if (std::isnan(value) || std::isinf(value)) return QStringLiteral("NaN");
    // Negative zero also compares equal to zero, so it prints as "0" rather than "-0".
    if (value == 0) return QStringLiteral("0");
    // The buffer is large enough for the longest fixed-notation double, which to_chars writes
    // without an exponent.
    char buf[400];
    // With fixed format and no precision given, to_chars gives the shortest text that round-trips:
    // 0.1 gives "0.1" and 1e20 gives "100000000000000000000".
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (r.ec != std::errc()) return QString::number(value, 'f', 6);
    return QString::fromLatin1(buf, int(r.ptr - buf));
}

QVariant normalized(const QVariant& value) {
    // Only a null byte array becomes null here. An empty but non-null one stays a value.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty()) return {};
    if (value.typeId() == QMetaType::QByteArray && value.toByteArray().isNull()) return {};
    return value;
}

bool parameterText(const QVariant& v, QByteArray& out) {
    // When this returns false, out is left untouched and the caller sends SQL NULL.
    if (v.isNull() || !v.isValid()) return false;
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            out = formatNumber(v.toDouble()).toLatin1();
            return true;
        case QMetaType::Bool:
            out = v.toBool() ? "1" : "0";
            return true;
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            // Milliseconds are written only when they are non-zero.
            out = dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                               : QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                      .toLatin1();
            return true;
        }
        case QMetaType::QDate:
            out = v.toDate().toString(Qt::ISODate).toLatin1();
            return true;
        case QMetaType::QTime:
            out = v.toTime().toString(QStringLiteral("HH:mm:ss")).toLatin1();
            return true;
        case QMetaType::QByteArray:
            // bytea uses hex input format: the bytes 0x01 and 0xFF become "\x01ff".
            out = "\\x" + v.toByteArray().toHex();
            return true;
        case QMetaType::QString: {
            const QString s = v.toString();
            // Empty text is sent as NULL, which matches normalized.
            if (s.isEmpty()) return false;
            out = s.toUtf8();
            return true;
        }
        default: {
            // Any other type goes through QVariant::toString, so an int becomes its decimal text.
            // A type that converts to empty text is sent as NULL.
            const QString s = v.toString();
            if (s.isEmpty()) return false;
            out = s.toUtf8();
            return true;
        }
    }
}

// Dates render day first with four-digit years, and times use a 24-hour clock. Any other type is
// cast to text.
QString typedDateText(const QString& column, FieldType type) {
    switch (type) {
        case FieldType::Date:
            return QStringLiteral("to_char(%1, 'DD/MM/YYYY')").arg(column);
        case FieldType::DateTime:
            return QStringLiteral("to_char(%1, 'DD/MM/YYYY HH24:MI:SS')").arg(column);
        case FieldType::Time:
            return QStringLiteral("to_char(%1, 'HH24:MI:SS')").arg(column);
        default:
            return QStringLiteral("CAST(%1 AS text)").arg(column);
    }
}

}  // namespace trevalto::db
