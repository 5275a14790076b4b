// Saves through the detail form base that must never lose data on PostgreSQL: a commit the
// server turned into a rollback, a step that may fail inside the save, a record changed by
// someone else, a save rolled back after its cache was written, and reads inside a
// transaction the host left open.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QToolButton>

#include "framework/TF_FiltroGlobal.h"
#include "framework_harness.h"
#include "framework_register_forms.h"
#include "platform/db/Error.h"
#include "ui_framework_produto_browse.h"
#include "ui_framework_produto_detalhe.h"

using namespace trevalto;
using test::RegisterTest;
using test::TF_ProdutoDetalhe;

namespace {

// Records what reaches the application exception handler.
class HandledErrors {
public:
    HandledErrors()
        : previous_(ui::setExceptionHandler(
              [this](const std::exception& e) { texts << QString::fromUtf8(e.what()); })) {}
    ~HandledErrors() { ui::setExceptionHandler(std::move(previous_)); }
    QStringList texts;

private:
    ui::ExceptionHandler previous_;
};

// A statement that fails on the server.
void failingStatement() {
    db::Query q(database::kDataBase);
    q.setSql(QStringLiteral("SELECT 1 / 0"));
    q.open();
}

class SaveTest : public RegisterTest {
protected:
    int rowsNamed(const char* nome) {
        return value(QStringLiteral("SELECT count(*) FROM fw_teste.produto WHERE nome = '%1'")
                         .arg(QLatin1String(nome)))
            .toInt();
    }
    // The save pattern of the module's editors: the after-post rule writes the record's
    // cached change into the save's transaction at once.
    void writeCacheAfterPost(test::TF_Produto& f) {
        f.Q_Produto->afterPost = [](db::Query& q) {
            q.applyUpdates();
            q.commitUpdates();
        };
    }
};

TEST_F(SaveTest, ACommitTheServerTurnedIntoARollbackIsAFailedSave) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    HandledErrors errors;
    auto& f = openBrowse();
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        // A hook that catches a database error and goes on, without a savepoint: the
        // transaction is aborted, and its commit must not pass for a save.
        d.OnCommit = [](bool) {
            try {
                failingStatement();
            } catch (const db::DatabaseError&) {
            }
        };
        test::typeText(d.ui->DBEditNome, QStringLiteral("BROCA"));
        d.B_Grava->click();
        ASSERT_EQ(errors.texts.size(), 1);
        EXPECT_TRUE(errors.texts[0].contains("nada do que ela fez foi gravado"))
            << errors.texts[0].toStdString();
        EXPECT_TRUE(d.isVisible()) << "a failed save keeps the editor open";
        EXPECT_TRUE(d.MainTable->modifying());
        EXPECT_EQ(d.ui->DBEditNome->text(), "BROCA") << "the user's values stay";

        // The hook mended, the same record is saved.
        d.OnCommit = [](bool) {};
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    f.B_Novo->click();
    EXPECT_EQ(rowsNamed("BROCA"), 1);
    EXPECT_EQ(errors.texts.size(), 1);
}

TEST_F(SaveTest, ASaveDoesNotStartOnATransactionThatAlreadyFailed) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    HandledErrors errors;
    auto& f = openBrowse();
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        test::focusTo(d.ui->DBEditNome);
        d.ui->DBEditNome->selectAll();
        test::typeText(d.ui->DBEditNome, QStringLiteral("RENOMEADO"));
        // The host left a transaction open, and a statement failed in it.
        exec("BEGIN");
        PQclear(PQexec(conn.get(), "SELECT 1 / 0"));
        ASSERT_TRUE(db->transactionAborted());
        d.B_Grava->click();
        ASSERT_EQ(errors.texts.size(), 1);
        EXPECT_TRUE(errors.texts[0].contains("interrompida por um erro anterior"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.commits.empty()) << "nothing of the save ran";
        EXPECT_TRUE(db->transactionAborted()) << "the host's transaction is the host's to end";
        exec("ROLLBACK");
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    f.B_Altera->click();
    EXPECT_EQ(nameOf(1), "RENOMEADO");
}

TEST_F(SaveTest, AStepThatMayFailRunsInASavepointAndTheSaveGoesOn) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    HandledErrors errors;
    auto& f = openBrowse();
    bool tolerated = true;
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        d.OnCommit = [&](bool Excluindo) {
            tolerated = db::tolerateFailure(*db, failingStatement);
            d.ConfirmaGravacao(Excluindo);  // the hook's own work goes on in the transaction
        };
        test::typeText(d.ui->DBEditNome, QStringLiteral("TRENA"));
        d.B_Grava->click();
    });
    f.B_Novo->click();
    EXPECT_FALSE(tolerated);
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join('\n').toStdString();
    EXPECT_EQ(rowsNamed("TRENA"), 1);
    EXPECT_EQ(commitLog().size(), 1);
}

