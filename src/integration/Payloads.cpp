/*
 * Turns a document's identifier into a JSON push to the webhooks API. consultaDe picks the
 * resource, the SQL, the parameter and the key for each document. preparaPush runs the resource
 * check and the record's read on the shared connection and builds the payload. enviaPreparado then
 * sends it through a TConexao of its own. post chains the two and resets PostState first, so
 * TProdutos and TFamilia report only what their last operation met.
 */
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

// recurso refers to one of the namespace-scope resource names, which live for the whole program,
// so the reference cannot dangle.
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
    // The parameter is bound from this value, so text such as "abc" looks up key 0 instead of
    // failing.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

/// The identifier as the number it is, whatever way the host typed it ("007", "+7" are
/// "7"); text that is not a number stays as it is.
QString identificador(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // "007" and "+7" both format as the number 7. Text that does not parse, or parses to a
    // non-finite value, is kept exactly as the host gave it.
    return ok && std::isfinite(v) ? db::formatNumber(v) : text;
}

// Used by Material and Family, whose key comes from the caller's text; the row is not consulted.
QString callerId(const QString& id, const db::Query&) { return identificador(id); }

PayloadQuery consultaDe(PushDocument documento) {
    switch (documento) {
        case PushDocument::Material:
            return {
                kRecursoProdutos,
                QStringLiteral(
                    "select material.codigo_material \"codigo_produto\", material.nome \"nome\", "
                    "material.tipo_material \"tipo\", "
                    "material.codigo_unidade_medida \"codigo_unidade_medida\", "
                    "material.codigo_almoxarifado \"codigo_almoxarifado\", "
                    "material.codigo_familia \"codigo_familia\", "
                    "material.codigo_grupo \"codigo_grupo\" "
                    "from quelt_mat.material material "
                    "where material.codigo_material = :codigo_material"),
                QStringLiteral("codigo_material"),
                QStringLiteral("Produto não foi encontrado, Verifique."),
                callerId,
            };
        case PushDocument::Product:
            return {
                kRecursoProdutos,
                QStringLiteral(
                    "select produto.codigo_produto \"codigo_produto\", produto.descricao \"nome\", "
                    "CAST('P' AS varchar) \"tipo\", "
                    "produto.codigo_unidade_medida \"codigo_unidade_medida\", "
                    "produto.codigo_almoxarifado \"codigo_almoxarifado\", "
                    "produto.codigo_familia \"codigo_familia\", "
                    "produto.codigo_grupo \"codigo_grupo\" "
                    "from quelt_ven.produto "
                    "where produto.sequencial_produto = :sequencial_produto"),
                QStringLiteral("sequencial_produto"),
                QStringLiteral("Produto não foi encontrado, Verifique."),
                [](const QString&, const db::Query& row) {
                    // The lookup is by sequencial_produto, but the key and "id_integracao" are the
                    // row's codigo_produto, so this runs only after the row was read.
                    return db::formatNumber(
                        row.fieldByName(QStringLiteral("codigo_produto")).asFloat());
                },
            };
        // Family breaks out of the switch so every path returns. It is also the only query that
        // sets requiresConnection.
        case PushDocument::Family:
            break;
    }
    return {
        kRecursoFamilia,
        QStringLiteral("select familia.codigo_familia \"codigo_familia\", "
                       "familia.nome \"descricao\" from quelt_mat.familia familia "
                       "where familia.codigo_familia = :codigo_familia"),
        QStringLiteral("codigo_familia"),
        QStringLiteral("Familia não foi encontrada, Verifique."),
        callerId,
        true,
    };
}

/// One push: prepared (the check and the record's read go to the server together: the
/// record is read for nothing when the resource turns out inactive, which costs less than a
/// second exchange), then sent and logged on the own connection.
QString post(db::Database& shared, const IntegrationSettings& settings, PushDocument documento,
             const QString& id, const QString& AOperacao, const QString& AJsonRetorno,
             ExchangeWatcher* watcher, PostState& estado) {
    // Reset first, so a call that returns early leaves both flags false rather than those of an
    // earlier call.
    estado = PostState{};
    const PushPreparado push = preparaPush(shared, documento, id, AOperacao);
    // An inactive resource is answered "OK" with nothing sent, and recursoAtivo stays false.
    if (!push.lido) return QStringLiteral("OK");
    estado.recursoAtivo = true;
    estado.registroAusente = push.registroAusente;
    try {
        // Only IntegrationError becomes returned text. Other exceptions, such as the own
        // connection failing to open, reach the caller.
        return enviaPreparado(shared, settings, push, AOperacao, AJsonRetorno, watcher);
    } catch (const IntegrationError& e) {
        return QString::fromUtf8(e.what());
    }
}

}  // namespace

