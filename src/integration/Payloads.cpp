#include "integration/Payloads.h"

#include <functional>
#include <utility>

#include "integration/Conexao.h"
#include "integration/QueryRow.h"
#include "platform/db/Query.h"
#include "platform/db/Sql.h"

namespace trevalto::integration {

namespace {

struct PayloadQuery {
    const QString& recurso;
    QString sql;
    QString parametro;
    QString naoEncontrado;
    /// Identifier of the document and key of the log, from the caller's text or the row.
    std::function<QString(const QString& id, const db::Query& row)> identificador;
    /// The query refuses to open while the shared connection is closed.
    bool requiresConnection = false;
};

/// Identifier text as a number; text that is not a number counts as 0.
double numero(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

QString post(db::Database& shared, const IntegrationSettings& settings, const PayloadQuery& consulta,
             const QString& id, const QString& AOperacao, const QString& AJsonRetorno,
             std::optional<RecursoVerificado> verificado) {
    TConexao conexao(shared, settings);  // a failure to connect reaches the caller
    if (verificado)
        conexao.usarApiLida(kApiWebhooks, verificado->api);
    else if (!conexao.RecursoHabilitado(kApiWebhooks, consulta.recurso))
        return QStringLiteral("OK");
    try {
        if (consulta.requiresConnection && !shared.connected())
            throw IntegrationError("Data Base Não Conectado");
        db::Query query(shared);
        query.setSql(consulta.sql);
        query.paramByName(consulta.parametro).setAsFloat(numero(id));
        query.open();
        if (query.isEmpty()) throw IntegrationError(consulta.naoEncontrado.toUtf8().toStdString());

        const QString operacao = TConexao::RetornaOperacao(AOperacao);
        const QString servico = verificado
                                    ? verificado->servico
                                    : conexao.RetornaNomeServico(kApiWebhooks, consulta.recurso);
        const QString chave = consulta.identificador(id, query);
        Json payload = TConexao::RetornaHeadJson(consulta.recurso, operacao, chave);
        payload["dados"] = rowToJson(currentRow(query));

        // Always sent with POST; the caller's operation names the log row.
        int status = 0;
        return conexao.RequestJson(kApiWebhooks, QStringLiteral("I"), servico, chave, payload,
                                   status, AOperacao, AJsonRetorno);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
}

QString callerId(const QString& id, const db::Query&) { return id; }

}  // namespace

TProdutos::TProdutos(db::Database& shared, const IntegrationSettings& settings)
    : shared_(shared), settings_(settings) {}

QString TProdutos::Post_Produto(const QString& AId_Produto, const QString& AOperacao,
                                const QString& AJsonRetorno) {
    const PayloadQuery TProduto{
        kRecursoProdutos,
        QStringLiteral(
            "select material.codigo_material \"codigo_produto\", material.nome \"nome\", "
            "material.tipo_material \"tipo\", "
            "material.codigo_unidade_medida \"codigo_unidade_medida\", "
            "material.codigo_almoxarifado \"codigo_almoxarifado\", "
            "material.codigo_familia \"codigo_familia\", material.codigo_grupo \"codigo_grupo\" "
            "from quelt_mat.material material "
            "where material.codigo_material = :codigo_material"),
        QStringLiteral("codigo_material"),
        QStringLiteral("Produto não foi encontrado, Verifique."),
        callerId,
    };
    return post(shared_, settings_, TProduto, AId_Produto, AOperacao, AJsonRetorno,
                std::exchange(verificado_, std::nullopt));
}

QString TProdutos::Post_Produto_Novo(const QString& ASequencial_Produto, const QString& AOperacao,
                                     const QString& AJsonRetorno) {
    const PayloadQuery TCadastroProduto{
        kRecursoProdutos,
        QStringLiteral(
            "select produto.codigo_produto \"codigo_produto\", produto.descricao \"nome\", "
            "CAST('P' AS varchar) \"tipo\", "
            "produto.codigo_unidade_medida \"codigo_unidade_medida\", "
            "produto.codigo_almoxarifado \"codigo_almoxarifado\", "
            "produto.codigo_familia \"codigo_familia\", produto.codigo_grupo \"codigo_grupo\" "
            "from quelt_ven.produto "
            "where produto.sequencial_produto = :sequencial_produto"),
        QStringLiteral("sequencial_produto"),
        QStringLiteral("Produto não foi encontrado, Verifique."),
        [](const QString&, const db::Query& row) {
            return db::formatNumber(row.fieldByName(QStringLiteral("codigo_produto")).asFloat());
        },
    };
    return post(shared_, settings_, TCadastroProduto, ASequencial_Produto, AOperacao, AJsonRetorno,
                std::exchange(verificado_, std::nullopt));
}

TFamilia::TFamilia(db::Database& shared, const IntegrationSettings& settings)
    : shared_(shared), settings_(settings) {}

QString TFamilia::Post_Familia(const QString& Aid_Familia, const QString& AOperacao,
                               const QString& AJsonRetorno) {
    const PayloadQuery TFamiliaQuery{
        kRecursoFamilia,
        QStringLiteral("select familia.codigo_familia \"codigo_familia\", "
                       "familia.nome \"descricao\" from quelt_mat.familia familia "
                       "where familia.codigo_familia = :codigo_familia"),
        QStringLiteral("codigo_familia"),
        QStringLiteral("Familia não foi encontrada, Verifique."),
        callerId,
        true,
    };
    return post(shared_, settings_, TFamiliaQuery, Aid_Familia, AOperacao, AJsonRetorno,
                std::exchange(verificado_, std::nullopt));
}

}  // namespace trevalto::integration
