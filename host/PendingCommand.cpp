// pending and push --pending: the module's screen of the integration log's pending failures,
// and their replay from a script (a scheduled job), with a progress bar when standard error is
// a terminal and a summary at the end.
#include <trevalto/integracao.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <cstdio>

#include "Commands.h"
#include "ModuleLibrary.h"

namespace trevalto::host {

namespace {

const char* outcomeText(int outcome) {
    switch (outcome) {
        case TREVALTO_REPLAY_RESOLVED:
            return "resolved";
        case TREVALTO_REPLAY_FAILED:
            return "failed again";
        case TREVALTO_REPLAY_RECORD_DELETED:
            return "record deleted, left pending";
        case TREVALTO_REPLAY_NOT_REPLAYABLE:
            return "not a document of the module, left pending";
        case TREVALTO_REPLAY_RESOURCE_INACTIVE:
            return "resource not active, left pending";
        case TREVALTO_REPLAY_SENT_BY_ANOTHER:
            return "sent by another run";
    }
    return "?";
}

/// What the replay's progress callback writes: a bar on a terminal (standard error), and a
/// line on standard output for every row that did not come out resolved.
struct ReplayReport {
    explicit ReplayReport(QTextStream& stream) : out(stream) {}
    QTextStream& out;
    // Set from isatty on standard error; when false, neither bar method writes anything.
    bool terminal = false;
    QElapsedTimer sinceDrawn;
    // Holds -1 while no bar is on screen, so clearBar knows whether there is a line to erase.
    int drawnPercent = -1;

    void clearBar() {
        if (!terminal || drawnPercent < 0) return;
        // Carriage return and erase-to-end-of-line leave the cursor at the start of an empty line.
        std::fputs("\r\033[K", stderr);
        drawnPercent = -1;
    }
    void drawBar(int done, int total, const char* row) {
        if (!terminal || total <= 0) return;
        // done times 100 is computed in 64 bits so a large total cannot overflow int. With done 7
        // of total 20 this gives 35 percent and 10 of the 30 marks filled.
        const int percent = int(qint64(done) * 100 / total);
        // A bar with an unchanged percent is redrawn at most every 100 ms, but the last row is
        // always drawn.
        if (percent == drawnPercent && sinceDrawn.isValid() && sinceDrawn.elapsed() < 100 &&
            done != total)
            return;
        constexpr int width = 30;
        const int filled = int(qint64(done) * width / total);
        // One line of a narrow terminal: the row's description cut to fit.
        QString what = QString::fromUtf8(row);
        // A description longer than 24 characters keeps its first 21 plus three dots, 24 in all.
        if (what.size() > 24) what = what.left(21) + QStringLiteral("...");
        // %.*s prints the first filled marks of one 30-character run and the remaining
        // width-filled of the other, so the brackets always hold 30 characters.
        std::fprintf(stderr, "\r\033[K[%.*s%.*s] %3d%% %d/%d %s", filled,
                     "##############################", width - filled,
                     "..............................", percent, done, total,
                     what.toUtf8().constData());
        std::fflush(stderr);
        drawnPercent = percent;
        sinceDrawn.restart();
    }
    static void callback(void* context, int done, int total, const char* row, int outcome,
                         const char* message) {
        auto* self = static_cast<ReplayReport*>(context);
        // Every row that did not come out resolved gets its own line. The bar is cleared first so
        // the line does not run into it, and it is redrawn below.
        if (outcome != TREVALTO_REPLAY_RESOLVED) {
            self->clearBar();
            self->out << "  " << QString::fromUtf8(row) << ": " << outcomeText(outcome);
            if (message && *message) self->out << " - " << QString::fromUtf8(message).simplified();
            self->out << '\n';
            self->out.flush();
        }
        self->drawBar(done, total, row);
    }
};

}  // namespace

int runPushPending(HostContext& context, const QStringList& arguments) {
    QString resource;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // --pending itself is accepted and skipped; any argument other than --resource is a usage
        // error.
        if (a == QLatin1String("--pending")) continue;
        if (a == QLatin1String("--resource") && i + 1 < arguments.size()) {
            resource = arguments[++i];
        } else if (a.startsWith(QLatin1String("--resource="))) {
            resource = a.mid(int(qstrlen("--resource=")));
        } else {
            throw HostError(QStringLiteral("usage: push --pending [--resource NAME]"));
        }
    }
    const auto replay =
        context.module.require<TrevaltoModuleReplayPendingFn>("TrevaltoModule_ReplayPending");
    ReplayReport report(context.out);
    report.terminal = ::isatty(::fileno(stderr)) == 1;
    const QByteArray name = resource.toUtf8();
    // An empty resource is passed as null. report is the callback's context and lives until the
    // call returns.
    const char* text =
        replay(resource.isEmpty() ? nullptr : name.constData(), &ReplayReport::callback, &report);
    // Erased before check so that an error message starts on a clean line.
    report.clearBar();
    context.module.check("TrevaltoModule_ReplayPending");

