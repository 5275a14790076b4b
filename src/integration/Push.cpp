#include "integration/Push.h"

#include "integration/Mensagens.h"
#include "integration/Payloads.h"
#include "integration/TF_ProgressoIntegracao.h"
#include "platform/db/Sql.h"

namespace trevalto::integration {

bool pushRecord(db::Database& db, PushDocument document, double id, const QString& operacao,
                const IntegrationSettings& settings, ExchangeWatcher* watcher) {
    const QString idText = db::formatNumber(id);
    const QString retorno = QStringLiteral("N");
    bool ausente = false;
    try {
        QString resultado;
        bool ativo = false;
        switch (document) {
            case PushDocument::Material:
            case PushDocument::Product: {
                TProdutos produtos(db, settings);
                produtos.setWatcher(watcher);
                resultado = document == PushDocument::Material
                                ? produtos.Post_Produto(idText, operacao, retorno)
                                : produtos.Post_Produto_Novo(idText, operacao, retorno);
                ativo = produtos.recursoAtivo();
                ausente = produtos.registroAusente();
                break;
            }
            case PushDocument::Family: {
                TFamilia familia(db, settings);
                familia.setWatcher(watcher);
                resultado = familia.Post_Familia(idText, operacao, retorno);
                ativo = familia.recursoAtivo();
                ausente = familia.registroAusente();
                break;
            }
        }
        if (!ativo) return false;
        if (resultado != QStringLiteral("OK"))
            throw IntegrationError(resultado.toUtf8().toStdString());
    } catch (const std::exception& e) {
        // The original joined them with a carriage return on two of its screens and with
        // nothing on the third; a line break on all of them reads right everywhere.
        const QString texto =
            Mensagens::erroWebHooks() + QLatin1Char('\n') + QString::fromUtf8(e.what());
        throw PushError(texto.toUtf8().toStdString(), ausente);
    }
    return true;
}

namespace {

bool pushFromScreen(db::Database& db, PushDocument document, double id,
                    const QString& operacao) {
    const std::unique_ptr<ProgressoIntegracao> progresso =
        ProgressoIntegracao::paraTela(kApiWebhooks);
    return pushRecord(db, document, id, operacao, integrationSettings(), progresso.get());
}

}  // namespace

bool pushMaterial(db::Database& db, double codigoMaterial, const QString& operacao) {
    return pushFromScreen(db, PushDocument::Material, codigoMaterial, operacao);
}

bool pushFamily(db::Database& db, double codigoFamilia, const QString& operacao) {
    return pushFromScreen(db, PushDocument::Family, codigoFamilia, operacao);
}

bool pushCopiedMaterial(db::Database& db, double codigoMaterial) {
    return pushFromScreen(db, PushDocument::Material, codigoMaterial, QStringLiteral("I"));
}

}  // namespace trevalto::integration
