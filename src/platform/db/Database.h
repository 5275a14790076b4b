#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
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

    Params& params() { return params_; }
    const Params& params() const { return params_; }
    std::function<void(Database&)> afterConnect;

    // --- transaction -----------------------------------------------------------------
    bool inTransaction() const;
    void startTransaction();
    void commit();
    void rollback();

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
    std::unordered_map<QByteArray, QByteArray> prepared_;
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
