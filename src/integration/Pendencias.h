#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "integration/HttpClient.h"
#include "integration/IntegrationSettings.h"
#include "platform/db/Database.h"

namespace trevalto::integration {

/// A pending failure of the integration log (resolve_integracao 1), as the pending screen and
/// the host's replay list it. The texts sent and received are read on demand (detalhe).
struct Pendencia {
    double idLog = 0;
    double idRecurso = 0;
    QString recurso;            // integracao_recurso.nome_recurso
    QString identificador;      // the log operation: "INCLUSÃO", "ALTERAÇÃO"...
    QString chave;              // the record's identifier
    QDateTime momento;          // timestamp_log
    QString situacao;           // the outcome as logged
    QString mensagem;           // mensagem_retorno, its first 500 characters
    bool produtoVenda = false;  // a "Produtos" document of a sales product (tipo "P")
};

/// What kind of failure a pending row records, from its outcome text.
enum class ClassePendencia { Cliente, Servidor, ConexaoRecusada, Desconhecida };
ClassePendencia classeDe(const QString& situacao);

/// Which pending rows to list: of one resource (empty: all), logged on the days from de to
/// ate, both included (an invalid date: no limit on that side).
struct FiltroPendencias {
    QString recurso;
    QDate de, ate;
};

/// The pending rows that pass the filter, newest first.
std::vector<Pendencia> listaPendencias(db::Database& db, const FiltroPendencias& filtro = {});

/// The names of the configured resources, in alphabetical order.
QStringList recursosIntegracao(db::Database& db);

/// The JSON text a log row sent and the reply it logged.
struct DetalhePendencia {
    QString jsonEnvio;
    QString jsonRetorno;
};
std::optional<DetalhePendencia> detalhePendencia(db::Database& db, double idLog);

/// What sending a pending row again came to.
enum class ResultadoReenvio {
    Resolvida,         // the API took the record: its pending rows of the operation are resolved
    FalhouDeNovo,      // a new failure, logged; it is the pending row now
    RegistroExcluido,  // no record with the key any more: nothing sent, the row stays pending
    SemDocumento,      // a resource or operation this module does not send: left pending
    RecursoInativo,    // the resource is no longer configured: nothing sent, left pending
    EmOutroEnvio,      // another replay (or the save that owes it) sends it or sent it since
                       // the list was read: nothing sent here
};

struct Reenvio {
    ResultadoReenvio resultado = ResultadoReenvio::FalhouDeNovo;
    QString mensagem;  // the failure's text for the user; empty when resolved
};

/// A sender's claim on sending one record's operation of a resource (resource name, log
/// operation, key) whose pending row is idPendente: a session advisory lock of the shared
/// connection, taken without waiting, and only while that row is still pending (both in one
/// exchange with the server); held until released or destroyed. Two replays at once (the
/// screen and a scheduled run, say), and the save that owes a push it wrote as pending, claim
/// before sending, so a record waiting is sent once: a sender that does not get the claim
/// leaves the record to the one that has it or had it.
class ReservaDeEnvio {
public:
    ReservaDeEnvio(db::Database& db, const QString& recurso, const QString& identificador,
                   const QString& chave, double idPendente);
    /// The claim already taken by the database function that wrote the pending row (the
    /// deferred push), held from now on.
    static std::unique_ptr<ReservaDeEnvio> jaObtida(db::Database& db, const QString& recurso,
                                                    const QString& identificador,
                                                    const QString& chave, double idPendente);
    ~ReservaDeEnvio();
    ReservaDeEnvio(const ReservaDeEnvio&) = delete;
    ReservaDeEnvio& operator=(const ReservaDeEnvio&) = delete;
    bool obtida() const { return obtida_; }
    /// Releases the claim, writing on the pending row, in the same exchange, what kept the
    /// record from being sent: the outcome, the reply and the message of the log.
    void liberaAnotando(const QString& situacao, const QString& retorno, const QString& mensagem);

private:
    ReservaDeEnvio(db::Database& db, QVariantList chave, double idPendente);
    void libera();
    db::Database& db_;
    QVariantList chave_;
    double idPendente_ = 0;
    bool obtida_ = false;
};

/// Sends the record of a pending row again as it is now, through the same routine as the
/// editors' save (pushRecord), with the row's operation: a success supersedes the pending
/// rows of that record and operation as every exchange does. The watcher may cancel the
/// exchange (a new failure, logged). Database failures of the check before the push are
/// raised. The row is claimed first (ReservaDeEnvio) and read again: when another sender has
/// the claim, or the row is no longer pending, nothing is sent (EmOutroEnvio).
Reenvio reenvia(db::Database& db, const Pendencia& pendencia,
                const IntegrationSettings& settings = integrationSettings(),
                ExchangeWatcher* watcher = nullptr);

/// Counts of a replay of several rows.
struct ResumoReenvio {
    int total = 0;
    int resolvidas = 0;
    int falharam = 0;
    int excluidos = 0;
    int ignoradas = 0;  // no document of this module, or the resource inactive
    int emOutroEnvio = 0;  // sent by another replay meanwhile
    bool cancelado = false;
};

/// Who follows a replay of several rows: antes(position from 1, total, row) before each row
/// is sent, depois(position, total, row, outcome) after it; depois returning false stops the
/// replay (cancelado).
struct AcompanhaReenvio {
    std::function<void(int posicao, int total, const Pendencia& pendencia)> antes;
    std::function<bool(int posicao, int total, const Pendencia& pendencia, const Reenvio& reenvio)>
        depois;
};

/// Sends the rows again, oldest first; a record and operation pending in more than one row
/// is sent once, and its rows share the outcome.
ResumoReenvio reenviaTodas(db::Database& db, std::vector<Pendencia> pendencias,
                           const IntegrationSettings& settings = integrationSettings(),
                           ExchangeWatcher* watcher = nullptr,
                           const AcompanhaReenvio& acompanha = {});

/// Texts of the pending rows and of their replay in the user's language.
class TextosPendencia {
    Q_DECLARE_TR_FUNCTIONS(trevalto::integration::TextosPendencia)

public:
    static QString classe(ClassePendencia classe);
    /// What the clerk reads of a pending row's message (the grid's column): the API's own
    /// "message" out of a JSON reply, a sentence for a refused connection; the JSON and the
    /// HTTP library's words stay in the details.
    static QString mensagem(const Pendencia& pendencia);
    /// The outcome of a replay in a few words (the grid's column).
    static QString resultado(ResultadoReenvio resultado);
    /// The outcome of a replay in a sentence (the grid's tooltip).
    static QString explicacao(ResultadoReenvio resultado);
    /// "8 resolvidas, 1 falhou de novo, 1 registro excluído"
    static QString resumo(const ResumoReenvio& resumo);
};

}  // namespace trevalto::integration
