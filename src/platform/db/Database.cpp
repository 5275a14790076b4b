/*
 * Keeps a process-wide registry of named connections and runs the module's statements on them.
 * exec() turns named parameters into $n form and execRaw() runs the statement, through a
 * server-prepared statement when the cache has or can make one. failure() turns a broken
 * connection into a connection-lost error that also ends the open transaction. Each transaction
 * end tells every registered query, then runs the queued after-transaction work. Savepoint marks
 * the queries' journals so that a rollback to it undoes them too, and execBatch() sends several
 * statements in one pipeline, which LockWait uses to begin a transaction together with its lock
 * time-out.
 */
#include "platform/db/Database.h"

#include <libpq-fe.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/db/Sql.h"

namespace trevalto::db {

void ResultDeleter::operator()(pg_result* r) const { PQclear(r); }

// libpq gives an empty string for a null cell; row and column must lie inside the result.
QString resultText(const ResultPtr& r, int row, int column) {
    return QString::fromUtf8(PQgetvalue(r.get(), row, column));
}

bool resultIsNull(const ResultPtr& r, int row, int column) {
    return PQgetisnull(r.get(), row, column) != 0;
}

namespace {
// A function-local static, so the list exists before the first Database registers, whatever order
// static objects are made in.
std::vector<Database*>& registry() {
    static std::vector<Database*> all;
    return all;
}

// Drops server notices and warnings, which libpq would otherwise print on standard error.
void quietNotices(void*, const PGresult*) {}

/// The parameter values as libpq takes them: a null pointer for SQL NULL.
std::vector<const char*> parameterPointers(const std::vector<QByteArray>& values,
                                           const std::vector<bool>& isNull) {
    // isNull needs an entry for each value, and the pointers stay valid only as long as values
    // does.
    std::vector<const char*> ptrs(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        ptrs[i] = isNull[i] ? nullptr : values[i].constData();
    return ptrs;
}

/// Statements a cache keeps at most; later ones run unprepared.
constexpr size_t kMaxPrepared = 128;
}  // namespace

Database::Database(const QString& databaseName) : name_(databaseName) {
    registry().push_back(this);
}

Database::~Database() {
    // Walks a copy, since a query that unregisters itself while detaching would otherwise change
    // the list under the loop.
    for (Query* q : std::vector<Query*>(queries_)) q->detachDatabase();
    // A foreign connection belongs to the host and is left open.
    if (conn_ && !foreign_) PQfinish(conn_);
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Database* Database::find(const QString& databaseName) {
    // When two databases share a name, the one registered first wins; "data_base" finds
    // "Data_Base".
    for (Database* d : registry())
        if (d->name_.compare(databaseName, Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

void Database::registerQuery(Query* q) { queries_.push_back(q); }
void Database::unregisterQuery(Query* q) {
    queries_.erase(std::remove(queries_.begin(), queries_.end(), q), queries_.end());
}

void Database::closeDataSets() {
    for (Query* q : std::vector<Query*>(queries_)) q->close();
}

void Database::bindHandle(PGconn* handle) {
    // Checked before the current connection is touched, so a broken handle leaves the old binding
    // in place.
    if (handle && PQstatus(handle) != CONNECTION_OK)
        throw DatabaseError(QStringLiteral("Invalid database handle"), ErrorKind::Connection);
    if (conn_ && !foreign_) PQfinish(conn_);
    // Prepared names and queued work belong to the old connection and mean nothing on the new one.
    forgetPrepared();
    afterTransaction_.clear();
    conn_ = handle;
    foreign_ = handle != nullptr;
    if (conn_) requireIsoDates();
}

// Dates and times are read in the server's text form, which must be ISO
// ("2026-12-15 08:30:00"); a session in another style is switched to ISO, day first.
void Database::requireIsoDates() {
    const char* style = PQparameterStatus(conn_, "DateStyle");
    // The server reports DateStyle as output style, then order, such as "ISO, MDY". Only the
    // output style matters for reading, so any ISO setting is kept, while "SQL, DMY" leads to the
    // SET below.
    if (style && std::strncmp(style, "ISO", 3) == 0) return;
    ResultPtr r(PQexec(conn_, "SET DateStyle TO ISO, DMY"));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        throw failure(r.get(), conn_, QStringLiteral("SET DateStyle"), false);
}

QString Database::conninfoFromParams(const Params& p, bool withPassword) {
    // Escapes backslash and single quote with a backslash and wraps the value in quotes, so spaces
    // or quotes inside it stay one value.
    auto quote = [](const QString& v) {
        QString e = v;
        e.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('\''), QStringLiteral("\\'"));
        return QLatin1Char('\'') + e + QLatin1Char('\'');
    };
    QString server = p.value(QStringLiteral("SERVER NAME")).trimmed();
    QString info;
    // A text with '=' is taken as a keyword string and one starting with "postgres" as a URI, and
    // both pass as they are; any other non-empty text is the database name. Server "erp" and user
    // "sales" give dbname='erp' user='sales' application_name='trevalto suprimentos'.
    if (server.contains(QLatin1Char('=')) || server.startsWith(QLatin1String("postgres")))
        info = server;
    else if (!server.isEmpty())
        info = QStringLiteral("dbname=") + quote(server);
    const QString user = p.value(QStringLiteral("USER NAME"));
    if (!user.isEmpty()) info += QStringLiteral(" user=") + quote(user);
    const QString password = p.value(QStringLiteral("PASSWORD"));
    if (withPassword && !password.isEmpty()) info += QStringLiteral(" password=") + quote(password);
    info += QStringLiteral(" application_name='trevalto suprimentos'");
    // Trimming removes the leading space left when no server was given.
    return info.trimmed();
}

namespace {

QString quotedValue(const QString& v) {
    QString e = v;
    e.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + e + QLatin1Char('\'');
}

// libpq returns null for some of these values, and a null pointer gives an empty QString.
QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

/// The options of a connection string; empty when it cannot be read.
std::unordered_map<std::string, QString> parsedConninfo(const QString& conninfo) {
    std::unordered_map<std::string, QString> out;
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    PQfreemem(error);
    // An unreadable string gives an empty map, so every key then reads as empty.
    if (!options) return out;
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (o->val && *o->val) out[o->keyword] = QString::fromUtf8(o->val);
    PQconninfoFree(options);
    return out;
}

}  // namespace

Params Database::connectionParams() const {
    Params out;
    if (!conn_) return out;
    // Built from what the connection actually reached (PQhost, PQport, PQdb), not from the text it
    // was opened with.
    QString server = QStringLiteral("host=%1 port=%2 dbname=%3")
                         .arg(quotedValue(text(PQhost(conn_))), quotedValue(text(PQport(conn_))),
                              quotedValue(text(PQdb(conn_))));
    // The other options the connection was made with (TLS and the like) go along; the login
    // has its own keys, and the client's name and encoding are the module's own.
    if (PQconninfoOption* options = PQconninfo(conn_)) {
        for (PQconninfoOption* o = options; o->keyword; ++o) {
            const std::string k(o->keyword);
            if (!o->val || !*o->val || k == "host" || k == "port" || k == "dbname" ||
                k == "user" || k == "password" || k == "passfile" || k == "application_name" ||
                k == "fallback_application_name" || k == "client_encoding")
                continue;
            if (k == "hostaddr") {
                // PQhostaddr gives the address the connection actually uses.
                server += QStringLiteral(" hostaddr=") + quotedValue(text(PQhostaddr(conn_)));
                continue;
            }
            server += QStringLiteral(" %1=%2").arg(QString::fromStdString(k),
                                                   quotedValue(QString::fromUtf8(o->val)));
        }
        PQconninfoFree(options);
    }
    out.setValue(QStringLiteral("SERVER NAME"), server);
    out.setValue(QStringLiteral("USER NAME"), text(PQuser(conn_)));
    out.setValue(QStringLiteral("PASSWORD"), text(PQpass(conn_)));
    return out;
}

bool Database::sameLogin(const Params& p) const {
    if (!conn_) return false;
    const QString user = p.value(QStringLiteral("USER NAME"));
    if (!user.isEmpty() && user != text(PQuser(conn_))) return false;
    // With no server named, the connection's own is meant, so a matching user is enough.
    if (p.value(QStringLiteral("SERVER NAME")).trimmed().isEmpty()) return true;
    Params server;
    server.setValue(QStringLiteral("SERVER NAME"), p.value(QStringLiteral("SERVER NAME")));
    // libpq's own parser reads the named server. A bare "erp" parses to dbname=erp with no host or
    // port, so its empty host differs from PQhost and the answer is false.
    auto named = parsedConninfo(conninfoFromParams(server, false));
    // A user written inside the connection string must match too.
    if (named.count("user") && named["user"] != text(PQuser(conn_))) return false;
    return named["host"] == text(PQhost(conn_)) && named["port"] == text(PQport(conn_)) &&
           named["dbname"] == text(PQdb(conn_));
}

void Database::open() {
    if (conn_) return;
    const QByteArray info = conninfoFromParams(params_, true).toUtf8();
    PGconn* c = PQconnectdb(info.constData());
    if (PQstatus(c) != CONNECTION_OK) {
        // The server's text, never the connection string (it holds the password).
        const QString msg = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        PQfinish(c);
        throw DatabaseError(msg, ErrorKind::Connection);
    }
    // Set before the first statement, so the session's notices never reach standard error.
    PQsetNoticeReceiver(c, quietNotices, nullptr);
    // Values are sent with toUtf8 and read with fromUtf8, whatever the server's default client
    // encoding.
    PQsetClientEncoding(c, "UTF8");
    conn_ = c;
    foreign_ = false;
    // A connection whose date style cannot be set is closed again, so conn_ never holds one that
    // would read dates wrongly, and the next open() starts afresh.
    try {
        requireIsoDates();
    } catch (...) {
        PQfinish(conn_);
        conn_ = nullptr;
        forgetPrepared();
        throw;
    }
    // The hook runs on a fully set-up connection; if it throws, the connection is closed and the
    // error rethrown, as for the date style.
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            PQfinish(conn_);
            conn_ = nullptr;
            forgetPrepared();
            throw;
        }
    }
}

void Database::close() {
    // Queued work of an open transaction is dropped without running, and the queries are closed
    // while the connection still exists.
    afterTransaction_.clear();
    closeDataSets();
    if (conn_ && !foreign_) PQfinish(conn_);
    forgetPrepared();
    conn_ = nullptr;
    foreign_ = false;
}

PGconn* Database::connection() {
    // Opens lazily; open()'s errors reach the caller.
    if (!conn_) open();
    return conn_;
}

bool Database::inTransaction() const {
    if (!conn_) return false;
    const auto s = PQtransactionStatus(conn_);
    // INERROR counts because a failed transaction stays open until it is rolled back; ACTIVE is a
    // statement still running in it.
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void Database::startTransaction() {
    // No nesting: a step inside an open transaction uses a Savepoint instead.
    if (inTransaction()) throw DatabaseError(QStringLiteral("A transaction is already active"));
    exec(QStringLiteral("BEGIN"));
    ownTransaction_ = true;
}

bool Database::connectionOk() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

bool Database::idle() const { return connectionOk() && PQtransactionStatus(conn_) == PQTRANS_IDLE; }

int Database::socket() const { return conn_ ? PQsocket(conn_) : -1; }

QString Database::quoteIdentifier(PGconn* conn, const QString& name) {
    const QByteArray utf8 = name.toUtf8();
    char* quoted = PQescapeIdentifier(conn, utf8.constData(), size_t(utf8.size()));
    // libpq returns null when the text is not valid in the connection's encoding; otherwise the
    // quoted copy is freed with PQfreemem.
    if (!quoted) throw DatabaseError(QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    const QString out = QString::fromUtf8(quoted);
    PQfreemem(quoted);
    return out;
}

bool Database::transactionAborted() const {
    return conn_ && PQtransactionStatus(conn_) == PQTRANS_INERROR;
}

DatabaseError Database::abortedTransactionError() {
    return DatabaseError(
        QCoreApplication::translate(
            "trevalto::db::Database",
            "A transação do banco de dados foi interrompida por um erro anterior e foi desfeita: "
            "nada do que ela fez foi gravado."),
        ErrorKind::TransactionAborted);
}

void Database::requireUsableTransaction() const {
    if (!transactionAborted()) return;
    throw DatabaseError(
        QCoreApplication::translate(
            "trevalto::db::Database",
            "A transação aberta no banco de dados foi interrompida por um erro anterior: nada "
            "pode ser gravado nela antes que seja desfeita."),
        ErrorKind::TransactionAborted);
}

void Database::commit() {
    if (!inTransaction()) throw DatabaseError(QStringLiteral("No transaction is active"));
    // The server would only roll it back. Doing so here frees the connection and runs the
    // end-of-transaction work as not committed before the caller learns nothing was kept.
    if (transactionAborted()) {
        rollback();
        throw abortedTransactionError();
    }
    ResultPtr r;
    try {
        r = exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // a commit that failed (a deferred constraint, say) leaves no transaction behind
        if (!inTransaction()) transactionEnded(false);
        throw;
    }
    // The server answers COMMIT with ROLLBACK, and no error, when the transaction had failed.
    if (qstrcmp(PQcmdStatus(r.get()), "ROLLBACK") == 0) {
        transactionEnded(false);
        throw abortedTransactionError();
    }
    transactionEnded(true);
}

void Database::rollback() {
    if (!inTransaction()) throw DatabaseError(QStringLiteral("No transaction is active"));
    try {
        exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
        if (!inTransaction()) transactionEnded(false);
        throw;
    }
    transactionEnded(false);
}

void Database::transactionEnded(bool committed) {
    // Savepoints end with the transaction, so the next transaction's first savepoint is
    // trevalto_sp1 again.
    savepoints_ = 0;
    ownTransaction_ = false;
    // Walks a copy, since a query may unregister itself while being told. On commit the queries
    // take their changes as saved; otherwise each journal rolls back to mark 0, its start.
    for (Query* q : std::vector<Query*>(queries_)) {
        if (committed)
            q->transactionCommitted();
        else
            q->rollBackJournal(0);
    }
    // Taken out before running, so work that queues more lands in a fresh list for the next
    // transaction. Exceptions are dropped, so a failing item cannot stop the ones after it.
    std::vector<std::function<void(bool)>> work = std::exchange(afterTransaction_, {});
    for (auto& w : work) {
        try {
            w(committed);
        } catch (...) {
        }
    }
}

void Database::afterTransaction(std::function<void(bool committed)> work) {
    // With no transaction open, nothing can roll the work back, so it runs now as committed.
    if (!inTransaction()) {
        try {
            work(true);
        } catch (...) {
        }
        return;
    }
    afterTransaction_.push_back(std::move(work));
}

void Database::afterCommit(std::function<void()> work) {
    afterTransaction([work = std::move(work)](bool committed) {
        if (committed) work();
    });
}

ResultPtr Database::exec(const QString& sql, const QVariantList& values) {
    const ParsedSql parsed = parseSql(sql);
    // The count must match the names parseSql found; a mismatch is a usage error that carries the
    // SQL.
    if (parsed.names.size() != values.size())
        throw DatabaseError(QStringLiteral("Statement expects %1 parameter(s), %2 given")
                                .arg(parsed.names.size())
                                .arg(values.size()),
                            ErrorKind::Usage, sql);
    std::vector<QByteArray> texts(values.size());
    std::vector<bool> nulls(values.size());
    // parameterText fills each value's text and returns false for a value to be bound as SQL NULL.
    for (int i = 0; i < values.size(); ++i) nulls[i] = !parameterText(values[i], texts[i]);
    return execRaw(parsed.text, texts, nulls, sql);
}

void Database::setStatementCache(bool on) {
    cacheStatements_ = on;
    // Only an own connection has cache entries on the server to drop.
    if (!on && conn_ && !foreign_ && !prepared_.empty()) {
        // Outside a transaction only: a failure inside one would abort the caller's work.
        if (PQtransactionStatus(conn_) == PQTRANS_IDLE) ResultPtr(PQexec(conn_, "DEALLOCATE ALL"));
    }
    if (!on) forgetPrepared();
}

void Database::forgetPrepared() { prepared_.clear(); }

QByteArray Database::preparedName(const QByteArray& text, int parameters, const QString& forError) {
    // Empty means the statement runs unprepared, because the cache is off or the connection is
    // foreign.
    if (!cacheStatements_ || foreign_) return {};
    if (auto it = prepared_.find(text); it != prepared_.end()) return it->second;
    // At the cap, new texts run unprepared, while the ones already cached keep being used.
    if (prepared_.size() >= kMaxPrepared) return {};
    // Names follow the count: with 3 cached, the next is trevalto_s4.
    const QByteArray name = "trevalto_s" + QByteArray::number(qulonglong(prepared_.size()) + 1);
    // Read before the call, since a connection lost during it no longer reports a transaction.
    const bool wasInTransaction = inTransaction();
    ResultPtr r(PQprepare(conn_, name.constData(), text.constData(), parameters, nullptr));
    // A failed prepare is thrown, so the statement does not run at all; failure() handles a lost
    // connection.
    if (!r || PQresultStatus(r.get()) != PGRES_COMMAND_OK)
        throw failure(r.get(), conn_, forError, wasInTransaction);
    prepared_.emplace(text, name);
    return name;
}

ResultPtr Database::execRaw(const QByteArray& text, const std::vector<QByteArray>& values,
                            const std::vector<bool>& isNull, const QString& forError) {
    PGconn* c = connection();
    const std::vector<const char*> ptrs = parameterPointers(values, isNull);
    const QByteArray name = preparedName(text, int(values.size()), forError);
    const bool wasInTransaction = inTransaction();
    ResultPtr r(name.isEmpty() ? PQexecParams(c, text.constData(), int(values.size()), nullptr,
                                              ptrs.data(), nullptr, nullptr, 0)
                               : PQexecPrepared(c, name.constData(), int(values.size()),
                                                ptrs.data(), nullptr, nullptr, 0));
    const auto st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    // COMMAND_OK and TUPLES_OK are the only successes; any other status, or no result, throws.
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        throw failure(r.get(), c, forError, wasInTransaction, text == "COMMIT");
    return r;
}

DatabaseError Database::failure(const pg_result* result, PGconn* c, const QString& forError,
                                bool wasInTransaction, bool committing) {
    DatabaseError e = DatabaseError::fromResult(result, PQerrorMessage(c), forError);
    // An ordinary error leaves the connection and transaction as they are, and the caller throws
    // it.
    if (PQstatus(c) != CONNECTION_BAD && !DatabaseError::meansConnectionLost(e.sqlState()))
        return e;
    // Nothing runs on this connection any more: the transaction went with it, and so did
    // the statements the server had prepared.
    forgetPrepared();
    if (wasInTransaction) transactionEnded(false);
    return DatabaseError::connectionLost(e, committing);
}

std::vector<ResultPtr> Database::execBatch(const std::vector<Statement>& statements,
                                           std::optional<DatabaseError>* failed) {
    PGconn* c = connection();
    std::vector<ResultPtr> results;
    if (statements.empty()) return results;

    // Leaves pipeline mode whatever happens; a connection still busy after a failure is
    // drained first so that it can take the next statement.
    struct Pipeline {
        PGconn* c;
        // PQexitPipelineMode returns 1 only once no results are pending, so results are read and
        // dropped up to the sync marker before exit is tried again.
        ~Pipeline() {
            if (PQpipelineStatus(c) == PQ_PIPELINE_OFF) return;
            if (PQexitPipelineMode(c) == 1) return;
            while (PGresult* r = PQgetResult(c)) {
                const bool sync = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
                PQclear(r);
                if (sync && PQexitPipelineMode(c) == 1) return;
            }
            PQexitPipelineMode(c);
        }
    };
    const bool wasInTransaction = inTransaction();
    auto connectionError = [&](const QString& forError) {
        return failure(nullptr, c, forError, wasInTransaction);
    };
    // Entering fails when the connection is busy or broken, and failure() reports it like any lost
    // connection.
    if (PQenterPipelineMode(c) != 1) throw connectionError(statements.front().forError);
    Pipeline guard{c};
    for (const Statement& s : statements) {
        const std::vector<const char*> ptrs = parameterPointers(s.values, s.isNull);
        QByteArray name;  // prepared already by the cache, or sent as it is
        // Only statements the cache already prepared run from it. Nothing new is prepared inside
        // the pipeline, so the rest go as text.
        if (cacheStatements_ && !foreign_)
            if (auto it = prepared_.find(s.text); it != prepared_.end()) name = it->second;
        const int sent = name.isEmpty()
                             ? PQsendQueryParams(c, s.text.constData(), int(s.values.size()),
                                                 nullptr, ptrs.data(), nullptr, nullptr, 0)
                             : PQsendQueryPrepared(c, name.constData(), int(s.values.size()),
                                                   ptrs.data(), nullptr, nullptr, 0);
        if (sent != 1) throw connectionError(s.forError);
    }
    // One sync covers the whole batch, so outside a transaction a failure also undoes the
    // statements before it.
    if (PQpipelineSync(c) != 1) throw connectionError(statements.front().forError);

    // Each statement's results end with a null; one after a failure only says it was
    // skipped. The pipeline's end comes last.
    std::optional<DatabaseError> failure;
    for (const Statement& s : statements) {
        // If the second of three statements fails, the results are r1, null, null; the third's
        // result only reports that it was skipped and is dropped.
        ResultPtr r(PQgetResult(c));
        const auto st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
        if (!failure && st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            failure = this->failure(r.get(), c, s.forError, wasInTransaction);
        results.push_back(failure ? nullptr : std::move(r));
        while (PGresult* rest = PQgetResult(c)) PQclear(rest);
    }
    // The sync marker must come last; without it the exchange is out of step, which is reported as
    // a connection failure.
    ResultPtr end(PQgetResult(c));
    if (!failure && (!end || PQresultStatus(end.get()) != PGRES_PIPELINE_SYNC))
        failure = connectionError(statements.front().forError);
    if (failure) {
        // With no place to report it, the first error is thrown only now, after every result was
        // read and the pipeline can be left.
        if (!failed) throw *failure;
        *failed = std::move(failure);
    }
    return results;
}

Savepoint::Savepoint(Database& db) : db_(db) {
    if (!db_.inTransaction()) return;
    db_.requireUsableTransaction();
    // Numbered by depth: a transaction's first savepoint is trevalto_sp1 and one taken inside it
    // trevalto_sp2. The count is undone when SAVEPOINT fails.
    const QByteArray name = "trevalto_sp" + QByteArray::number(++db_.savepoints_);
    try {
        db_.exec(QString::fromLatin1("SAVEPOINT " + name));
    } catch (...) {
        --db_.savepoints_;
        throw;
    }
    name_ = name;
    // Each query registered now keeps its journal position; queries registered later have no mark
    // and are not rolled back.
    for (Query* q : db_.queries_) marks_.emplace_back(q, q->journalMark());
}

Savepoint::~Savepoint() {
    // Released, rolled back or never taken (outside a transaction): nothing to do.
    if (!active()) return;
    try {
        finish(false);
    } catch (...) {
    }
}

void Savepoint::release() { finish(true); }
void Savepoint::rollback() { finish(false); }

void Savepoint::finish(bool keep) {
    if (!active()) return;
    // Cleared first, so the savepoint ends at most once even if a statement below throws.
    const QByteArray name = std::exchange(name_, QByteArray());
    if (!db_.inTransaction()) return;  // the transaction ended, savepoint and all
    if (!keep) {
        // ROLLBACK TO keeps the savepoint, so the RELEASE below follows in both cases. It also
        // clears an aborted transaction's failed state.
        db_.exec(QString::fromLatin1("ROLLBACK TO SAVEPOINT " + name));
        // Only queries still registered are rolled back, so the pointer of a query destroyed since
        // then is skipped.
        for (auto [q, mark] : marks_)
            if (std::find(db_.queries_.begin(), db_.queries_.end(), q) != db_.queries_.end())
                q->rollBackJournal(mark);
    }
    db_.exec(QString::fromLatin1("RELEASE SAVEPOINT " + name));
}

Transaction::Transaction(Database& db) : db_(db) {
    // Inside an open transaction nothing starts, and owns_ stays false.
    if (!db_.inTransaction()) {
        db_.startTransaction();
        owns_ = true;
    }
}

Transaction::~Transaction() {
    // Only a transaction begun here, not committed and still open, is rolled back, and its errors
    // are dropped.
    if (owns_ && !done_ && db_.inTransaction()) {
        try {
            db_.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    // done_ is set only after commit returns, so if it throws, the destructor still rolls back
    // what remains.
    if (owns_ && !done_) db_.commit();
    done_ = true;
}

}  // namespace trevalto::db

namespace trevalto::db {

LockWait::LockWait(Database& db, bool beginTransaction) : db_(db) {
    const auto timeout = db.saveLockTimeout();
    if (beginTransaction && !db.inTransaction()) {
        // Without a time-out, the plain startTransaction is enough.
        if (timeout.count() <= 0) {
            db.startTransaction();
            return;
        }
        // A 5000 ms time-out gives the text "5000ms". set_config's third argument true makes it
        // last until the transaction ends.
        const QByteArray bound = QByteArray::number(qlonglong(timeout.count())) + "ms";
        const QString forError = QStringLiteral("BEGIN");
        try {
            // BEGIN and set_config go to the server in one pipeline, in one round trip.
            db.execBatch(
                {{"BEGIN", {}, {}, forError},
                 {"SELECT set_config('lock_timeout', $1, true)", {bound}, {false}, forError}});
        } catch (...) {
            if (db.inTransaction()) db.rollback();  // begun, and the bound refused
            throw;
        }
        // Begun here, as by startTransaction: its end comes through commit() or rollback().
        db.ownTransaction_ = true;
        return;  // the bound goes with the transaction
    }
    // When not connected, nothing is set and no connection is opened for it.
    if (timeout.count() <= 0 || !db.connected()) return;
    // Inside a transaction the setting is local and ends with it. Outside one it is set for the
    // session, and the destructor puts the old value back.
    local_ = db.inTransaction();
    const ResultPtr r =
        db.exec(QStringLiteral("SELECT current_setting('lock_timeout'), "
                               "set_config('lock_timeout', :timeout, CAST(:local AS boolean))"),
                {QString::number(timeout.count()) + QStringLiteral("ms"),
                 local_ ? QStringLiteral("true") : QStringLiteral("false")});
    // The first column holds the setting as it was before, kept for the destructor.
    before_ = QByteArray(PQgetvalue(r.get(), 0, 0));
    set_ = true;
}

LockWait::~LockWait() {
    // An aborted transaction runs nothing, and a bound never set needs no restoring.
    if (!set_ || !db_.connected() || db_.transactionAborted()) return;
    // A bound taken inside a transaction that has ended went with it.
    if (local_ && !db_.inTransaction()) return;
    try {
        db_.exec(QStringLiteral("SELECT set_config('lock_timeout', :before, CAST(:local AS "
                                "boolean))"),
                 {QString::fromUtf8(before_),
                  local_ ? QStringLiteral("true") : QStringLiteral("false")});
    } catch (const DatabaseError&) {
    }
}

}  // namespace trevalto::db
