// The integration push against the ERP stand-in and a real HTTP(S) server: the request, the
// log rows and the resource row, the payload documents, and the editors' calling order.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QThread>
#include <optional>
#include <string>
#include <vector>

#include "integration/Conexao.h"
#include "integration/Payloads.h"
#include "integration/Pendencias.h"
#include "integration/Push.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "support/integration_fixture.h"

using namespace trevalto;
using namespace trevalto::integration;
using test::HttpTestServer;

namespace {

// Both the connection-failure case and expectPasswordNowhere search texts and log columns for this
// exact string, so a hit can only mean that the configured API password leaked there.
const QString kPassword = QStringLiteral("Chave#Secreta-91");
// A reply of the accepted shape: status "OK" makes the exchange a success. With retorno "S"
// RequestJson hands this body back as it came; with "N" it hands back "OK".
const std::string kOk = R"({"status":"OK","message":"Recebido"})";

// The fixture's database and API, with the credentials and records these cases need.
class IntegrationPush : public test::IntegrationDbTest {
protected:
    void SetUp() override {
        test::IntegrationDbTest::SetUp();
        // The base SetUp skips when no test database is reachable, or fails fatally; nothing below
        // may then touch db or server.
        if (IsSkipped() || HasFatalFailure()) return;
        // Five seconds bound every exchange, so a stuck server fails one case instead of holding
        // the suite. FailuresWithoutAnswerAreLoggedAndRaised lowers it to 300 ms for its hanging
        // server.
        settings.http.totalTimeout = std::chrono::milliseconds(5000);
        // a name with quotes for the JSON, and a service with nothing filled in
        exec(
            "DELETE FROM quelt_mat.material WHERE codigo_material IN (1234, 1235);"
            "INSERT INTO quelt_mat.material (codigo_material, nome, tipo_material, "
            "codigo_unidade_medida, codigo_almoxarifado, codigo_familia, codigo_grupo) VALUES "
            "(1234, 'Ração \"Especial\" 10kg', 'M', 'KG', 1, 10, 2),"
            "(1235, NULL, 'S', NULL, NULL, NULL, NULL);");
        // Every case starts with a server that accepts. Cases that need a failure set their own
        // reply before pushing.
        server->reply(200, kOk);
        // The URL keeps its trailing slash. RequestNeedsTheWholeApiNameInAnyCaseAndOneSlash
        // expects "/webhooks/produtos", so joining URL and service must not double the slash.
        configureApi(QString::fromStdString(server->url() + "/webhooks/"));
    }

    /// The API with a user name that needs trimming and the password of these cases.
    void configureApi(const QString& url) {
        // The spaces around the user name are deliberate. The Authorization checks expect
        // "integrador" with no spaces, which proves the row's login is trimmed before use.
        IntegrationDbTest::configureApi(url, QStringLiteral(" integrador "), kPassword);
    }

    /// No column of the log ever holds the API password.
    void expectPasswordNowhere() {
        // QString::arg turns '%%1%' into a LIKE pattern with the password between two wildcards.
        // concat skips NULL columns, so one empty column does not hide a match in the others.
        EXPECT_EQ(
            value(QStringLiteral("select count(*) from quelt_mat.integracao_log where "
                                 "concat(json_envio, json_retorno, mensagem_retorno, situacao) "
                                 "like '%%1%'")
                      .arg(kPassword)),
            "0");
    }
};

// It is rebuilt the same way on every call, so rows[i].jsonEnvio can be compared with
// toJsonText(samplePayload()) made after the push.
Json samplePayload() {
    Json doc = Json::object();
    doc["documento"] = "Produtos";
    doc["operacao"] = "insert";
    doc["id_integracao"] = 1234;
    doc["dados"] = Json::object({{"nome", "Ração"}});
    return doc;
}

}  // namespace

TEST_F(IntegrationPush, OwnConnectionTakesTheRoleOrFailsTheCreation) {
    TConexao conexao(*db, settings);
    // The own connection is a separate libpq handle, not the host's. Its current_user is the
    // integration role, quelt_user.
    EXPECT_EQ(conexao.conexao().handle() == db->handle(), false);
    db::Query who(conexao.conexao());
    who.setSql("select current_user u");
    who.open();
    EXPECT_EQ(who.field(0).asString(), "quelt_user");

    IntegrationSettings wrongRole = settings;
    wrongRole.roleName = QStringLiteral("papel_inexistente");
    // A role the server does not know fails in the constructor, so no TConexao is left without its
    // role.
    EXPECT_THROW(TConexao(*db, wrongRole), db::DatabaseError);

    // Pointing the host's parameters at a missing database, with a password among them, makes the
    // connect fail. The failure's text is then checked for that password.
    db->params().setValue(QStringLiteral("SERVER NAME"),
                          QStringLiteral("dbname=banco_inexistente"));
    db->params().setValue(QStringLiteral("PASSWORD"), kPassword);
    try {
        TConexao failing(*db, settings);
        FAIL() << "connected to a database that does not exist";
    } catch (const db::DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()).find(kPassword.toStdString()), std::string::npos);
    }
    // The payload raises only this failure.
    EXPECT_THROW(TProdutos(*db, settings).Post_Produto("1234", "I", "N"), db::DatabaseError);
    EXPECT_TRUE(logRows().empty());
}

