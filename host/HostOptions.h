#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace trevalto::host {

// The command line of the stand-in host:
//   trevalto-host [--db CONNINFO] [--company N] [--language N] [--module PATH] COMMAND [ARGS...]
struct HostOptions {
    // libpq connection string or URI; empty: libpq's environment (PGHOST, PGDATABASE...).
    // $TREVALTO_DB when not given.
    QString conninfo;
    int company = 1;
    int language = 1;
    // The module to load; $TREVALTO_MODULE, else the build's default: the module built beside
    // the host, or in an installed build the installed one.
    QString modulePath;
    QString command;
    QStringList arguments;
    bool help = false;
};

// Parses the arguments (without the program's name). Returns the options, or nothing with
// `error` set. A connection string that carries a password is refused: the password comes from
// PGPASSWORD or a password file (PGPASSFILE, ~/.pgpass), never from the command line.
std::optional<HostOptions> parseOptions(const QStringList& arguments, QString& error);

// Whether a libpq connection string or URI names a password.
bool conninfoHasPassword(const QString& conninfo);

QString usage();

}  // namespace trevalto::host
