// trevalto-host: a stand-in for the ERP that loads the supplies module.
//
//   trevalto-host [--db CONNINFO] [--company N] [--language N] [--module PATH] COMMAND [ARGS...]
//
// Order of work, as the ERP does it: the QApplication first, then the database connection and
// its session set-up, the session rows for the module, the module loaded (dlopen) and attached
// (DBSync), the command, LibExit, the module unloaded (dlclose), the connection closed.

#include <QApplication>
#include <QTextStream>
#include <cstdio>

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
    writeSessionRows(conn.get(), options);
    int status = 1;
    {
        ModuleLibrary module(options.modulePath);
        try {
            module.dbSync(conn.get());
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

}  // namespace

int main(int argc, char** argv) {
    // Without a display the host still runs (the demo, tests): Qt's offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
