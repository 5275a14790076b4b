#pragma once

#include <QDateTime>
#include <QString>
#include <stdexcept>
#include <string>

struct pg_result;

namespace trevalto::db {

/// What a database failure means to the caller, derived from the SQLSTATE.
enum class ErrorKind {
    Other,
    Connection,           // class 08: the connection is gone
    Syntax,               // class 42: bad statement, unknown table or column
    UniqueViolation,      // 23505
    ForeignKeyViolation,  // 23503
    NotNullViolation,     // 23502
    CheckViolation,       // 23514
    Serialization,        // 40001
    Deadlock,             // 40P01
    RaisedByServer,       // P0001: text raised by a trigger or function
    Usage,                // the program used the data layer wrongly (unknown parameter...)
    RecordChanged,        // an update or delete did not find exactly its record
    LockTimeout,          // 55P03: waited longer than allowed for a lock another session holds
    TransactionAborted,   // 25P02, or a commit the server turned into a rollback: nothing kept
};

/// Error of the data layer. For server errors it keeps the server's own texts:
/// what() is the full raw text (severity, message, detail, constraint), which is what
/// the error dialog hands to the database's message function.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message, ErrorKind kind = ErrorKind::Usage,
                           const QString& statement = {});

    /// Builds the error from a failed libpq result (nullptr: from the connection's message).
    static DatabaseError fromResult(const pg_result* result, const char* connectionMessage,
                                    const QString& statement);

    /// The connection broke while a statement ran (the server ended the session, the network
    /// went): what() says so in the user's language, whether the statement was the commit of
    /// a transaction (its outcome unknown then) or not (the work in progress is not saved).
    /// The cause's texts stay in primary(), detail() and sqlState() for the technician.
    static DatabaseError connectionLost(const DatabaseError& cause, bool duringCommit);
    /// A failed statement's error means the connection is gone: its SQLSTATE is of class 08
    /// or says the server ended the session (57P01 to 57P03).
    static bool meansConnectionLost(const QString& sqlState);

    ErrorKind kind() const { return kind_; }
    const QString& sqlState() const { return sqlState_; }
    const QString& primary() const { return primary_; }
    const QString& detail() const { return detail_; }
    const QString& hint() const { return hint_; }
    const QString& constraint() const { return constraint_; }
    const QString& statement() const { return statement_; }
    QString text() const { return QString::fromUtf8(what()); }
    /// False when the connection was lost and nothing more can run on it.
    bool connectionUsable() const { return kind_ != ErrorKind::Connection; }

    static ErrorKind kindOf(const QString& sqlState);

    /// A save of a record that someone else changed (or deleted) since it was read
    /// (ErrorKind::RecordChanged): who changed it last and when, as the record's change stamp
    /// says (empty when it does not say), or that it is gone.
    static DatabaseError recordChanged(const QString& message, const QString& statement,
                                       const QString& changedBy, const QDateTime& changedAt,
                                       bool gone);
    const QString& changedBy() const { return changedBy_; }
    const QDateTime& changedAt() const { return changedAt_; }
    bool recordGone() const { return recordGone_; }

private:
    DatabaseError(const std::string& full, ErrorKind kind);
    ErrorKind kind_;
    QString sqlState_, primary_, detail_, hint_, constraint_, statement_;
    QString changedBy_;
    QDateTime changedAt_;
    bool recordGone_ = false;
};

}  // namespace trevalto::db
