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
