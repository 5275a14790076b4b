// The application-wide error dialog on the offscreen platform: the module loaded and attached to
// a test connection, errors handed to the application exception handler, the dialogs driven
// through the modal runner. Each dialog leaves a screenshot in <build>/screenshots.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <stdexcept>

#include "module/DataModuleLibrary.h"
#include "module/Module.h"
#include "module/TF_Erro.h"
#include "module/TF_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Error.h"
#include "platform/db/Query.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/ModalRunner.h"
#include "support/TestDb.h"
#include "support/gui_support.h"

using namespace trevalto;
using module::F_Erro;
using module::TF_ProcessarContabilizacaoInconsistencia;

// gtest looks for a PrintTo overload for the type it prints, so a failed QString comparison shows
// the text in quotes as UTF-8 rather than as an opaque object.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using test::screenshotDir;

// Shows the dialog the runner received, lets it lay itself out and saves its picture.
void screenshot(QWidget& w, const QString& name) {
    // The dialog is shown and pending events are processed before grabbing, so the picture has the
    // dialog's final layout; a failed save is reported but does not stop the test.
    w.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(screenshotDir() + "/" + name + ".png"));
}

// F_Erro's components, by name.
QPlainTextEdit* memo1() { return F_Erro->findChild<QPlainTextEdit*>("Memo1"); }
// The OK button is a push button, framed as a button, not a flat tool button.
QPushButton* speedButton1() { return F_Erro->findChild<QPushButton*>("SpeedButton1"); }
// Returns null when the band is missing; inspectAndClose checks for that before reading its text.
QLabel* captionLabel() { return F_Erro->findChild<QLabel*>("lblCaption"); }

// Returns the first action whose text matches exactly, including any '&' mnemonic, or null when
// none does; callers test for null before triggering.
QAction* menuAction(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->text() == text) return a;
    return nullptr;
}

// Before each test the tables are emptied, two companies are inserted and company 2 is made the
// session company. The module is then loaded and attached to the connection through DBSync, which
// installs the handler the tests reach through ui::guard and ui::handleException. TearDown unloads
// the module so the next test loads it again.
class ErrorDialog : public ::testing::Test {
protected:
    void SetUp() override {
        TREVALTO_REQUIRE_DB();
        test::qtApp();
        conn = test::connect();
        // The tables are emptied before the inserts, so rows left by an earlier test, including
        // rows a failed test left behind, never reach the lists and counts the tests check.
        exec(
            "DELETE FROM quelt.mensagem_erro_regra; DELETE FROM quelt_fis.empresa;"
            "DELETE FROM quelt_fis.contabilizacao_pendente;"
            "DELETE FROM quelt_fis.inconsistencia_contabilizacao");
        exec(
            "INSERT INTO quelt_fis.empresa (codigo_empresa, razao_social) VALUES "
            "(2, 'Sorelo Alimentos S/A'), (3, 'Sorelo Filial')");
        // Makes company 2 the session company; the accounting tests rely on this to see only
        // company 2's pending rows and not company 3's.
        exec("SELECT quelt.pkg_quelt_set_empresa(2)");
        // load comes before DBSync because DBSync attaches the already loaded module to the
        // connection. BeforeDBSyncTheDefaultHandlerShowsTheText shows what happens when only load
        // has run.
        module::ModuleApplication::load();
        module::DBSync(conn.get());
    }
    void TearDown() override {
        // Unloading before the connection is released lets the module let go of the connection
        // while it still exists.
        module::ModuleApplication::unload();
        conn.reset();
    }
    void exec(const QString& sql) { test::execSql(conn.get(), sql); }
    QString value(const QString& sql) { return test::scalar(conn.get(), sql); }

