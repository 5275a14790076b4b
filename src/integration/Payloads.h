#pragma once

#include <QString>
#include <optional>

#include "integration/Conexao.h"
#include "integration/IntegrationSettings.h"
#include "platform/db/Database.h"

namespace trevalto::integration {

/// The API every push goes to, and the resources of the documents.
inline const QString kApiWebhooks = QStringLiteral("TrevaltoWebhooks");
inline const QString kRecursoProdutos = QStringLiteral("Produtos");
inline const QString kRecursoFamilia = QStringLiteral("Familia");

/// What a push sends.
enum class PushDocument {
    Material,  // quelt_mat.material by codigo_material, resource "Produtos"
    Product,   // quelt_ven.produto by sequencial_produto, resource "Produtos"
    Family,    // quelt_mat.familia by codigo_familia, resource "Familia"
};

/// One push read and built but not sent: the resource check and the record's read, on the
/// shared connection (inside the caller's transaction), and the document they give.
struct PushPreparado {
    QString recurso;  // "Produtos" or "Familia"
    /// The check's answer; none: the resource is not active and nothing is to be sent.
    std::optional<RecursoVerificado> lido;
    /// The record could not be read or is missing (registroAusente): the push's failure text.
    std::optional<QString> falha;
    bool registroAusente = false;
    QString servico;  // the service path
    QString chave;    // "id_integracao" and the log key
    Json payload;
};

/// Reads and builds the push of the document with the identifier's text (as the payload
/// operations take it) and the operation letter. Database failures of the check are raised.
PushPreparado preparaPush(db::Database& shared, PushDocument documento, const QString& id,
                          const QString& AOperacao);

/// Sends a prepared push of an active resource through a TConexao made for it, logging the
/// exchange under the operation AOperacao; the result as RequestJson gives it ("OK", the
/// reply, an error document). A failure to connect, the preparation's failure and the
/// exchange's errors are raised (the preparation's as IntegrationError).
/// With registraFalhaDeTransporte false, an exchange that got no answer is not logged.
QString enviaPreparado(db::Database& shared, const IntegrationSettings& settings,
                       const PushPreparado& push, const QString& AOperacao,
                       const QString& AJsonRetorno, ExchangeWatcher* watcher,
                       bool registraFalhaDeTransporte = true);

/// What the last operation of a payload module met, and who watches its exchange.
struct PostState {
    bool recursoAtivo = false;     // the resource is configured (nothing is sent when not)
    bool registroAusente = false;  // the record was not found (nothing sent or logged)
};

/// Payloads of materials and sales products. Each operation reads the record on the shared
/// connection (so inside the caller's save transaction), builds the document
///   {"documento":..., "operacao":..., "id_integracao":..., "dados":{...}}
/// and POSTs it through a TConexao made for the push. Returns "OK" when the API accepted it
/// or the resource is not configured, otherwise the message for the user. Only a failure of
/// the resource check or of opening the push's own connection is raised.
class TProdutos {
public:
    explicit TProdutos(db::Database& shared,
                       const IntegrationSettings& settings = integrationSettings());

    /// The material whose codigo_material is AId_Produto; log key AId_Produto.
    QString Post_Produto(const QString& AId_Produto, const QString& AOperacao,
                         const QString& AJsonRetorno);
    /// The sales product whose sequencial_produto is ASequencial_Produto; "id_integracao" and
    /// the log key are the product's codigo_produto.
    QString Post_Produto_Novo(const QString& ASequencial_Produto, const QString& AOperacao,
                              const QString& AJsonRetorno);

    /// Whether the last operation found the resource configured (it sends nothing when not).
    bool recursoAtivo() const { return estado_.recursoAtivo; }
    /// Whether the last operation found no record with the identifier.
    bool registroAusente() const { return estado_.registroAusente; }
    /// Watches the exchanges of the next operations (nullptr: none). Not owned.
    void setWatcher(ExchangeWatcher* watcher) { watcher_ = watcher; }

private:
    db::Database& shared_;
    IntegrationSettings settings_;
    ExchangeWatcher* watcher_ = nullptr;
    PostState estado_;
};

/// Payload of material families.
class TFamilia {
public:
    explicit TFamilia(db::Database& shared,
                      const IntegrationSettings& settings = integrationSettings());

    /// The family whose codigo_familia is Aid_Familia; log key Aid_Familia.
    QString Post_Familia(const QString& Aid_Familia, const QString& AOperacao,
                         const QString& AJsonRetorno);

    /// Whether the last operation found the resource configured (it sends nothing when not).
    bool recursoAtivo() const { return estado_.recursoAtivo; }
    /// Whether the last operation found no record with the identifier.
    bool registroAusente() const { return estado_.registroAusente; }
    /// Watches the exchanges of the next operations (nullptr: none). Not owned.
    void setWatcher(ExchangeWatcher* watcher) { watcher_ = watcher; }

private:
    db::Database& shared_;
    IntegrationSettings settings_;
    ExchangeWatcher* watcher_ = nullptr;
    PostState estado_;
};

}  // namespace trevalto::integration