TEST_F(SaveTest, ARecordChangedOrDeletedBySomeoneElseIsNotSilentlyLost) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    HandledErrors errors;
    auto& f = openBrowse();
    auto other = test::connect();  // another workstation
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        test::typeText(d.ui->DBEditNome, QStringLiteral("MINHA MUDANCA"));
        test::execSql(other.get(), QStringLiteral("UPDATE fw_teste.produto SET codigo = 77 "
                                                  "WHERE codigo = 1"));
        d.B_Grava->click();
        ASSERT_EQ(errors.texts.size(), 1);
        EXPECT_TRUE(errors.texts[0].contains("alterado ou excluído por outro usuário"))
            << errors.texts[0].toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        d.B_Sair->click();  // "Dados alterados": discarded
    });
    dialogs->answer(ui::Button::No);
    f.B_Altera->click();
    EXPECT_EQ(value("SELECT nome FROM fw_teste.produto WHERE codigo = 77"), "PARAFUSO");
    EXPECT_TRUE(commitLog().isEmpty()) << "the commit hook did not run";

    // A key that is not one: the update would change two records.
    test::execSql(other.get(),
                  QStringLiteral("ALTER TABLE fw_teste.produto DROP CONSTRAINT "
                                 "produto_pkey CASCADE; "
                                 "INSERT INTO fw_teste.produto (codigo, nome, empresa) "
                                 "VALUES (2, 'DUPLICADO', 1)"));
    f.Q_Produto->setRecNo(2);
    ASSERT_EQ(f.Q_Produto->fieldByName(QStringLiteral("CODIGO")).asInteger(), 2);
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        test::typeText(d.ui->DBEditNome, QStringLiteral("X"));
        d.B_Grava->click();
        ASSERT_EQ(errors.texts.size(), 2);
        EXPECT_TRUE(errors.texts[1].contains("atingiria 2 registros"))
            << errors.texts[1].toStdString();
        d.B_Sair->click();
    });
    dialogs->answer(ui::Button::No);
    f.B_Altera->click();
    EXPECT_EQ(value("SELECT string_agg(nome, ',' ORDER BY nome) FROM fw_teste.produto "
                    "WHERE codigo = 2"),
              "ARRUELA,DUPLICADO");
}

TEST_F(SaveTest, ASaveRolledBackAfterItsCacheWasWrittenIsMadeAgainInFull) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    HandledErrors errors;
    auto& f = openBrowse();
    writeCacheAfterPost(f);
    f.detalhe->failCommit = true;  // the push of the hook is refused
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        test::typeText(d.ui->DBEditNome, QStringLiteral("SERRA"));
        d.B_Grava->click();
        ASSERT_EQ(errors.texts.size(), 1);
        EXPECT_TRUE(errors.texts[0].startsWith("Erro ao comunicar com o WebHooks"));
        EXPECT_EQ(rowsNamed("SERRA"), 0);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.MainTable->modifying());

        d.failCommit = false;  // the API answers again
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    f.B_Novo->click();
    EXPECT_EQ(errors.texts.size(), 1);
    EXPECT_EQ(rowsNamed("SERRA"), 1) << "inserted again, exactly once";
    EXPECT_EQ(commitLog(), QStringList{"100:false"}) << "the first hook's row was rolled back";

    // The same for a change: after a refused save the change is written by the next one.
    f.detalhe->failCommit = true;
    ASSERT_TRUE(f.Q_Produto->locate(QStringLiteral("NOME"), {QStringLiteral("SERRA")}));
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        test::typeText(d.ui->DBEditNome, QStringLiteral(" TICO"));
        d.B_Grava->click();
        EXPECT_EQ(rowsNamed("SERRA TICO"), 0);
        d.failCommit = false;
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    f.B_Altera->click();
    EXPECT_EQ(rowsNamed("SERRA TICO"), 1);
    EXPECT_EQ(rowsNamed("SERRA"), 0);
    EXPECT_FALSE(f.Q_Produto->updatesPending());
}

TEST_F(SaveTest, ReadsInsideTheHostsTransactionFailAloneAndTheTransactionGoesOn) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    auto& f = openBrowse();
    exec("BEGIN");
    exec("INSERT INTO fw_teste.unidade VALUES ('MT', 'METRO')");

    // An exit rule's lookup with a code the column cannot take.
    EXPECT_THROW(database::BuscaValor(QStringLiteral("fw_teste.produto"), QStringLiteral("nome"),
                                      QStringLiteral("codigo"), QString(), QStringLiteral("1x")),
                 db::DatabaseError);
    // The filter builder's test of a criterion the server refuses.
    modal.then<framework::TF_FiltroGlobal>([&](framework::TF_FiltroGlobal& d) {
        d.MemoWhere->setPlainText(QStringLiteral("preco > 'caro'"));
        d.B_OK->click();
        EXPECT_EQ(dialogs->messages().size(), 1u);
        d.MemoWhere->setPlainText(QStringLiteral("preco > 100"));
        d.B_OK->click();
    });
    f.Filtro1->trigger();
    EXPECT_EQ(f.Q_Produto->recordCount(), 2) << "the second criterion ran in the transaction";

    ASSERT_FALSE(db->transactionAborted());
    db->commit();
    EXPECT_EQ(value("SELECT descricao FROM fw_teste.unidade WHERE codigo = 'MT'"), "METRO");
}

}  // namespace