    // Replaces the accounting package's two procedures by ones that also log their calls.
    void spyOnAccountingPackage() {
        // The renames run only while no grava_original exists, so the first test that asks for the
        // spy wraps the two procedures and later tests reuse the wrappers. Each wrapper logs its
        // name into chamadas_teste and then calls the renamed original. The TRUNCATE outside the
        // block empties the log on every call, so each test counts only its own calls.
        exec(R"(
DO $$ BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_proc WHERE proname = 'grava_original') THEN
    ALTER FUNCTION quelt_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RENAME TO grava_original;
    ALTER FUNCTION quelt_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RENAME TO zera_original;
    CREATE TABLE public.chamadas_teste (n serial, nome text);
    CREATE FUNCTION quelt_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS void
      LANGUAGE plpgsql AS $f$ BEGIN INSERT INTO public.chamadas_teste (nome) VALUES ('grava');
      PERFORM quelt_fis.grava_original(); END $f$;
    CREATE FUNCTION quelt_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS void
      LANGUAGE plpgsql AS $f$ BEGIN INSERT INTO public.chamadas_teste (nome) VALUES ('zera');
      PERFORM quelt_fis.zera_original(); END $f$;
  END IF;
END $$;
TRUNCATE public.chamadas_teste;)");
    }
    // The serial column keeps the calls in order, so a clear that follows a fill reads
    // "grava,zera".
    QString accountingCalls() {
        return value("SELECT string_agg(nome, ',' ORDER BY n) FROM public.chamadas_teste");
    }
    // Company 2 gets two rows and company 3 gets one. Company 2's second row has the earlier date
    // and a 300-character description, which the grid shortens to 250 characters while the report
    // prints in full.
    void insertPending() {
        exec(
            "INSERT INTO quelt_fis.contabilizacao_pendente "
            "(codigo_empresa, data, chave, especie, documento, descricao_erro) VALUES "
            "(2, '2024-03-05', 'NF 1001', 'NFE', '1001', 'Conta contábil não informada'),"
            "(2, '2024-03-01', 'NF 998', 'NFE', '998', repeat('x', 300)),"
            "(3, '2024-03-02', 'NF 7', 'NFE', '7', 'de outra empresa')");
    }

    test::ConnPtr conn;
};

// What the runner saw of F_Erro.
struct Shown {
    // caption is the window title and captionShown is the text the visible band displays.
    // technical is F_Erro's sMensagemTecnica. button is the OK button's text, mnemonic included.
    QString caption, captionShown, memo, technical, button;
    bool frameless = false, memoReadOnly = false;
    QSize size;
};

// Everything is read before OK is clicked, so the snapshot shows the dialog as the user saw it.
// The click must leave the result Accepted. The dialog is then hidden because the screenshot had
// shown it, so F_Erro is hidden again for the next case.
Shown inspectAndClose(QDialog& d, const QString& shot) {
    EXPECT_EQ(&d, static_cast<QDialog*>(F_Erro));
    Shown s;
    s.caption = d.windowTitle();
    // The dialog has no frame to show its caption: the caption band of the dialog does.
    if (QLabel* l = captionLabel(); l && l->isVisibleTo(&d) && !l->geometry().isEmpty())
        s.captionShown = l->text();
    s.memo = memo1()->toPlainText();
    s.memoReadOnly = memo1()->isReadOnly();
    s.technical = F_Erro->sMensagemTecnica;
    s.button = speedButton1()->text();
    s.frameless = d.windowFlags().testFlag(Qt::FramelessWindowHint);
    s.size = d.size();
    screenshot(d, shot);
    speedButton1()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    d.hide();
    return s;
}

// ---- the message path ---------------------------------------------------------------------

TEST_F(ErrorDialog, ShowsTheDatabaseMessageOfAnErrorEscapingAHandler) {
    // The CHECK constraint fails for id -1, and the server names ck_item_teste_positivo in its
    // error. The rule inserted next turns that name into the message the dialog should show.
    exec(
        "DROP TABLE IF EXISTS public.item_teste;"
        "CREATE TABLE public.item_teste (id int CONSTRAINT ck_item_teste_positivo CHECK (id > 0))");
    exec(
        "INSERT INTO quelt.mensagem_erro_regra (tipo, chave, mensagem) VALUES "
        "('CONSTRAINT', 'ck_item_teste_positivo', 'O código do item deve ser positivo.')");

    std::vector<Shown> shown;
    // Keeps the error text exactly as the database layer raised it, so the technical text and the
    // clipboard can be compared with it.
    std::string raw;
    {
        // While the runner is in scope, each modal dialog is passed to the lambda instead of
        // waiting for a user, and the lambda's return value is taken as the dialog's result. The
        // inner block ends the runner's scope before the assertions run.
        ui::ScopedModalRunner runner([&](QDialog& d) {
            shown.push_back(inspectAndClose(d, "F_Erro_mensagem"));
            // the copy action of the context menu, as the user reaches it
            QAction* copy = menuAction(F_Erro->PopupMenu1, "Copiar informações técnicas");
            EXPECT_NE(copy, nullptr);
            EXPECT_NE(menuAction(F_Erro->PopupMenu1, "Fechar"), nullptr);
            // Triggering the action as the menu would fills the clipboard that is compared at the
            // end of the test.
            if (copy) copy->trigger();
            return d.result();
        });
        // A handler of the module fails; the guard hands the error to the handler DBSync installed.
        ui::guard([&] {
            try {
                db::Query q(QStringLiteral("Data_Base"));
                q.setSql("INSERT INTO public.item_teste (id) VALUES (:id)");
                q.paramByName("id").setAsInteger(-1);
                q.execSql();
            } catch (const db::DatabaseError& e) {
                // The text is recorded and the exception rethrown unchanged, so the guard receives
                // the original DatabaseError.
                raw = e.what();
                throw;
            }
        });
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Mensagem");
    EXPECT_EQ(shown[0].captionShown, "Mensagem");
    EXPECT_EQ(shown[0].memo, "O código do item deve ser positivo.");
    EXPECT_TRUE(shown[0].memoReadOnly);
    EXPECT_EQ(shown[0].button, "&OK");
    EXPECT_TRUE(shown[0].frameless);
    // The size is checked exactly, so any change to the dialog's layout shows up here.
    EXPECT_EQ(shown[0].size, QSize(479, 208));
    EXPECT_EQ(shown[0].technical, QString::fromStdString(raw));
    EXPECT_TRUE(shown[0].technical.contains("ck_item_teste_positivo"));
    // The clipboard holds a header line, the shown message and an empty line, then a second header
    // line and the raw technical text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              "****** Mensagem Exibida ******\n"
              "O código do item deve ser positivo.\n"
              "\n"
              "****** Mensagem Técnica ******\n" +
                  QString::fromStdString(raw));
}

