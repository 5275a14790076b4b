// The integration push as operators meet it, against the ERP stand-in and a real HTTP server:
// the log row kept when the push's own connection drops, the reply size limit, identifiers as
// the host types them, and the pending failures listed and sent again.
#include <gtest/gtest.h>

#include "integration/Conexao.h"
#include "integration/Exchange.h"
#include "integration/Payloads.h"
#include "integration/Pendencias.h"
#include "integration/Push.h"
#include "support/integration_fixture.h"

using namespace trevalto;
using namespace trevalto::integration;
using test::CannedReply;
using test::RecordedRequest;

namespace {

const std::string kOk = R"({"status":"OK","message":"Recebido"})";

CannedReply answer(int status, std::string body) {
    CannedReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
}

class IntegrationPending : public test::IntegrationDbTest {
protected:
    /// Ends, from a connection of its own, every backend of the test database but the test's
    /// two (the push's own connections, that is) and waits until they are gone.
    void terminateOwnConnections() {
        const test::ConnPtr other = test::connect();
        test::execSql(other.get(),
                      QStringLiteral("select pg_terminate_backend(pid, 5000) from "
                                     "pg_stat_activity where datname = current_database() and "
                                     "pid not in (pg_backend_pid(), %1, %2)")
                          .arg(PQbackendPID(conn.get()))
                          .arg(PQbackendPID(db->handle())));
    }

    /// Material 1234 (U), sales product 7 (code 5001, I) and family 11 (U) pushed while the API
    /// fails: three pending rows.
    void threePendingFailures() {
        server->reply(503, "fora do ar");
        for (auto [document, id, operation] : {std::tuple{PushDocument::Material, 1234.0, "U"},
                                               {PushDocument::Product, 7.0, "I"},
                                               {PushDocument::Family, 11.0, "U"}}) {
            EXPECT_THROW(pushRecord(*db, document, id, operation, settings), PushError);
        }
        ASSERT_EQ(pendingRows(),
                  (std::vector<std::string>{"Produtos:1234:ALTERAÇÃO", "Produtos:5001:INCLUSÃO",
                                            "Familia:11:ALTERAÇÃO"}));
    }
};

}  // namespace

// The server ends the push's own connection while the API is being called: the module opens
// a new one and writes the row, and the next push goes on as usual.
TEST_F(IntegrationPending, LogRowIsWrittenWhenTheOwnConnectionDropsDuringTheExchange) {
    server->setHandler([&](const RecordedRequest&) {
        terminateOwnConnections();
        return CannedReply{};
    });
    {
        TConexao conexao(*db, settings);
        const int pid = PQbackendPID(conexao.conexao().handle());
        int status = 0;
        EXPECT_EQ(conexao.RequestJson("TrevaltoWebhooks", "I", "produtos", "1234",
                                      TConexao::RetornaHeadJson("Produtos", "update", "1234"),
                                      status, "U", "N"),
                  "OK");
        EXPECT_NE(PQbackendPID(conexao.conexao().handle()), pid) << "a new connection";
    }
    auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].situacao, "Integração Concluida");

    // Through the editors' routine, with a failing API: its pending row is there too.
    server->setHandler([&](const RecordedRequest&) {
        terminateOwnConnections();
        return answer(500, "indisponível");
    });
    EXPECT_THROW(pushRecord(*db, PushDocument::Material, 1234, "U", settings), PushError);
    rows = logRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].situacao, "Integração Pendente (Servidor)");
    EXPECT_EQ(rows[1].jsonRetorno, "indisponível");
    EXPECT_EQ(rows[1].resolve, 1);
}

