#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "integration/Exchange.h"
#include "integration/IntegrationSettings.h"
#include "integration/Protocol.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace trevalto::integration {

/// Closes the database and HTTP connections kept open between pushes (at module shut-down).
void closeIdleConnections();

/// What the check before a push read: the resource's service path, and the row of the API
/// whose whole name is the one asked for (none when no API has that name).
struct RecursoVerificado {
    QString servico;
    std::optional<ApiEndpoint> api;
    /// The API's mode "gravar e enviar depois": the editors' saves write the push they owe as
    /// pending and send it once committed.
    bool enviarDepois = false;
};

/// The check before a push: the API (name contained, letter case ignored) has the resource
/// (name equal, letter case ignored) and a URL. The same statement brings the service path
/// and the API row that the request needs, so a push asks the database once for all three.
/// consultaRecurso sets the statement on a query of the caller's connection (to be opened
/// alone or together with the record's query); recursoLido reads its answer.
void consultaRecurso(db::Query& query, const QString& ANomeApi, const QString& ANomeRecurso);
std::optional<RecursoVerificado> recursoLido(const db::Query& query);

/// The integration connection module: sends one JSON document to a configured API and records
/// the exchange in quelt_mat.integracao_log. Made for one push and freed at once.
///
/// The resource lookups run on the shared connection handed in (inside the caller's
/// transaction); the API row and the log go through a connection of its own, opened from the
/// shared connection's parameters, on which each write is committed at once, so a log row
/// stays when the caller's work is rolled back. Own connections are kept open between pushes
/// for the next push with the same login and role.
class TConexao {
public:
    /// Opens the own connection ("SERVER NAME", "USER NAME", "PASSWORD" and "DEFAULT
    /// COMPANY" of the shared connection's parameters) and enables the settings' role on it.
    /// A server, user or password the parameters leave out is the shared connection's own
    /// (its password only when the parameters name its own server, database and user).
    /// A failure to connect escapes to the caller.
    explicit TConexao(db::Database& shared,
                      const IntegrationSettings& settings = integrationSettings());
    ~TConexao();
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    /// The API (name contained, letter case ignored) has the resource (name equal, letter case
    /// ignored) and a URL.
    bool RecursoHabilitado(const QString& ANomeApi, const QString& ANomeRecurso);
    /// Service path of the resource; the resource name itself when no row answers.
    QString RetornaNomeServico(const QString& ANomeApi, const QString& ANomeRecurso);

    static QString RetornaOperacao(const QString& AOperacao);
    static Json RetornaHeadJson(const QString& ADocumento, const QString& AOperacao,
                                const QString& Aid_integracao);

    /// Sends AJson to the API named ANomeApi (whole name, letter case ignored) at the service
    /// path, with the method of AOperacao; logs the exchange under the operation AMetodoLog
    /// and the key Aid_integracao. Returns "OK", the reply text or an error document as
    /// described for exchangeJson; raises IntegrationError for the failures it describes,
    /// a transport failure as TransportFailure worded in the user's language
    /// (Mensagens::falhaTransporte).
    ///
    /// The log row is written on the own connection. When that connection was lost (the
    /// server ended it while the exchange ran, say), a new one is opened and the row written
    /// on it; when the row still cannot be written, LogNotWritten is raised with what the
    /// API answered, whatever the exchange's own result.
    QString RequestJson(const QString& ANomeApi, const QString& AOperacao, const QString& AServico,
                        const QString& Aid_integracao, const Json& AJson, int& AStatusCode,
                        const QString& AMetodoLog, const QString& AJsonRetorno);

    /// Whether an exchange that got no answer is logged (it is by default). The deferred
    /// push, whose pending row already stands for it, notes the failure on that row instead.
    void setRegistraFalhaDeTransporte(bool on) { registraFalhaDeTransporte_ = on; }

    /// Watches the exchanges of this connection module (a progress dialog that may cancel
    /// them); nullptr: none. Not owned.
    void setWatcher(ExchangeWatcher* watcher) { watcher_ = watcher; }

    /// What the caller's check read a moment ago for this push: RetornaNomeServico and
    /// RequestJson for the same names use it instead of reading it again.
    void usarRecursoLido(const QString& ANomeApi, const QString& ANomeRecurso,
                         RecursoVerificado lido);

    /// The own connection (for tests and diagnostics).
    db::Database& conexao() { return *conexao_; }

private:
    void abreConexao();
    std::optional<ApiEndpoint> dadosApi(const QString& ANomeApi);
    void GravaLogIntegracao(const QString& AServico, const QString& AMetodoLog, int AStatusCode,
                            const QString& AChave, const QString& AJsonEnvio,
                            const QString& AJsonRetorno, const QString& ANomeApi,
                            const std::optional<QString>& AMensagem);

    struct ServicoLido {
        QString api, recurso, servico;
    };
    struct ApiLida {
        QString nome;
        std::optional<ApiEndpoint> api;
    };

    db::Database& shared_;
    QString cacheKey_;
    db::Params params_;
    QString role_;
    std::unique_ptr<db::Database> conexao_;
    HttpClient http_;
    ExchangeWatcher* watcher_ = nullptr;
    bool registraFalhaDeTransporte_ = true;
    std::optional<ServicoLido> servicoLido_;
    std::optional<ApiLida> apiLida_;
};

}  // namespace trevalto::integration