// No password is handed over (the stand-in host writes none, a statement log would show it):
// the own connection logs in with the one the host's connection was made with, also where
// libpq would find none by itself. It goes only to that connection's own server, database and
// user: parameters that name another user, or a server without its host and port, do not get
// it.
TEST_F(IntegrationPush, OwnConnectionTakesThePasswordOfTheHostsConnection) {
    // The case needs a password-protected server. Without PGPASSWORD there is no password to hand
    // over, so the case is skipped.
    const QByteArray password = qgetenv("PGPASSWORD");
    if (password.isEmpty()) GTEST_SKIP() << "the test server asks for no password";
    // The host's connection gets the password only through its conninfo. PGPASSWORD is then
    // removed and PGPASSFILE points at a missing file, so libpq alone cannot find a password for
    // the own connection.
    test::ConnPtr hostConn(
        PQconnectdb((test::testConninfo().toUtf8() + " password='" + password + "'").constData()));
    ASSERT_EQ(PQstatus(hostConn.get()), CONNECTION_OK) << PQerrorMessage(hostConn.get());
    const QByteArray passfile = qgetenv("PGPASSFILE");
    qunsetenv("PGPASSWORD");
    qputenv("PGPASSFILE", "/nonexistent/pgpass");
    // The destructor puts both variables back on any exit from the test body, including a failed
    // ASSERT, so later tests keep their login.
    struct Restore {
        QByteArray password, passfile;
        ~Restore() {
            qputenv("PGPASSWORD", password);
            // qgetenv gives an empty value for an unset variable, so an empty saved value is
            // restored as unset.
            if (passfile.isEmpty())
                qunsetenv("PGPASSFILE");
            else
                qputenv("PGPASSFILE", passfile);
        }
    } restore{password, passfile};

    // A Database bound to the already open handle stands for the host's session. TConexao reads
    // its params and its connection's password.
    db::Database host(QStringLiteral("Hospedeiro"));
    host.bindHandle(hostConn.get());
    // The server written with the live connection's own host, port and database names the same
    // server and database, so the password may go to it.
    const QString asTheHostWritesIt =
        QStringLiteral("host='%1' port='%2' dbname='%3' sslmode='disable'")
            .arg(PQhost(hostConn.get()), PQport(hostConn.get()), PQdb(hostConn.get()));
    struct Case {
        const char* what;
        QString params;
        bool connects;
    };
    const Case cases[] = {
        {"nothing handed over", "", true},
        {"the server and user as the host writes them",
         "SERVER NAME=" + asTheHostWritesIt + "\nUSER NAME=" + PQuser(hostConn.get()), true},
        {"another user", "USER NAME=outro_usuario", false},
        {"a server named without its host and port", "SERVER NAME=" + test::testConninfo(),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.params().setText(c.params);
        // A connection kept from the previous case would be taken again and hide whether this
        // case's parameters can log in, so kept ones are closed first.
        closeIdleConnections();
        try {
            TConexao conexao(host, settings);
            EXPECT_TRUE(c.connects);
            db::Query who(conexao.conexao());
            who.setSql("select current_user u");
            who.open();
            EXPECT_EQ(who.field(0).asString(), "quelt_user");
        } catch (const db::DatabaseError& e) {
            // A case meant to connect that throws fails here, with the database's reason. Whatever
            // the outcome, the text must never carry the password.
            EXPECT_FALSE(c.connects) << e.what();
            EXPECT_EQ(std::string(e.what()).find(password.toStdString()), std::string::npos);
        }
    }
    // No connection logged in with the host's password stays kept for later tests.
    closeIdleConnections();
}

TEST_F(IntegrationPush, OwnConnectionIsKeptForTheNextPushOnlyWhileUsable) {
    // The backend pid identifies the server session. An equal pid means the kept connection was
    // reused; a new one means a new connection was opened.
    auto pidOf = [](TConexao& c) { return PQbackendPID(c.conexao().handle()); };
    int first = 0;
    {
        TConexao conexao(*db, settings);
        first = pidOf(conexao);
    }
    {
        TConexao conexao(*db, settings);
        EXPECT_EQ(pidOf(conexao), first) << "the finished push's connection is taken again";
    }

    // The server dropped it meanwhile: a new one is opened and the push works.
    exec(QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(first));
    int second = 0;
    {
        TConexao conexao(*db, settings);
        second = pidOf(conexao);
        EXPECT_NE(second, first);
        int status = 0;
        EXPECT_EQ(conexao.RequestJson("TrevaltoWebhooks", "I", "produtos", "1234", samplePayload(),
                                      status, "I", "N"),
                  "OK");
        // A connection left inside an open transaction must not be kept. The next TConexao below
        // gets another pid.
        conexao.conexao().exec("BEGIN");  // left inside a transaction: not kept
    }
    {
        TConexao conexao(*db, settings);
        EXPECT_NE(pidOf(conexao), second);
    }
    closeIdleConnections();
    // A closed connection's backend leaves pg_stat_activity a moment after the client is gone.
    QString others;
    // Up to 50 polls 100 ms apart, five seconds in all, for the server to drop the closed
    // backends.
    for (int attempt = 0; attempt < 50; ++attempt) {
        others = value("select count(*) from pg_stat_activity where datname = current_database() "
                       "and usename = current_user and pid <> pg_backend_pid()");
        if (others == "0") break;
        QThread::msleep(100);
    }
    EXPECT_EQ(others, "0") << "closeIdleConnections closes every kept connection";
    // Only the RequestJson exchange writes a log row. Opening and reusing connections writes none.
    EXPECT_EQ(logRows().size(), 1u);
}

TEST_F(IntegrationPush, LookupsMatchApiAndResourceByWholeName) {
    TConexao conexao(*db, settings);
    // The API name is matched case-insensitively but as a whole: "webhooks" and "Produto" are only
    // parts of names and match nothing.
    EXPECT_TRUE(conexao.RecursoHabilitado("TrevaltoWebhooks", "Produtos"));
    EXPECT_TRUE(conexao.RecursoHabilitado("TREVALTOWEBHOOKS", "PRODUTOS"));
    EXPECT_FALSE(conexao.RecursoHabilitado("webhooks", "PRODUTOS"));
    EXPECT_FALSE(conexao.RecursoHabilitado("TrevaltoWebhooks", "Produto"));
    EXPECT_FALSE(conexao.RecursoHabilitado("OutraApi", "Produtos"));
    // A resource with a service name row maps to it. "Estoque" has none, so its own name comes
    // back unchanged.
    EXPECT_EQ(conexao.RetornaNomeServico("trevalto", "familia"), "familias/v1");
    EXPECT_EQ(conexao.RetornaNomeServico("trevalto", "Estoque"), "Estoque");

    exec("UPDATE quelt_mat.integracao_api SET url = NULL");
    // With the URL cleared, the resource is no longer enabled and the service lookup falls back to
    // the resource name.
    EXPECT_FALSE(conexao.RecursoHabilitado("TrevaltoWebhooks", "Produtos"));
    EXPECT_EQ(conexao.RetornaNomeServico("TrevaltoWebhooks", "Familia"), "Familia");
}

// The editors' check and the request mean the same API, the one of the whole name: an API
// whose name only contains "TrevaltoWebhooks" is another API, so the resource is not active
// and a save pushes nothing (before, the check took it and every save failed with "URL API
// não informado.").
TEST_F(IntegrationPush, EditorsPushNeedsTheWholeApiName) {
    // The only API row now merely contains the whole name. pushRecord reports false: no request,
    // no log row and no error.
    exec("UPDATE quelt_mat.integracao_api SET nome = 'TrevaltoWebhooks-Homolog'");
    EXPECT_FALSE(pushRecord(*db, PushDocument::Material, 1234, "U", settings))
        << "not configured: nothing pushed, nothing failed";
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_TRUE(logRows().empty());

    // The whole name in other letter case, but without a URL, beside an API that merely
    // contains the name: not configured either.
    exec("UPDATE quelt_mat.integracao_api SET nome = 'TREVALTOWEBHOOKS'");
    // The second row has the whole name in other letter case but no URL. The first row only
    // contains it, so no API has both the whole name and a URL.
    exec(QStringLiteral("INSERT INTO quelt_mat.integracao_api (id_integracao_api, nome, url) "
                        "VALUES (2, 'Trevaltowebhooks', NULL)"));
    exec("UPDATE quelt_mat.integracao_api SET nome = 'Outra TrevaltoWebhooks' WHERE "
         "id_integracao_api = 1");
    EXPECT_FALSE(pushRecord(*db, PushDocument::Material, 1234, "U", settings));
    EXPECT_EQ(server->requestCount(), 0u);

    // Named in any letter case: sent, with the row's trimmed login.
    exec("DELETE FROM quelt_mat.integracao_api WHERE id_integracao_api = 2");
    // Once the other row is gone, the lowercase whole name with its URL is the configured API. The
    // family goes out on its mapped service path, familias/v1.
    exec("UPDATE quelt_mat.integracao_api SET nome = 'trevaltowebhooks'");
    EXPECT_TRUE(pushRecord(*db, PushDocument::Family, 10, "I", settings));
    ASSERT_EQ(server->requestCount(), 1u);
    EXPECT_EQ(server->requests()[0].path, "/webhooks/familias/v1");
    EXPECT_EQ(server->requests()[0].header("Authorization"),
              "Basic " + QByteArray("integrador:" + kPassword.toUtf8()).toBase64().toStdString());
    EXPECT_EQ(logRows().size(), 1u);
}

TEST_F(IntegrationPush, RequestNeedsTheWholeApiNameInAnyCaseAndOneSlash) {
    TConexao conexao(*db, settings);
    int status = 0;
    // The upper-case name still finds the API, because the whole name is compared regardless of
    // letter case.
    EXPECT_EQ(conexao.RequestJson("TREVALTOWEBHOOKS", "I", "produtos", "1234", samplePayload(),
                                  status, "I", "N"),
              "OK");
    ASSERT_EQ(server->requestCount(), 1u);
    EXPECT_EQ(server->requests()[0].path, "/webhooks/produtos");
    EXPECT_EQ(server->requests()[0].header("Authorization"),
              "Basic " + QByteArray("integrador:" + kPassword.toUtf8()).toBase64().toStdString())
        << "user name and password are trimmed";

    // No API is found for a partial name, and a cleared URL gives the same result. RequestJson
    // returns this error JSON as its result, raises nothing and sends nothing.
    const QString noUrl =
        R"({"errorCode":"404","status":"Erro","message":"URL API não informado."})";
    EXPECT_EQ(
        conexao.RequestJson("Trevalto", "I", "produtos", "1234", samplePayload(), status, "I", "N"),
        noUrl);
    exec("UPDATE quelt_mat.integracao_api SET url = NULL");
    EXPECT_EQ(conexao.RequestJson("TrevaltoWebhooks", "I", "produtos", "1234", samplePayload(),
                                  status, "I", "N"),
              noUrl);
    EXPECT_EQ(server->requestCount(), 1u);
    // Neither unsent call writes a log row; the one row belongs to the first exchange.
    EXPECT_EQ(logRows().size(), 1u) << "only the exchange that was sent is logged";
}

TEST_F(IntegrationPush, EveryOutcomeLeavesItsLogRowAndResourceMessage) {
    const std::string rejected = R"({"status":"ERRO","message":"Código inválido"})";
    const std::string permission = RetornaJsonErro("403 : Permissão negada");
    struct Row {
        std::string situacao;
        int resolve;
        std::string reply;
        std::string message;
    };
    struct Case {
        const char* name;
        // Status 0 builds the URL on an unused port so the connect is refused. No case in this
        // table uses -1.
        int status;  // 0: no server (refused); -1: server that never answers
        std::string body;
        // "S" makes RequestJson return the raw reply body; "N" returns "OK" for an accepted reply,
        // or the body or message otherwise.
        const char* retorno;
        std::optional<std::string> result;  // when nothing is raised
        std::optional<std::string> raised;
        std::vector<Row> rows;
        std::string resourceMessage;
    };
    // Each situation text is the one the log writes for that outcome. The resource message is
    // "Integração OK" after a success, "Integração com pendências" after a pending row, and "Não
    // Houve Integração" after a refused connection.
    const std::string done = "Integração Concluida", client = "Integração Pendente (Cliente)",
                      serverSide = "Integração Pendente (Servidor)",
                      refused = "Conexão Recusada (Servidor não está online)",
                      unknown = "ERRO DESCONHECIDO", shape = kShapeErrorMessage;
    const std::string pend = "Integração com pendências";
    // The situation follows exact status codes: 403 and 414 are client failures and 511 is a
    // server failure. 415 and 512 fall to ERRO DESCONHECIDO although they sit in the 4xx and 5xx
    // ranges. A 2xx with status ERRO logs the finished exchange, resolve 0, plus a client pending
    // row holding RetornaJsonErro of its message. A blank 403 body is replaced by the permission
    // text.
    const std::vector<Case> cases = {
        {"2xx as text", 200, kOk, "S", kOk, {}, {{done, 0, kOk, kOk}}, "Integração OK"},
        {"2xx parsed", 201, kOk, "N", "OK", {}, {{done, 0, kOk, kOk}}, "Integração OK"},
        {"2xx mensagem",
         200,
         R"({"status":"OK","mensagem":"x"})",
         "N",
         "OK",
         {},
         {{done, 0, R"({"status":"OK","message":"x"})", R"({"status":"OK","message":"x"})"}},
         "Integração OK"},
        {"2xx rejected",
         200,
         rejected,
         "N",
         {},
         "Código inválido",
         {{done, 0, rejected, rejected},
          {client, 1, RetornaJsonErro("Código inválido"), RetornaJsonErro("Código inválido")}},
         pend},
        {"out of shape",
         200,
         R"({"ok":true})",
         "N",
         {},
         shape,
         {{client, 1, R"({"ok":true})", shape}},
         pend},
        {"403 blank", 403, "  ", "N", permission, {}, {{client, 1, permission, permission}}, pend},
        {"403 body", 403, "negado", "N", "negado", {}, {{client, 1, "negado", "negado"}}, pend},
        {"414", 414, "x", "N", "x", {}, {{client, 1, "x", "x"}}, pend},
        {"415", 415, "x", "N", "x", {}, {{unknown, 1, "x", "x"}}, pend},
        {"511", 511, "x", "N", "x", {}, {{serverSide, 1, "x", "x"}}, pend},
        {"512", 512, "x", "N", "x", {}, {{unknown, 1, "x", "x"}}, pend},
        // The user reads a sentence naming the API; the log keeps the socket layer's words.
        {"refused",
         0,
         "",
         "N",
         {},
         "A API TrevaltoWebhooks recusou a conexão: o serviço não está no ar.",
         {{refused, 1, RetornaJsonErro(HttpClient::connectionRefusedMessage()),
           RetornaJsonErro(HttpClient::connectionRefusedMessage())}},
         "Não Houve Integração"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server per case keeps replies and request counts from leaking between cases.
        server = std::make_unique<HttpTestServer>();
        server->reply(c.status, c.body);
        const QString url =
            c.status == 0 ? "http://127.0.0.1:" + QString::number(HttpTestServer::unusedPort())
                          : QString::fromStdString(server->url());
        configureApi(url);

        TConexao conexao(*db, settings);
        int status = 0;
        std::optional<std::string> result, raised;
        try {
            result = conexao
                         .RequestJson("TrevaltoWebhooks", "I", "produtos", "1234", samplePayload(),
                                      status, "U", c.retorno)
                         .toStdString();
        } catch (const IntegrationError& e) {
            raised = e.what();
        }
        // Comparing the optionals also fails a case that raised when it should not, or did not
        // raise when it should.
        EXPECT_EQ(raised, c.raised);
        if (!c.raised) {
            EXPECT_EQ(result, c.result);
        }
        const auto rows = logRows();
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rows[i].situacao, c.rows[i].situacao);
            EXPECT_EQ(rows[i].resolve, c.rows[i].resolve);
            EXPECT_EQ(rows[i].jsonRetorno, c.rows[i].reply);
            EXPECT_EQ(rows[i].mensagem, c.rows[i].message);
            // Every row carries the operation "U" as ALTERAÇÃO, the key and the exact JSON sent,
            // whatever the outcome.
            EXPECT_EQ(rows[i].identificador, "ALTERAÇÃO");
            EXPECT_EQ(rows[i].chave, "1234");
            EXPECT_EQ(rows[i].jsonEnvio, toJsonText(samplePayload()));
        }
        EXPECT_EQ(resourceMessage(1), c.resourceMessage);
        expectPasswordNowhere();
    }
}

