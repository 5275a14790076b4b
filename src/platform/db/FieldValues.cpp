#include <libpq-fe.h>

#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/QueryRow.h"
#include "platform/text/FormatFloat.h"

namespace trevalto::db {

namespace {

FieldType typeOf(Oid oid) {
    switch (oid) {
        case 16:
            return FieldType::Boolean;
        case 20:
        case 21:
        case 23:
        case 26:
            return FieldType::Integer;
        case 700:
        case 701:
        case 1700:
        case 790:
            return FieldType::Float;
        case 1043:
        case 1042:
        case 19:
        case 18:
            return FieldType::String;
        case 25:
        case 114:
        case 3802:
        case 142:
            return FieldType::Memo;
        case 1082:
            return FieldType::Date;
        case 1083:
        case 1266:
            return FieldType::Time;
        case 1114:
        case 1184:
            return FieldType::DateTime;
        case 17:
            return FieldType::Blob;
        default:
            return FieldType::String;
    }
}

int num(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + (p[i] - '0');
    return v;
}

// A wall-clock date and time of this machine's zone. Working out the zone's offset is
// costly (the C library re-reads the zone file), so the offset is kept per day, in a table
// large enough for the dates of a register spread over years: reading a large result would
// otherwise spend most of its time there. A day whose offset changes (or whose midnight falls
// in a gap) is left to the library.
QDateTime localDateTime(const QDate& d, const QTime& t) {
    struct Entry {
        qint64 day = std::numeric_limits<qint64>::min();
        int offset = 0;
        bool uniform = false;
    };
    thread_local std::vector<Entry> cache(4096);
    const qint64 day = d.toJulianDay();
    Entry& e = cache[size_t(day) & (cache.size() - 1)];
    if (e.day != day) {
        e.day = day;
        const QDateTime first(d, QTime(0, 0), Qt::LocalTime);
        const QDateTime last(d, QTime(23, 59, 59, 999), Qt::LocalTime);
        e.uniform =
            first.isValid() && last.isValid() && first.offsetFromUtc() == last.offsetFromUtc();
        e.offset = first.isValid() ? first.offsetFromUtc() : 0;
    }
    if (!e.uniform) return QDateTime(d, t);
    return QDateTime(d, t, Qt::OffsetFromUTC, e.offset);
}

// "YYYY-MM-DD[ HH:MM:SS[.ffffff]][+hh[:mm]]"
QDateTime parseTimestamp(const char* s, int len, bool withZone) {
    if (len < 10) return {};
    QDate d(num(s, 4), num(s + 5, 2), num(s + 8, 2));
    QTime t(0, 0);
    int i = 10;
    if (len >= 19) {
        int ms = 0;
        i = 19;
        if (i < len && s[i] == '.') {
            int digits = 0;
            ++i;
            while (i < len && s[i] >= '0' && s[i] <= '9') {
                if (digits < 3) ms = ms * 10 + (s[i] - '0');
                ++digits;
                ++i;
            }
            while (digits++ < 3) ms *= 10;
        }
        t = QTime(num(s + 11, 2), num(s + 14, 2), num(s + 17, 2), ms);
    }
    if (withZone && i < len && (s[i] == '+' || s[i] == '-')) {
        const int sign = s[i] == '-' ? -1 : 1;
        int secs = num(s + i + 1, 2) * 3600;
        if (i + 5 < len + 1 && s[i + 3] == ':') secs += num(s + i + 4, 2) * 60;
        return QDateTime(d, t, QTimeZone(sign * secs)).toLocalTime();
    }
    return localDateTime(d, t);
}

// The money type prints with the session's currency symbol and thousands separators
// ("-$1,234.56"): only the digits, the decimal point and the sign count.
double moneyValue(const char* v, int len) {
    char digits[64];
    int n = 0;
    for (int i = 0; i < len && n < int(sizeof digits); ++i) {
        const char c = v[i];
        if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && n == 0)) digits[n++] = c;
    }
    double x = 0;
    std::from_chars(digits, digits + n, x);
    return x;
}

}  // namespace

FieldType Query::columnType(pg_result* res, int column, const FieldDef& def) {
    const Oid oid = PQftype(res, column);
    FieldType t = typeOf(oid);
    // text is long text when a table or view declares the column so; text that the
    // statement computes (a CASE, a concatenation) is a string like any other
    if (oid == 25 && PQftable(res, column) == InvalidOid) t = FieldType::String;
    if (def.memo && t == FieldType::String) t = FieldType::Memo;
    return t;
}

