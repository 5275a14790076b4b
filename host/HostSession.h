#pragma once

#include <libpq-fe.h>

#include <QString>
#include <memory>

#include "HostOptions.h"

namespace trevalto::host {

struct ConnectionDeleter {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using Connection = std::unique_ptr<PGconn, ConnectionDeleter>;

// Opens the host's connection (the password from PGPASSWORD or the password file, as libpq
// finds it) and sets up its session as the ERP does: date formats and the company.
Connection connectHost(const HostOptions& options);

// "SERVER NAME" of the session rows: the connection string of `conn` without user and
// password (host, port and database as connected, other options as given).
QString serverName(PGconn* conn, const QString& conninfo);

// Writes the module's session rows on `conn` (through the view quelt.quelt_session, values
// bound): first deletes the rows this session left earlier, then one row per parameter with the
// marker "*BDE*" before its name, in this order (n_value 1 to 4): "SERVER NAME", "USER NAME",
// "DEFAULT COMPANY", "LANGUAGE". Never the password, which a statement log of the server would
// show: the module takes it from the connection itself.
void writeSessionRows(PGconn* conn, const HostOptions& options);

// The hand-off of the session rows to the module: the rows
// exist only inside one transaction that starts when they are written and ends after the module
// read and deleted them (DBSync).  commit() deletes whatever the module left and commits; a
// hand-off that is not committed (the load or DBSync failed) is rolled back when destroyed, and
// a host that dies meanwhile never commits it: the rows are never seen by another session and
// never outlive the attach.
class SessionHandOff {
public:
    SessionHandOff(PGconn* conn, const HostOptions& options);
    ~SessionHandOff();
    SessionHandOff(const SessionHandOff&) = delete;
    SessionHandOff& operator=(const SessionHandOff&) = delete;

    void commit();

private:
    PGconn* conn_;
    bool open_ = false;
};

// Runs one statement with text parameters; HostError with the server's message on failure.
void execute(PGconn* conn, const char* sql, std::initializer_list<QString> values = {});

}  // namespace trevalto::host
