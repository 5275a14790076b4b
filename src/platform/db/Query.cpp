#include "platform/db/Query.h"

#include <libpq-fe.h>

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>
#include <cmath>
#include <algorithm>
#include <charconv>

#include "platform/db/Error.h"
#include "platform/text/FormatFloat.h"

namespace trevalto::db {

// ---------------------------------------------------------------------------------------
// Param

void Param::setValue(const QVariant& v) {
    value_ = normalized(v);
    bound_ = true;
}
void Param::setAsString(const QString& v) {
    type_ = Type::String;
    setValue(v);
}
void Param::setAsFloat(double v) {
    type_ = Type::Float;
    setValue(v);
}
void Param::setAsInteger(qint64 v) {
    type_ = Type::Integer;
    setValue(v);
}
void Param::setAsDateTime(const QDateTime& v) {
    type_ = Type::DateTime;
    setValue(v.isValid() ? QVariant(v) : QVariant());
}
void Param::setAsBlob(const QByteArray& v) {
    type_ = Type::Blob;
    setValue(v.isEmpty() ? QVariant() : QVariant(v));
}
void Param::clear() {
    value_ = QVariant();
    bound_ = true;
}

// ---------------------------------------------------------------------------------------
// Rows

struct Query::Row {
    int src = -1;                 // row of the result, -1 when the values live in orig
    int origPos = -1;             // position when read, to put deleted rows back in place
    quint64 id = 0;
    UpdateStatus status = UpdateStatus::Unmodified;
    std::vector<QVariant> orig;   // saved values when src < 0
    std::vector<QVariant> cur;    // changed values; empty when unchanged
};

namespace {

FieldType typeOf(Oid oid) {
    switch (oid) {
        case 16: return FieldType::Boolean;
        case 20: case 21: case 23: case 26: return FieldType::Integer;
        case 700: case 701: case 1700: case 790: return FieldType::Float;
        case 1043: case 1042: case 19: case 18: return FieldType::String;
        case 25: case 114: case 3802: case 142: return FieldType::Memo;
        case 1082: return FieldType::Date;
        case 1083: case 1266: return FieldType::Time;
        case 1114: case 1184: return FieldType::DateTime;
        case 17: return FieldType::Blob;
        default: return FieldType::String;
    }
}

int num(const char* p, int n) {
    int v = 0;
    for (int i = 0; i < n; ++i) v = v * 10 + (p[i] - '0');
    return v;
}

// A wall-clock date and time of this machine's zone. Working out the zone's offset is
// costly (the C library re-reads the zone file), so the offset is kept per date and hour:
// reading a large result would otherwise spend most of its time there.
QDateTime localDateTime(const QDate& d, const QTime& t) {
    struct Entry {
        qint64 key = -1;
        int offset = 0;
    };
    thread_local Entry cache[64];
    const qint64 key = d.toJulianDay() * 24 + t.hour();
    Entry& e = cache[size_t(key) & 63];
    if (e.key != key) {
        const QDateTime probe(d, QTime(t.hour(), 0), Qt::LocalTime);
        if (!probe.isValid()) return QDateTime(d, t);  // inside a gap of the zone
        e.key = key;
        e.offset = probe.offsetFromUtc();
        // near a change of offset within the hour, let the library decide
        if (QDateTime(d, QTime(t.hour(), 59, 59), Qt::LocalTime).offsetFromUtc() != e.offset) {
            e.key = -1;
            return QDateTime(d, t);
        }
    }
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

}  // namespace

QVariant Query::decode(int src, int f) const {
    pg_result* r = result_.get();
    if (PQgetisnull(r, src, f)) return {};
    const char* v = PQgetvalue(r, src, f);
    const int len = PQgetlength(r, src, f);
    switch (fields_[size_t(f)]->type_) {
        case FieldType::Integer: {
            qint64 x = 0;
            std::from_chars(v, v + len, x);
            return QVariant::fromValue(x);
        }
        case FieldType::Float: {
            double x = 0;
            if (fields_[size_t(f)]->oid_ == 790) {  // money: keep digits only
                return QString::fromUtf8(v, len).remove(QRegularExpression(QStringLiteral("[^0-9.-]"))).toDouble();
            }
            std::from_chars(v, v + len, x);
            return x;
        }
        case FieldType::Boolean: return v[0] == 't';
        case FieldType::Date: return QDate(num(v, 4), num(v + 5, 2), num(v + 8, 2));
        case FieldType::Time: return QTime::fromString(QString::fromLatin1(v, std::min(len, 8)), QStringLiteral("HH:mm:ss"));
        case FieldType::DateTime: return parseTimestamp(v, len, fields_[size_t(f)]->oid_ == 1184);
        case FieldType::Blob:
            if (len >= 2 && v[0] == '\\' && v[1] == 'x') {
                QByteArray b = QByteArray::fromHex(QByteArray::fromRawData(v + 2, len - 2));
                return b.isEmpty() ? QVariant() : QVariant(b);
            }
            return QByteArray(v, len);
        default:
            if (len == 0) return {};  // empty text and null are one value
            return QString::fromUtf8(v, len);
    }
}

// ---------------------------------------------------------------------------------------
// Query: construction and statement

Query::Query(Database& db, QObject* parent) : QObject(parent), db_(&db) { db_->registerQuery(this); }

Query::Query(const QString& databaseName, QObject* parent) : QObject(parent) {
    db_ = Database::find(databaseName);
    if (!db_) throw DatabaseError(QStringLiteral("Database '%1' not found").arg(databaseName));
    db_->registerQuery(this);
}

Query::~Query() {
    if (db_) db_->unregisterQuery(this);
}

void Query::detachDatabase() {
    close();
    db_ = nullptr;
}

Database& Query::database() const {
    if (!db_) throw DatabaseError(QStringLiteral("Query has no database"));
    return *db_;
}

void Query::setSql(const QStringList& lines) {
    if (active()) close();
    sql_ = lines;
    reparse();
}
void Query::setSql(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setSql(t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n')));
}
void Query::addSql(const QString& line) {
    if (active()) close();
    sql_.append(line);
    reparse();
}
void Query::clearSql() { setSql(QStringList()); }

void Query::reparse() {
    parsed_ = parseSql(sqlText());
    // Values of parameters that keep their name survive a change of the statement.
    std::vector<Param> next;
    next.reserve(size_t(parsed_.names.size()));
    for (const QString& n : parsed_.names) {
        Param p(n);
        for (const Param& old : params_)
            if (old.name().compare(n, Qt::CaseInsensitive) == 0) {
                p = old;
                break;
            }
        next.push_back(p);
    }
    params_ = std::move(next);
}

Param* Query::findParam(const QString& name) {
    for (Param& p : params_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

Param& Query::paramByName(const QString& name) {
    if (Param* p = findParam(name)) return *p;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name), ErrorKind::Usage,
                        sqlText());
}

Database::Statement Query::statement() const {
    if (sql_.join(QString()).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("No SQL statement available"), ErrorKind::Usage);
    Database::Statement st{parsed_.text, std::vector<QByteArray>(params_.size()),
                           std::vector<bool>(params_.size()), sqlText()};
    for (size_t i = 0; i < params_.size(); ++i) {
        if (!params_[i].isBound())
            throw DatabaseError(QStringLiteral("No value for parameter '%1'").arg(params_[i].name()),
                                ErrorKind::Usage, st.forError);
        st.isNull[i] = !parameterText(params_[i].value(), st.values[i]);
    }
    return st;
}

ResultPtr Query::run(bool forRows) {
    const Database::Statement st = statement();
    ResultPtr r = database().execRaw(st.text, st.values, st.isNull, st.forError);
    if (forRows) requireRows(r.get());
    return r;
}

void Query::requireRows(pg_result* r) const {
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        throw DatabaseError(QStringLiteral("The statement returns no rows"), ErrorKind::Usage, sqlText());
}

void Query::open() {
    if (active()) return;
    if (beforeOpen) beforeOpen(*this);
    adopt(run(true));
}

void Query::openTogether(std::initializer_list<Query*> queries) {
    std::vector<Query*> toOpen;
    for (Query* q : queries)
        if (!q->active()) toOpen.push_back(q);
    if (toOpen.empty()) return;
    Database& db = toOpen.front()->database();
    for (Query* q : toOpen)
        if (&q->database() != &db)
            throw DatabaseError(QStringLiteral("Queries opened together must share their database"),
                                ErrorKind::Usage, q->sqlText());
    std::vector<Database::Statement> statements;
    for (Query* q : toOpen) {
        if (q->beforeOpen) q->beforeOpen(*q);
        statements.push_back(q->statement());
    }
    std::optional<DatabaseError> failure;
    std::vector<ResultPtr> results = db.execBatch(statements, &failure);
    for (size_t i = 0; i < toOpen.size() && results[i]; ++i) {
        toOpen[i]->requireRows(results[i].get());
        toOpen[i]->adopt(std::move(results[i]));
    }
    if (failure) throw *failure;
}

void Query::adopt(ResultPtr r) {
    result_ = std::move(r);
    pg_result* res = result_.get();
    const int nf = PQnfields(res);
    fields_.clear();
    fields_.reserve(size_t(nf));
    for (int f = 0; f < nf; ++f) {
        auto fld = std::make_unique<Field>();
        fld->query_ = this;
        fld->name_ = QString::fromUtf8(PQfname(res, f));
        fld->oid_ = PQftype(res, f);
        fld->type_ = typeOf(fld->oid_);
        fld->index_ = f;
        const int mod = PQfmod(res, f);
        if (fld->type_ == FieldType::String && mod > 4) fld->size_ = mod - 4;
        fields_.push_back(std::move(fld));
    }
    const int n = PQntuples(res);
    rows_.clear();
    deleted_.clear();
    rows_.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto row = std::make_unique<Row>();
        row->src = i;
        row->origPos = i;
        row->id = nextRowId_++;
        rows_.push_back(std::move(row));
    }
    ++generation_;
    cur_ = n > 0 ? 0 : -1;
    bof_ = true;
    eof_ = n == 0;
    state_ = DataSetState::Browse;
    emit opened();
    emit rowsReset();
    emit stateChanged();
    if (afterOpen) afterOpen(*this);
    scrolled();
}

void Query::close() {
    if (!active()) return;
    if (beforeClose) beforeClose(*this);
    state_ = DataSetState::Inactive;
    buffer_.clear();
    rows_.clear();
    deleted_.clear();
    fields_.clear();
    result_.reset();
    cur_ = -1;
    bof_ = eof_ = true;
    emit closed();
    emit rowsReset();
    emit stateChanged();
    if (afterClose) afterClose(*this);
}

int Query::execSql() {
    ResultPtr r = run(false);
    const char* n = PQcmdTuples(r.get());
    return n && *n ? std::atoi(n) : 0;
}

// ---------------------------------------------------------------------------------------
// navigation

void Query::requireActive() const {
    if (!active()) throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Query::scrolled() {
    emit currentChanged(cur_);
    if (afterScroll) afterScroll(*this);
}

void Query::checkBrowseMode() {
    if (modifying()) post();
}

void Query::first() {
    requireActive();
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    cur_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    scrolled();
}

void Query::last() {
    requireActive();
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    cur_ = int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
    scrolled();
}

int Query::moveBy(int distance) {
    requireActive();
    checkBrowseMode();
    if (distance == 0) return 0;
    if (beforeScroll) beforeScroll(*this);
    const int n = int(rows_.size());
    int target = cur_ + distance;
    bof_ = eof_ = false;
    if (target >= n) {
        target = n - 1;
        eof_ = true;
    }
    if (target < 0) {
        target = n > 0 ? 0 : -1;
        bof_ = true;
    }
    if (n == 0) bof_ = eof_ = true;
    const int moved = target - cur_;
    cur_ = target;
    if (moved != 0 || true) scrolled();
    return moved;
}

void Query::next() { moveBy(1); }
void Query::prior() { moveBy(-1); }

void Query::setRecNo(int recNo) {
    requireActive();
    if (recNo < 1 || recNo > int(rows_.size())) return;
    moveBy(recNo - 1 - cur_);
    bof_ = cur_ == 0;
    eof_ = false;
}

bool Query::locate(const QString& names, const QVariantList& values, Qt::CaseSensitivity cs) {
    requireActive();
    checkBrowseMode();
    std::vector<int> idx;
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        idx.push_back(fieldByName(n.trimmed()).index());
    if (int(idx.size()) != values.size())
        throw DatabaseError(QStringLiteral("locate: %1 field(s), %2 value(s)").arg(idx.size()).arg(values.size()));
    for (int r = 0; r < int(rows_.size()); ++r) {
        bool all = true;
        for (size_t k = 0; k < idx.size() && all; ++k) {
            const QVariant a = rowValue(*rows_[size_t(r)], idx[k]);
            const QVariant b = normalized(values[int(k)]);
            if (a.isNull() || b.isNull())
                all = a.isNull() && b.isNull();
            else if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
                all = a.toString().compare(b.toString(), cs) == 0;
            else
                all = QVariant::compare(a, b) == QPartialOrdering::Equivalent;
        }
        if (all) {
            if (beforeScroll) beforeScroll(*this);
            cur_ = r;
            bof_ = eof_ = false;
            scrolled();
            return true;
        }
    }
    return false;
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
    return rowValue(*rows_[size_t(row)], f);
}

QVariant Query::currentValue(int f) const {
    if (!active()) throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (modifying()) return buffer_[size_t(f)];
    if (cur_ < 0) return {};
    return rowValue(*rows_[size_t(cur_)], f);
}

QVariant Query::currentOldValue(int f) const {
    if (cur_ < 0 || !active()) return {};
    return rowOldValue(*rows_[size_t(cur_)], f);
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
                    if (!ok) throw DatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(value.toString()));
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
                    if (!ok) throw DatabaseError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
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
    buffer_[size_t(f)] = value;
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
        case FieldType::Float: return formatNumber(v.toDouble());
        case FieldType::Date: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        case FieldType::DateTime: {
            const QDateTime dt = v.toDateTime();
            return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                             : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        case FieldType::Boolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case FieldType::Blob: return QString::fromLatin1(v.toByteArray());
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
        if (!ok) throw DatabaseError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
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
        if (!ok) throw DatabaseError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
        return x;
    }
    return v.toLongLong();
}

bool Field::asBoolean() const {
    const QVariant v = value();
    if (v.isNull()) return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == QLatin1String("T") || s == QLatin1String("TRUE") || s == QLatin1String("S") || s == QLatin1String("1");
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

// ---------------------------------------------------------------------------------------
// editing

void Query::insert() { insertAt(cur_ < 0 ? 0 : cur_); }

void Query::append() {
    requireActive();
    checkBrowseMode();
    insertAt(int(rows_.size()));
}

void Query::insertAt(int at) {
    requireActive();
    checkBrowseMode();
    if (!canModify())
        throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"), ErrorKind::Usage);
    if (beforeInsert) beforeInsert(*this);
    auto row = std::make_unique<Row>();
    row->id = nextRowId_++;
    row->status = UpdateStatus::Inserted;
    at = std::clamp(at, 0, int(rows_.size()));
    rows_.insert(rows_.begin() + at, std::move(row));
    cur_ = at;
    bof_ = eof_ = false;
    buffer_.assign(fields_.size(), QVariant());
    state_ = DataSetState::Insert;
    emit rowsReset();
    emit stateChanged();
    if (onNewRecord) onNewRecord(*this);
    if (afterInsert) afterInsert(*this);
    scrolled();
}

void Query::edit() {
    requireActive();
    if (modifying()) return;
    if (!canModify())
        throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"), ErrorKind::Usage);
    if (rows_.empty()) {
        insert();
        return;
    }
    if (beforeEdit) beforeEdit(*this);
    const Row& r = *rows_[size_t(cur_)];
    buffer_.resize(fields_.size());
    for (size_t f = 0; f < fields_.size(); ++f) buffer_[f] = rowValue(r, int(f));
    state_ = DataSetState::Edit;
    emit stateChanged();
    if (afterEdit) afterEdit(*this);
}

void Query::post() {
    if (!modifying()) return;
    if (beforePost) beforePost(*this);
    Row& r = *rows_[size_t(cur_)];
    const bool inserting = state_ == DataSetState::Insert;
    if (!cachedUpdates_) {
        if (!updateObject_)
            throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"), ErrorKind::Usage);
        applyRow(inserting ? UpdateKind::Insert : UpdateKind::Modify, r, &buffer_);
        r.cur = buffer_;
        foldRow(r);
    } else {
        r.cur = buffer_;
        if (!inserting && r.status == UpdateStatus::Unmodified) r.status = UpdateStatus::Modified;
    }
    buffer_.clear();
    state_ = DataSetState::Browse;
    emit rowChanged(cur_);
    emit stateChanged();
    if (afterPost) afterPost(*this);
}

void Query::cancel() {
    if (!modifying()) return;
    if (beforeCancel) beforeCancel(*this);
    const bool inserting = state_ == DataSetState::Insert;
    buffer_.clear();
    state_ = DataSetState::Browse;
    if (inserting) {
        rows_.erase(rows_.begin() + cur_);
        if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
        emit rowsReset();
    } else {
        emit rowChanged(cur_);
    }
    emit stateChanged();
    if (afterCancel) afterCancel(*this);
    if (inserting) scrolled();
}

void Query::remove() {
    requireActive();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (rows_.empty()) throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (!canModify())
        throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"), ErrorKind::Usage);
    if (state_ == DataSetState::Edit) cancel();
    if (beforeDelete) beforeDelete(*this);
    auto it = rows_.begin() + cur_;
    if (!cachedUpdates_) {
        if (!updateObject_)
            throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"), ErrorKind::Usage);
        applyRow(UpdateKind::Delete, **it, nullptr);
        rows_.erase(it);
    } else {
        if ((*it)->status != UpdateStatus::Inserted) {
            (*it)->status = UpdateStatus::Deleted;
            deleted_.push_back(std::move(*it));
        }
        rows_.erase(it);
    }
    if (cur_ >= int(rows_.size())) cur_ = int(rows_.size()) - 1;
    eof_ = rows_.empty();
    emit rowsReset();
    if (afterDelete) afterDelete(*this);
    scrolled();
}

// ---------------------------------------------------------------------------------------
// cached updates

void Query::setCachedUpdates(bool on) {
    if (on == cachedUpdates_) return;
    if (!on && updatesPending())
        throw DatabaseError(QStringLiteral("Cached updates are pending"), ErrorKind::Usage);
    cachedUpdates_ = on;
}

void Query::applyRow(UpdateKind kind, const Row& r, const std::vector<QVariant>* newValues) {
    if (!updateObject_)
        throw DatabaseError(QStringLiteral("No update object to apply the cached updates"), ErrorKind::Usage);
    const QString& sql = updateObject_->sql(kind);
    if (sql.trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("No SQL statement for this kind of update"), ErrorKind::Usage);
    const ParsedSql parsed = parseSql(sql);
    std::vector<QByteArray> values(size_t(parsed.names.size()));
    std::vector<bool> nulls(size_t(parsed.names.size()));
    for (int i = 0; i < parsed.names.size(); ++i) {
        QString name = parsed.names[i];
        bool old = false;
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            old = true;
            name = name.mid(4);
        } else if (name.startsWith(QLatin1String("NEW_"), Qt::CaseInsensitive)) {
            name = name.mid(4);
        }
        const Field* f = findField(name);
        if (!f)
            throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name), ErrorKind::Usage, sql);
        QVariant v;
        if (old)
            v = rowOldValue(r, f->index_);
        else if (newValues)
            v = (*newValues)[size_t(f->index_)];
        else
            v = rowValue(r, f->index_);
        nulls[size_t(i)] = !parameterText(v, values[size_t(i)]);
    }
    database().execRaw(parsed.text, values, nulls, sql);
}

