// The integration push as the user meets it, on the offscreen platform against the ERP stand-in
// and a real HTTP server: the screen of the pending failures, the progress dialog of a push
// from a screen and its "Cancelar", and the transport failures in the three languages.
// Screenshots go to <build>/screenshots (with "_150" at 150 % scale).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <array>
#include <string_view>
#include <thread>

#include "integration/Pendencias.h"
#include "integration/Push.h"
#include "integration/TF_PendenciasIntegracao.h"
#include "integration/TF_ProgressoIntegracao.h"
#include "module/LanguageDispatcher.h"
#include "platform/Settings.h"
#include "support/gui_support.h"
#include "support/integration_fixture.h"

using namespace trevalto;
using namespace trevalto::integration;
using test::CannedReply;
using test::HttpTestServer;
using test::RecordedRequest;

namespace {

// Builds the screenshot path in the build tree's screenshots folder and creates the folder on
// first use. Only an unset QT_SCALE_FACTOR or exactly "1" counts as normal scale; any other value,
// even "1.0" or "2", gets "_150". For example, "TF_PendenciasIntegracao" at 1.5 becomes
// ".../screenshots/TF_PendenciasIntegracao_150.png".
QString shotPath(const QString& name) {
    const QString dir = QStringLiteral(TREVALTO_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR");
    const QString suffix =
        scale.isEmpty() || scale == QLatin1String("1") ? QString() : QStringLiteral("_150");
    return dir + QLatin1Char('/') + name + suffix + QStringLiteral(".png");
}

// Pending events are processed first so layout and paint work queued by the test reaches the
// widget before grab renders it. A save that fails is only a non-fatal expectation, so the test
// goes on.
void screenshot(QWidget& w, const QString& name) {
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(shotPath(name))) << name.toStdString();
}

/// A control of a form by its object name.
template <typename T>
T* part(QWidget& form, const char* name) {
    // findChild searches every descendant by object name. A missing control records a non-fatal
    // failure that names it, and nullptr is returned.
    T* found = form.findChild<T*>(QString::fromLatin1(name));
    if (!found) ADD_FAILURE() << "no control " << name;
    return found;
}

/// The progress dialog while it shows.
TF_ProgressoIntegracao* progressDialog() {
    // Returns the first visible TF_ProgressoIntegracao among the top-level widgets. A dialog that
    // is hidden but not yet deleted counts as absent, and that is what lets the tests check that
    // the dialog went away.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TF_ProgressoIntegracao*>(w); d && d->isVisible()) return d;
    return nullptr;
}

/// Every control of the window shows its whole text: nothing is cut off at this scale.
void expectNothingClipped(QWidget& window) {
    // Ampersands are stripped because they only mark mnemonics and are not drawn. The needed width
    // is the bare text advance in the control's own font, with no padding, frame or icon, so the
    // check is only a lower bound.
    for (auto* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisible()) continue;
        const int needed = b->fontMetrics().horizontalAdvance(b->text().remove(QLatin1Char('&')));
        EXPECT_GE(b->width(), needed) << b->objectName().toStdString();
    }
    for (auto* l : window.findChildren<QLabel*>()) {
        // Wrapping labels are skipped because they may break the text over lines. Hidden or empty
        // labels have nothing to measure.
        if (!l->isVisible() || l->wordWrap() || l->text().isEmpty()) continue;
        EXPECT_GE(l->width(),
                  l->fontMetrics().horizontalAdvance(l->text().remove(QLatin1Char('&'))))
            << l->objectName().toStdString();
    }
}

// Fixture for the integration screens. It needs the Qt application in place before the database
// fixture's setup, so every test can build widgets and run pushes against the fixture's server.
class PendingScreen : public test::IntegrationDbTest {
protected:
    void SetUp() override {
        test::qtApp();
        test::IntegrationDbTest::SetUp();
    }

