#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QString>
#include <memory>

#include "platform/db/Database.h"

namespace trevalto::test {

/// Whether a PostgreSQL server and the template database are configured
/// (TREVALTO_PG_TEMPLATE and the PG* variables, as `./run test` sets them).
bool databaseAvailable();

/// libpq connection string of this test binary's own database, a copy of the template made
/// on first use and dropped when the process ends.
QString testConninfo();

struct ConnDeleter {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using ConnPtr = std::unique_ptr<PGconn, ConnDeleter>;

/// A new connection to the test database.
ConnPtr connect();

/// Runs SQL on a connection (several statements allowed); fails the test on error.
void execSql(PGconn* conn, const QString& sql);
/// First column of the first row, as text ("" for null or no row).
QString scalar(PGconn* conn, const QString& sql);

/// Skips (or, under `./run test`, fails) when no database is configured.
#define TREVALTO_REQUIRE_DB()                                                   \
    do {                                                                        \
        if (!::trevalto::test::databaseAvailable()) {                           \
            if (qEnvironmentVariableIsSet("TREVALTO_REQUIRE_DB"))               \
                FAIL() << "test database not available";                        \
            GTEST_SKIP() << "no test database (run through ./run test)";       \
        }                                                                       \
    } while (0)

/// A test with the module's database "Data_Base" bound to a fresh connection, as the host
/// hands it over.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void exec(const QString& sql) { execSql(conn.get(), sql); }
    QString value(const QString& sql) { return scalar(conn.get(), sql); }

    ConnPtr conn;
    std::unique_ptr<db::Database> db;
};

}  // namespace trevalto::test
