#include "integration/Push.h"

#include "integration/Payloads.h"
#include "platform/db/Sql.h"

namespace trevalto::integration {

bool pushRecord(db::Database& db, PushDocument document, double id, const QString& operacao,
                PushMessage style, const IntegrationSettings& settings) {
    const QString idText = db::formatNumber(id);
    const QString retorno = QStringLiteral("N");
    try {
        QString resultado;
        bool ativo = false;
        switch (document) {
            case PushDocument::Material:
            case PushDocument::Product: {
                TProdutos produtos(db, settings);
                resultado = document == PushDocument::Material
                                ? produtos.Post_Produto(idText, operacao, retorno)
                                : produtos.Post_Produto_Novo(idText, operacao, retorno);
                ativo = produtos.recursoAtivo();
                break;
            }
            case PushDocument::Family: {
                TFamilia familia(db, settings);
                resultado = familia.Post_Familia(idText, operacao, retorno);
                ativo = familia.recursoAtivo();
                break;
            }
        }
        if (!ativo) return false;
        if (resultado != QStringLiteral("OK"))
            throw IntegrationError(resultado.toUtf8().toStdString());
    } catch (const std::exception& e) {
        QString texto = QStringLiteral("Erro ao comunicar com o WebHooks ");
        if (style == PushMessage::CarriageReturn) texto += QChar(13);
        texto += QString::fromUtf8(e.what());
        throw PushError(texto.toUtf8().toStdString());
    }
    return true;
}

}  // namespace trevalto::integration
