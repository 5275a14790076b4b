/*
 * Binds named parameters to a parsed SQL statement, runs it on its Database through libpq, and
 * keeps the returned rows as an in-memory dataset with a current row and a state. Changing the SQL
 * reparses it and rebuilds the parameter list. open, openTogether and execSql all build a
 * Database::Statement from the parsed text and the bound values first. adopt turns a result into
 * fields and Row entries pointing into it, and appendFrom adds further results behind it.
 */
#include "platform/db/Query.h"

#include <libpq-fe.h>

#include <QHash>

#include "platform/db/Error.h"
#include "QueryRow.h"

namespace trevalto::db {

// ---------------------------------------------------------------------------------------
// Param

void Param::setValue(const QVariant& v) {
    value_ = normalized(v);
    // statement() refuses any parameter that was never marked bound, so a null set through any
    // setter still counts as given.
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
    // An invalid date is stored as a null QVariant.
    setValue(v.isValid() ? QVariant(v) : QVariant());
}
void Param::setAsBlob(const QByteArray& v) {
    type_ = Type::Blob;
    // An empty byte array is stored as a null QVariant, not as a zero-length value.
    setValue(v.isEmpty() ? QVariant() : QVariant(v));
}
void Param::clear() {
    value_ = QVariant();
    // Clearing binds an explicit null rather than unbinding, so the statement can still run.
    bound_ = true;
}

// ---------------------------------------------------------------------------------------
// Query: construction and statement

Query::Query(Database& db, QObject* parent) : QObject(parent), db_(&db) {
    // Registering lets the database reach this query, for example through detachDatabase; the
    // destructor unregisters it.
    db_->registerQuery(this);
}

Query::Query(const QString& databaseName, QObject* parent) : QObject(parent) {
    db_ = Database::find(databaseName);
    if (!db_) throw DatabaseError(QStringLiteral("Database '%1' not found").arg(databaseName));
    db_->registerQuery(this);
}

Query::~Query() {
    if (db_) db_->unregisterQuery(this);
}

void Query::detachDatabase() {
    // Closing first drops the result and rows while the database is still reachable; afterwards
    // database() throws.
    close();
    db_ = nullptr;
}

Database& Query::database() const {
    if (!db_) throw DatabaseError(QStringLiteral("Query has no database"));
    return *db_;
}

void Query::setSql(const QStringList& lines) {
    // An open result belongs to the old text, so any change of SQL closes the query before parsing
    // again.
    if (active()) close();
    sql_ = lines;
    reparse();
}
void Query::setSql(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // An empty text yields no lines, where splitting it would yield one empty line.
    setSql(t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n')));
}
void Query::addSql(const QString& line) {
    if (active()) close();
    sql_.append(line);
    reparse();
}
void Query::clearSql() { setSql(QStringList()); }

namespace {

// The statements of queries, parsed once: a browse opened again and again switches between the
// same few texts (its base statement and the same with its pages). The user interface thread is
// the only one that opens queries.
const ParsedSql& parsedStatement(const QString& sql) {
    static QHash<QString, ParsedSql> parsed;
    auto it = parsed.find(sql);
    if (it == parsed.end()) {
        // The cache is emptied whole once it holds 256 texts, which bounds its size without
        // tracking use.
        if (parsed.size() >= 256) parsed.clear();
        it = parsed.insert(sql, parseSql(sql));
    }
    return it.value();
}

}  // namespace

void Query::reparse() {
    // The cached entry is copied into parsed_, so a later cache clear cannot leave it dangling.
    parsed_ = parsedStatement(sqlText());
    // Values of parameters that keep their name survive a change of the statement.
    std::vector<Param> next;
    next.reserve(size_t(parsed_.names.size()));
    for (const QString& n : parsed_.names) {
        Param p(n);
        // A parameter whose name survives keeps its value and bound flag, matched without regard
        // to case; new names start unbound.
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
    // Joining the lines and trimming rejects SQL made only of blanks or empty lines.
    if (sql_.join(QString()).trimmed().isEmpty())
        throw DatabaseError(QStringLiteral("No SQL statement available"), ErrorKind::Usage);
    Database::Statement st{parsed_.text, std::vector<QByteArray>(params_.size()),
                           std::vector<bool>(params_.size()), sqlText()};
    for (size_t i = 0; i < params_.size(); ++i) {
        if (!params_[i].isBound())
            throw DatabaseError(
                QStringLiteral("No value for parameter '%1'").arg(params_[i].name()),
                ErrorKind::Usage, st.forError);
        // parameterText fills the text form of the value; its false result marks the parameter as
        // SQL NULL.
        st.isNull[i] = !parameterText(params_[i].value(), st.values[i]);
    }
    return st;
}

ResultPtr Query::run(bool forRows) {
    const Database::Statement st = statement();
    ResultPtr r = database().execRaw(st.text, st.values, st.isNull, st.forError);
    // execSql passes false, so only open paths demand a result that carries rows.
    if (forRows) requireRows(r.get());
    return r;
}

void Query::requireRows(pg_result* r) const {
    if (PQresultStatus(r) != PGRES_TUPLES_OK)
        throw DatabaseError(QStringLiteral("The statement returns no rows"), ErrorKind::Usage,
                            sqlText());
}

void Query::open() {
    if (active()) return;
    // beforeOpen runs before the statement is built, so it can still set parameter values.
    if (beforeOpen) beforeOpen(*this);
    adopt(run(true));
}

void Query::openInSavepoint() {
    if (active()) return;
    // The open runs inside a savepoint, so a failing statement leaves the surrounding transaction
    // usable.
    inSavepoint(database(), [this] { open(); });
}

void Query::openTogether(std::initializer_list<Query*> queries) {
    std::vector<Query*> toOpen;
    for (Query* q : queries)
        if (!q->active()) toOpen.push_back(q);
    // Queries already open are skipped; if none is left, nothing is sent.
    if (toOpen.empty()) return;
    Database& db = toOpen.front()->database();
    for (Query* q : toOpen)
        if (&q->database() != &db)
            throw DatabaseError(QStringLiteral("Queries opened together must share their database"),
                                ErrorKind::Usage, q->sqlText());
    std::vector<Database::Statement> statements;
    for (Query* q : toOpen) {
        // All statements are built before anything is sent, so a missing parameter throws before
        // the batch runs.
        if (q->beforeOpen) q->beforeOpen(*q);
        statements.push_back(q->statement());
    }
    std::optional<DatabaseError> failure;
    std::vector<ResultPtr> results = db.execBatch(statements, &failure);
    // Results are adopted in order up to the first missing one; earlier queries stay open, and the
    // batch's error is thrown afterwards.
    for (size_t i = 0; i < toOpen.size() && results[i]; ++i) {
        toOpen[i]->requireRows(results[i].get());
        toOpen[i]->adopt(std::move(results[i]));
    }
    if (failure) throw *failure;
}

void Query::adoptFields(pg_result* res) {
    const int nf = PQnfields(res);
    fields_.clear();
    fields_.reserve(size_t(nf));
    if (!reader_) reader_ = std::make_unique<Reader>();
    reader_->reset(nf);
    for (int f = 0; f < nf; ++f) {
        const QString name = QString::fromUtf8(PQfname(res, f));
        FieldDef& def = fieldDef(name, size_t(f));
        const FieldType type = columnType(res, f, def);
        const int mod = PQfmod(res, f);
        // For character columns the type modifier is the declared length plus 4, so varchar(20)
        // reports 24 and gives size 20; other columns get 0.
        const int size = type == FieldType::String && mod > 4 ? mod - 4 : 0;
        fields_.push_back(
            std::unique_ptr<Field>(new Field(this, def, name, type, PQftype(res, f), f, size)));
    }
}

void Query::adopt(ResultPtr r) {
    result_ = std::move(r);
    pages_.clear();
    pg_result* res = result_.get();
    adoptFields(res);
    journal_.reset();
    const int n = PQntuples(res);
    deleted_.clear();
    // Each Row starts pointing at its own result row; src and origPos are equal until pages are
    // appended.
    rows_.assign(size_t(n), Row{});
    for (int i = 0; i < n; ++i) {
        Row& row = rows_[size_t(i)];
        row.src = i;
        row.origPos = i;
        // Ids come from a counter that is never reset, so a reopened query never reuses an id.
        row.id = nextRowId_++;
    }
    // generation_ changes on every adopt, letting holders of older row data tell that it belongs
    // to an earlier result.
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
    journal_.reset();
    fields_.clear();
    if (reader_) reader_->clear();
    result_.reset();
    pages_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    emit closed();
    emit rowsReset();
    emit stateChanged();
    if (afterClose) afterClose(*this);
}

int Query::appendFrom(Query& page, const std::function<bool(int row)>& take) {
    requireActive();
    page.requireActive();
    pg_result* res = page.result_.get();
    if (!res || !page.pages_.empty() || page.updatesPending() || page.modifying())
        throw DatabaseError(QStringLiteral("Only the rows of a page as read can be appended"),
                            ErrorKind::Usage, page.sqlText());
    const int nf = PQnfields(res);
    bool same = nf == fieldCount();
    // Columns must match in count and in type oid, position by position.
    for (int f = 0; same && f < nf; ++f) same = PQftype(res, f) == fields_[size_t(f)]->oid_;
    if (!same)
        throw DatabaseError(QStringLiteral("The page's columns are not the query's"),
                            ErrorKind::Usage, page.sqlText());
    std::vector<int> taken;
    const int n = PQntuples(res);
    for (int i = 0; i < n; ++i)
        if (!take || take(i)) taken.push_back(i);
    // Rows of the page are numbered on from the last row of the results held.
    const int start = pages_.empty() ? PQntuples(result_.get())
                                     : pages_.back().start + PQntuples(pages_.back().result.get());
    // The result is taken out before page.close(), which would otherwise free it; the page ends
    // closed even when no row is taken.
    ResultPtr kept = std::move(page.result_);
    page.close();
    if (taken.empty()) return 0;
    const int first = recordCount();
    const int count = int(taken.size());
    emit rowsAboutToBeAppended(first, count);
    pages_.push_back(Page{std::move(kept), start});
    rows_.reserve(rows_.size() + taken.size());
    for (int i : taken) {
        Row row;
        row.src = start + i;
        // origPos is the row's position in rows_ at the time it is appended.
        row.origPos = int(rows_.size());
        row.id = nextRowId_++;
        rows_.push_back(std::move(row));
    }
    eof_ = false;
    emit rowsAppended(first, count);
    // When the query held no rows, the first appended row becomes current.
    if (cur_ < 0) {
        cur_ = 0;
        scrolled();
    }
    return count;
}

int Query::execSql() {
    ResultPtr r = run(false);
    const char* n = PQcmdTuples(r.get());
    // PQcmdTuples gives an empty string for commands without a row count, which is returned as 0.
    return n && *n ? std::atoi(n) : 0;
}

}  // namespace trevalto::db