// When the row cannot be written on the new connection either, the caller is told that the API
// was called and what it answered; the push fails.
TEST_F(IntegrationPending, LogThatCannotBeWrittenAtAllIsReportedWithTheExchangesOutcome) {
    struct Case {
        const char* name;
        CannedReply reply;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"accepted", CannedReply{}, "A API TrevaltoWebhooks foi chamada (Integração Concluida), "},
        {"refused by the server", answer(500, "indisponível"),
         "A API TrevaltoWebhooks foi chamada (Integração Pendente (Servidor): indisponível), "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = server->requestCount();
        server->setHandler([&](const RecordedRequest&) {
            terminateOwnConnections();
            const test::ConnPtr other = test::connect();
            test::execSql(other.get(),
                          "ALTER FUNCTION quelt_mat.integracao_grava_log RENAME TO grava_log_x");
            return c.reply;
        });
        std::optional<std::string> raised;
        {
            TConexao conexao(*db, settings);
            int status = 0;
            try {
                conexao.RequestJson("TrevaltoWebhooks", "I", "produtos", "1234",
                                    TConexao::RetornaHeadJson("Produtos", "update", "1234"), status,
                                    "U", "N");
            } catch (const LogNotWritten& e) {
                raised = e.what();
            }
        }
        exec("ALTER FUNCTION quelt_mat.grava_log_x RENAME TO integracao_grava_log");
        EXPECT_EQ(server->requestCount(), before + 1);
        ASSERT_TRUE(raised) << "the lost log row was not reported";
        EXPECT_EQ(raised->find(c.said), 0u) << *raised;
        EXPECT_NE(raised->find("mas o log da integração não pôde ser gravado: "), std::string::npos)
            << *raised;
        EXPECT_NE(raised->find("integracao_grava_log"), std::string::npos)
            << "the database's reason: " << *raised;
        EXPECT_TRUE(logRows().empty());
    }

    // The editors' routine fails the save with that text.
    server->setHandler([&](const RecordedRequest&) {
        terminateOwnConnections();
        const test::ConnPtr other = test::connect();
        test::execSql(other.get(), "ALTER SEQUENCE quelt_mat.sq_integracao_log RENAME TO sq_x");
        return CannedReply{};
    });
    try {
        pushRecord(*db, PushDocument::Family, 10, "U", settings);
        ADD_FAILURE() << "the push passed without its log row";
    } catch (const PushError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Erro ao comunicar com o WebHooks \nA API "
                                              "TrevaltoWebhooks foi chamada (Integração "
                                              "Concluida), mas o log",
                                              0),
                  0u)
            << e.what();
    }
    exec("ALTER SEQUENCE quelt_mat.sq_x RENAME TO sq_integracao_log");
}

// A reply past the limit (1 MiB by default) fails the push with a sentence for the user; the
// log keeps the error, not the reply.
TEST_F(IntegrationPending, ReplyPastTheLimitFailsThePushAndStaysOutOfTheLog) {
    EXPECT_EQ(settings.http.maxReplyBytes, 1048576u);
    server->reply(200, "{\"status\":\"OK\",\"message\":\"" + std::string(3 << 20, 'x') + "\"}");
    try {
        pushRecord(*db, PushDocument::Material, 1234, "U", settings);
        FAIL() << "a reply of 3 MiB was taken";
    } catch (const PushError& e) {
        EXPECT_STREQ(e.what(),
                     "Erro ao comunicar com o WebHooks \nA resposta da API "
                     "TrevaltoWebhooks passou do limite de 1 MiB.");
    }
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].resolve, 1);
    EXPECT_LT(rows[0].jsonRetorno.size() + rows[0].mensagem.size(), 1000u);
    EXPECT_NE(rows[0].jsonRetorno.find("1048576"), std::string::npos) << rows[0].jsonRetorno;
}

// A reply in ISO-8859-1 is decoded before the rules read it and before it is logged: the user
// reads the API's accented message, and the log (UTF-8) takes the reply it could not store.
TEST_F(IntegrationPending, Latin1ReplyReachesTheUserAndTheLogDecoded) {
    server->reply(200,
                  "{\"status\":\"ERRO\",\"message\":\"C\xF3"
                  "digo de fam\xEDlia inv\xE1lido\"}",
                  "application/json; charset=ISO-8859-1");
    try {
        pushRecord(*db, PushDocument::Material, 1234, "U", settings);
        FAIL() << "the rejection passed";
    } catch (const PushError& e) {
        EXPECT_STREQ(e.what(), "Erro ao comunicar com o WebHooks \nCódigo de família inválido");
    }
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].jsonRetorno, R"({"status":"ERRO","message":"Código de família inválido"})");
    EXPECT_EQ(rows[1].mensagem, RetornaJsonErro("Código de família inválido"));
}