void Query::applyUpdates() {
    requireActive();
    checkBrowseMode();
    for (const auto& r : deleted_) applyRow(UpdateKind::Delete, *r, nullptr);
    for (const auto& r : rows_) {
        if (r->status == UpdateStatus::Modified)
            applyRow(UpdateKind::Modify, *r, nullptr);
        else if (r->status == UpdateStatus::Inserted)
            applyRow(UpdateKind::Insert, *r, nullptr);
    }
}

void Query::foldRow(Row& r) {
    if (!r.cur.empty()) {
        r.orig = std::move(r.cur);
        r.cur.clear();
        r.src = -1;
    } else if (r.src < 0 && r.orig.empty()) {
        r.orig.assign(fields_.size(), QVariant());
    }
    r.status = UpdateStatus::Unmodified;
}

void Query::commitUpdates() {
    if (!active()) return;
    checkBrowseMode();
    for (auto& r : rows_)
        if (r->status != UpdateStatus::Unmodified) foldRow(*r);
    deleted_.clear();
}

void Query::cancelUpdates() {
    if (!active()) return;
    if (modifying()) cancel();
    std::vector<std::unique_ptr<Row>> kept;
    kept.reserve(rows_.size() + deleted_.size());
    const quint64 currentId = cur_ >= 0 ? rows_[size_t(cur_)]->id : 0;
    for (auto& r : rows_) {
        if (r->status == UpdateStatus::Inserted) continue;
        if (r->status == UpdateStatus::Modified) {
            r->cur.clear();
            r->status = UpdateStatus::Unmodified;
        }
        kept.push_back(std::move(r));
    }
    for (auto& d : deleted_) {
        d->status = UpdateStatus::Unmodified;
        auto pos = std::find_if(kept.begin(), kept.end(), [&](const auto& k) {
            return k->origPos > d->origPos;
        });
        kept.insert(pos, std::move(d));
    }
    deleted_.clear();
    rows_ = std::move(kept);
    cur_ = rows_.empty() ? -1 : 0;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i]->id == currentId) cur_ = int(i);
    bof_ = eof_ = rows_.empty();
    emit rowsReset();
    scrolled();
}

