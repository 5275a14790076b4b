// The integration push through the stand-in host and the loaded module: the replay of many
// pending rows from the command line (a scheduled job), the pending screen opened headless,
// the user's language and identifiers as typed.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <map>
#include <thread>

#include "support/TestDb.h"
#include "support/http_test_server.h"

// Lets googletest print QString values as quoted text in failure messages instead of raw bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace trevalto::test {
namespace {

// Each test gets a local HTTP server, materials 2001 to 2055 in two families and empty integration
// tables, with the API pointing at that server.
class HostIntegration : public ::testing::Test {
protected:
    void SetUp() override {
        TREVALTO_REQUIRE_DB();
        conn = connect();
        server = std::make_unique<HttpTestServer>();
        // ON CONFLICT DO NOTHING keeps the shared rows from failing on a second run, while
        // materials and integration rows are deleted and rewritten so counts start from a known
        // state.
        exec(
            "INSERT INTO quelt_mat.unidade_medida VALUES ('KG', 'Quilograma') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO quelt_mat.almoxarifado (codigo_almoxarifado, nome) VALUES (1, 'Central') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO quelt_mat.familia VALUES (10, 'Insumos'), (11, 'Embalagens') "
            "ON CONFLICT DO NOTHING;"
            "DELETE FROM quelt_mat.material WHERE codigo_material BETWEEN 2001 AND 2999;"
            "INSERT INTO quelt_mat.material (codigo_material, nome, tipo_material, "
            "codigo_unidade_medida, codigo_almoxarifado) SELECT g, 'Material ' || g, 'M', 'KG', 1 "
            "FROM generate_series(2001, 2055) g;"
            "DELETE FROM quelt_mat.integracao_log; DELETE FROM quelt_mat.integracao_recurso;"
            "DELETE FROM quelt_mat.integracao_api");
        configureApi(QString::fromStdString(server->url()));
    }

    void exec(const QString& sql) { execSql(conn.get(), sql); }
    QString value(const QString& sql) { return scalar(conn.get(), sql); }

    // The log and resource rows are deleted before the API row they refer to; resource 1 holds the
    // materials and resource 2 the families, whose requests the first test expects at the path
    // "/familias".
    void configureApi(const QString& url) {
        exec(
            "DELETE FROM quelt_mat.integracao_log; DELETE FROM quelt_mat.integracao_recurso; "
            "DELETE FROM quelt_mat.integracao_api");
        exec(QStringLiteral("INSERT INTO quelt_mat.integracao_api (id_integracao_api, nome, url, "
                            "usuario, senha) VALUES (1, 'TrevaltoWebhooks', '%1', 'u', 'p');"
                            "INSERT INTO quelt_mat.integracao_recurso (id_integracao_recurso, "
                            "id_integracao_api, nome_recurso, stored_procedure) VALUES "
                            "(1, 1, 'Produtos', 'produtos'), (2, 1, 'Familia', 'familias')")
                 .arg(url));
    }

    /// Pending rows of the materials 2001 to 2055, of three materials that do not exist and
    /// of the two families.
    void manyPendingRows() {
        // 55 + 3 + 2 = 60 pending rows, all with resolve_integracao = 1; 2901 to 2903 have no
        // material row, so the push treats them as deleted records, and ORDER BY 3 sorts the union
        // by its key column, putting families 10 and 11 first.
        exec(
            "INSERT INTO quelt_mat.integracao_log (id_integracao_log, id_integracao_recurso, "
            "timestamp_log, identificador, chave, situacao, json_envio, json_retorno, "
            "mensagem_retorno, resolve_integracao) "
            "SELECT nextval('quelt_mat.sq_integracao_log'), r, localtimestamp(0), op, k::text, "
            "'Integração Pendente (Servidor)', '{}', 'x', 'x', 1 FROM ("
            "SELECT 1 r, 'ALTERAÇÃO' op, g k FROM generate_series(2001, 2055) g UNION ALL "
            "SELECT 1, 'ALTERAÇÃO', g FROM generate_series(2901, 2903) g UNION ALL "
            "SELECT 2, 'INCLUSÃO', g FROM generate_series(10, 11) g ORDER BY 3) rows");
    }

    // Counts rows still marked pending, whatever their resource.
    int pending() {
        return value("select count(*) from quelt_mat.integracao_log where resolve_integracao = 1")
            .toInt();
    }