// A key typed with leading zeros or a sign is sent and logged as the number it is, so its
// exchange supersedes the record's earlier failures.
TEST_F(IntegrationPending, IdentifiersAreSentAndLoggedAsTheNumbersTheyAre) {
    server->reply(500, "falhou");
    TProdutos produtos(*db, settings);
    EXPECT_EQ(produtos.Post_Produto("1234", "U", "N"), "falhou");
    server->reply(200, kOk);
    for (const char* typed : {"001234", "+1234", " 1234 "}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(produtos.Post_Produto(typed, "U", "N"), "OK");
        const auto request = server->requests().back();
        EXPECT_NE(request.body.find(R"("id_integracao":1234,)"), std::string::npos) << request.body;
        EXPECT_EQ(logRows().back().chave, "1234");
    }
    EXPECT_EQ(produtos.Post_Produto_Novo("007", "U", "N"), "OK");
    EXPECT_NE(server->requests().back().body.find(R"("id_integracao":5001,)"), std::string::npos);
    TFamilia familia(*db, settings);
    EXPECT_EQ(familia.Post_Familia("+010", "U", "N"), "OK");
    EXPECT_EQ(logRows().back().chave, "10");
    EXPECT_TRUE(pendingRows().empty());
    EXPECT_EQ(resourceMessage(1), "Integração OK");
}

// The pending rows as the screen and the script list them: newest first, by resource and by
// the day they were logged; the texts sent and received on demand.
TEST_F(IntegrationPending, PendingRowsAreListedByResourceAndDay) {
    threePendingFailures();
    exec(
        "UPDATE quelt_mat.integracao_log SET timestamp_log = localtimestamp(0) - interval "
        "'10 days' WHERE chave = '5001'");
    struct Case {
        const char* name;
        FiltroPendencias filtro;
        std::vector<QString> chaves;
    };
    const QDate hoje = QDate::currentDate();
    const std::vector<Case> cases = {
        {"all", {}, {"11", "5001", "1234"}},
        {"one resource, any case", {"familia", {}, {}}, {"11"}},
        {"products", {"Produtos", {}, {}}, {"5001", "1234"}},
        {"today", {{}, hoje, hoje}, {"11", "1234"}},
        {"ten days ago", {{}, hoje.addDays(-10), hoje.addDays(-10)}, {"5001"}},
        {"from nine days ago", {{}, hoje.addDays(-9), {}}, {"11", "1234"}},
        {"up to yesterday", {{}, {}, hoje.addDays(-1)}, {"5001"}},
        {"unknown resource", {"Estoque", {}, {}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QString> chaves;
        for (const Pendencia& p : listaPendencias(*db, c.filtro)) chaves.push_back(p.chave);
        EXPECT_EQ(chaves, c.chaves);
    }
    const std::vector<Pendencia> all = listaPendencias(*db);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].recurso, "Produtos");
    EXPECT_EQ(all[1].identificador, "INCLUSÃO");
    EXPECT_TRUE(all[1].produtoVenda);
    EXPECT_FALSE(all[2].produtoVenda);
    EXPECT_EQ(all[2].situacao, "Integração Pendente (Servidor)");
    EXPECT_EQ(classeDe(all[2].situacao), ClassePendencia::Servidor);
    EXPECT_EQ(all[2].mensagem, "fora do ar");
    EXPECT_EQ(all[2].momento.date(), hoje);

    const auto detalhe = detalhePendencia(*db, all[2].idLog);
    ASSERT_TRUE(detalhe);
    EXPECT_TRUE(detalhe->jsonEnvio.startsWith(R"({"documento":"Produtos","operacao":"update",)"));
    EXPECT_EQ(detalhe->jsonRetorno, "fora do ar");
    EXPECT_EQ(recursosIntegracao(*db), (QStringList{"Familia", "Produtos"}));
}