bool Query::updatesPending() const {
    if (!deleted_.empty()) return true;
    for (const auto& r : rows_)
        if (r->status != UpdateStatus::Unmodified) return true;
    return false;
}

UpdateStatus Query::updateStatus() const {
    if (cur_ < 0 || !active()) return UpdateStatus::Unmodified;
    return rows_[size_t(cur_)]->status;
}

// ---------------------------------------------------------------------------------------
// bookmarks and sorting

std::vector<int> Query::keyFieldIndexes() const {
    std::vector<int> idx;
    QStringList names = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (names.isEmpty() && updateObject_) {
        for (const QString* s : {&updateObject_->modifySql, &updateObject_->deleteSql}) {
            for (const QString& n : parseSql(*s).names)
                if (n.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) names << n.mid(4);
            if (!names.isEmpty()) break;
        }
    }
    for (const QString& n : names)
        if (const Field* f = findField(n.trimmed())) idx.push_back(f->index_);
    if (idx.empty())
        for (const auto& f : fields_)
            if (!f->isBlob()) idx.push_back(f->index_);
    return idx;
}

QVariantList Query::keyOf(const Row& r, const std::vector<int>& idx) const {
    QVariantList key;
    for (int i : idx) key << rowValue(r, i);
    return key;
}

Bookmark Query::bookmark() const {
    Bookmark b;
    if (!active() || cur_ < 0) return b;
    b.rowId = rows_[size_t(cur_)]->id;
    b.generation = generation_;
    b.position = cur_;
    b.key = keyOf(*rows_[size_t(cur_)], keyFieldIndexes());
    return b;
}