    struct Result {
        int status;
        QString out, err;
    };
    // Options go before the command arguments, so "--language" reaches the host as a global
    // option; TREVALTO_DB is removed from the child's environment, and the wait is five minutes
    // since a push sends one request per pending row.
    Result host(const QStringList& args, const QStringList& options = {}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("TREVALTO_DB");
        p.setProcessEnvironment(env);
        p.start(
            QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
            QStringList{"--module", TREVALTO_MODULE_PATH, "--db", testConninfo()} + options + args);
        p.waitForFinished(300000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    ConnPtr conn;
    std::unique_ptr<HttpTestServer> server;
};

TEST_F(HostIntegration, PendingRowsAreSentAgainFromTheCommandLine) {
    manyPendingRows();
    ASSERT_EQ(pending(), 60);
    // Family requests get a 500 with a body the host must repeat in its message; every other path
    // gets the default reply.
    server->setHandler([](const RecordedRequest& r) {
        CannedReply reply;
        if (r.path == "/familias") {
            reply.status = 500;
            reply.body = "família bloqueada";
        }
        return reply;
    });
    Result r = host({"push", "--pending"});
    // Exit status 1 means at least one row failed again.
    EXPECT_EQ(r.status, 1) << r.out.toStdString() << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    // Resolved rows print nothing, so six lines are the two failed families, the three deleted
    // materials (2902 at index 3 is not checked) and the summary.
    ASSERT_EQ(lines.size(), 6) << r.out.toStdString();
    EXPECT_EQ(lines[0], QString::fromUtf8("  Familia 10 INCLUSÃO: failed again - Erro ao "
                                          "comunicar com o WebHooks família bloqueada"));
    EXPECT_EQ(lines[1], QString::fromUtf8("  Familia 11 INCLUSÃO: failed again - Erro ao "
                                          "comunicar com o WebHooks família bloqueada"));
    EXPECT_TRUE(lines[2].startsWith("  Produtos 2901 ALTERAÇÃO: record deleted, left pending"))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[4].startsWith("  Produtos 2903 ALTERAÇÃO: record deleted"));
    EXPECT_EQ(lines[5],
              "pending rows: 60; resolved: 55, failed again: 2, records deleted: 3, "
              "skipped: 0");
    EXPECT_FALSE(r.err.contains('[')) << "no progress bar where standard error is no terminal";
    // 57 = 55 materials + 2 families; the three deleted materials are reported without a request.
    EXPECT_EQ(server->requestCount(), 57u) << "nothing sent for the deleted materials";
    // 5 = the 2 families that failed again + the 3 deleted materials left pending.
    EXPECT_EQ(pending(), 5);
    // A resolved row is not deleted: its flag drops to 0 and id_resolve_integracao links it to the
    // new exchange.
    EXPECT_EQ(value("select count(*) from quelt_mat.integracao_log where resolve_integracao = 0 "
                    "and id_resolve_integracao is not null and chave between '2001' and '2055'"),
              "55")
        << "each material's pending row superseded by its new exchange";

    // One resource, the API back: every one resolved, exit status 0.
    server->setHandler([](const RecordedRequest&) { return CannedReply{}; });
    // "familia" in lower case still selects resource "Familia", so only its two rows are replayed.
    r = host({"push", "--pending", "--resource", "familia"});
    EXPECT_EQ(r.status, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out,
              "pending rows: 2; resolved: 2, failed again: 0, records deleted: 0, "
              "skipped: 0\n");
    // Only the three deleted materials remain pending.
    EXPECT_EQ(pending(), 3);

    // The screen, opened without a display, photographed and closed.
    QTemporaryDir dir;
    const QString png = dir.filePath("pendencias.png");
    // The pending screen opens offscreen, writes the picture and closes; its status line reports
    // the three rows left.
    r = host({"pending", "--screenshot", png});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString::fromUtf8("Pendências de Integração: Pendências listadas: 3\n"));
    QFile shot(png);
    ASSERT_TRUE(shot.open(QIODevice::ReadOnly));
    // Every PNG file starts with the same eight-byte signature, so reading it proves the picture
    // was written as a PNG.
    EXPECT_TRUE(shot.read(8).startsWith("\x89PNG"));
}

// Two replays at once (two scheduled runs, or a run and the screen) against an API that takes
// its time: each claims a record before sending it, so every record goes out once and the
// other run reports it as sent by another. Before, both read the same rows and sent them all.
TEST_F(HostIntegration, TwoReplaysAtOnceSendEachRecordOnce) {
    exec(
        "INSERT INTO quelt_mat.integracao_log (id_integracao_log, id_integracao_recurso, "
        "timestamp_log, identificador, chave, situacao, json_envio, json_retorno, "
        "mensagem_retorno, resolve_integracao) "
        "SELECT nextval('quelt_mat.sq_integracao_log'), 1, localtimestamp(0), 'ALTERAÇÃO', "
        "g::text, 'Integração Pendente (Servidor)', '{}', 'x', 'x', 1 "
        "FROM generate_series(2001, 2024) g ORDER BY g");
    // Each reply waits 120 ms, so one run alone needs about 24 × 120 ms ≈ 2.9 s and the two runs
    // surely overlap.
    server->setHandler([](const RecordedRequest&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        return CannedReply{};
    });
    // Starts without waiting, so both processes are launched back to back before either finishes.
    auto start = [&](QProcess& p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("TREVALTO_DB");
        p.setProcessEnvironment(env);
        p.start(QString(TREVALTO_BINARY_DIR) + "/host/trevalto-host",
                QStringList{"--module", TREVALTO_MODULE_PATH, "--db", testConninfo(), "push",
                            "--pending"});
    };
    QProcess first, second;
    start(first);
    start(second);
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    const QString outFirst = QString::fromUtf8(first.readAllStandardOutput());
    const QString outSecond = QString::fromUtf8(second.readAllStandardOutput());
    EXPECT_EQ(first.exitCode(), 0) << outFirst.toStdString();
    EXPECT_EQ(second.exitCode(), 0) << outSecond.toStdString();

    std::map<std::string, int> sent;
    // The key follows the 16 characters of "\"id_integracao\":" and every material here has four
    // digits, so substr(at + 16, 4) gives e.g. "2001".
    for (const RecordedRequest& r : server->requests()) {
        const auto at = r.body.find("\"id_integracao\":");
        ASSERT_NE(at, std::string::npos) << r.body;
        ++sent[r.body.substr(at + 16, 4)];
    }
    // 24 distinct keys, each sent exactly once, means no record was skipped or sent by both runs.
    EXPECT_EQ(sent.size(), 24u);
    for (const auto& [key, times] : sent) EXPECT_EQ(times, 1) << "material " << key;
    EXPECT_EQ(pending(), 0);

    // Between them the two runs resolved every row once; what one resolved the other reports
    // as sent by another run.
    const QRegularExpression summary(
        "pending rows: 24; resolved: (\\d+), failed again: 0, records deleted: 0, skipped: "
        "0(?:, sent by another run: (\\d+))?\n$");
    // The second capture group is optional; when a run saw nothing taken by the other, captured(2)
    // is empty and toInt() gives 0.
    int resolved = 0, byAnother = 0;
    for (const QString& out : {outFirst, outSecond}) {
        const QRegularExpressionMatch m = summary.match(out);
        ASSERT_TRUE(m.hasMatch()) << out.toStdString();
        resolved += m.captured(1).toInt();
        byAnother += m.captured(2).toInt();
        // Each run accounts for all 24 rows, either as resolved by itself or as sent by the other
        // run, e.g. 13 + 11.
        EXPECT_EQ(m.captured(1).toInt() + m.captured(2).toInt(), 24);
    }
    EXPECT_EQ(resolved, 24);
    // What one run resolved the other reports as sent by another, so over both runs the second
    // count also sums to 24.
    EXPECT_EQ(byAnother, 24);
}

TEST_F(HostIntegration, PushSpeaksTheSessionsLanguageAndTakesKeysAsTyped) {
    // The key is typed with a sign and leading zeros; the log stores it as "2001" and the request
    // body carries it as the number 2001.
    EXPECT_EQ(host({"push", "material", "+002001", "--operation", "U"}).status, 0);
    EXPECT_EQ(value("select string_agg(chave, ',') from quelt_mat.integracao_log"), "2001");
    ASSERT_EQ(server->requestCount(), 1u);
    EXPECT_NE(server->requests()[0].body.find(R"("id_integracao":2001,)"), std::string::npos);

    // A port with nothing listening makes every request fail with a refused connection.
    configureApi("http://127.0.0.1:" + QString::number(HttpTestServer::unusedPort()));
    const std::pair<const char*, const char*> languages[] = {
        {"1", "result: A API TrevaltoWebhooks recusou a conexão: o serviço não está no ar.\n"},
        {"2",
         "result: La API TrevaltoWebhooks rechazó la conexión: el servicio no está en "
         "línea.\n"},
        {"3",
         "result: The TrevaltoWebhooks API refused the connection: the service is not "
         "running.\n"},
    };
    for (const auto& [language, said] : languages) {
        SCOPED_TRACE(language);
        // The language goes in as a host option, so the same failure is reported in Portuguese,
        // Spanish and English.
        const Result r = host({"push", "material", "2002"}, {"--language", language});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.startsWith(QString::fromUtf8(said))) << r.out.toStdString();
        // The translated sentence is what the user reads, while the output still carries the
        // socket library's own text.
        EXPECT_TRUE(r.out.contains("Socket Error # 10061")) << "the log keeps the library's words";
    }
}

}  // namespace
}  // namespace trevalto::test