TEST_F(IntegrationPush, FailuresWithoutAnswerAreLoggedAndRaised) {
    // A server that never answers ends at the time-out, as an unknown error.
    server->hang();
    // A server that accepts the connection but never answers is cut off at 300 ms. It is logged as
    // ERRO DESCONHECIDO and left pending, resolve 1.
    settings.http.totalTimeout = std::chrono::milliseconds(300);
    {
        TConexao conexao(*db, settings);
        int status = 0;
        EXPECT_THROW(conexao.RequestJson("TrevaltoWebhooks", "I", "produtos", "1234",
                                         samplePayload(), status, "I", "N"),
                     IntegrationError);
    }
    auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].situacao, "ERRO DESCONHECIDO");
    EXPECT_EQ(rows[0].resolve, 1);

    // A certificate that does not verify is refused: nothing reaches the server.
    HttpTestServer https(HttpTestServer::Scheme::Https);
    configureApi(QString::fromStdString(https.url()));
    {
        TConexao conexao(*db, settings);
        int status = 0;
        EXPECT_THROW(conexao.RequestJson("TrevaltoWebhooks", "I", "produtos", "1234",
                                         samplePayload(), status, "I", "N"),
                     IntegrationError);
    }
    // The handshake fails before any request is written, so the HTTPS server records nothing.
    EXPECT_EQ(https.requestCount(), 0u);
    rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].situacao, "Integração Pendente (Cliente)");  // logged as 404

    // Trusting it, the same exchange goes through.
    settings.http.caFile = https.certificateFile();
    TConexao conexao(*db, settings);
    int status = 0;
    EXPECT_EQ(conexao.RequestJson("TrevaltoWebhooks", "I", "produtos", "1234", samplePayload(),
                                  status, "I", "N"),
              "OK");
    EXPECT_EQ(https.requestCount(), 1u);
    expectPasswordNowhere();
}

