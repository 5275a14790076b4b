// trevalto-host: a stand-in for the ERP that loads the supplies module.
//
//   trevalto-host [--db CONNINFO] [--company N] [--language N] [--module PATH] COMMAND [ARGS...]
//
// Order of work, as the ERP does it: the QApplication first, then the database connection and
// its session set-up, the session rows for the module, the module loaded (dlopen) and attached
// (DBSync), the command, LibExit, the module unloaded (dlclose), the connection closed.  The
// session rows are written in a transaction that ends with the attach (SessionHandOff).

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Commands.h"
#include "HostOptions.h"
#include "HostSession.h"
#include "ModuleLibrary.h"
#include "platform/ui/IconTheme.h"

using namespace trevalto::host;

namespace {

int run(const HostOptions& options, QTextStream& out) {
    const Command* command = findCommand(options.command);
    if (!command)
        throw HostError(
            QStringLiteral("unknown command \"%1\"\n\n%2").arg(options.command, usage()));
    Connection conn = connectHost(options);
    SessionHandOff handOff(conn.get(), options);
    int status = 1;
    {
        ModuleLibrary module(options.modulePath);
        try {
            module.dbSync(conn.get());
            handOff.commit();
            HostContext context{conn.get(), module, options, out};
            status = command->run(context, options.arguments);
        } catch (...) {
            module.libExit();
            throw;
        }
        module.libExit();
    }  // unloaded here, before the connection and the application go
    return status;
}

// Outside a desktop session (a service, a terminal without login session, the tests) there is no
// runtime directory: the host makes its own, private to the user, as the session would give it.
void ensureRuntimeDirectory() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const char* temp = std::getenv("TMPDIR");
    const std::string path = std::string(temp && *temp ? temp : "/tmp") + "/runtime-trevalto-" +
                             std::to_string(::getuid());
    ::mkdir(path.c_str(), 0700);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
        (st.st_mode & 0777) == 0700)
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(path));
}

}  // namespace

int main(int argc, char** argv) {
    // Without a display the host still runs (the demo, tests): Qt's offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ensureRuntimeDirectory();
    QApplication app(argc, argv);
    // The application's title, which plain messages of the module carry as their caption.
    QApplication::setApplicationDisplayName(QStringLiteral("Trevalto ERP"));
    // The desktop's icon theme, or the one installed with the program when it has none.
    trevalto::ui::installIconTheme();
    QTextStream out(stdout);
    QTextStream err(stderr);

    QString error;
    const auto options = parseOptions(app.arguments().mid(1), error);
    if (!options) {
        err << "trevalto-host: " << error << "\n\n" << usage();
        return 2;
    }
    if (options->help) {
        out << usage();
        return 0;
    }
    try {
        return run(*options, out);
    } catch (const std::exception& e) {
        out.flush();
        err << "trevalto-host: " << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}
