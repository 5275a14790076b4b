/*
 * Turns the host's command line into HostOptions and builds the usage text. parseOptions starts
 * from environment defaults, reads global options up to the first word that is not an option,
 * takes that word as the command, and passes every later word to the command untouched. A
 * connection string that holds a password is refused; conninfoHasPassword checks it with libpq's
 * own parser, so key=value strings and URIs are both covered.
 */
#include "HostOptions.h"

#include <libpq-fe.h>

#include "Commands.h"

#ifndef TREVALTO_MODULE_DEFAULT_PATH
// The default module path applies only when the build does not define its own.
#define TREVALTO_MODULE_DEFAULT_PATH "libsuprimentos.so"
#endif

namespace trevalto::host {

bool conninfoHasPassword(const QString& conninfo) {
    // An empty string leaves the connection to libpq's environment, so there is no password here
    // to find.
    if (conninfo.trimmed().isEmpty()) return false;
    char* error = nullptr;
    // The error text that libpq allocates on a parse failure has to be released with PQfreemem.
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    if (!options) {
        PQfreemem(error);
        return false;  // libpq refuses it when connecting
    }
    bool found = false;
    // libpq's option array ends at a null keyword. An empty "password=" does not count as a
    // password.
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (qstrcmp(o->keyword, "password") == 0 && o->val && *o->val) found = true;
    PQconninfoFree(options);
    return found;
}

namespace {

bool takeInt(const QString& name, const QString& text, int& value, QString& error) {
    bool ok = false;
    // Text such as "3x" or "" fails toInt(); the target value is then left as it was.
    const int v = text.toInt(&ok);
    if (!ok) {
        error = QStringLiteral("%1 needs a whole number, got \"%2\"").arg(name, text);
        return false;
    }
    value = v;
    return true;
}

}  // namespace

std::optional<HostOptions> parseOptions(const QStringList& arguments, QString& error) {
    HostOptions o;
    o.conninfo = qEnvironmentVariable("TREVALTO_DB");
    o.modulePath =
        qEnvironmentVariable("TREVALTO_MODULE", QStringLiteral(TREVALTO_MODULE_DEFAULT_PATH));
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // Once the command is known, every later word goes to the command, even one such as
        // "--db".
        if (!o.command.isEmpty()) {
            o.arguments << a;
            continue;
        }
        // --help works only before the command. It returns at once, skipping the password and
        // command checks.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            o.help = true;
            return o;
        }
        QString name = a, value;
        // Only words starting with "--" are options. Any other word, "-x" included (all but -h),
        // becomes the command.
        const bool isOption = a.startsWith(QLatin1String("--"));
        if (isOption) {
            const int eq = a.indexOf(QLatin1Char('='));
            // The split is at the first '=', so "--db=host=a" gives the name "--db" and the value
            // "host=a".
            if (eq > 0) {
                name = a.left(eq);
                value = a.mid(eq + 1);
            } else if (i + 1 < arguments.size()) {
                // Without '=', the next word is taken as the value even when it starts with "--".
                value = arguments[++i];
            } else {
                error = QStringLiteral("%1 needs a value").arg(a);
                return std::nullopt;
            }
        }
        if (!isOption) {
            o.command = a;
        } else if (name == QLatin1String("--db")) {
            o.conninfo = value;
        } else if (name == QLatin1String("--company")) {
            if (!takeInt(name, value, o.company, error)) return std::nullopt;
        } else if (name == QLatin1String("--language")) {
            if (!takeInt(name, value, o.language, error)) return std::nullopt;
        } else if (name == QLatin1String("--module")) {
            o.modulePath = value;
        } else {
            error = QStringLiteral("unknown option %1").arg(name);
            return std::nullopt;
        }
    }
    // The check runs on whatever conninfo ended up as, so a password in TREVALTO_DB is refused the
    // same as one in --db.
    if (conninfoHasPassword(o.conninfo)) {
        error = QStringLiteral(
            "the database password must not be given on the command line or in TREVALTO_DB; "
            "use PGPASSWORD or a password file (PGPASSFILE, ~/.pgpass)");
        return std::nullopt;
    }
    if (o.command.isEmpty()) {
        error = QStringLiteral("no command given");
        return std::nullopt;
    }
    return o;
}

QString usage() {
    QString text = QStringLiteral(
        "usage: trevalto-host [--db CONNINFO] [--company N] [--language N] [--module PATH] "
        "COMMAND [ARGS...]\n"
        "\n"
        "Stands in for the ERP: connects to the database, hands the connection parameters to\n"
        "the supplies module through the session table, loads the module, attaches it (DBSync),\n"
        "runs the command, shuts the module down (LibExit) and unloads it.\n"
        "\n"
        "  --db CONNINFO   libpq connection string or URI, without password (default:\n"
        "                  $TREVALTO_DB, else libpq's PG* environment)\n"
        "  --company N     company of the session (default 1)\n"
        "  --language N    1 Portuguese, 2 Spanish, 3 English (default 1)\n"
        "  --module PATH   the module to load (default: $TREVALTO_MODULE, else\n"
        "                  " TREVALTO_MODULE_DEFAULT_PATH ")\n"
        "\n"
        "The password comes from PGPASSWORD or the password file (PGPASSFILE, ~/.pgpass).\n"
        "Without a display the Qt platform 'offscreen' is used.\n"
        "\n"
        "Commands:\n");
    // Each form of a command on a line of its own, its description indented under them: the
    // layout that the manual page's list of commands is made from.
    for (const Command& c : commands()) {
        // Each line is trimmed first, so the indentation written into the table is replaced by the
        // indentation set here.
        for (QString line : c.synopsis.split(QLatin1Char('\n'))) {
            line = line.trimmed();
            // A form too long for one line goes on, under its command's name.
            text += QLatin1String(line.startsWith(QLatin1Char('[')) ? "      " : "  ") + line +
                    QLatin1Char('\n');
        }
        // Description lines are trimmed and all indented by six spaces, under the command's forms.
        for (const QString& line : c.description.split(QLatin1Char('\n')))
            text += QStringLiteral("      ") + line.trimmed() + QLatin1Char('\n');
    }
    return text;
}

}  // namespace trevalto::host