TEST_F(IntegrationPush, LaterExchangesSupersedePendingRowsOfTheSameRecordAndOperation) {
    TConexao conexao(*db, settings);
    // The return value is ignored: these cases read only the log and the resource row. metodoLog
    // is the operation that, with the key, decides which pending rows a later exchange supersedes.
    auto push = [&](const char* chave, const char* metodoLog) {
        int status = 0;
        conexao.RequestJson("TrevaltoWebhooks", "I", "produtos", chave, samplePayload(), status,
                            metodoLog, "N");
    };
    server->reply(500, "falhou");
    push("1234", "U");
    auto rows = logRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(resourceMessage(1), "Integração com pendências");
    // The marker and the NULL pointer show whether the next exchanges touch the resource row.
    exec(
        "UPDATE quelt_mat.integracao_recurso SET ultima_mensagem = 'marca', "
        "ponteiro_integracao = NULL WHERE id_integracao_recurso = 1");

    push("1234", "I");  // another operation: not superseded
    push("9999", "U");  // another record: not superseded
    exec(
        "UPDATE quelt_mat.integracao_recurso SET ultima_mensagem = 'marca', "
        "ponteiro_integracao = NULL WHERE id_integracao_recurso = 1");
    push("1234", "U");  // the second failure of the first exchange
    rows = logRows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].resolve, 0);
    EXPECT_EQ(rows[0].idResolve, rows[3].id);
    EXPECT_EQ(rows[1].resolve, 1);
    EXPECT_FALSE(rows[1].idResolve);
    EXPECT_EQ(rows[2].resolve, 1);
    EXPECT_EQ(rows[3].resolve, 1);
    EXPECT_FALSE(rows[3].idResolve);
    EXPECT_EQ(resourceMessage(1), "marca");
    EXPECT_EQ(value("select count(*) from quelt_mat.integracao_recurso "
                    "where id_integracao_recurso = 1 and ponteiro_integracao is null"),
              "1");

    server->reply(200, kOk);
    push("1234", "U");  // success supersedes the pending second failure
    rows = logRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3].resolve, 0);
    EXPECT_EQ(rows[3].idResolve, rows[4].id);
    EXPECT_EQ(rows[4].resolve, 0);
    // The resource row says that the record's failures were all superseded.
    EXPECT_EQ(resourceMessage(1), "Integração OK: pendências da chave 1234 resolvidas");
    EXPECT_EQ(value("select count(*) from quelt_mat.integracao_recurso "
                    "where id_integracao_recurso = 1 and ponteiro_integracao is not null"),
              "1");
    exec(
        "UPDATE quelt_mat.integracao_recurso SET ultima_mensagem = 'marca', "
        "ponteiro_integracao = NULL WHERE id_integracao_recurso = 1");
    // With nothing left pending for the key, a success writes the plain "Integração OK" and sets
    // the pointer again.
    push("1234", "U");  // nothing pending: the resource row is brought up to date
    EXPECT_EQ(resourceMessage(1), "Integração OK");
    EXPECT_EQ(value("select count(*) from quelt_mat.integracao_recurso "
                    "where id_integracao_recurso = 1 and ponteiro_integracao is not null"),
              "1");
}