    int total = 0, resolved = 0, failed = 0, deleted = 0, skipped = 0, byAnother = 0;
    // The result text holds KEY=value lines; unknown keys are ignored and a missing count stays 0.
    for (const QString& line : QString::fromUtf8(text ? text : "").split(QLatin1Char('\n'))) {
        const int eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq);
        const int value = line.mid(eq + 1).toInt();
        if (key == QLatin1String("TOTAL"))
            total = value;
        else if (key == QLatin1String("RESOLVED"))
            resolved = value;
        else if (key == QLatin1String("FAILED"))
            failed = value;
        else if (key == QLatin1String("DELETED"))
            deleted = value;
        else if (key == QLatin1String("SKIPPED"))
            skipped = value;
        else if (key == QLatin1String("BY_ANOTHER"))
            byAnother = value;
    }
    QTextStream& out = context.out;
    out << "pending rows: " << total << "; resolved: " << resolved << ", failed again: " << failed
        << ", records deleted: " << deleted << ", skipped: " << skipped;
    // Rows another run sent meanwhile are no failure of this one.
    if (byAnother > 0) out << ", sent by another run: " << byAnother;
    out << '\n';
    out.flush();
    // The exit status is 1 when any row failed, was deleted or was skipped; rows that were
    // resolved or sent by another run leave it 0. For example, FAILED=0 and DELETED=1 give 1.
    return failed + deleted + skipped == 0 ? 0 : 1;
}

int runPending(HostContext& context, const QStringList& arguments) {
    QString screenshot;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--screenshot") && i + 1 < arguments.size())
            screenshot = arguments[++i];
        else if (a.startsWith(QLatin1String("--screenshot=")))
            screenshot = a.mid(int(qstrlen("--screenshot=")));
        else
            throw HostError(QStringLiteral("usage: pending [--screenshot FILE]"));
    }
    const auto open =
        context.module.require<ExFPendenciasIntegracaoFn>("Ex_F_PendenciasIntegracao");
    // With a display and no screenshot asked for, the screen opens modal and this call returns
    // when the user closes it.
    if (!headless() && screenshot.isEmpty()) {
        open(nullptr, true);
        context.module.check("Ex_F_PendenciasIntegracao");
        return 0;
    }
    // Otherwise the screen opens without blocking, so the host can find it, capture it and close
    // it itself.
    open(nullptr, false);
    context.module.check("Ex_F_PendenciasIntegracao");
    QWidget* screen = nullptr;
    // The visible top-level widget named TF_PendenciasIntegracao is taken as the screen; with
    // several, the last in the list wins.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("TF_PendenciasIntegracao") && w->isVisible())
            screen = w;
    if (!screen) throw HostError(QStringLiteral("pending: the screen did not open"));
    // Pending events are run before grab so the screen is laid out and painted.
    QApplication::processEvents();
    if (!screenshot.isEmpty() && !screen->grab().save(screenshot))
        throw HostError(QStringLiteral("pending: cannot write %1").arg(screenshot));
    // No summary line is written when the screen has no lblTotal label.
    if (auto* total = screen->findChild<QLabel*>(QStringLiteral("lblTotal")))
        context.out << screen->windowTitle() << ": " << total->text() << '\n';
    context.out.flush();
    screen->close();
    // Deletions posted with deleteLater are carried out now, before the command returns.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

}  // namespace trevalto::host
