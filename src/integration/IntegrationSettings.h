#pragma once

#include <QString>

#include "integration/HttpClient.h"

namespace trevalto {
struct Settings;
}

namespace trevalto::integration {

/// Settings of the integration push, held by the module for the whole process.
struct IntegrationSettings {
    /// Database role enabled on the push's own connection (the same role the shared
    /// connection uses). A name written as a plain identifier is folded to lower case, as
    /// the database does with an unquoted name. Empty: no role is set.
    QString roleName = QStringLiteral("QUELT_USER");
    /// HTTP limits and trust: connect 10 s, whole exchange 60 s by default.
    HttpSettings http;
};

/// The role and the HTTP time-outs of the module's settings file ([database] role,
/// [http] connect_timeout and timeout). The role's password has no use here: enabling a
/// role takes none.
IntegrationSettings integrationSettingsFrom(const Settings& module);

/// The process-wide settings, read from the module's settings file on first use; tests and
/// the host may adjust them.
IntegrationSettings& integrationSettings();

}  // namespace trevalto::integration
