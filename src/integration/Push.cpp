#include "integration/Push.h"

#include "integration/Conexao.h"
#include "integration/Payloads.h"
#include "platform/db/Query.h"
#include "platform/db/Sql.h"

namespace trevalto::integration {

namespace {

/// The same question as the shared routine RecursoIntegracaoAtivo, asked on the database the
/// push was given; the answer brings the resource's service path along.
std::optional<QString> recursoAtivo(db::Database& db, const QString& api, const QString& recurso) {
    db::Query q(db);
    q.setSql(
        QStringLiteral("select ir.stored_procedure servico\n"
                       " from quelt_mat.integracao_api     ia\n"
                       " ,    quelt_mat.integracao_recurso ir\n"
                       "where upper(ir.nome_recurso) = upper(:NomeRecurso)\n"
                       "  and ir.id_integracao_api   = ia.id_integracao_api\n"
                       "  and upper(ia.nome)         like ('%'||upper(:nomeApi)||'%')\n"
                       "  and ia.url                 is not null"));
    q.paramByName(QStringLiteral("nomeApi")).setAsString(api);
    q.paramByName(QStringLiteral("NomeRecurso")).setAsString(recurso);
    q.open();
    if (q.isEmpty()) return std::nullopt;
    return q.fieldByName(QStringLiteral("servico")).asString();
}

}  // namespace

bool pushRecord(db::Database& db, PushDocument document, double id, const QString& operacao,
                PushMessage style, const IntegrationSettings& settings) {
    const QString recurso = document == PushDocument::Family ? kRecursoFamilia : kRecursoProdutos;
    const std::optional<QString> servico = recursoAtivo(db, kApiWebhooks, recurso);
    if (!servico) return false;

    const QString idText = db::formatNumber(id);
    const QString retorno = QStringLiteral("N");
    try {
        QString resultado;
        switch (document) {
            case PushDocument::Material:
            case PushDocument::Product: {
                TProdutos produtos(db, settings);
                produtos.setRecursoVerificado(*servico);
                resultado = document == PushDocument::Material
                                ? produtos.Post_Produto(idText, operacao, retorno)
                                : produtos.Post_Produto_Novo(idText, operacao, retorno);
                break;
            }
            case PushDocument::Family: {
                TFamilia familia(db, settings);
                familia.setRecursoVerificado(*servico);
                resultado = familia.Post_Familia(idText, operacao, retorno);
                break;
            }
        }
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