TEST_F(IntegrationPush, ExchangeWithoutResourceRowIsSentButNotLogged) {
    TConexao conexao(*db, settings);
    int status = 0;
    // "estoque" has no resource row: the request still goes out on the service path, but there is
    // no row for a log entry to refer to.
    EXPECT_EQ(conexao.RequestJson("TrevaltoWebhooks", "I", "estoque", "1234", samplePayload(),
                                  status, "I", "N"),
              "OK");
    ASSERT_EQ(server->requestCount(), 1u);
    EXPECT_EQ(server->requests()[0].path, "/webhooks/estoque");
    EXPECT_TRUE(logRows().empty());
}

TEST_F(IntegrationPush, PayloadsSendTheExactDocuments) {
    struct Case {
        const char* name;
        std::function<QString()> post;
        std::string body;
        std::string path;
        std::string identificador, chave;
    };
    TProdutos produtos(*db, settings);
    TFamilia familia(*db, settings);
    // NULL columns go out as "" for text and 0 for numbers. Sales product 7 is sent under its
    // code, 5001, both as id_integracao and as the log key. The operation letter becomes the log's
    // INCLUSÃO or ALTERAÇÃO.
    const std::vector<Case> cases = {
        {"material insert", [&] { return produtos.Post_Produto("1234", "I", "N"); },
         R"({"documento":"Produtos","operacao":"insert","id_integracao":1234,"dados":{)"
         R"("codigo_produto":1234,"nome":"Ração \"Especial\" 10kg","tipo":"M",)"
         R"("codigo_unidade_medida":"KG","codigo_almoxarifado":1,"codigo_familia":10,)"
         R"("codigo_grupo":2}})",
         "/webhooks/produtos", "INCLUSÃO", "1234"},
        {"material update with nulls", [&] { return produtos.Post_Produto("1235", "U", "N"); },
         R"({"documento":"Produtos","operacao":"update","id_integracao":1235,"dados":{)"
         R"("codigo_produto":1235,"nome":"","tipo":"S","codigo_unidade_medida":"",)"
         R"("codigo_almoxarifado":0,"codigo_familia":0,"codigo_grupo":0}})",
         "/webhooks/produtos", "ALTERAÇÃO", "1235"},
        {"sales product", [&] { return produtos.Post_Produto_Novo("7", "U", "N"); },
         R"({"documento":"Produtos","operacao":"update","id_integracao":5001,"dados":{)"
         R"("codigo_produto":5001,"nome":"Linguiça Toscana","tipo":"P",)"
         R"("codigo_unidade_medida":"KG","codigo_almoxarifado":1,"codigo_familia":10,)"
         R"("codigo_grupo":2}})",
         "/webhooks/produtos", "ALTERAÇÃO", "5001"},
        {"family", [&] { return familia.Post_Familia("10", "I", "N"); },
         R"({"documento":"Familia","operacao":"insert","id_integracao":10,"dados":{)"
         R"("codigo_familia":10,"descricao":"Insumos Cárneos"}})",
         "/webhooks/familias/v1", "INCLUSÃO", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case empties the log, so rows[0] is the row of that case's exchange.
        exec("DELETE FROM quelt_mat.integracao_log");
        const std::size_t before = server->requestCount();
        EXPECT_EQ(c.post(), "OK");
        ASSERT_EQ(server->requestCount(), before + 1);
        const auto req = server->requests().back();
        EXPECT_EQ(req.method, "POST") << "always POST, whatever the operation";
        EXPECT_EQ(req.path, c.path);
        EXPECT_EQ(req.body, c.body);
        const auto rows = logRows();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].identificador, c.identificador);
        EXPECT_EQ(rows[0].chave, c.chave);
        EXPECT_EQ(rows[0].jsonEnvio, c.body);
    }
}

