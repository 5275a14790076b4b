#pragma once

#include <QString>
#include <stdexcept>

#include "integration/HttpClient.h"
#include "integration/IntegrationSettings.h"
#include "integration/Payloads.h"
#include "platform/db/Database.h"

namespace trevalto::integration {

/// A failed push, with the text the user sees: "Erro ao comunicar com o WebHooks ", a line
/// break and the cause (every screen alike, so the prefix never runs into the cause's words).
class PushError : public std::runtime_error {
public:
    explicit PushError(const std::string& text, bool recordMissing = false)
        : std::runtime_error(text), recordMissing_(recordMissing) {}
    /// No record has the identifier (deleted since): nothing was sent or logged.
    bool recordMissing() const { return recordMissing_; }

private:
    bool recordMissing_;
};

/// What the editors run when a record marked for sending was saved, inside the save
/// transaction and before its commit, with db the module's shared database:
///  1. when the API "TrevaltoWebhooks" has no active resource for the document, nothing
///     happens and the result is false (the record keeps its send mark);
///  2. the payload is built and posted with the operation letter and "N";
///  3. a result other than "OK" is a failure;
///  4. on success the result is true: the caller clears the record's send mark;
///  5. any failure of 1 to 3 is raised as PushError (the check runs with the payload's
///     own read, in one exchange with the server).
/// The log rows of the exchange are committed on their own connection whatever the caller
/// does with its transaction afterwards. The watcher, when given, watches the exchange and may
/// cancel it: the push then fails as for an unreachable API, with its log row written.
bool pushRecord(db::Database& db, PushDocument document, double id, const QString& operacao,
                const IntegrationSettings& settings = integrationSettings(),
                ExchangeWatcher* watcher = nullptr);

/// The pushes of the screens: where the user-interface runs, an exchange that takes longer
/// than about a second shows the progress dialog (the API's name, the time spent, "Cancelar").

/// The material editor's push (operation "I" or "U").
bool pushMaterial(db::Database& db, double codigoMaterial, const QString& operacao);

/// The family editor's push.
bool pushFamily(db::Database& db, double codigoFamilia, const QString& operacao);

/// The copy-materials form's push of a new copy.
bool pushCopiedMaterial(db::Database& db, double codigoMaterial);

}  // namespace trevalto::integration
