/*
 * Opens the host's libpq connection, prepares its session through the quelt functions, and hands
 * the module its session rows in quelt.quelt_session. execute runs every statement here with text
 * parameters and turns a failed result into a HostError. The expected order is connectHost, then a
 * SessionHandOff (BEGIN and the rows), the module's DBSync on the same connection, then commit();
 * without commit the destructor rolls the rows back.
 */
#include "HostSession.h"

#include <vector>

#include "ModuleLibrary.h"

namespace trevalto::host {

void execute(PGconn* conn, const char* sql, std::initializer_list<QString> values) {
    // The UTF-8 copies stay in texts until the call returns, since pointers holds only their
    // addresses; pointers is filled only after texts is complete.
    std::vector<QByteArray> texts;
    for (const QString& v : values) texts.push_back(v.toUtf8());
    std::vector<const char*> pointers;
    for (const QByteArray& t : texts) pointers.push_back(t.constData());
    PGresult* r = PQexecParams(conn, sql, int(pointers.size()), nullptr, pointers.data(), nullptr,
                               nullptr, 0);
    const ExecStatusType status = PQresultStatus(r);
    const QString message = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw HostError(message);
}

Connection connectHost(const HostOptions& options) {
    const QByteArray info = options.conninfo.toUtf8();
    const char* keywords[] = {"dbname", "application_name", "client_encoding", nullptr};
    // libpq ignores empty entries, so an empty conninfo leaves the database to be chosen from the
    // environment variables.
    const char* values[] = {info.constData(), "trevalto-host", "UTF8", nullptr};
    // expand_dbname: the first "dbname" may be a whole connection string or URI.
    Connection conn(PQconnectdbParams(keywords, values, 1));
    // conn already owns the handle, so a failed connection is still released by PQfinish as the
    // exception unwinds.
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw HostError(QStringLiteral("cannot connect to the database: %1")
                            .arg(QString::fromUtf8(PQerrorMessage(conn.get())).trimmed()));
    // Server notices are dropped instead of being printed on standard error.
    PQsetNoticeProcessor(
        conn.get(), [](void*, const char*) {}, nullptr);
    execute(conn.get(), "SELECT quelt.set_nls_parameters()");
    execute(conn.get(), "SELECT quelt.pkg_quelt_set_empresa($1)",
            {QString::number(options.company)});
    // The user's language, which the database's messages follow as the module's texts do.
    execute(conn.get(), "SELECT quelt.pkg_quelt_set_idioma($1)",
            {QString::number(options.language)});
    return conn;
}

QString serverName(PGconn* conn, const QString& conninfo) {
    const auto quote = [](QString v) {
        // Backslashes are doubled before quotes are escaped; in the other order the backslash
        // added before each quote would be doubled too. O'B\x becomes 'O\'B\\x'.
        v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('\''), QStringLiteral("\\'"));
        return QLatin1Char('\'') + v + QLatin1Char('\'');
    };
    QString out =
        QStringLiteral("host=%1 port=%2 dbname=%3")
            .arg(quote(QString::fromUtf8(PQhost(conn))), quote(QString::fromUtf8(PQport(conn))),
                 quote(QString::fromUtf8(PQdb(conn))));
    // Other options the host was given (sslmode and the like) go along; never the login.
    char* error = nullptr;
    if (PQconninfoOption* given = PQconninfoParse(conninfo.toUtf8().constData(), &error)) {
        // PQconninfoParse lists every known keyword, with a null or empty val for those not given,
        // so only options present in conninfo are copied: with sslmode=require user=a, only
        // sslmode='require' is added.
        for (PQconninfoOption* o = given; o->keyword; ++o) {
            const QByteArray k(o->keyword);
            if (!o->val || !*o->val || k == "host" || k == "hostaddr" || k == "port" ||
                k == "dbname" || k == "user" || k == "password" || k == "passfile" ||
                k == "application_name" || k == "client_encoding")
                continue;
            out += QStringLiteral(" %1=%2").arg(QString::fromUtf8(k),
                                                quote(QString::fromUtf8(o->val)));
        }
        PQconninfoFree(given);
    }
    PQfreemem(error);
    return out;
}

void writeSessionRows(PGconn* conn, const HostOptions& options) {
    // No password: a statement log of the server would show it, and the module takes it from
    // the connection it is handed.
    const std::pair<const char*, QString> rows[] = {
        {"SERVER NAME", serverName(conn, options.conninfo)},
        {"USER NAME", QString::fromUtf8(PQuser(conn))},
        {"DEFAULT COMPANY", QString::number(options.company)},
        {"LANGUAGE", QString::number(options.language)},
    };
    // In LIKE the asterisk is literal, so this matches only names that begin with *BDE*.
    execute(conn, "delete from quelt.quelt_session where name like '*BDE*%'");
    int order = 0;
    for (const auto& [name, value] : rows)
        execute(conn,
                "insert into quelt.quelt_session (name, c_value, n_value) values ($1, $2, $3)",
                {QStringLiteral("*BDE*") + QLatin1String(name), value, QString::number(++order)});
}

SessionHandOff::SessionHandOff(PGconn* conn, const HostOptions& options) : conn_(conn) {
    execute(conn_, "BEGIN");
    // Set once BEGIN has succeeded, so the destructor rolls back only a transaction this object
    // began.
    open_ = true;
    writeSessionRows(conn_, options);
}

SessionHandOff::~SessionHandOff() {
    if (open_) PQclear(PQexec(conn_, "ROLLBACK"));
}

void SessionHandOff::commit() {
    // DBSync deleted the rows it read; none may stay whatever the module did.
    execute(conn_, "delete from quelt.quelt_session where name like '*BDE*%'");
    execute(conn_, "COMMIT");
    // Cleared only after COMMIT succeeds; if the delete or the commit throws, the destructor still
    // rolls back.
    open_ = false;
}

}  // namespace trevalto::host