TEST_F(IntegrationPush, PayloadFailuresComeBackAsText) {
    TProdutos produtos(*db, settings);
    TFamilia familia(*db, settings);
    // A non-numeric key and a missing record both give the not-found text, with no request and no
    // log row.
    EXPECT_EQ(produtos.Post_Produto("abc", "I", "N"), "Produto não foi encontrado, Verifique.");
    EXPECT_EQ(produtos.Post_Produto("4321", "I", "N"), "Produto não foi encontrado, Verifique.");
    EXPECT_EQ(produtos.Post_Produto_Novo("8", "I", "N"), "Produto não foi encontrado, Verifique.");
    EXPECT_EQ(familia.Post_Familia("77", "I", "N"), "Familia não foi encontrada, Verifique.");
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_TRUE(logRows().empty());

    // Unlike pushRecord, the Post_ calls return the API's rejection message or the error body as
    // text instead of raising.
    server->reply(200, R"({"status":"ERRO","message":"Família bloqueada"})");
    EXPECT_EQ(familia.Post_Familia("10", "U", "N"), "Família bloqueada");
    server->reply(500, "indisponível");
    EXPECT_EQ(produtos.Post_Produto("1234", "U", "N"), "indisponível");

    // The record's read fails (the check read with it went well): the server's text comes
    // back, nothing is sent. The check itself failing is raised.
    const std::size_t before = server->requestCount();
    // Inside a transaction, renaming the column makes only the record's read fail. Post_Produto
    // returns the server's error text naming the column, and the resource is still reported
    // active. PostgreSQL rolls the rename back with the transaction.
    db->startTransaction();
    db->exec("ALTER TABLE quelt_mat.material RENAME COLUMN nome TO nome_antigo");
    const QString falha = produtos.Post_Produto("1234", "U", "N");
    EXPECT_TRUE(falha.contains("nome")) << falha.toStdString();
    EXPECT_TRUE(produtos.recursoAtivo());
    db->rollback();
    db->startTransaction();
    // Here the lookup that decides whether the resource is configured fails itself, and that
    // failure is raised rather than returned.
    db->exec("ALTER TABLE quelt_mat.integracao_recurso RENAME COLUMN stored_procedure TO sp");
    EXPECT_THROW(produtos.Post_Produto("1234", "U", "N"), db::DatabaseError);
    db->rollback();
    EXPECT_EQ(server->requestCount(), before);

    // Not configured: skipped, and "OK".
    exec(
        "UPDATE quelt_mat.integracao_recurso SET nome_recurso = 'Outro' WHERE nome_recurso = "
        "'Familia'");
    const std::size_t sent = server->requestCount();
    // A resource or API that is not configured makes the Post_ calls return "OK" without sending
    // anything.
    EXPECT_EQ(familia.Post_Familia("10", "U", "N"), "OK");
    exec("UPDATE quelt_mat.integracao_api SET url = NULL");
    EXPECT_EQ(produtos.Post_Produto("1234", "U", "N"), "OK");
    EXPECT_EQ(server->requestCount(), sent);
}

