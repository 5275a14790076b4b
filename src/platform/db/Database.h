#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/db/Error.h"
#include "platform/db/Params.h"

struct pg_conn;
struct pg_result;
typedef struct pg_conn PGconn;

namespace trevalto::db {

class Query;

/// Owns a libpq result.
struct ResultDeleter {
    void operator()(pg_result* r) const;
};
using ResultPtr = std::unique_ptr<pg_result, ResultDeleter>;

/// A cell of a result as the server sent it (UTF-8 text; empty when null), and whether it is
/// null: for callers of Database::exec, which see no libpq.
QString resultText(const ResultPtr& r, int row, int column);
bool resultIsNull(const ResultPtr& r, int row, int column);

/// The connection that every query of the module names by its database name.
/// It either binds to a connection the host opened (bindHandle: marked open, no login, no
/// after-connect hook) or opens one of its own from its Params, then runs its after-connect
/// hook. The connection has one transaction at a time.
class Database {
public:
    explicit Database(const QString& databaseName = QStringLiteral("Data_Base"));
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& databaseName() const { return name_; }
    /// Finds a registered database by name (letter case ignored); nullptr when none.
    static Database* find(const QString& databaseName);

    // --- connection ------------------------------------------------------------------
    /// Binds to a foreign connection. nullptr unbinds. The foreign connection is never closed.
    void bindHandle(PGconn* handle);
    PGconn* handle() const { return conn_; }
    bool isForeign() const { return foreign_; }
    bool connected() const { return conn_ != nullptr; }
    /// Connected and the connection well (not ended by the server or lost).
    bool connectionOk() const;
    /// Connected, well and outside any transaction.
    bool idle() const;
    /// The connection's socket (for a wait on it); -1 when not connected.
    int socket() const;
    /// `name` as an SQL identifier, quoted and escaped by the connection's rules. Throws
    /// DatabaseError when the connection cannot quote it (a text not valid in its encoding).
    static QString quoteIdentifier(PGconn* conn, const QString& name);
    /// Opens an own connection from Params when not connected. "SERVER NAME" holds a libpq
    /// connection string or URI, or just a database name; "USER NAME" and "PASSWORD" the
    /// login. Runs afterConnect once connected; a failing hook closes the connection again.
    void open();
    /// Closes every open query of this database, then the own connection (a foreign one is
    /// only unbound).
    void close();
    void closeDataSets();
    /// libpq connection string of the own connection (without the password).
    static QString conninfoFromParams(const Params& p, bool withPassword);

    /// The login of the bound connection in the keys of Params, as libpq made it: "SERVER
    /// NAME" (host, port and database connected to, with the other options the connection was
    /// made with), "USER NAME" and "PASSWORD" (empty when it was made without one). Empty
    /// when not connected.
    Params connectionParams() const;
    /// Whether `p` names the server, port, database and user of the bound connection: its
    /// "SERVER NAME" and "USER NAME" are empty (the connection's own are meant) or the same;
    /// a server named without its host or port is not known to be the same.
    bool sameLogin(const Params& p) const;

    Params& params() { return params_; }
    const Params& params() const { return params_; }
    std::function<void(Database&)> afterConnect;

    // --- transaction -----------------------------------------------------------------
    bool inTransaction() const;
    /// The open transaction was started here (startTransaction), so its end comes through
    /// commit() or rollback(); false for one the host opened on its connection itself.
    bool ownsTransaction() const { return ownTransaction_ && inTransaction(); }
    /// A statement of the open transaction failed: the server will run nothing more in it
    /// and will only roll it back.
    bool transactionAborted() const;
    void startTransaction();
    /// Commits, or throws (ErrorKind::TransactionAborted) when the transaction cannot be
    /// committed because an earlier statement failed in it: it is rolled back then, as
    /// the server would, and nothing of it was kept.
    void commit();
    /// Rolls back. Queries whose cached changes were committed inside the transaction get
    /// them back as pending (see Query::commitUpdates).
    void rollback();
    /// The error of a commit that could not commit: the transaction was rolled back.
    static DatabaseError abortedTransactionError();
    /// Throws when the open transaction already failed: work added to it would be lost.
    void requireUsableTransaction() const;
    /// Work to run once the open transaction has ended, in the order given, told whether it
    /// committed (after the queries took their changes as saved) or not (rolled back, or its
    /// connection lost). Outside a transaction it runs at once, as committed; inside one the
    /// host opened itself, only when this database next ends a transaction (see
    /// ownsTransaction). The work must handle its own failures: what it throws is dropped, and
    /// the commit stands.
    void afterTransaction(std::function<void(bool committed)> work);
    /// Work to run once the open transaction has committed; dropped when it does not.
    void afterCommit(std::function<void()> work);

    /// How long a save waits for a row another session holds locked before it gives up
    /// (ErrorKind::LockTimeout, nothing written): see LockWait. Zero: as long as the server's
    /// own setting says.
    void setSaveLockTimeout(std::chrono::milliseconds timeout) { saveLockTimeout_ = timeout; }
    std::chrono::milliseconds saveLockTimeout() const { return saveLockTimeout_; }

    // --- direct execution ------------------------------------------------------------
    /// Runs one statement with named parameters bound from values (in order of first
    /// appearance). Throws DatabaseError on failure. Returns the result.
    ResultPtr exec(const QString& sql, const QVariantList& values = {});
    /// Runs a statement that was already turned into "$n" form.
    ResultPtr execRaw(const QByteArray& text, const std::vector<QByteArray>& values,
                      const std::vector<bool>& isNull, const QString& forError);

