#include "integration/Payloads.h"

#include <cmath>
#include <functional>
#include <utility>

#include "integration/Conexao.h"
#include "integration/QueryRow.h"
#include "platform/db/Error.h"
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

/// The identifier as the number it is, whatever way the host typed it ("007", "+7" are
/// "7"); text that is not a number stays as it is.
QString identificador(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? db::formatNumber(v) : text;
}

/// One push: the check and the record's read go to the server together (the record is
/// read for nothing when the resource turns out inactive, which costs less than a second
/// exchange), then the own connection sends and logs.
QString post(db::Database& shared, const IntegrationSettings& settings,
             const PayloadQuery& consulta, const QString& id, const QString& AOperacao,
             const QString& AJsonRetorno, ExchangeWatcher* watcher, PostState& estado) {
    estado = PostState{};
    bool& recursoAtivo = estado.recursoAtivo;
    db::Query recurso(shared);
    consultaRecurso(recurso, kApiWebhooks, consulta.recurso);
    db::Query query(shared);
    query.setSql(consulta.sql);
    query.paramByName(consulta.parametro).setAsFloat(numero(id));

    const bool conectado = !consulta.requiresConnection || shared.connected();
    std::optional<std::string> falhaLeitura;  // the record's read failed: the result text
    try {
        if (conectado)
            db::Query::openTogether({&recurso, &query});
        else
            recurso.open();
    } catch (const db::DatabaseError& e) {
        if (!recurso.active()) throw;  // the check itself failed
        falhaLeitura = e.what();
    }
    std::optional<RecursoVerificado> lido = recursoLido(recurso);
    if (!lido) return QStringLiteral("OK");
    recursoAtivo = true;

    TConexao conexao(shared, settings);  // a failure to connect reaches the caller
    conexao.usarRecursoLido(kApiWebhooks, consulta.recurso, *lido);
    conexao.setWatcher(watcher);
    try {
        if (!conectado) throw IntegrationError("Data Base Não Conectado");
        if (falhaLeitura) throw IntegrationError(*falhaLeitura);
        if (query.isEmpty()) {
            estado.registroAusente = true;
            throw IntegrationError(consulta.naoEncontrado.toUtf8().toStdString());
        }

        const QString operacao = TConexao::RetornaOperacao(AOperacao);
        const QString servico = conexao.RetornaNomeServico(kApiWebhooks, consulta.recurso);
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

QString callerId(const QString& id, const db::Query&) { return identificador(id); }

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
    return post(shared_, settings_, TProduto, AId_Produto, AOperacao, AJsonRetorno, watcher_,
                estado_);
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
                watcher_, estado_);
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
    return post(shared_, settings_, TFamiliaQuery, Aid_Familia, AOperacao, AJsonRetorno, watcher_,
                estado_);
}

}  // namespace trevalto::integration