// Raw texts and the message the database function makes of them.
TEST_F(ErrorDialog, MessageCases) {
    // The TEXTO rule gives a null message, which exercises the empty-message case. The CODIGO rule
    // matches on the SQLSTATE line of the raw text.
    exec(
        "INSERT INTO quelt.mensagem_erro_regra (tipo, chave, mensagem) VALUES "
        "('TEXTO', 'SEM TRADUCAO', NULL), ('CODIGO', '23505', 'Registro já cadastrado.')");
    struct Case {
        QString raw, memo;
    };
    const Case cases[] = {
        // the function answers null: an empty message, still with its OK button
        {"ERROR:  falha sem traducao prevista", ""},
        // a rule by error code
        {"ERROR:  duplicate key value violates unique constraint \"pk_x\"\nSQLSTATE:  23505",
         "Registro já cadastrado."},
        // no rule: the server's first line without its severity
        {"ERROR:  o lote 12 está fechado\nDETAIL:  fechado em 01/03", "o lote 12 está fechado"},
        // the accounting tag only in lower case is an ordinary message
        {"ERROR:  ctb_online em minúsculas", "ctb_online em minúsculas"},
    };
    // Numbers the screenshots F_Erro_caso_0 through F_Erro_caso_3 in the order of the cases.
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw.toStdString());
        QString clipboard;
        std::vector<Shown> shown;
        // A new runner and a new capture are made for each case, so one case's dialog is never
        // counted in another's.
        ui::ScopedModalRunner runner([&](QDialog& d) {
            shown.push_back(inspectAndClose(d, QString("F_Erro_caso_%1").arg(i)));
            // Calls the copy slot directly; the first test already covers reaching it through the
            // context menu.
            F_Erro->Copiarinformaestcnicas1Click();
            clipboard = QGuiApplication::clipboard()->text();
            return d.result();
        });
        ++i;
        // Goes through the handler DBSync installed, the same way an error escaping a guard would.
        ui::handleException(std::runtime_error(c.raw.toStdString()));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].memo, c.memo);
        EXPECT_EQ(shown[0].button, "&OK");
        // With an empty message the clipboard still has the shown-message header, followed
        // directly by the empty line, for example "...Exibida ******\n\n****** Mensagem Técnica
        // ******\n" followed by the raw text.
        EXPECT_EQ(clipboard, "****** Mensagem Exibida ******\n" + c.memo +
                                 "\n\n****** Mensagem Técnica ******\n" + c.raw);
    }
}

