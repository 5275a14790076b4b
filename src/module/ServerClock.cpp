/*
 * Checks whether the server's clock and the workstation's agree within three hours, and warns the
 * user when they do not. Both times lose their zone and are compared as the wall-clock values they
 * show.
 */
#include "module/ServerClock.h"

#include <QCoreApplication>

#include "database/SharedRoutines.h"
#include "platform/ui/Dialogs.h"

namespace trevalto::module {

namespace {

// The date and time as shown, without zone (compared like the original's date-time numbers).
QDateTime wallClock(const QDateTime& d) { return QDateTime(d.date(), d.time(), Qt::UTC); }

constexpr qint64 kTolerance = 3 * 60 * 60;  // 0.125 day

}  // namespace

bool RelogiosCompativeis(const QDateTime& servidor, const QDateTime& local) {
    const QDateTime s = wallClock(servidor);
    const QDateTime l = wallClock(local);
    // A server time of 10:00 and a local time of 13:00 pass, because 13:00 is not later than 10:00
    // plus three hours; a local time of 13:00:01 fails.
    return !(s.addSecs(-kTolerance) > l || l > s.addSecs(kTolerance));
}

bool ConfereRelogioServidor(const std::function<QDateTime()>& relogioLocal) {
    const QDateTime servidor = database::DataServidor();
    const QDateTime local = relogioLocal();
    if (RelogiosCompativeis(servidor, local)) return true;
    ui::showWarning(QCoreApplication::translate(
        "trevalto::module::ServerClock",
        "Data/hora do servidor é muito diferente do computador local."));
    return false;
}

}  // namespace trevalto::module