template <typename Make>
QVariant Query::sharedValue(int f, const char* v, int len, Make make) const {
    constexpr int kLongest = 64;  // longer texts rarely repeat; they are not kept
    if (len > kLongest) return make();
    LastRead& last = lastRead_[size_t(f)];
    if (last.text.size() == size_t(len) && std::memcmp(last.text.data(), v, size_t(len)) == 0 &&
        last.value.isValid())
        return last.value;
    last.text.assign(v, size_t(len));
    last.value = make();
    return last.value;
}

QVariant Query::decode(int src, int f) const {
    pg_result* r = result_.get();
    const int len = PQgetlength(r, src, f);
    // a null reads as an empty value: only an empty one needs asking
    if (len == 0 && PQgetisnull(r, src, f)) return {};
    const char* v = PQgetvalue(r, src, f);
    const Field& fld = *fields_[size_t(f)];
    switch (fld.type_) {
        case FieldType::Integer: {
            qint64 x = 0;
            std::from_chars(v, v + len, x);
            return QVariant::fromValue(x);
        }
        case FieldType::Float: {
            double x = 0;
            if (fld.oid_ == 790) return moneyValue(v, len);
            std::from_chars(v, v + len, x);
            return x;
        }
        case FieldType::Boolean:
            return v[0] == 't';
        case FieldType::Date:
            return QDate(num(v, 4), num(v + 5, 2), num(v + 8, 2));
        case FieldType::Time:
            return QTime::fromString(QString::fromLatin1(v, std::min(len, 8)),
                                     QStringLiteral("HH:mm:ss"));
        case FieldType::DateTime:
            return sharedValue(f, v, len,
                               [&] { return QVariant(parseTimestamp(v, len, fld.oid_ == 1184)); });
        case FieldType::Blob:
            if (len >= 2 && v[0] == '\\' && v[1] == 'x') {
                QByteArray b = QByteArray::fromHex(QByteArray::fromRawData(v + 2, len - 2));
                return b.isEmpty() ? QVariant() : QVariant(b);
            }
            return QByteArray(v, len);
        default:
            if (len == 0) return {};  // empty text and null are one value
            return sharedValue(f, v, len, [&] { return QVariant(QString::fromUtf8(v, len)); });
    }
}

// ---------------------------------------------------------------------------------------
// fields and values

namespace {
// Names equal but for letter case have the same length: most fields are passed over on that.
template <typename Fields, typename Name>
Field* fieldNamed(const Fields& fields, const Name& name) {
    for (const auto& f : fields) {
        const QString& n = f->fieldName();
        if (n.size() == name.size() && n.compare(name, Qt::CaseInsensitive) == 0) return f.get();
    }
    return nullptr;
}
}  // namespace

Field::Field(Query* query, FieldDef& def, const QString& name, FieldType type, unsigned oid,
             int index, int size)
    : displayLabel(def.displayLabel),
      displayFormat(def.displayFormat),
      editMask(def.editMask),
      visible(def.visible),
      required(def.required),
      readOnly(def.readOnly),
      onChange(def.onChange),
      onValidate(def.onValidate),
      query_(query),
      def_(def),
      name_(name),
      type_(type),
      oid_(oid),
      index_(index),
      size_(size) {}

QString Field::caption() const { return displayLabel.isEmpty() ? name_.toUpper() : displayLabel; }

FieldDef& Query::fieldDef(const QString& name) {
    for (auto& [n, d] : defs_)
        if (n.size() == name.size() && n.compare(name, Qt::CaseInsensitive) == 0) return *d;
    defs_.emplace_back(name, std::make_unique<FieldDef>());
    return *defs_.back().second;
}

Field* Query::findField(const QString& name) const { return fieldNamed(fields_, name); }

Field* Query::findField(QLatin1String name) const { return fieldNamed(fields_, name); }

Field& Query::fieldByName(const QString& name) const {
    if (Field* f = findField(name)) return *f;
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name), ErrorKind::Usage);
}

QStringList Query::fieldNames() const {
    QStringList out;
    for (const auto& f : fields_) out << f->name_;
    return out;
}

QVariant Query::rowOldValue(const Row& r, int f) const {
    if (r.src >= 0) return decode(r.src, f);
    return r.orig.empty() ? QVariant() : r.orig[size_t(f)];
}

QVariant Query::rowValue(const Row& r, int f) const {
    if (!r.cur.empty()) return r.cur[size_t(f)];
    return rowOldValue(r, f);
}

QVariant Query::valueAt(int row, int f) const {
    if (row == cur_ && modifying()) return buffer_[size_t(f)];
    if (row < 0 || row >= int(rows_.size()) || f < 0 || f >= int(fields_.size())) return {};
    return rowValue(rows_[size_t(row)], f);
}

