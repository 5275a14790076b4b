#pragma once

#include <QDateTime>
#include <functional>

namespace trevalto::module {

// Whether the workstation's clock is close enough to the server's for the supplies register:
// neither may be more than three hours ahead of the other (exactly three hours passes). Both
// are compared as the wall-clock times they show.
bool RelogiosCompativeis(const QDateTime& servidor, const QDateTime& local);

// The check made before the register is shown modally: reads the server's date and time, then
// the workstation's (`relogioLocal`); when they are not compatible shows the warning
// "Data/hora do servidor é muito diferente do computador local." (OK only) and answers false.
bool ConfereRelogioServidor(const std::function<QDateTime()>& relogioLocal = [] {
    return QDateTime::currentDateTime();
});

}  // namespace trevalto::module