// The mode "gravar e enviar depois": inside the module's own transaction the push waits for
// the commit and goes out then; inside a transaction the host opened on its connection, whose
// end the module does not see, the pending row is left to the replay and no claim is held
// meanwhile (which would keep every replay off the record).
TEST_F(IntegrationPush, DeferredPushWaitsForTheCommitOrIsLeftToTheReplay) {
    exec("UPDATE quelt_mat.integracao_api SET gravar_enviar_depois = 1");
    // The push's claim on a record shows as an advisory lock in this database. The count is one
    // while a deferred push waits and zero once it is settled.
    const auto claims = [&] {
        return value(
            "select count(*) from pg_locks where locktype = 'advisory' and database = "
            "(select oid from pg_database where datname = current_database())");
    };
    // startTransaction is the module's own transaction. The push only writes its pending row and
    // holds the claim; the commit sends it, supersedes the row and releases the claim.
    db->startTransaction();
    EXPECT_TRUE(pushMaterial(*db, 1234, "U"));
    EXPECT_EQ(server->requestCount(), 0u) << "nothing sent before the commit";
    EXPECT_EQ(claims(), "1") << "claimed with its pending row";
    db->commit();
    ASSERT_EQ(server->requestCount(), 1u);
    EXPECT_TRUE(pendingRows().empty());
    EXPECT_EQ(claims(), "0");

    // A BEGIN sent as plain SQL is a transaction whose end the module does not see. The pending
    // row is written but left to the replay, and no claim is taken that would block the replay.
    db->exec("BEGIN");
    EXPECT_TRUE(pushMaterial(*db, 1235, "U"));
    EXPECT_EQ(claims(), "0");
    db->exec("COMMIT");
    // An empty module transaction after it commits and sends nothing for 1235. Only the replay
    // sends it and resolves its pending row.
    db->startTransaction();
    db->commit();
    EXPECT_EQ(server->requestCount(), 1u) << "a later commit of the module sends nothing of it";
    EXPECT_EQ(pendingRows(), std::vector<std::string>{"Produtos:1235:ALTERAÇÃO"});
    EXPECT_EQ(reenviaTodas(*db, listaPendencias(*db), settings).resolvidas, 1);
    ASSERT_EQ(server->requestCount(), 2u);
    EXPECT_NE(server->requests()[1].body.find(R"("id_integracao":1235,)"), std::string::npos);
    EXPECT_TRUE(pendingRows().empty());
}

