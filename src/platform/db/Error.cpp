/*
 * Builds DatabaseError values in three ways: from a failed libpq result, as a translated wrap of a
 * lost connection, or as a conflict over a record changed since it was read. fromResult reads the
 * server's diagnostic fields, joins them into the full text that what() returns and classifies the
 * SQLSTATE through kindOf. kindOf checks meansConnectionLost before the exact codes.
 */
#include "platform/db/Error.h"

#include <libpq-fe.h>

#include <QCoreApplication>

namespace trevalto::db {

// The message is both what() and primary(); sqlState() stays empty, so the kind is exactly the one
// passed.
DatabaseError::DatabaseError(const QString& message, ErrorKind kind, const QString& statement)
    : std::runtime_error(message.toStdString()),
      kind_(kind),
      primary_(message),
      statement_(statement) {}

// Sets only what() and the kind; the factories fill the other fields afterwards.
DatabaseError::DatabaseError(const std::string& full, ErrorKind kind)
    : std::runtime_error(full), kind_(kind) {}

// Order matters: the connection classes are checked first, then exact codes, then the class 42
// prefix. For example, "57P01" gives Connection, "42P01" gives Syntax and "22012" gives Other.
ErrorKind DatabaseError::kindOf(const QString& s) {
    if (meansConnectionLost(s)) return ErrorKind::Connection;
    if (s == QLatin1String("23505")) return ErrorKind::UniqueViolation;
    if (s == QLatin1String("23503")) return ErrorKind::ForeignKeyViolation;
    if (s == QLatin1String("23502")) return ErrorKind::NotNullViolation;
    if (s == QLatin1String("23514")) return ErrorKind::CheckViolation;
    if (s == QLatin1String("40001")) return ErrorKind::Serialization;
    if (s == QLatin1String("40P01")) return ErrorKind::Deadlock;
    if (s == QLatin1String("P0001")) return ErrorKind::RaisedByServer;
    if (s == QLatin1String("25P02")) return ErrorKind::TransactionAborted;
    if (s == QLatin1String("55P03")) return ErrorKind::LockTimeout;
    if (s.startsWith(QLatin1String("42"))) return ErrorKind::Syntax;
    return ErrorKind::Other;
}

DatabaseError DatabaseError::recordChanged(const QString& message, const QString& statement,
                                           const QString& changedBy, const QDateTime& changedAt,
                                           bool gone) {
    // Goes through the public constructor, so the message is also primary() and what(), and
    // sqlState() stays empty.
    DatabaseError e(message, ErrorKind::RecordChanged, statement);
    e.changedBy_ = changedBy;
    e.changedAt_ = changedAt;
    e.recordGone_ = gone;
    return e;
}

bool DatabaseError::meansConnectionLost(const QString& s) {
    return s.startsWith(QLatin1String("08")) || s == QLatin1String("57P01") ||
           s == QLatin1String("57P02") || s == QLatin1String("57P03");
}

DatabaseError DatabaseError::connectionLost(const DatabaseError& cause, bool duringCommit) {
    const QString text =
        duringCommit
            ? QCoreApplication::translate(
                  "trevalto::db::DatabaseError",
                  "A conexão com o banco de dados foi perdida enquanto a gravação era "
                  "confirmada: não é possível saber se ela foi gravada. Confira o registro "
                  "depois que a conexão voltar.")
            : QCoreApplication::translate(
                  "trevalto::db::DatabaseError",
                  "A conexão com o banco de dados foi perdida: o que estava sendo gravado não "
                  "foi salvo. Tente de novo quando a conexão voltar.");
    DatabaseError e(text.toStdString(), ErrorKind::Connection);
    // Falls back to "08006" when the cause carried no SQLSTATE, so sqlState() stays in class 08
    // like the Connection kind. The cause's constraint is not carried over.
    e.sqlState_ = cause.sqlState_.isEmpty() ? QStringLiteral("08006") : cause.sqlState_;
    e.primary_ = cause.primary_;
    e.detail_ = cause.detail_;
    e.hint_ = cause.hint_;
    e.statement_ = cause.statement_;
    return e;
}

DatabaseError DatabaseError::fromResult(const pg_result* result, const char* connectionMessage,
                                        const QString& statement) {
    // Gives an empty QString when there is no result or the server did not send that field.
    auto field = [&](int code) {
        const char* v = result ? PQresultErrorField(result, code) : nullptr;
        return v ? QString::fromUtf8(v) : QString();
    };
    QString sqlState = field(PG_DIAG_SQLSTATE);
    QString primary = field(PG_DIAG_MESSAGE_PRIMARY);
    QString detail = field(PG_DIAG_MESSAGE_DETAIL);
    QString hint = field(PG_DIAG_MESSAGE_HINT);
    QString constraint = field(PG_DIAG_CONSTRAINT_NAME);
    QString severity = field(PG_DIAG_SEVERITY_NONLOCALIZED);
    // The table and column the server names: the message function names the record and
    // the field by them.
    const QString schema = field(PG_DIAG_SCHEMA_NAME);
    const QString table = field(PG_DIAG_TABLE_NAME);
    const QString column = field(PG_DIAG_COLUMN_NAME);

    QString full;
    // Without a primary message, the failure is taken as one at connection level. The text comes
    // from the result's message, else the connection's message, else a fixed text. The state
    // defaults to "08006", so kindOf gives Connection.
    if (primary.isEmpty()) {
        const char* raw = result ? PQresultErrorMessage(result) : nullptr;
        if (!raw || !*raw) raw = connectionMessage;
        full = QString::fromUtf8(raw ? raw : "unknown database error").trimmed();
        if (sqlState.isEmpty()) sqlState = QStringLiteral("08006");
        primary = full;
    } else {
        // The severity is the nonlocalized one, so labels stay in English. For example: "ERROR:
        // duplicate key\nCONSTRAINT:  t_pkey\nSQLSTATE:  23505", which classifies as
        // UniqueViolation.
        full = (severity.isEmpty() ? QStringLiteral("ERROR") : severity) + QStringLiteral(":  ") +
               primary;
        if (!detail.isEmpty()) full += QStringLiteral("\nDETAIL:  ") + detail;
        if (!hint.isEmpty()) full += QStringLiteral("\nHINT:  ") + hint;
        if (!constraint.isEmpty()) full += QStringLiteral("\nCONSTRAINT:  ") + constraint;
        if (!table.isEmpty())
            full += QStringLiteral("\nTABLE:  ") +
                    (schema.isEmpty() ? table : schema + QLatin1Char('.') + table);
        if (!column.isEmpty()) full += QStringLiteral("\nCOLUMN:  ") + column;
        if (!sqlState.isEmpty()) full += QStringLiteral("\nSQLSTATE:  ") + sqlState;
    }
    // Schema, table and column reach only what(); there are no accessors that keep them.
    DatabaseError e(full.toStdString(), kindOf(sqlState));
    e.sqlState_ = sqlState;
    e.primary_ = primary;
    e.detail_ = detail;
    e.hint_ = hint;
    e.constraint_ = constraint;
    e.statement_ = statement;
    return e;
}

}  // namespace trevalto::db