TEST_F(ErrorDialog, AFailingMessageFunctionIsShownInsteadOfTheOriginalError) {
    test::ScriptedDialogsScope dialogs;
    int runs = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        ++runs;
        return d.result();
    });
    // With the message function renamed, looking up the message fails inside the handler. The
    // function's name is restored on the next line, before any expectation can fail, so the
    // following tests still find it.
    exec("ALTER FUNCTION quelt.pkg_erro_mensagem_erro(text) RENAME TO mensagem_fora");
    ui::handleException(std::runtime_error("erro original"));
    exec("ALTER FUNCTION quelt.mensagem_fora(text) RENAME TO pkg_erro_mensagem_erro");

    // F_Erro never opens. The failure of the lookup is reported through the dialogs service as an
    // error that names the missing function, and the original text is not shown.
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Error);
    EXPECT_TRUE(dialogs->texts()[0].contains("pkg_erro_mensagem_erro"))
        << dialogs->texts()[0].toStdString();
    EXPECT_FALSE(dialogs->texts()[0].contains("erro original"));
}

TEST_F(ErrorDialog, BeforeDBSyncTheDefaultHandlerShowsTheText) {
    // Reloading without DBSync leaves the module with no handler attached, so the default handler
    // shows the raw text through the dialogs service.
    module::ModuleApplication::unload();
    module::ModuleApplication::load();
    test::ScriptedDialogsScope dialogs;
    int runs = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        ++runs;
        return d.result();
    });
    ui::handleException(std::runtime_error("antes do DBSync"));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(dialogs->texts(), QStringList{"antes do DBSync"});
}

// ---- the accounting path ------------------------------------------------------------------

TEST_F(ErrorDialog, PostingErrorListsTheInconsistenciesAndClearsThem) {
    spyOnAccountingPackage();
    insertPending();
    // A marker value lets the test check later that the accounting path never overwrites the
    // technical text of an earlier error.
    F_Erro->sMensagemTecnica = "anterior";
    // The period is taken from the database clock, so it matches what the form computes even if
    // the test machine's clock differs.
    const QString hoje = value("SELECT to_char(LOCALTIMESTAMP, 'DD/MM/YYYY')");
    const QString pdf = screenshotDir() + "/inconsistencias.pdf";
    // The old PDF is removed first, so the final check proves that this run wrote the file.
    QFile::remove(pdf);
    qputenv(TF_ProcessarContabilizacaoInconsistencia::kPdfVariable, pdf.toUtf8());

    QStringList seen;
    QPointer<QDialog> form;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        seen << d.objectName();
        auto* f = qobject_cast<TF_ProcessarContabilizacaoInconsistencia*>(&d);
        // Any other dialog is recorded in seen and given result 0. The final check on seen proves
        // that F_Erro was never among them.
        if (!f) return 0;
        form = f;
        EXPECT_EQ(f->windowTitle(), "Inconsistências Contábeis");
        EXPECT_EQ(f->B_Imprime->text(), "&Imprime");
        EXPECT_EQ(f->B_Imprime->toolTip(), "Imprimir o relatório");
        EXPECT_EQ(f->B_Sair->text(), "&Sair");
        QAbstractItemModel* m = f->grdInconsistencia->model();
        QStringList headers;
        for (int c = 0; c < m->columnCount(); ++c)
            headers << m->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(headers,
                  (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
        // Company 3's row is filtered out, and of company 2's two rows the one with the earlier
        // date comes first.
        EXPECT_EQ(m->rowCount(), 2) << "only the session company's, ordered by date";
        EXPECT_EQ(m->index(0, 2).data().toString(), "NF 998");
        EXPECT_EQ(m->index(0, 1).data().toString(), "01/03/2024");
        // The grid shows only the first 250 of the 300 characters; the report lines checked below
        // keep all 300.
        EXPECT_EQ(m->index(0, 5).data().toString(), QString(250, 'x'));
        EXPECT_EQ(f->lblTotal->text(), "Total:2");
        EXPECT_EQ(f->sEmpresaContabil, "SORELO ALIMENTOS S/A");
        EXPECT_EQ(f->sPeriodoContabil, hoje + " a " + hoje);
        screenshot(d, "F_ProcessarContabilizacaoInconsistencia");

        // Printing goes to the PDF file named by the environment variable set above.
        f->B_Imprime->click();
        EXPECT_TRUE(f->primeiraPagina().save(screenshotDir() + "/Relatorio_Inconsistencias.png"));
        EXPECT_EQ(f->Relatorio.pplbEmpresa, "SORELO ALIMENTOS S/A");
        EXPECT_EQ(f->Relatorio.pplbPeriodo, hoje + " a " + hoje);
        const auto linhas = f->linhasRelatorio();
        EXPECT_EQ(linhas.size(), 2u);
        if (linhas.size() == 2) {
            EXPECT_EQ(linhas[0].descricao, QString(300, 'x')) << "the report prints the full text";
            EXPECT_EQ(linhas[1].empresa, "2");
            EXPECT_EQ(linhas[1].especie, "NFE");
            EXPECT_EQ(linhas[1].documento, "1001");
        }
        f->B_Sair->click();
        return d.result();
    });
    // The CTB_ONLINE tag in the raw text sends Translate down the accounting path, with no message
    // lookup and no F_Erro.
    module::F_Erro->Translate(nullptr,
                              std::runtime_error("ERROR:  CTB_ONLINE: lançamento sem conta"));
    // The variable is unset so later tests do not print to this file.
    qunsetenv(TF_ProcessarContabilizacaoInconsistencia::kPdfVariable);

    EXPECT_EQ(seen, QStringList{"F_ProcessarContabilizacaoInconsistencia"})
        << "F_Erro is not shown";
    // QPointer becomes null once the form is deleted, so this shows the form is freed after it
    // closes.
    EXPECT_TRUE(form.isNull()) << "the form is released";
    EXPECT_EQ(F_Erro->sMensagemTecnica, "anterior");
    // The package fills the inconsistency table and then clears it, whatever the user did in the
    // list.
    EXPECT_EQ(accountingCalls(), "grava,zera");
    EXPECT_EQ(value("SELECT count(*) FROM quelt_fis.inconsistencia_contabilizacao"), "0");
    // Clearing removes only the session company's pending rows, so company 3's row is all that
    // remains.
    EXPECT_EQ(
        value(
            "SELECT string_agg(codigo_empresa::text, ',') FROM quelt_fis.contabilizacao_pendente"),
        "3");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "printed to " << pdf.toStdString();
    EXPECT_TRUE(f.read(5) == "%PDF-");
}