    /// Material 1234 (U), sales product 7 (code 5001, I) and family 11 (U) pushed while the
    /// API fails; the product's failure ten days ago.
    void threePendingFailures() {
        // While the server answers 503 with this JSON, each push below is expected to throw
        // PushError and be logged as pending. The "message" text is what the Mensagem column later
        // shows.
        server->reply(503, R"({"status":"Erro","message":"Serviço em manutenção"})");
        for (auto [document, id, operation] : {std::tuple{PushDocument::Material, 1234.0, "U"},
                                               {PushDocument::Product, 7.0, "I"},
                                               {PushDocument::Family, 11.0, "U"}}) {
            EXPECT_THROW(pushRecord(*db, document, id, operation, settings), PushError);
        }
        // Backdates only the row keyed 5001, the product's code, by ten days, so a period of -12
        // to -8 days selects it alone. localtimestamp(0) drops fractional seconds.
        exec(
            "UPDATE quelt_mat.integracao_log SET timestamp_log = localtimestamp(0) - interval "
            "'10 days' WHERE chave = '5001'");
    }

    /// Grid texts of a column, as the rows are sorted on screen.
    static QStringList column(TF_PendenciasIntegracao& form, int c) {
        // Reads the display texts through the view's own model, so rows come in the order the view
        // shows them.
        QStringList out;
        QAbstractItemModel* m = part<QTableView>(form, "grdPendencias")->model();
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, c).data().toString();
        return out;
    }
};

}  // namespace

// What the "Mensagem" column says of each kind of logged message: the API's words, never its
// JSON nor the HTTP library's.
TEST(PendingMessage, TheColumnReadsTheApisWordsNotTheJson) {
    using trevalto::integration::Pendencia;
    using trevalto::integration::TextosPendencia;
    // Each case gives a situacao, a raw logged reply and the text the column must show. The cases
    // cover a "message" or "mensagem" field with extra spaces collapsed, a reply cut mid-JSON that
    // still yields its leading message, a reply with no reason that gets a fixed hint, a refused
    // connection described from the situacao, and plain text with a line break.
    const struct {
        const char* situacao;
        const char* mensagem;
        const char* lido;
    } casos[] = {
        {"Integração Pendente (Servidor)", R"({"status":"Erro","message":"Serviço em manutenção"})",
         "Serviço em manutenção"},
        {"Integração Pendente (Cliente)", R"({"mensagem": "Produto  sem NCM"})", "Produto sem NCM"},
        // Cut at 500 characters: the message still read from the start of the reply.
        {"Integração Pendente (Servidor)", R"({"message":"Tabela bloqueada","detalhe":{"a":)",
         "Tabela bloqueada"},
        {"Integração Pendente (Servidor)", R"({"status":"Erro"})",
         "A API não disse o motivo (veja os detalhes)."},
        {"Conexão Recusada (Servidor não está online)",
         R"({"status":"Erro","message":"Failed to connect to 127.0.0.1 port 9: Connection refused"})",
         "O servidor da integração não está online: a conexão foi recusada."},
        {"Integração Pendente (Servidor)", "Serviço fora\n do ar", "Serviço fora do ar"},
    };
    // Only situacao and mensagem are filled on a default Pendencia; the raw message names the
    // failing case.
    for (const auto& c : casos) {
        Pendencia p;
        p.situacao = QString::fromUtf8(c.situacao);
        p.mensagem = QString::fromUtf8(c.mensagem);
        EXPECT_EQ(TextosPendencia::mensagem(p).toStdString(), c.lido) << c.mensagem;
    }
}