// Sent again: the material goes through and its failure is superseded; the sales product
// fails again (its new failure is the pending row now); the family was deleted meanwhile and
// stays pending, nothing sent.
TEST_F(IntegrationPending, ReplaysResolveFailAgainOrReportTheDeletedRecord) {
    threePendingFailures();
    exec("DELETE FROM quelt_mat.familia WHERE codigo_familia = 11");
    exec("UPDATE quelt_mat.material SET nome = 'Ração Premium 10kg' WHERE codigo_material = 1234");
    server->setHandler([](const RecordedRequest& r) {
        if (r.body.find(R"("tipo":"P")") != std::string::npos)
            return answer(200, R"({"status":"ERRO","message":"Unidade não cadastrada"})");
        return CannedReply{};
    });
    const std::vector<Pendencia> before = listaPendencias(*db);
    const std::size_t sent = server->requestCount();

    std::vector<std::pair<QString, ResultadoReenvio>> seen;
    AcompanhaReenvio acompanha;
    std::vector<int> announced;
    acompanha.antes = [&](int posicao, int, const Pendencia&) { announced.push_back(posicao); };
    acompanha.depois = [&](int, int total, const Pendencia& p, const Reenvio& r) {
        EXPECT_EQ(total, 3);
        seen.emplace_back(p.chave, r.resultado);
        if (p.chave == "1234") {
            // The resource row says that the record's failures were all superseded.
            EXPECT_EQ(resourceMessage(1), "Integração OK: pendências da chave 1234 resolvidas");
        }
        if (r.resultado == ResultadoReenvio::FalhouDeNovo) {
            EXPECT_EQ(r.mensagem, "Erro ao comunicar com o WebHooks \nUnidade não cadastrada");
        }
        return true;
    };
    const ResumoReenvio resumo = reenviaTodas(*db, before, settings, nullptr, acompanha);
    EXPECT_EQ(resumo.total, 3);
    EXPECT_EQ(resumo.resolvidas, 1);
    EXPECT_EQ(resumo.falharam, 1);
    EXPECT_EQ(resumo.excluidos, 1);
    EXPECT_FALSE(resumo.cancelado);
    EXPECT_EQ(announced, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(seen, (std::vector<std::pair<QString, ResultadoReenvio>>{
                        {"1234", ResultadoReenvio::Resolvida},
                        {"5001", ResultadoReenvio::FalhouDeNovo},
                        {"11", ResultadoReenvio::RegistroExcluido}}))
        << "oldest first";

    ASSERT_EQ(server->requestCount(), sent + 2) << "nothing sent for the deleted family";
    EXPECT_NE(server->requests()[sent].body.find("Ração Premium 10kg"), std::string::npos)
        << "the record as it is now";
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 6u);  // three failures, the success, the new failure's two rows
    EXPECT_EQ(rows[0].resolve, 0);
    EXPECT_EQ(rows[0].idResolve, rows[3].id) << "the material's failure superseded";
    EXPECT_EQ(rows[3].situacao, "Integração Concluida");
    EXPECT_EQ(pendingRows(),
              (std::vector<std::string>{"Familia:11:ALTERAÇÃO", "Produtos:5001:INCLUSÃO"}));

    // Rows this module never sends are left alone.
    exec(
        "INSERT INTO quelt_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
        "nome_recurso, stored_procedure) VALUES (3, 1, 'Estoque', 'estoque')");
    exec(
        "INSERT INTO quelt_mat.integracao_log (id_integracao_log, id_integracao_recurso, "
        "timestamp_log, identificador, chave, situacao, resolve_integracao) VALUES "
        "(nextval('quelt_mat.sq_integracao_log'), 3, localtimestamp(0), 'INCLUSÃO', '77', "
        "'ERRO DESCONHECIDO', 1), (nextval('quelt_mat.sq_integracao_log'), 1, "
        "localtimestamp(0), 'EXCLUSÃO', '1235', 'ERRO DESCONHECIDO', 1)");
    const ResumoReenvio outros =
        reenviaTodas(*db, listaPendencias(*db, {"Estoque", {}, {}}), settings);
    EXPECT_EQ(outros.ignoradas, 1);
    const Reenvio exclusao =
        reenvia(*db, listaPendencias(*db, {"Produtos", {}, {}}).front(), settings);
    EXPECT_EQ(exclusao.resultado, ResultadoReenvio::SemDocumento);
    EXPECT_EQ(server->requestCount(), sent + 2);

    // The follower stops the replay.
    const ResumoReenvio parado =
        reenviaTodas(*db, listaPendencias(*db), settings, nullptr,
                     {{}, [](int, int, const Pendencia&, const Reenvio&) { return false; }});
    EXPECT_TRUE(parado.cancelado);
    EXPECT_EQ(parado.resolvidas + parado.falharam + parado.excluidos + parado.ignoradas, 1);
}

// Rows of an API switched off stay pending, nothing sent.
TEST_F(IntegrationPending, ReplayOfAResourceSwitchedOffSendsNothing) {
    threePendingFailures();
    exec("UPDATE quelt_mat.integracao_api SET url = NULL");
    const std::size_t sent = server->requestCount();
    const ResumoReenvio resumo = reenviaTodas(*db, listaPendencias(*db), settings);
    EXPECT_EQ(resumo.ignoradas, 3);
    EXPECT_EQ(resumo.excluidos, 0);
    EXPECT_EQ(server->requestCount(), sent);
    EXPECT_EQ(pendingRows().size(), 3u);
}