TEST_F(IntegrationPush, EditorsPushInTheirOrderAndTheLogOutlivesTheRollback) {
    // Not configured: nothing happens, the record keeps its mark.
    exec(
        "UPDATE quelt_mat.integracao_recurso SET nome_recurso = 'Outro' WHERE "
        "id_integracao_recurso = 2");
    // Renaming the family's resource row leaves the family unconfigured, so pushRecord reports
    // false and sends nothing.
    EXPECT_FALSE(pushRecord(*db, PushDocument::Family, 10, "U", settings));
    EXPECT_EQ(server->requestCount(), 0u);

    EXPECT_TRUE(pushRecord(*db, PushDocument::Material, 1234, "U", settings));
    EXPECT_EQ(server->requestCount(), 1u);

    // A failed push inside the save transaction: the save rolls back, the log row stays.
    server->reply(200, R"({"status":"ERRO","message":"Unidade desconhecida"})");
    db->startTransaction();
    // The payload is read through the host's connection, so it carries the uncommitted edit. The
    // log is written on the own connection and survives the rollback.
    db->exec("update quelt_mat.material set nome = 'Nome em edição' where codigo_material = 1234");
    try {
        pushRecord(*db, PushDocument::Material, 1234, "U", settings);
        FAIL() << "a rejected push passed";
    } catch (const PushError& e) {
        EXPECT_STREQ(e.what(), "Erro ao comunicar com o WebHooks \nUnidade desconhecida");
    }
    EXPECT_NE(server->requests().back().body.find("Nome em edição"), std::string::npos)
        << "the push reads the record as the save left it";
    db->rollback();
    EXPECT_EQ(value("select nome from quelt_mat.material where codigo_material = 1234"),
              "Ração \"Especial\" 10kg");
    const auto rows = logRows();
    // One row for the earlier success, then the rejected exchange's finished row and its pending
    // client row, which holds the edited name.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NE(rows[2].jsonEnvio.find("Nome em edição"), std::string::npos);
    EXPECT_EQ(rows[2].resolve, 1);

    // Every screen puts a line break between the prefix and the cause (the copy form and the
    // family editor used a carriage return, which reads as nothing here).
    server->reply(500, "fora do ar");
    try {
        pushRecord(*db, PushDocument::Material, 1234, "I", settings);
        FAIL() << "a failed push passed";
    } catch (const PushError& e) {
        // The prefix and the cause are separated by "\n", whatever the cause.
        EXPECT_STREQ(e.what(), "Erro ao comunicar com o WebHooks \nfora do ar");
    }
}