TEST_F(ErrorDialog, PostingErrorWithoutInconsistenciesShowsNothing) {
    spyOnAccountingPackage();
    int runs = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        ++runs;
        return d.result();
    });
    // With no pending rows the package is still called to fill and clear, but there is nothing to
    // list, so no dialog opens.
    ui::handleException(std::runtime_error("CTB_ONLINE"));
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(accountingCalls(), "grava,zera");
}

TEST_F(ErrorDialog, AFailureWhileShowingTheListStillClearsIt) {
    spyOnAccountingPackage();
    insertPending();
    QPointer<QDialog> form;
    // The runner throws in place of a result. The exception must come out of Translate unchanged,
    // and the clearing and the release of the form must still happen.
    ui::ScopedModalRunner runner([&](QDialog& d) -> int {
        form = &d;
        throw std::runtime_error("falhou ao mostrar");
    });
    EXPECT_THROW(
        {
            try {
                F_Erro->Translate(nullptr, std::runtime_error("CTB_ONLINE"));
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "falhou ao mostrar");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_TRUE(form.isNull()) << "the form is released";
    EXPECT_EQ(accountingCalls(), "grava,zera");
    EXPECT_EQ(value("SELECT count(*) FROM quelt_fis.inconsistencia_contabilizacao"), "0");
}

// Without a display and with no test driving the modal forms, neither the dialog nor the list
// waits for a click that cannot come: both go to the console through the dialogs service (here
// a scripted one that records them), and the handler returns.
TEST_F(ErrorDialog, WithoutADisplayTheMessageAndTheListGoToTheConsole) {
    // The console path is taken only when no runner is installed, so this precondition guards the
    // whole test.
    ASSERT_FALSE(ui::hasModalRunner());
    spyOnAccountingPackage();
    insertPending();
    test::ScriptedDialogsScope dialogs;

    ui::handleException(std::runtime_error("ERROR:  o lote 12 está fechado\nDETAIL:  x"));
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Error);
    EXPECT_EQ(dialogs->messages()[0].message.caption, "Mensagem");
    EXPECT_EQ(dialogs->texts()[0], "o lote 12 está fechado");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ERROR:  o lote 12 está fechado\nDETAIL:  x");
    // The message went to the dialogs service, so F_Erro stays hidden while still keeping the
    // technical text.
    EXPECT_FALSE(F_Erro->isVisible());

    ui::handleException(std::runtime_error("ERROR:  CTB_ONLINE: lançamento sem conta"));
    ASSERT_EQ(dialogs->messages().size(), 2u);
    EXPECT_EQ(dialogs->messages()[1].message.caption, "Inconsistências Contábeis");
    // There is one line for each inconsistency, earlier date first, with its fields joined by " |
    // ". NF 1001's row, which has the later date, is therefore the second line.
    const QStringList lines = dialogs->texts()[1].split('\n');
    ASSERT_EQ(lines.size(), 2) << dialogs->texts()[1].toStdString();
    EXPECT_EQ(lines[1], "2 | 05/03/2024 | NF 1001 | NFE | 1001 | Conta contábil não informada");
    EXPECT_EQ(accountingCalls(), "grava,zera");
    EXPECT_EQ(value("SELECT count(*) FROM quelt_fis.inconsistencia_contabilizacao"), "0");
}

TEST_F(ErrorDialog, ClearingTheListIsOneBlock) {
    insertPending();
    // The statement-level trigger makes every DELETE on the inconsistency table fail, so clearing
    // the list raises "limpeza recusada".
    exec(
        "CREATE OR REPLACE FUNCTION public.recusa_limpeza() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE EXCEPTION 'limpeza recusada'; END $$;"
        "CREATE TRIGGER recusa_limpeza BEFORE DELETE ON quelt_fis.inconsistencia_contabilizacao "
        "FOR EACH STATEMENT EXECUTE FUNCTION public.recusa_limpeza()");
    ui::ScopedModalRunner runner([&](QDialog& d) { return d.result(); });
    QString failure;
    try {
        F_Erro->Translate(nullptr, std::runtime_error("CTB_ONLINE"));
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // The trigger is dropped before the expectations, so a failed check cannot leave it in place
    // for later tests.
    exec("DROP TRIGGER recusa_limpeza ON quelt_fis.inconsistencia_contabilizacao");
    EXPECT_TRUE(failure.contains("limpeza recusada")) << failure.toStdString();
    // Both of company 2's pending rows are still there. This shows the package's clearing and the
    // refused delete run in one transaction that is rolled back together.
    EXPECT_EQ(
        value("SELECT count(*) FROM quelt_fis.contabilizacao_pendente WHERE codigo_empresa = 2"),
        "2")
        << "the package's clearing is undone with the failed delete";
    // After the failure the shared connection must not be left inside an open transaction.
    EXPECT_FALSE(module::DataModule_Library->Database1.inTransaction());
}

// ---- languages ----------------------------------------------------------------------------

TEST_F(ErrorDialog, SwitchingTheLanguageRetranslatesOpenForms) {
    insertPending();
    // Fills the inconsistency table from the pending rows, so the list's query has rows and the
    // grid has headers to translate.
    exec("SELECT quelt_fis.pkg_inconsistencia_contabil_grava_inconsistencia()");
    TF_ProcessarContabilizacaoInconsistencia list;
    list.Q_Inconsistencia.open();
    list.show();
    F_Erro->show();
    auto& dispatcher = module::DataModule_Library->siLangDispatcher_Main;
    const auto header = [&](int c) {
        return list.grdInconsistencia->model()->headerData(c, Qt::Horizontal).toString();
    };

    // One switch retranslates every open form, the caption band, the context-menu action and Qt's
    // own texts, with no form being reopened.
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(F_Erro->windowTitle(), "Message");
    EXPECT_EQ(captionLabel()->text(), "Message");
    EXPECT_EQ(F_Erro->findChild<QAction*>("Copiarinformaestcnicas1")->text(),
              "Copy technical information");
    EXPECT_EQ(list.windowTitle(), "Accounting Inconsistencies");
    EXPECT_EQ(list.B_Imprime->text(), "&Print");
    EXPECT_EQ(list.B_Sair->text(), "E&xit");
    EXPECT_EQ(header(0), "Company");
    // Qt's own strings follow the active language as well; the switch back to language 1 expects
    // the same string in Portuguese.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    screenshot(list, "F_ProcessarContabilizacaoInconsistencia_en");

    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(F_Erro->windowTitle(), "Mensaje");
    EXPECT_EQ(captionLabel()->text(), "Mensaje");
    EXPECT_EQ(header(5), "Descripción");
    EXPECT_EQ(list.B_Sair->toolTip(), "Cerrar la pantalla");

    dispatcher.setActiveLanguage(1);
    EXPECT_EQ(F_Erro->windowTitle(), "Mensagem");
    EXPECT_EQ(header(0), "Empresa");
    EXPECT_EQ(list.windowTitle(), "Inconsistências Contábeis");
    // Qt's own texts in Portuguese
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
    // F_Erro is hidden and the table that was filled here is emptied, so nothing from this test
    // remains for the next one.
    F_Erro->hide();
    exec("DELETE FROM quelt_fis.inconsistencia_contabilizacao");
}

}  // namespace