    /// A statement already in "$n" form with its parameter texts, for execBatch.
    struct Statement {
        QByteArray text;
        std::vector<QByteArray> values;
        std::vector<bool> isNull;
        QString forError;
    };
    /// Runs several statements in one exchange with the server (libpq's pipeline mode)
    /// and returns their results in order. Inside a transaction they run in it; outside,
    /// together in one. When one fails the ones after it do not run: its result and theirs
    /// are null, and failure (when given) takes its error; without failure the error is
    /// thrown once every result was read.
    std::vector<ResultPtr> execBatch(const std::vector<Statement>& statements,
                                     std::optional<DatabaseError>* failure = nullptr);

    /// Connection that queries use: opens an own one if needed.
    PGconn* connection();

    // --- statement cache -------------------------------------------------------------
    /// On an own connection, keeps every statement prepared on the server the first time it
    /// runs and runs it from there afterwards (no parsing and, once the server settles on a
    /// plan, no planning). Meant for connections that run the same few statements over and
    /// over. A foreign connection never caches: its owner may discard prepared statements at
    /// any time, and the failure would abort its transaction.
    void setStatementCache(bool on);
    bool statementCache() const { return cacheStatements_; }
    /// Statements currently prepared by the cache.
    size_t preparedStatements() const { return prepared_.size(); }

private:
    friend class Query;
    friend class Savepoint;
    friend class LockWait;
    void transactionEnded(bool committed);
    /// The error of a statement that failed on c; when the connection broke under it, the
    /// connection-lost error, and a transaction that was open is over (its cached changes
    /// pending again, as after a rollback).
    DatabaseError failure(const pg_result* result, PGconn* c, const QString& forError,
                          bool wasInTransaction, bool committing = false);
    void registerQuery(Query* q);
    void requireIsoDates();
    void unregisterQuery(Query* q);
    /// The cache's statement name for text, preparing it first; empty when the text is not
    /// to be cached.
    QByteArray preparedName(const QByteArray& text, int parameters, const QString& forError);
    void forgetPrepared();

    QString name_;
    PGconn* conn_ = nullptr;
    bool foreign_ = false;
    Params params_;
    std::vector<Query*> queries_;
    bool cacheStatements_ = false;
    int savepoints_ = 0;
    std::chrono::milliseconds saveLockTimeout_{0};
    std::unordered_map<QByteArray, QByteArray> prepared_;
    std::vector<std::function<void(bool)>> afterTransaction_;
    bool ownTransaction_ = false;
};

/// Scoped savepoint inside the open transaction, for a step that may fail without failing
/// the work around it (the original database undid only the failed statement; PostgreSQL
/// aborts the whole transaction). Destroyed without release(), it rolls the transaction back
/// to where it was taken, cached changes of queries committed since then included, and the
/// transaction goes on. Outside a transaction it does nothing: a failed statement there harms
/// nothing else.
///
///     db::Savepoint sp(database);
///     try { query.execSql(); sp.release(); } catch (const db::DatabaseError&) { /* goes on */ }
class Savepoint {
public:
    explicit Savepoint(Database& db);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    /// Keeps what was done since the savepoint.
    void release();
    /// Undoes what was done since the savepoint now; the transaction goes on.
    void rollback();
    bool active() const { return !name_.isEmpty(); }

private:
    void finish(bool keep);
    Database& db_;
    QByteArray name_;
    std::vector<std::pair<Query*, size_t>> marks_;
};

/// Runs work inside a savepoint: when it throws, what it did is undone and the transaction
/// goes on; the exception propagates.
template <typename Work>
void inSavepoint(Database& db, Work&& work) {
    Savepoint sp(db);
    work();
    sp.release();
}

/// Runs work inside a savepoint and reports whether it succeeded; a database error rolls back
/// to the savepoint and is swallowed (other exceptions pass).
template <typename Work>
bool tolerateFailure(Database& db, Work&& work) {
    Savepoint sp(db);
    try {
        work();
    } catch (const DatabaseError&) {
        return false;
    }
    sp.release();
    return true;
}

/// Bounds, for its scope, how long the statements of a save wait for a lock another session
/// holds (the database's saveLockTimeout): one that would wait longer fails with
/// ErrorKind::LockTimeout instead of freezing the screen until the other session ends. Taken
/// inside a transaction, the bound ends with the scope or the transaction, whichever is first;
/// outside one, with the scope. Without a time-out it does nothing.
///
///     db::LockWait wait(database, true);  // also begins the transaction, in one exchange
///     query.applyUpdates();
///     database.commit();
class LockWait {
public:
    /// `beginTransaction`: when no transaction is open, begins one, with the bound in the same
    /// exchange with the server (the bound then lasts as long as the transaction).
    explicit LockWait(Database& db, bool beginTransaction = false);
    ~LockWait();
    LockWait(const LockWait&) = delete;
    LockWait& operator=(const LockWait&) = delete;

private:
    Database& db_;
    bool set_ = false, local_ = false;
    QByteArray before_;
};

/// Scoped transaction: starts one when none is open and rolls it back when destroyed
/// without commit. Inside a transaction already open it does nothing (the owner commits).
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    bool owns() const { return owns_; }

private:
    Database& db_;
    bool owns_ = false;
    bool done_ = false;
};

}  // namespace trevalto::db