QVariant Query::currentValue(int f) const {
    if (!active())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (modifying()) return buffer_[size_t(f)];
    if (cur_ < 0) return {};
    return rowValue(rows_[size_t(cur_)], f);
}

QVariant Query::currentOldValue(int f) const {
    if (cur_ < 0 || !active()) return {};
    return rowOldValue(rows_[size_t(cur_)], f);
}

void Query::setCurrentValue(int f, const QVariant& v) {
    if (!modifying())
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"), ErrorKind::Usage);
    Field& fld = *fields_[size_t(f)];
    QVariant value = normalized(v);
    if (!value.isNull()) {
        switch (fld.type_) {
            case FieldType::Integer:
                if (value.typeId() == QMetaType::QString) {
                    bool ok = false;
                    const qint64 x = value.toString().trimmed().toLongLong(&ok);
                    if (!ok)
                        throw DatabaseError(QStringLiteral("'%1' is not a valid integer value")
                                                .arg(value.toString()));
                    value = x;
                } else if (value.typeId() == QMetaType::Double) {
                    value = qint64(value.toDouble());
                }
                break;
            case FieldType::Float:
                if (value.typeId() == QMetaType::QString) {
                    QString s = value.toString().trimmed();
                    bool ok = false;
                    double x = s.toDouble(&ok);
                    if (!ok) x = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(s, &ok);
                    if (!ok)
                        throw DatabaseError(
                            QStringLiteral("'%1' is not a valid floating point value").arg(s));
                    value = x;
                } else if (value.canConvert<double>() && value.typeId() != QMetaType::Double) {
                    value = value.toDouble();
                }
                break;
            case FieldType::String:
                if (value.typeId() != QMetaType::QString) value = value.toString();
                if (fld.size_ > 0 && value.toString().size() > fld.size_)
                    value = value.toString().left(fld.size_);
                break;
            case FieldType::Memo:
                if (value.typeId() != QMetaType::QString) value = value.toString();
                break;
            default:
                break;
        }
    }
    if (fld.onValidate) {
        // the handler reads the new value from the field; a refusal puts the old one back
        QVariant previous = std::exchange(buffer_[size_t(f)], value);
        try {
            fld.onValidate(fld);
        } catch (...) {
            buffer_[size_t(f)] = std::move(previous);
            throw;
        }
    } else {
        buffer_[size_t(f)] = value;
    }
    emit fieldChanged(f);
    emit rowChanged(cur_);
    if (fld.onChange) fld.onChange(fld);
}

QVariant Field::value() const { return query_->currentValue(index_); }
QVariant Field::oldValue() const { return query_->currentOldValue(index_); }
void Field::setValue(const QVariant& v) { query_->setCurrentValue(index_, v); }

bool Field::modified() const {
    const QVariant a = value(), b = oldValue();
    if (a.isNull() != b.isNull()) return true;
    if (a.isNull()) return false;
    return a != b;
}

QString Field::toText(const QVariant& v) const {
    if (v.isNull()) return {};
    switch (type_) {
        case FieldType::Float:
            return formatNumber(v.toDouble());
        case FieldType::Date:
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case FieldType::DateTime: {
            const QDateTime dt = v.toDateTime();
            return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                            : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        case FieldType::Boolean:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case FieldType::Blob:
            return QString::fromLatin1(v.toByteArray());
        default:
            if (v.typeId() == QMetaType::Double) return formatNumber(v.toDouble());
            return v.toString();
    }
}

double Field::asFloat() const {
    const QVariant v = value();
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            throw DatabaseError(
                QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
        return d;
    }
    return v.toDouble();
}

qint64 Field::asInteger() const {
    const QVariant v = value();
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::Double) return qint64(std::llround(v.toDouble()));
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 x = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw DatabaseError(
                QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return x;
    }
    return v.toLongLong();
}

bool Field::asBoolean() const {
    const QVariant v = value();
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("T") || s == QLatin1String("TRUE") || s == QLatin1String("S") ||
               s == QLatin1String("1");
    }
    return v.toBool();
}

QDateTime Field::asDateTime() const {
    const QVariant v = value();
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

QByteArray Field::asBytes() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString) return v.toString().toUtf8();
    return v.toByteArray();
}

QString Field::displayText() const {
    const QVariant v = value();
    if (v.isNull()) return {};
    if (!displayFormat.isEmpty()) {
        switch (type_) {
            case FieldType::Float:
            case FieldType::Integer:
                return text::formatFloat(displayFormat, v.toDouble());
            case FieldType::Date:
                return v.toDate().toString(displayFormat);
            case FieldType::DateTime:
                return v.toDateTime().toString(displayFormat);
            default:
                break;
        }
    }
    return asString();
}

}  // namespace trevalto::db