bool Query::bookmarkValid(const Bookmark& b) const {
    if (b.isNull() || !active()) return false;
    if (b.generation == generation_) {
        for (const auto& r : rows_)
            if (r->id == b.rowId) return true;
        return false;
    }
    const auto idx = keyFieldIndexes();
    for (const auto& r : rows_)
        if (keyOf(*r, idx) == b.key) return true;
    return false;
}

void Query::gotoBookmark(const Bookmark& b) {
    requireActive();
    checkBrowseMode();
    int found = -1;
    if (b.generation == generation_) {
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i]->id == b.rowId) found = int(i);
    } else if (!b.isNull()) {
        const auto idx = keyFieldIndexes();
        // the same position first: after a re-open the record is usually where it was
        if (b.position < int(rows_.size()) && keyOf(*rows_[size_t(b.position)], idx) == b.key)
            found = b.position;
        for (size_t i = 0; found < 0 && i < rows_.size(); ++i)
            if (keyOf(*rows_[i], idx) == b.key) found = int(i);
    }
    if (found < 0) throw DatabaseError(QStringLiteral("Record not found"), ErrorKind::Usage);
    if (beforeScroll) beforeScroll(*this);
    cur_ = found;
    bof_ = eof_ = false;
    scrolled();
}

void Query::sortBy(const std::vector<std::pair<int, bool>>& keys) {
    requireActive();
    checkBrowseMode();
    if (keys.empty() || rows_.size() < 2) return;
    const quint64 currentId = cur_ >= 0 ? rows_[size_t(cur_)]->id : 0;
    struct Keyed {
        std::vector<QVariant> k;
        std::unique_ptr<Row> row;
    };
    std::vector<Keyed> tmp;
    tmp.reserve(rows_.size());
    for (auto& r : rows_) {
        Keyed e;
        for (auto [f, asc] : keys) e.k.push_back(rowValue(*r, f));
        e.row = std::move(r);
        tmp.push_back(std::move(e));
    }
    std::stable_sort(tmp.begin(), tmp.end(), [&](const Keyed& a, const Keyed& b) {
        for (size_t i = 0; i < keys.size(); ++i) {
            const QVariant &x = a.k[i], &y = b.k[i];
            int c;
            if (x.isNull() || y.isNull())
                c = x.isNull() == y.isNull() ? 0 : (x.isNull() ? -1 : 1);
            else if (x.typeId() == QMetaType::QString)
                c = QString::localeAwareCompare(x.toString(), y.toString());
            else {
                const auto o = QVariant::compare(x, y);
                c = o == QPartialOrdering::Less ? -1 : o == QPartialOrdering::Greater ? 1 : 0;
            }
            if (c != 0) return keys[i].second ? c < 0 : c > 0;
        }
        return false;
    });
    for (size_t i = 0; i < tmp.size(); ++i) {
        rows_[i] = std::move(tmp[i].row);
        if (rows_[i]->id == currentId) cur_ = int(i);
    }
    emit rowsReset();
    scrolled();
}

}  // namespace trevalto::db
