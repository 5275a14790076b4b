/*
 * Prepares each integration test in a fixed order: the base database setup runs first, the
 * reference rows are seeded, and then a fresh HTTP test server is started and the API rows are
 * pointed at its URL. TearDown destroys that server before the base teardown runs. logRows and
 * pendingRows read the log table directly over libpq on the fixture's connection. resourceMessage
 * reads one resource row through value(). The `settings` member is filled here for tests to hand
 * to the code under test.
 */
#pragma once
// A database with the integration API "TrevaltoWebhooks" configured against a test HTTP server
// (resources "Produtos" at produtos, "Familia" at familias/v1), a family, two materials and a
// sales product to push, and readers of the log rows.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "integration/IntegrationSettings.h"
#include "support/TestDb.h"
#include "support/http_test_server.h"

namespace trevalto::test {

// One row of quelt_mat.integracao_log as logRows reads it; idResolve stays empty when
// id_resolve_integracao is NULL.
struct IntegrationLogRow {
    double id = 0;
    std::string identificador, chave, situacao, jsonEnvio, jsonRetorno, mensagem;
    int resolve = -1;
    std::optional<double> idResolve;
};

class IntegrationDbTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Returns early when the base setup skipped or failed fatally, so nothing is seeded
        // without a usable database.
        if (IsSkipped() || HasFatalFailure()) return;
        db->params().setValue(QStringLiteral("SERVER NAME"), testConninfo());
        settings.roleName = QStringLiteral("QUELT_USER");
        settings.http.connectTimeout = std::chrono::milliseconds(2000);
        settings.http.totalTimeout = std::chrono::milliseconds(8000);
        // Shared reference rows use ON CONFLICT DO NOTHING, so repeated runs keep them. Materials
        // 1234 and 1235 and product 7 are deleted and re-inserted, so every test starts from the
        // same values whatever an earlier test changed.
        exec(
            "INSERT INTO quelt_mat.unidade_medida VALUES ('KG', 'Quilograma') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO quelt_mat.almoxarifado (codigo_almoxarifado, nome) VALUES (1, 'Central') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO quelt_mat.familia VALUES (10, 'Insumos Cárneos'), (11, 'Embalagens') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO quelt_mat.grupo VALUES (10, 2, 'Temperos') ON CONFLICT DO NOTHING;"
            "DELETE FROM quelt_mat.material WHERE codigo_material IN (1234, 1235);"
            "INSERT INTO quelt_mat.material (codigo_material, nome, tipo_material, "
            "codigo_unidade_medida, codigo_almoxarifado, codigo_familia, codigo_grupo) VALUES "
            "(1234, 'Ração Especial 10kg', 'M', 'KG', 1, 10, 2),"
            "(1235, 'Tripa Natural', 'M', 'KG', 1, 10, 2);"
            "DELETE FROM quelt_ven.produto WHERE sequencial_produto = 7;"
            "INSERT INTO quelt_ven.produto (sequencial_produto, codigo_produto, descricao, "
            "codigo_unidade_medida, codigo_almoxarifado, codigo_familia, codigo_grupo) VALUES "
            "(7, 5001, 'Linguiça Toscana', 'KG', 1, 10, 2)");
        // A new server on a free port for each test; the API URL is its base URL followed by
        // "/webhooks/".
        server = std::make_unique<HttpTestServer>();
        configureApi(QString::fromStdString(server->url() + "/webhooks/"));
    }

    void TearDown() override {
        // The server and its thread are stopped before the base teardown runs.
        server.reset();
        DbTest::TearDown();
    }

    /// The API with its two resources, and an empty log.
    void configureApi(const QString& url, const QString& user = QStringLiteral("integrador"),
                      const QString& password = QStringLiteral("segredo")) {
        // Log and resource rows go before the API row they refer to; a test can call this again to
        // point the API elsewhere, which also empties the log.
        exec(
            "DELETE FROM quelt_mat.integracao_log; DELETE FROM quelt_mat.integracao_recurso;"
            "DELETE FROM quelt_mat.integracao_api");
        // The values are spliced between single quotes without escaping, so the URL, user and
        // password must not contain a quote.
        exec(QStringLiteral(
                 "INSERT INTO quelt_mat.integracao_api (id_integracao_api, nome, url, usuario, "
                 "senha) VALUES (1, 'TrevaltoWebhooks', '%1', '%2', '%3')")
                 .arg(url, user, password));
        // Resource ids 1 (Produtos) and 2 (Familia) are the ids resourceMessage expects.
        exec(
            "INSERT INTO quelt_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
            "nome_recurso, stored_procedure) VALUES (1, 1, 'Produtos', 'produtos'), "
            "(2, 1, 'Familia', 'familias/v1')");
    }

    // Rows come in id order. A failed query is only recorded with EXPECT, and since an error
    // result has no tuples the list is then empty.
    std::vector<IntegrationLogRow> logRows() {
        std::vector<IntegrationLogRow> rows;
        PGresult* r =
            PQexec(conn.get(),
                   "select id_integracao_log, identificador, chave, situacao, json_envio, "
                   "json_retorno, mensagem_retorno, resolve_integracao, "
                   "id_resolve_integracao from quelt_mat.integracao_log "
                   "order by id_integracao_log");
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQresultErrorMessage(r);
        for (int i = 0; i < PQntuples(r); ++i) {
            IntegrationLogRow l;
            l.id = std::stod(PQgetvalue(r, i, 0));
            l.identificador = PQgetvalue(r, i, 1);
            l.chave = PQgetvalue(r, i, 2);
            l.situacao = PQgetvalue(r, i, 3);
            l.jsonEnvio = PQgetvalue(r, i, 4);
            l.jsonRetorno = PQgetvalue(r, i, 5);
            l.mensagem = PQgetvalue(r, i, 6);
            l.resolve = std::stoi(PQgetvalue(r, i, 7));
            // Only the last column is tested for NULL; the others are taken as the text libpq
            // returns.
            if (!PQgetisnull(r, i, 8)) l.idResolve = std::stod(PQgetvalue(r, i, 8));
            rows.push_back(l);
        }
        PQclear(r);
        return rows;
    }

    /// Keys of the pending rows, "resource:key:operation", in log order.
    std::vector<std::string> pendingRows() {
        std::vector<std::string> out;
        // Only rows with resolve_integracao = 1 are listed; each string joins the resource name,
        // the key and the identificador with colons.
        PGresult* r = PQexec(conn.get(),
                             "select r.nome_recurso || ':' || l.chave || ':' || l.identificador "
                             "from quelt_mat.integracao_log l join quelt_mat.integracao_recurso r "
                             "using (id_integracao_recurso) where l.resolve_integracao = 1 "
                             "order by l.id_integracao_log");
        for (int i = 0; i < PQntuples(r); ++i) out.emplace_back(PQgetvalue(r, i, 0));
        PQclear(r);
        return out;
    }

    // '<null>' distinguishes a NULL message from an empty one.
    std::string resourceMessage(int id) {
        return value(QStringLiteral("select coalesce(ultima_mensagem, '<null>') from "
                                    "quelt_mat.integracao_recurso where id_integracao_recurso = %1")
                         .arg(id))
            .toStdString();
    }

    integration::IntegrationSettings settings;
    std::unique_ptr<HttpTestServer> server;
};

}  // namespace trevalto::test