TEST_F(PendingScreen, ListsFiltersShowsTheJsonAndSendsAgainWithProgress) {
    threePendingFailures();
    // Deleting family 11 means its later replay finds no record, so its outcome is "Registro
    // excluído" and it stays pending.
    exec("DELETE FROM quelt_mat.familia WHERE codigo_familia = 11");
    TF_PendenciasIntegracao form(*db, nullptr, settings);
    auto* grade = part<QTableView>(form, "grdPendencias");
    auto* recurso = part<QComboBox>(form, "cbRecurso");
    auto* periodo = part<QCheckBox>(form, "chkPeriodo");
    auto* de = part<QDateEdit>(form, "dtDe");
    auto* ate = part<QDateEdit>(form, "dtAte");
    auto* pesquisar = part<QPushButton>(form, "btnPesquisar");
    auto* envio = part<QPlainTextEdit>(form, "memEnvio");
    auto* retorno = part<QPlainTextEdit>(form, "memRetorno");
    auto* detalhes = part<QTabWidget>(form, "tabDetalhes");
    auto* btnDetalhes = part<QPushButton>(form, "btnDetalhes");
    auto* reenviar = part<QPushButton>(form, "btnReenviar");
    auto* atualizar = part<QPushButton>(form, "btnAtualizar");
    auto* total = part<QLabel>(form, "lblTotal");
    form.show();
    QApplication::processEvents();

    EXPECT_EQ(form.windowTitle(), "Pendências de Integração");
    EXPECT_EQ(total->text(), "Pendências listadas: 3");
    // Newest first: the family was pushed last and the material first, and 5001 was moved ten days
    // back. That gives the order 11, 1234, 5001.
    EXPECT_EQ(column(form, PendenciasModel::Chave), (QStringList{"11", "1234", "5001"}))
        << "newest first";
    EXPECT_EQ(column(form, PendenciasModel::Recurso),
              (QStringList{"Familia", "Produtos", "Produtos"}));
    EXPECT_EQ(column(form, PendenciasModel::Operacao),
              (QStringList{"ALTERAÇÃO", "ALTERAÇÃO", "INCLUSÃO"}));
    EXPECT_EQ(column(form, PendenciasModel::Classe),
              (QStringList{"Servidor", "Servidor", "Servidor"}));
    // The API's message, the JSON it came in stays in the tooltip and the details.
    EXPECT_EQ(column(form, PendenciasModel::Mensagem).front(), "Serviço em manutenção");
    // The cell shows the extracted words, while its tooltip keeps the raw JSON they came from.
    EXPECT_EQ(grade->model()->index(0, PendenciasModel::Mensagem).data(Qt::ToolTipRole).toString(),
              R"({"status":"Erro","message":"Serviço em manutenção"})");
    QAbstractItemModel* grid = grade->model();
    EXPECT_FALSE(
        grid->index(0, PendenciasModel::Classe).data(Qt::DecorationRole).value<QIcon>().isNull())
        << "the class has its icon";
    EXPECT_EQ(grid->headerData(PendenciasModel::Situacao, Qt::Horizontal).toString(), "Situação");
    QStringList resources;
    for (int i = 0; i < recurso->count(); ++i) resources << recurso->itemText(i);
    EXPECT_EQ(resources, (QStringList{"(todos)", "Familia", "Produtos"}));

    // By resource, then by period, then all again.
    recurso->setCurrentIndex(recurso->findText("Familia"));
    pesquisar->click();
    EXPECT_EQ(column(form, PendenciasModel::Chave), QStringList{"11"});
    recurso->setCurrentIndex(0);
    EXPECT_FALSE(de->isEnabled());
    periodo->setChecked(true);
    EXPECT_TRUE(de->isEnabled());
    // The range -12 to -8 days holds only the backdated row; the other two rows were logged today.
    de->setDate(QDate::currentDate().addDays(-12));
    ate->setDate(QDate::currentDate().addDays(-8));
    pesquisar->click();
    EXPECT_EQ(column(form, PendenciasModel::Chave), QStringList{"5001"});
    periodo->setChecked(false);
    pesquisar->click();
    EXPECT_EQ(grid->rowCount(), 3);

    // The JSON sent and the reply, on demand, laid out for reading.
    EXPECT_FALSE(detalhes->isVisible());
    // Row 1 is material 1234. Its sent JSON is shown indented by two spaces and holds the
    // material's name as sent.
    grade->selectRow(1);
    btnDetalhes->click();
    EXPECT_TRUE(detalhes->isVisible());
    EXPECT_TRUE(envio->toPlainText().startsWith("{\n  \"documento\": \"Produtos\",\n"))
        << envio->toPlainText().toStdString();
    EXPECT_TRUE(envio->toPlainText().contains("\"nome\": \"Ração Especial 10kg\""));
    EXPECT_TRUE(retorno->toPlainText().contains("\"message\": \"Serviço em manutenção\""));
    QApplication::processEvents();
    screenshot(form, "TF_PendenciasIntegracao");
    expectNothingClipped(form);

    // The material and the deleted family sent again; the material's exchange takes a while,
    // long enough to see the progress dialog.
    exec("UPDATE quelt_mat.material SET nome = 'Ração Premium 10kg' WHERE codigo_material = 1234");
    // From now on, each request waits 2500 ms before the default canned reply, which keeps the
    // progress dialog up long enough to inspect.
    server->setHandler([](const RecordedRequest&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        return CannedReply{};
    });
    QElapsedTimer shown;
    bool progressSeen = false;
    QTimer watcher;
    // The timer fires only because events are processed while reenviar->click() is still running
    // the replay. It waits until lblItem names 1234, then 1100 ms more, and progressSeen makes its
    // checks run just once.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        TF_ProgressoIntegracao* d = progressDialog();
        if (!d || progressSeen || !part<QLabel>(*d, "lblItem")->text().contains("1234")) return;
        if (!shown.isValid()) shown.start();
        if (shown.elapsed() < 1100) return;
        progressSeen = true;
        // The maximum is 2 because exactly two rows are selected.
        EXPECT_EQ(part<QProgressBar>(*d, "barProgresso")->maximum(), 2);
        EXPECT_EQ(part<QLabel>(*d, "lblTitulo")->text(),
                  "Reenviando pendências para a API TrevaltoWebhooks...");
        EXPECT_EQ(part<QLabel>(*d, "lblItem")->text(), "1 de 2: Produtos 1234 (ALTERAÇÃO)");
        // The prefix holds as long as the elapsed time shown stays under ten seconds.
        EXPECT_TRUE(part<QLabel>(*d, "lblTempo")->text().startsWith("Tempo decorrido: 0:0"));
        screenshot(*d, "TF_ProgressoIntegracao_lote");
        expectNothingClipped(*d);
    });
    watcher.start(50);
    // The outcome column stays hidden until a replay has produced results.
    EXPECT_TRUE(grade->isColumnHidden(PendenciasModel::Reenvio_)) << "no outcome to show yet";
    // The scope catches the closing summary message so that texts() can check it.
    test::ScriptedDialogsScope dialogs;
    grade->clearSelection();
    // Rows 0 and 1 are selected whole: family 11, which was deleted, and material 1234.
    grade->selectionModel()->select(grid->index(0, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    grade->selectionModel()->select(grid->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    reenviar->click();
    watcher.stop();
    EXPECT_TRUE(progressSeen) << "no progress dialog while the rows were sent";
    EXPECT_EQ(progressDialog(), nullptr) << "the dialog goes when the replay ends";
    // The material counts as resolved and the deleted family as an excluded record.
    EXPECT_EQ(dialogs->texts(),
              QStringList{"Reenvio concluído. Resolvidas: 1 · Falharam de novo: 0 · Registros "
                          "excluídos: 1 · Ignoradas: 0"});
    EXPECT_FALSE(grade->isColumnHidden(PendenciasModel::Reenvio_));
    for (int row : {0, 1}) {
        EXPECT_FALSE(grid->index(row, PendenciasModel::Reenvio_)
                         .data(Qt::DecorationRole)
                         .value<QIcon>()
                         .isNull())
            << "the outcome has its icon";
    }
    // Row 0 is the deleted family, row 1 the material that was sent, and row 2, the product, was
    // not replayed, so its outcome is empty.
    EXPECT_EQ(
        column(form, PendenciasModel::Reenvio_),
        (QStringList{"Registro excluído: segue pendente", "Enviada: pendências resolvidas", ""}));
    // Three requests from the failed pushes plus one for the material; the deleted family sent
    // nothing.
    EXPECT_EQ(server->requestCount(), 4u);  // three failures, then the material only
    EXPECT_NE(server->requests().back().body.find("Ração Premium 10kg"), std::string::npos);
    // Pending after the replay: the product's insertion and the deleted family's change.
    EXPECT_EQ(pendingRows(),
              (std::vector<std::string>{"Produtos:5001:INCLUSÃO", "Familia:11:ALTERAÇÃO"}));
    screenshot(form, "TF_PendenciasIntegracao_reenvio");

    // Refreshing reloads the log, drops the resolved 1234, clears the outcomes and hides their
    // column again.
    atualizar->click();
    EXPECT_EQ(column(form, PendenciasModel::Chave), (QStringList{"11", "5001"}));
    EXPECT_EQ(column(form, PendenciasModel::Reenvio_), (QStringList{"", ""}));
    EXPECT_TRUE(grade->isColumnHidden(PendenciasModel::Reenvio_));
}

TEST_F(PendingScreen, ScreenFollowsTheLanguageAndOpensEmpty) {
    TF_PendenciasIntegracao form(*db, nullptr, settings);
    form.show();
    QApplication::processEvents();
    EXPECT_EQ(part<QLabel>(form, "lblTotal")->text(), "Nenhuma pendência");
    // With nothing listed, both resend buttons stay disabled.
    EXPECT_FALSE(part<QPushButton>(form, "btnReenviarTodas")->isEnabled());
    EXPECT_FALSE(part<QPushButton>(form, "btnReenviar")->isEnabled());
    module::LanguageDispatcher dispatcher;
    // Portuguese is set last, so the loop ends in the language it started in.
    const std::tuple<int, const char*, const char*, const char*> languages[] = {
        {module::LanguageDispatcher::Spanish, "Pendencias de Integración", "Ninguna pendencia",
         "Reenviar &todas"},
        {module::LanguageDispatcher::English, "Pending Integration Failures", "No pending failure",
         "Resend &all"},
        {module::LanguageDispatcher::Portuguese, "Pendências de Integração", "Nenhuma pendência",
         "Reenviar &todas"},
    };
    for (const auto& [language, title, total, button] : languages) {
        SCOPED_TRACE(language);
        dispatcher.setActiveLanguage(language);
        QApplication::processEvents();
        EXPECT_EQ(form.windowTitle(), title);
        EXPECT_EQ(part<QLabel>(form, "lblTotal")->text(), total);
        EXPECT_EQ(part<QPushButton>(form, "btnReenviarTodas")->text(), button);
        if (language == module::LanguageDispatcher::English) {
            screenshot(form, "TF_PendenciasIntegracao_en");
            expectNothingClipped(form);
        }
    }
}

// A push from a screen that takes long shows the progress dialog after about a second;
// "Cancelar" ends the exchange at once and the save fails as for an unreachable API: nothing
// written but the log row.
TEST_F(PendingScreen, CancelDuringASlowPushFromAScreenKeepsOnlyTheLogRow) {
    // The global integration settings take the fixture's settings with a 30 s total timeout. The
    // hanging request is therefore ended by Cancelar, not by the timeout. The defaults are put
    // back at the end.
    integrationSettings() = settings;
    integrationSettings().http.totalTimeout = std::chrono::milliseconds(30000);

    // A quick push shows nothing.
    server->reply(200, R"({"status":"OK","message":"Recebido"})");
    bool shownForQuickPush = false;
    QTimer quick;
    QObject::connect(&quick, &QTimer::timeout,
                     [&] { shownForQuickPush |= progressDialog() != nullptr; });
    quick.start(10);
    EXPECT_TRUE(pushMaterial(*db, 1234, "U"));
    quick.stop();
    EXPECT_FALSE(shownForQuickPush);

    // The server now never answers. The rename made inside an open transaction is what the push
    // sends, and the rollback below must undo it while the log row remains.
    server->hang();
    db->startTransaction();
    db->exec(QStringLiteral(
        "update quelt_mat.material set nome = 'Nome em edição' where codigo_material = 1234"));
    QElapsedTimer clock;
    qint64 shownAfter = -1;
    QTimer driver;
    // Notes when the dialog first appears, checks it once, then clicks Cancelar from inside the
    // push's event processing.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        TF_ProgressoIntegracao* d = progressDialog();
        if (!d || shownAfter >= 0) return;
        shownAfter = clock.elapsed();
        EXPECT_EQ(part<QLabel>(*d, "lblTitulo")->text(), "Enviando para a API TrevaltoWebhooks...");
        // A single push hides the item line that a batch shows.
        EXPECT_FALSE(part<QLabel>(*d, "lblItem")->isVisible());
        EXPECT_EQ(part<QPushButton>(*d, "btnCancelar")->text(), "&Cancelar");
        EXPECT_TRUE(d->isModal());
        screenshot(*d, "TF_ProgressoIntegracao");
        expectNothingClipped(*d);
        part<QPushButton>(*d, "btnCancelar")->click();
    });
    driver.start(20);
    clock.start();
    try {
        // The cancelled push must throw PushError with the cancel sentence, and it must not be
        // flagged as a missing record.
        pushMaterial(*db, 1234, "U");
        ADD_FAILURE() << "the cancelled push passed";
    } catch (const PushError& e) {
        EXPECT_STREQ(e.what(),
                     "Erro ao comunicar com o WebHooks \nO envio para a API TrevaltoWebhooks foi "
                     "cancelado.");
        EXPECT_FALSE(e.recordMissing());
    }
    driver.stop();
    // At least 900 ms: the dialog waits about a second rather than appearing at once.
    EXPECT_GE(shownAfter, 900) << "shown after about a second, not at once";
    EXPECT_EQ(progressDialog(), nullptr);
    db->rollback();
    EXPECT_EQ(value("select nome from quelt_mat.material where codigo_material = 1234"),
              "Ração Especial 10kg");
    // Two requests: the quick push and the cancelled one.
    EXPECT_EQ(server->requestCount(), 2u);
    const auto rows = logRows();
    ASSERT_EQ(rows.size(), 2u);
    // rows[1] is the cancelled push. It is marked resolve 1 and classed as a client failure, its
    // reply keeps the HTTP library's cancel text, and its sent JSON holds the name that was rolled
    // back.
    EXPECT_EQ(rows[1].resolve, 1);
    EXPECT_EQ(rows[1].situacao, "Integração Pendente (Cliente)");
    EXPECT_NE(rows[1].jsonRetorno.find("Operation cancelled by the user"), std::string::npos);
    EXPECT_NE(rows[1].jsonEnvio.find("Nome em edição"), std::string::npos);
    integrationSettings() = integrationSettingsFrom(Settings{});
}

