#include "integration/Push.h"

#include "integration/Conexao.h"
#include "integration/Payloads.h"
#include "platform/db/Query.h"
#include "platform/db/Sql.h"

namespace trevalto::integration {

namespace {

/// The same question as the shared routine RecursoIntegracaoAtivo, asked on the database the
/// push was given.
bool recursoAtivo(db::Database& db, const QString& api, const QString& recurso) {
    db::Query q(db);
    q.setSql(QStringLiteral(
        "select 1\n"
        " from quelt_mat.integracao_api     ia\n"
        " ,    quelt_mat.integracao_recurso ir\n"
        "where upper(ir.nome_recurso) = upper(:NomeRecurso)\n"
        "  and ir.id_integracao_api   = ia.id_integracao_api\n"
        "  and upper(ia.nome)         like ('%'||upper(:nomeApi)||'%')\n"
        "  and ia.url                 is not null"));
    q.paramByName(QStringLiteral("nomeApi")).setAsString(api);
    q.paramByName(QStringLiteral("NomeRecurso")).setAsString(recurso);
    q.open();
    return !q.isEmpty();
}

}  // namespace

bool pushRecord(db::Database& db, PushDocument document, double id, const QString& operacao,
                PushMessage style, const IntegrationSettings& settings) {
    const QString recurso = document == PushDocument::Family ? kRecursoFamilia : kRecursoProdutos;
    if (!recursoAtivo(db, kApiWebhooks, recurso)) return false;

    const QString idText = db::formatNumber(id);
    const QString retorno = QStringLiteral("N");
    try {
        QString resultado;
        switch (document) {
            case PushDocument::Material:
                resultado = TProdutos(db, settings).Post_Produto(idText, operacao, retorno);
                break;
            case PushDocument::Product:
                resultado = TProdutos(db, settings).Post_Produto_Novo(idText, operacao, retorno);
                break;
            case PushDocument::Family:
                resultado = TFamilia(db, settings).Post_Familia(idText, operacao, retorno);
                break;
        }
        if (resultado != QStringLiteral("OK")) throw IntegrationError(resultado.toUtf8().toStdString());
    } catch (const std::exception& e) {
        QString texto = QStringLiteral("Erro ao comunicar com o WebHooks ");
        if (style == PushMessage::CarriageReturn) texto += QChar(13);
        texto += QString::fromUtf8(e.what());
        throw PushError(texto.toUtf8().toStdString());
    }
    return true;
}

}  // namespace trevalto::integration
