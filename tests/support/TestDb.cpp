/*
 * Gives each test binary its own PostgreSQL database. The database is cloned from the template
 * named by TREVALTO_PG_TEMPLATE on the first call of testDatabase(), and a gtest global
 * environment drops it in its TearDown. Connections reach it through testConninfo(), while execSql
 * and scalar run SQL and report errors as test failures. DbTest opens one connection per test and
 * binds a Database object to it.
 */
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <cstdlib>
#include <mutex>

namespace trevalto::test {

namespace {

QString adminConninfo() { return QStringLiteral("dbname=postgres sslmode=disable"); }

// The created flag is set only after CREATE DATABASE succeeds, so drop() does nothing when
// creation failed or never ran.
struct TestDatabase {
    QString name;
    bool created = false;
    // Dropped by the test environment's tear-down, while libpq and its TLS library are
    // still fully alive (not from a static destructor).
    void drop() {
        if (!created) return;
        // Cleared before connecting, so a second call does nothing even if this drop failed.
        created = false;
        PGconn* c = PQconnectdb(adminConninfo().toUtf8().constData());
        if (PQstatus(c) == CONNECTION_OK) {
            // The name is quoted so its case is kept the same as at creation. WITH (FORCE) ends
            // sessions still connected to the database.
            const QByteArray sql = "DROP DATABASE IF EXISTS \"" + name.toUtf8() + "\" WITH (FORCE)";
            PQclear(PQexec(c, sql.constData()));
        }
        PQfinish(c);
    }
};

TestDatabase& testDatabase();

class DropTestDatabase : public ::testing::Environment {
public:
    void TearDown() override { testDatabase().drop(); }
};
// Registered during static initialization, so its TearDown runs once after all tests. gtest takes
// ownership of the environment.
[[maybe_unused]] const auto* const kDropEnvironment =
    ::testing::AddGlobalTestEnvironment(new DropTestDatabase);

TestDatabase& testDatabase() {
    static TestDatabase db;
    static std::once_flag once;
    // If the lambda throws, std::call_once does not mark the flag, so the next call tries to
    // create the database again.
    std::call_once(once, [] {
        const QString tmpl = qEnvironmentVariable("TREVALTO_PG_TEMPLATE");
        QString base = qEnvironmentVariable("TREVALTO_TEST_NAME", QStringLiteral("test"));
        // For example, "Foo-bar.test" becomes "Foo_bar_test", and with pid 1234 the name is
        // "t_Foo_bar_test_1234". The 40-character cut keeps the name within PostgreSQL's 63-byte
        // identifier limit.
        base.replace(QRegularExpression(QStringLiteral("[^a-zA-Z0-9_]")), QStringLiteral("_"));
        db.name = QStringLiteral("t_%1_%2").arg(base.left(40)).arg(QCoreApplication::applicationPid());
        PGconn* c = PQconnectdb(adminConninfo().toUtf8().constData());
        if (PQstatus(c) != CONNECTION_OK) {
            PQfinish(c);
            throw std::runtime_error("cannot reach the test server");
        }
        const QByteArray sql = "CREATE DATABASE \"" + db.name.toUtf8() + "\" TEMPLATE \"" + tmpl.toUtf8() + "\"";
        PGresult* r = PQexec(c, sql.constData());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        // The message is copied before PQclear frees the result.
        const std::string err = PQresultErrorMessage(r);
        PQclear(r);
        PQfinish(c);
        if (!ok) throw std::runtime_error("cannot create the test database: " + err);
        db.created = true;
    });
    return db;
}

}  // namespace

bool databaseAvailable() { return qEnvironmentVariableIsSet("TREVALTO_PG_TEMPLATE"); }

// Calling testDatabase() here creates the database on first use. Host and user come from libpq's
// PG* environment variables.
QString testConninfo() { return QStringLiteral("sslmode=disable dbname=") + testDatabase().name; }

ConnPtr connect() {
    ConnPtr c(PQconnectdb(testConninfo().toUtf8().constData()));
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error(std::string("cannot connect: ") + PQerrorMessage(c.get()));
    PQsetClientEncoding(c.get(), "UTF8");
    // Server notices are discarded instead of being printed to stderr.
    PQsetNoticeProcessor(c.get(), [](void*, const char*) {}, nullptr);
    return c;
}

void execSql(PGconn* conn, const QString& sql) {
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    const std::string err = PQresultErrorMessage(r);
    PQclear(r);
    // A fatal assertion here returns from execSql only, so the calling test goes on after the
    // failure is recorded.
    ASSERT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << err << "\n" << sql.toStdString();
}

QString scalar(PGconn* conn, const QString& sql) {
    PGresult* r = PQexec(conn, sql.toUtf8().constData());
    QString out;
    // A NULL value or zero rows gives an empty string without failure. Only a status other than
    // rows returned is reported.
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        out = QString::fromUtf8(PQgetvalue(r, 0, 0));
    else if (PQresultStatus(r) != PGRES_TUPLES_OK)
        ADD_FAILURE() << PQresultErrorMessage(r) << "\n" << sql.toStdString();
    PQclear(r);
    return out;
}

void DbTest::SetUp() {
    TREVALTO_REQUIRE_DB();
    conn = connect();
    db = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    db->bindHandle(conn.get());
}

void DbTest::TearDown() {
    // The Database is released before the connection it is bound to.
    db.reset();
    conn.reset();
}

}  // namespace trevalto::test
