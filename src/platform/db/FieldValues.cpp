#include <libpq-fe.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "QueryRow.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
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

}  // namespace

FieldType fieldTypeOf(unsigned oid) { return typeOf(oid); }

namespace {

int num(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + (p[i] - '0');
    return v;
}

// The offset from UTC of this machine's zone on a day (Julian day number). Working out the
// zone's offset is costly (the C library re-reads the zone file), so the offset is kept per
// day, in a table large enough for the dates of a register spread over years: reading a large
// result would otherwise spend most of its time there. A day whose offset changes (or whose
// midnight falls in a gap) is not uniform: its times are left to the library.
struct DayOffset {
    qint64 day = std::numeric_limits<qint64>::min();
    int offset = 0;
    bool uniform = false;
};

const DayOffset& dayOffset(qint64 julianDay) {
    thread_local std::vector<DayOffset> cache(4096);
    DayOffset& e = cache[size_t(julianDay) & (cache.size() - 1)];
    if (e.day != julianDay) {
        const QDate d = QDate::fromJulianDay(julianDay);
        e.day = julianDay;
        const QDateTime first(d, QTime(0, 0), Qt::LocalTime);
        const QDateTime last(d, QTime(23, 59, 59, 999), Qt::LocalTime);
        e.uniform =
            first.isValid() && last.isValid() && first.offsetFromUtc() == last.offsetFromUtc();
        e.offset = first.isValid() ? first.offsetFromUtc() : 0;
    }
    return e;
}

// A wall-clock date and time of this machine's zone.
QDateTime localDateTime(const QDate& d, const QTime& t) {
    const DayOffset& e = dayOffset(d.toJulianDay());
    if (!e.uniform) return QDateTime(d, t);
    return QDateTime(d, t, Qt::OffsetFromUTC, e.offset);
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
qint64 daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return qint64(era) * 146097 + doe - 719468;
}

// Two digits as a number; -1 when either is not a digit.
int twoDigits(const char* p) {
    const unsigned a = unsigned(p[0] - '0'), b = unsigned(p[1] - '0');
    return a > 9 || b > 9 ? -1 : int(a * 10 + b);
}

// "YYYY-MM-DD HH:MM:SS[.ffffff]" of a timestamp without zone, the form the server prints for
// the register's dates: its instant and the zone's offset, made without the calendar checks of
// QDate and QTime. False for anything else (another form, a day of a change of offset).
bool quickLocalTimestamp(const char* s, int len, qint64& msecs, int& offset) {
    if (len < 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
        return false;
    const int century = twoDigits(s), year = twoDigits(s + 2), mo = twoDigits(s + 5),
              d = twoDigits(s + 8), h = twoDigits(s + 11), mi = twoDigits(s + 14),
              se = twoDigits(s + 17);
    if ((century | year | mo | d | h | mi | se) < 0) return false;  // not a digit
    int ms = 0, i = 19;
    if (i < len && s[i] == '.') {
        int n = 0;
        for (++i; i < len && unsigned(s[i] - '0') <= 9; ++i, ++n)
            if (n < 3) ms = ms * 10 + (s[i] - '0');
        for (; n < 3; ++n) ms *= 10;
    }
    if (i != len) return false;  // " BC", a zone: the general way
    const int y = century * 100 + year;
    if (y == 0 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59)
        return false;
    const qint64 days = daysFromCivil(y, mo, d);
    const DayOffset& e = dayOffset(days + 2440588);  // the Julian day of 1970-01-01
    if (!e.uniform) return false;
    offset = e.offset;
    msecs = days * 86400000 + ((h * 60 + mi) * 60 + se) * 1000 + ms - qint64(e.offset) * 1000;
    return true;
}

// "YYYY-MM-DD[ HH:MM:SS[.ffffff]][+hh[:mm]]"
QDateTime parseTimestamp(const char* s, int len, bool withZone) {
    qint64 msecs;
    int offset;
    // years 1 to 9999 are well inside what a date-time holds: always a valid one
    if (!withZone && quickLocalTimestamp(s, len, msecs, offset))
        return QDateTime::fromMSecsSinceEpoch(msecs, Qt::OffsetFromUTC, offset);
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

constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A number as PostgreSQL prints it. Most of the register's numbers are codes and quantities
// of a few digits: with at most 15 digits and no exponent, the digits make an exact integer
// and one division by an exact power of ten rounds as the library's parse does (both give the
// double nearest the decimal value); anything else goes to the library.
double numberValue(const char* v, int len) {
    const char* p = v;
    const char* const end = v + len;
    const bool negative = p < end && *p == '-';
    p += negative;
    const char* const first = p;
    quint64 digits = 0;
    while (p < end && unsigned(*p - '0') <= 9) digits = digits * 10 + unsigned(*p++ - '0');
    int count = int(p - first), decimals = 0;
    if (p == end && count > 0 && count <= 15)  // an integer, the most frequent: done
        return negative ? -double(digits) : double(digits);
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        while (p < end && unsigned(*p - '0') <= 9) digits = digits * 10 + unsigned(*p++ - '0');
        decimals = int(p - fraction);
        count += decimals;
    }
    if (p != end || count == 0 || count > 15) {  // an exponent, NaN, Infinity, many digits
        double x = 0;
        std::from_chars(v, end, x);
        return x;
    }
    double x = double(digits);
    if (decimals > 0) x /= kPowers[decimals];
    return negative ? -x : x;
}

// The money type prints with the session's currency symbol and thousands separators
// ("-$1,234.56"): only the digits, the decimal point and the sign count. This is the general
// way: those characters copied out and read as a number.
double moneyText(const char* v, int len) {
    char digits[64];
    int n = 0;
    for (int i = 0; i < len && n < int(sizeof digits); ++i) {
        const char c = v[i];
        if ((c >= '0' && c <= '9') || c == '.' || (c == '-' && n == 0)) digits[n++] = c;
    }
    return numberValue(digits, n);
}

// The same in one pass for the usual amount (a sign, up to 15 digits, one point), giving what
// numberValue gives for the characters that count; anything else the general way.
double moneyValue(const char* v, int len) {
    quint64 digits = 0;
    int count = 0, decimals = 0;
    bool negative = false, point = false, kept = false;  // kept: a character that counts seen
    for (int i = 0; i < len; ++i) {
        const char c = v[i];
        if (unsigned(c - '0') <= 9) {
            digits = digits * 10 + unsigned(c - '0');
            ++count;
            decimals += point;
            kept = true;
        } else if (c == '.') {
            if (point) return moneyText(v, len);
            point = kept = true;
        } else if (c == '-' && !kept) {
            negative = kept = true;  // a minus after the first character that counts is not one
        }
    }
    if (count == 0 || count > 15) return moneyText(v, len);
    double x = double(digits);
    if (decimals > 0) x /= kPowers[decimals];
    return negative ? -x : x;
}

// Whether decode gives an empty value for an empty text of this type: the texts (an empty text
// and a null are one value); numbers, dates and bytes read an empty text as a value.
bool emptyIsNull(FieldType t) {
    switch (t) {
        case FieldType::Integer:
        case FieldType::Float:
        case FieldType::Boolean:
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime:
        case FieldType::Blob:
            return false;
        default:
            return true;
    }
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

const Query::Reader::Cell& Query::Reader::readCell(const Query& q, int src, int f) {
    pg_result* res = q.result_.get();
    int row = src;
    if (!q.pages_.empty() && src >= q.pages_.front().start) {
        // the last page that begins at or before the row
        const auto page = std::upper_bound(q.pages_.begin(), q.pages_.end(), src,
                                           [](int s, const Page& p) { return s < p.start; }) -
                          1;
        res = page->result.get();
        row = src - page->start;
    }
    Cell& c = q.reader_->cells[size_t(f)];
    c.src = src;
    c.text = PQgetvalue(res, row, f);
    c.len = PQgetlength(res, row, f);
    // a null reads as an empty text: only an empty one needs asking
    if (c.len == 0 && PQgetisnull(res, row, f)) c.len = -1;
    return c;
}

namespace {
constexpr int kLongestShared = 64;  // longer texts rarely repeat; they are not kept
}  // namespace

Query::Reader::Recent& Query::Reader::makeRecent(const Query& q, int f) {
    std::unique_ptr<Recent>& r = q.reader_->recent[size_t(f)];
    r = std::make_unique<Recent>();
    return *r;
}

QString Query::Reader::serverText(const Query& q, int f, const char* v, int len) {
    if (len > kLongestShared) return QString::fromUtf8(v, len);
    bool fresh;
    Recent::Value* known = recentOf(q, f).share(v, len, fresh);
    if (!known) return QString::fromUtf8(v, len);
    if (fresh) known->string = QString::fromUtf8(v, len);
    return known->string;
}

QDateTime Query::Reader::serverDateTime(const Query& q, int f, const char* v, int len) {
    const bool withZone = q.fields_[size_t(f)]->oid_ == 1184;
    if (len > kLongestShared) return parseTimestamp(v, len, withZone);
    bool fresh;
    Recent::Value* known = recentOf(q, f).share(v, len, fresh);
    if (!known) return parseTimestamp(v, len, withZone);
    if (fresh) known->dateTime = parseTimestamp(v, len, withZone);
    return known->dateTime;
}

QVariant Query::decode(int src, int f) const {
    const Reader::Cell& c = Reader::cell(*this, src, f);
    if (c.len < 0) return {};  // null
    const char* const v = c.text;
    const int len = c.len;
    const Field& fld = *fields_[size_t(f)];
    switch (fld.type_) {
        case FieldType::Integer: {
            qint64 x = 0;
            std::from_chars(v, v + len, x);
            return QVariant::fromValue(x);
        }
        case FieldType::Float:
            return fld.oid_ == 790 ? moneyValue(v, len) : numberValue(v, len);
        case FieldType::Boolean:
            return v[0] == 't';
        case FieldType::Date:
            return QDate(num(v, 4), num(v + 5, 2), num(v + 8, 2));
        case FieldType::Time:
            return QTime::fromString(QString::fromLatin1(v, std::min(len, 8)),
                                     QStringLiteral("HH:mm:ss"));
        case FieldType::DateTime:
            return Reader::serverDateTime(*this, f, v, len);
        case FieldType::Blob:
            if (len >= 2 && v[0] == '\\' && v[1] == 'x') {
                QByteArray b = QByteArray::fromHex(QByteArray::fromRawData(v + 2, len - 2));
                return b.isEmpty() ? QVariant() : QVariant(b);
            }
            return QByteArray(v, len);
        default:
            if (len == 0) return {};  // empty text and null are one value
            return Reader::serverText(*this, f, v, len);
    }
}

QVariant Query::valueOfText(const Field& fld, const char* v, int len) const {
    if (len < 0) return {};
    switch (fld.type_) {
        case FieldType::Integer: {
            qint64 x = 0;
            std::from_chars(v, v + len, x);
            return QVariant::fromValue(x);
        }
        case FieldType::Float:
            return fld.oid_ == 790 ? moneyValue(v, len) : numberValue(v, len);
        case FieldType::Boolean:
            return len > 0 && v[0] == 't';
        case FieldType::Date:
            return len >= 10 ? QVariant(QDate(num(v, 4), num(v + 5, 2), num(v + 8, 2)))
                             : QVariant();
        case FieldType::Time:
            return QTime::fromString(QString::fromLatin1(v, std::min(len, 8)),
                                     QStringLiteral("HH:mm:ss"));
        case FieldType::DateTime:
            return parseTimestamp(v, len, fld.oid_ == 1184);
        case FieldType::Blob:
            if (len >= 2 && v[0] == '\\' && v[1] == 'x') {
                QByteArray b = QByteArray::fromHex(QByteArray(v + 2, len - 2));
                return b.isEmpty() ? QVariant() : QVariant(b);
            }
            return QByteArray(v, len);
        default:
            if (len == 0) return {};
            return QString::fromUtf8(v, len);
    }
}

double Query::Reader::serverNumber(const Field& fld, const char* v, int len) {
    if (fld.type_ == FieldType::Integer) {
        qint64 x = 0;
        std::from_chars(v, v + len, x);
        return double(x);
    }
    return fld.oid_ == 790 ? moneyValue(v, len) : numberValue(v, len);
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
      size_(size),
      emptyIsNull_(emptyIsNull(type)) {}

QString Field::caption() const { return displayLabel.isEmpty() ? name_.toUpper() : displayLabel; }

FieldDef& Query::fieldDef(const QString& name, size_t at) {
    if (at < defs_.size()) {
        const QString& n = defs_[at].first;
        if (n.size() == name.size() && n.compare(name, Qt::CaseInsensitive) == 0)
            return *defs_[at].second;
    }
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

namespace {

// A number field takes finite numbers only: NaN and the infinities ("nan", "inf", which the
// number parsers accept) are no value of a column and no key.
[[noreturn]] void notANumber(const Field& fld, const QString& text) {
    throw DatabaseError(QCoreApplication::translate("trevalto::db::Query",
                                                    "O campo \"%1\" aceita apenas números, não "
                                                    "\"%2\".")
                            .arg(fld.caption(), text),
                        ErrorKind::Usage);
}

}  // namespace

double numberFromText(const QString& text, bool* ok) {
    const QString s = text.trimmed();
    bool read = false;
    double x = s.toDouble(&read);
    if (!read) x = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(s, &read);
    read = read && std::isfinite(x);
    if (ok) *ok = read;
    return read ? x : 0;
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
                    if (!ok) notANumber(fld, value.toString());
                    value = x;
                } else if (value.typeId() == QMetaType::Double) {
                    if (!std::isfinite(value.toDouble()))
                        notANumber(fld, formatNumber(value.toDouble()));
                    value = qint64(value.toDouble());
                }
                break;
            case FieldType::Float:
                if (value.typeId() == QMetaType::QString) {
                    bool ok = false;
                    const double x = numberFromText(value.toString(), &ok);
                    if (!ok) notANumber(fld, value.toString().trimmed());
                    value = x;
                } else if (value.canConvert<double>()) {
                    const double x = value.toDouble();
                    if (!std::isfinite(x)) notANumber(fld, formatNumber(x));
                    if (value.typeId() != QMetaType::Double) value = x;
                }
                break;
            case FieldType::String:
                if (value.typeId() != QMetaType::QString) value = value.toString();
                if (fld.size_ > 0 && value.toString().size() > fld.size_) {
                    QString cut = value.toString().left(fld.size_);
                    // never half of a character outside the basic plane
                    if (cut.back().isHighSurrogate()) cut.chop(1);
                    value = cut;
                }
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

// A record as the server sent it is read straight from the result; the others (changed, being
// edited, or made here) through the query's record.
QVariant Field::value() const {
    const int src = query_->serverRow();
    return src >= 0 ? query_->decode(src, index_) : query_->currentValue(index_);
}

// The typed readers take a record read straight from the server from the column's cell (libpq
// is asked once per value, by the first reader); everything else (a record changed, being
// edited or made here; a conversion between types) goes through the field's value.

bool Field::isNull() const {
    if (const Query::Reader::Cell* c = Query::Reader::serverCell(*query_, index_))
        return c->len < 0 || (c->len == 0 && emptyIsNull_);
    return recordIsNull();
}

QString Field::asString() const {
    if (emptyIsNull_)
        if (const Query::Reader::Cell* c = Query::Reader::serverCell(*query_, index_))
            return c->len <= 0 ? QString()
                               : Query::Reader::serverText(*query_, index_, c->text, c->len);
    return recordAsString();
}

double Field::asFloat() const {
    if (type_ == FieldType::Float || type_ == FieldType::Integer)
        if (const Query::Reader::Cell* c = Query::Reader::serverCell(*query_, index_))
            return c->len <= 0 ? 0 : Query::Reader::serverNumber(*this, c->text, c->len);
    return recordAsFloat();
}

QDateTime Field::asDateTime() const {
    if (type_ == FieldType::DateTime)
        if (const Query::Reader::Cell* c = Query::Reader::serverCell(*query_, index_))
            return c->len < 0 ? QDateTime()
                              : Query::Reader::serverDateTime(*query_, index_, c->text, c->len);
    return recordAsDateTime();
}

bool Field::recordIsNull() const { return value().isNull(); }

QString Field::recordAsString() const {
    const QVariant v = value();
    // A text: the string itself, without the conversions of toText.
    if (emptyIsNull_ && v.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    return toText(v);
}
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

double Field::recordAsFloat() const {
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

QDateTime Field::recordAsDateTime() const {
    const QVariant v = value();
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return *static_cast<const QDateTime*>(v.constData());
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