TProdutos::TProdutos(db::Database& shared, const IntegrationSettings& settings)
    : shared_(shared), settings_(settings) {}

QString TProdutos::Post_Produto(const QString& AId_Produto, const QString& AOperacao,
                                const QString& AJsonRetorno) {
    return post(shared_, settings_, PushDocument::Material, AId_Produto, AOperacao, AJsonRetorno,
                watcher_, estado_);
}

QString TProdutos::Post_Produto_Novo(const QString& ASequencial_Produto, const QString& AOperacao,
                                     const QString& AJsonRetorno) {
    return post(shared_, settings_, PushDocument::Product, ASequencial_Produto, AOperacao,
                AJsonRetorno, watcher_, estado_);
}

TFamilia::TFamilia(db::Database& shared, const IntegrationSettings& settings)
    : shared_(shared), settings_(settings) {}

QString TFamilia::Post_Familia(const QString& Aid_Familia, const QString& AOperacao,
                               const QString& AJsonRetorno) {
    return post(shared_, settings_, PushDocument::Family, Aid_Familia, AOperacao, AJsonRetorno,
                watcher_, estado_);
}

PushPreparado preparaPush(db::Database& shared, PushDocument documento, const QString& id,
                          const QString& AOperacao) {
    const PayloadQuery consulta = consultaDe(documento);
    PushPreparado push;
    push.recurso = consulta.recurso;
    db::Query recurso(shared);
    consultaRecurso(recurso, kApiWebhooks, consulta.recurso);
    db::Query query(shared);
    query.setSql(consulta.sql);
    query.paramByName(consulta.parametro).setAsFloat(numero(id));

    // Only a query that requires the connection checks it; the others count as connected.
    const bool conectado = !consulta.requiresConnection || shared.connected();
    try {
        // Both queries open in one round trip. Without a connection only the resource check is
        // opened, and the record query stays closed.
        if (conectado)
            db::Query::openTogether({&recurso, &query});
        else
            recurso.open();
    } catch (const db::DatabaseError& e) {
        // With the check open, the failure came from the record's read. It is kept as the push's
        // failure, so the push can still be sent to the log.
        if (!recurso.active()) throw;  // the check itself failed
        push.falha = e.text();
    }
    push.lido = recursoLido(recurso);
    // An inactive resource or an earlier failure ends preparation here, before the record is
    // examined.
    if (!push.lido || push.falha) return push;
    if (!conectado) {
        push.falha = QStringLiteral("Data Base Não Conectado");
        return push;
    }
    // A missing record fails the push with the document's not-found text and sets registroAusente.
    if (query.isEmpty()) {
        push.registroAusente = true;
        push.falha = consulta.naoEncontrado;
        return push;
    }
    try {
        push.servico = push.lido->servico;
        push.chave = consulta.identificador(id, query);
        push.payload = TConexao::RetornaHeadJson(consulta.recurso,
                                                 TConexao::RetornaOperacao(AOperacao), push.chave);
        push.payload["dados"] = rowToJson(currentRow(query));
    } catch (const std::exception& e) {
        push.falha = QString::fromUtf8(e.what());
    }
    return push;
}

QString enviaPreparado(db::Database& shared, const IntegrationSettings& settings,
                       const PushPreparado& push, const QString& AOperacao,
                       const QString& AJsonRetorno, ExchangeWatcher* watcher,
                       bool registraFalhaDeTransporte) {
    // The connection is set up before the preparation's failure is thrown below, so a connect
    // failure is raised in its place.
    TConexao conexao(shared, settings);  // a failure to connect reaches the caller
    conexao.usarRecursoLido(kApiWebhooks, push.recurso, *push.lido);
    conexao.setWatcher(watcher);
    conexao.setRegistraFalhaDeTransporte(registraFalhaDeTransporte);
    try {
        // Raised inside the try, so the next handler rethrows it unchanged as IntegrationError.
        if (push.falha) throw IntegrationError(push.falha->toUtf8().toStdString());
        // Always sent with POST; the caller's operation names the log row.
        int status = 0;
        return conexao.RequestJson(kApiWebhooks, QStringLiteral("I"), push.servico, push.chave,
                                   push.payload, status, AOperacao, AJsonRetorno);
    } catch (const IntegrationError&) {
        throw;
    } catch (const std::exception& e) {
        // Any other standard exception is wrapped as IntegrationError, which post turns into
        // returned text.
        throw IntegrationError(e.what());
    }
}

}  // namespace trevalto::integration
