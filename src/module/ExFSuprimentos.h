#pragma once

#include <QDateTime>
#include <functional>

namespace trevalto::module {

// Ex_F_Suprimentos: opens the supplies register (TF_Suprimentos) on the module's connection.
// The form is created first (a register the configuration does not enable says so and closes
// itself), then the server's clock is read and the workstation's (`relogioLocal`).
// - modal: when the two differ by more than three hours, the warning "Data/hora do servidor é
//   muito diferente do computador local." and the form is not shown; otherwise it is shown
//   modally. The form is freed before returning in both cases.
// - not modal: no comparison; the form is shown and the call returns at once. The module's
//   application object keeps it (closing it hides it) until the module is unloaded; a later call
//   creates another.
void Ex_F_Suprimentos(
    bool modal,
    const std::function<QDateTime()>& relogioLocal = [] { return QDateTime::currentDateTime(); });

}  // namespace trevalto::module