// Each transport failure reaches the user as a sentence of the active language naming the
// API; the log keeps the HTTP library's words.
TEST_F(PendingScreen, TransportFailuresSpeakTheUsersLanguage) {
    // Three servers, each made to fail in a different way. The HTTPS one triggers the certificate
    // failure, the hanging one times out, and the third sends a message of 4096 characters, over
    // the 1024-byte limit set below.
    HttpTestServer https(HttpTestServer::Scheme::Https);
    HttpTestServer silent;
    silent.hang();
    HttpTestServer large;
    large.reply(200, "{\"status\":\"OK\",\"message\":\"" + std::string(4096, 'x') + "\"}");
    struct Failure {
        const char* name;
        QString url;
        const char* logged;  // in the log's reply, whatever the language
        std::array<const char*, 3> said;
    };
    // For each failure: the URL to push to, a fragment the logged reply must contain in every
    // language, and the sentence for each of the three language indexes.
    const std::vector<Failure> failures = {
        {"refused",
         "http://127.0.0.1:" + QString::number(HttpTestServer::unusedPort()),
         "10061",
         {"A API TrevaltoWebhooks recusou a conexão: o serviço não está no ar.",
          "La API TrevaltoWebhooks rechazó la conexión: el servicio no está en línea.",
          "The TrevaltoWebhooks API refused the connection: the service is not running."}},
        {"time-out",
         QString::fromStdString(silent.url()),
         "imed out",
         {"A API TrevaltoWebhooks não respondeu a tempo.",
          "La API TrevaltoWebhooks no respondió a tiempo.",
          "The TrevaltoWebhooks API did not answer in time."}},
        {"unknown host",
         "http://servidor-inexistente.invalid",
         "resolve",
         {"O endereço da API TrevaltoWebhooks não foi encontrado.",
          "No se encontró la dirección de la API TrevaltoWebhooks.",
          "The address of the TrevaltoWebhooks API could not be found."}},
        {"certificate",
         QString::fromStdString(https.url()),
         "certificate",
         {"O certificado da API TrevaltoWebhooks foi recusado.",
          "Se rechazó el certificado de la API TrevaltoWebhooks.",
          "The certificate of the TrevaltoWebhooks API was refused."}},
        {"too large",
         QString::fromStdString(large.url()),
         "1024 bytes",
         {"A resposta da API TrevaltoWebhooks passou do limite de 1 KiB.",
          "La respuesta de la API TrevaltoWebhooks superó el límite de 1 KiB.",
          "The reply of the TrevaltoWebhooks API exceeded the limit of 1 KiB."}},
    };
    // Indexed by language minus one. The message the user sees is this prefix, a newline, then the
    // failure's sentence.
    const std::array<const char*, 3> prefix = {"Erro ao comunicar com o WebHooks ",
                                               "Error al comunicarse con WebHooks ",
                                               "Error communicating with the WebHooks "};
    // The 1024-byte limit applies to every case, but only the large reply exceeds it.
    settings.http.maxReplyBytes = 1024;
    module::LanguageDispatcher dispatcher;
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        // Only the silent API is to time out: the others fail on their own, and a busy machine
        // may take longer than the silent one's half second to say that a name does not exist.
        settings.http.totalTimeout = std::chrono::milliseconds(
            std::string_view(f.name) == "time-out" ? 500 : 20000);
        // configureApi points the pushes at this failure's URL before the three languages are
        // tried.
        configureApi(f.url);
        // Languages 1 to 3 follow the prefix order: Portuguese, Spanish, English.
        for (int language = 1; language <= 3; ++language) {
            SCOPED_TRACE(language);
            dispatcher.setActiveLanguage(language);
            try {
                pushRecord(*db, PushDocument::Material, 1234, "U", settings);
                ADD_FAILURE() << "no failure";
            } catch (const PushError& e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(prefix[language - 1]) +
                                                           '\n' +
                                                           QString::fromUtf8(f.said[language - 1]));
            }
            // The last log row's reply must hold the library's fragment, whatever language the
            // user saw.
            const auto rows = logRows();
            ASSERT_FALSE(rows.empty());
            EXPECT_NE(rows.back().jsonRetorno.find(f.logged), std::string::npos)
                << rows.back().jsonRetorno;
        }
    }
    // Language 1 is restored so later tests see Portuguese texts.
    dispatcher.setActiveLanguage(1);
}
