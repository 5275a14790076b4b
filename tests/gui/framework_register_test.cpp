// The browse and detail bases driven through the fixture register: new, change and delete with
// the save transaction and the commit hook, the close question, refusals that leave the form
// open, the read-only lock and its undo, the user's rights, the keyboard conventions.

#include <gtest/gtest.h>

#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

#include "framework_harness.h"
#include "framework_register_forms.h"
#include "platform/ui/SilentAbort.h"
#include "ui_framework_produto_browse.h"
#include "ui_framework_produto_detalhe.h"

using namespace trevalto;
using test::RegisterTest;
using test::TF_ProdutoDetalhe;
using ui::Button;

namespace {

// Records what reaches the application exception handler.
class HandledErrors {
public:
    // The constructor installs a handler that collects each exception's what() text and keeps the
    // handler it replaced.
    HandledErrors()
        : previous_(ui::setExceptionHandler(
              [this](const std::exception& e) { texts << QString::fromUtf8(e.what()); })) {}
    // The previous handler is restored when the object goes out of scope, so the collection lasts
    // only for one test.
    ~HandledErrors() { ui::setExceptionHandler(std::move(previous_)); }
    QStringList texts;

private:
    ui::ExceptionHandler previous_;
};

// Reads the cell text through the grid's model. Rows count from 0, so record number 3 is row 2.
QString gridText(test::TF_Produto& f, int row, int column) {
    return f.ui->DBGrid1->model()->index(row, column).data().toString();
}

// ---- new, change, delete --------------------------------------------------------------------

TEST_F(RegisterTest, NewRecordIsTypedSavedWithTheCommitHookAndShownByTheBrowse) {
    // Message boxes take their answers from the dialog script. The callback queued with modal.then
    // runs while the detail is shown, inside the click that opened it.
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    auto& f = openBrowse();
    test::screenshot(f, QStringLiteral("TF_EntryGrid2"));
    // The fixture gives the browse 5 products.
    ASSERT_EQ(f.MainTable->recordCount(), 5);

    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Insert);
        // 100 is the first sequence value set by the after-insert presets.
        EXPECT_EQ(d.ui->DBEdit1->text(), "100") << "code preset after insert";
        EXPECT_TRUE(d.ui->DBEdit1->hasFocus()) << "FirstTabField";
        test::typeText(d.ui->DBEditNome, QStringLiteral("prego 17x21"));
        test::typeText(d.ui->DBEditUnidade, QStringLiteral("kg"));
        test::focusTo(d.ui->DBEditPreco);
        // Moving the focus out of the unit edit runs its exit lookup.
        EXPECT_EQ(d.ui->txtUnidade->text(), "QUILOGRAMA") << "the unit's exit looked it up";
        test::typeText(d.ui->DBEditPreco, QStringLiteral("12,5"));
        d.ui->rgTipo->button(1)->click();
        test::typeText(d.ui->edtCadastro, QStringLiteral("01022025"));
        test::screenshot(d, QStringLiteral("TF_DetailGrid2_novo"));
        d.B_Grava->click();  // the date edit still has the focus: the save writes it
    });
    f.B_Novo->click();

    EXPECT_EQ(modal.shown(), 1);
    // The name and unit are stored in upper case, "12,5" becomes 12.50, the radio button changes
    // TIPO from its preset, ATIVO keeps its preset, and the typed day-month-year date is stored as
    // an ISO date.
    EXPECT_EQ(value("SELECT nome || '|' || unidade || '|' || preco || '|' || tipo || '|' || ativo "
                    "|| '|' || cadastro "
                    "FROM fw_teste.produto WHERE codigo = 100"),
              "PREGO 17X21|KG|12.50|S|S|2025-02-01");
    EXPECT_EQ(f.detalhe->Tipo_Operacao, "I");
    EXPECT_EQ(f.detalhe->commits, std::vector<bool>{false});
    EXPECT_EQ(commitLog(), QStringList{"100:false"});
    // The browse shows the saved row without pending updates and no longer in insert or edit.
    EXPECT_EQ(f.MainTable->recordCount(), 6);
    EXPECT_FALSE(f.MainTable->updatesPending());
    EXPECT_FALSE(f.MainTable->modifying());
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(RegisterTest, DoubleClickChangesTheCurrentRecordInPlace) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    auto& f = openBrowse();
    // Record 3 is product code 3, grid row 2.
    f.MainTable->setRecNo(3);
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        EXPECT_TRUE(d.ui->DBEdit1->isReadOnly()) << "the code is frozen";
        EXPECT_TRUE(ui::looksReadOnly(d.ui->DBEdit1));
        EXPECT_TRUE(d.ui->DBEditNome->hasFocus());
        test::screenshot(d, QStringLiteral("TF_DetailGrid2_altera"));
        // The code edit is frozen in Edit state, so typing "9" leaves "3".
        test::typeText(d.ui->DBEdit1, QStringLiteral("9"));
        EXPECT_EQ(d.ui->DBEdit1->text(), "3") << "nothing can be typed into a frozen code";
        d.ui->DBEditNome->selectAll();
        test::typeText(d.ui->DBEditNome, QStringLiteral("oleo hidraulico"));
        d.Grava1->trigger();
    });
    // Emitting the grid's signal runs the browse's handler, which clicks the change button.
    emit f.ui->DBGrid1->doubleClicked(f.ui->DBGrid1->model()->index(2, 1));
    EXPECT_EQ(nameOf(3), "OLEO HIDRAULICO");
    // The browse's row is updated in place.
    EXPECT_EQ(gridText(f, 2, 1), "OLEO HIDRAULICO")
        << "the browse shows the edited row without a re-query";
    EXPECT_EQ(f.detalhe->Tipo_Operacao, "U");
    EXPECT_EQ(commitLog(), QStringList{"3:false"});
}

TEST_F(RegisterTest, DeleteAsksThenDeletesInATransactionAndAReferencedRowStays) {
    test::ScriptedDialogsScope dialogs;
    HandledErrors errors;
    auto& f = openBrowse();

    // No deletes nothing and does not run the commit hook.
    dialogs->answer(Button::No);
    f.B_Exclui->click();
    EXPECT_EQ(dialogs->texts(), QStringList{"Deseja excluir registro?"});
    EXPECT_EQ(f.MainTable->recordCount(), 5);
    EXPECT_EQ(nameOf(1), "PARAFUSO");
    EXPECT_TRUE(commitLog().isEmpty());

    dialogs->answer(Button::Yes);
    // The menu action takes the same path as the button.
    f.Exclui1->trigger();
    EXPECT_EQ(nameOf(1), "");
    EXPECT_EQ(f.MainTable->recordCount(), 4);
    EXPECT_EQ(commitLog(), QStringList{"1:true"});
    EXPECT_EQ(f.detalhe->commits, std::vector<bool>{true});

    // ARRUELA is referenced by an order item: the database refuses, the row comes back.
    ASSERT_TRUE(f.MainTable->locate(QStringLiteral("NOME"), {QStringLiteral("ARRUELA")}));
    dialogs->answer(Button::Yes);
    f.B_Exclui->click();
    // The database error reaches the application handler once, and its text names the referencing
    // table.
    ASSERT_EQ(errors.texts.size(), 1);
    EXPECT_TRUE(errors.texts[0].contains("pedido_item")) << errors.texts[0].toStdString();
    EXPECT_EQ(nameOf(2), "ARRUELA");
    EXPECT_EQ(f.MainTable->recordCount(), 4);
    // After the refusal the row is back in the browse, nothing is pending, the log is unchanged
    // and no transaction is left open.
    EXPECT_TRUE(f.MainTable->locate(QStringLiteral("NOME"), {QStringLiteral("ARRUELA")}));
    EXPECT_FALSE(f.MainTable->updatesPending());
    EXPECT_EQ(commitLog(), QStringList{"1:true"});
    EXPECT_FALSE(f.MainTable->database().inTransaction());
}

// ---- closing --------------------------------------------------------------------------------

TEST_F(RegisterTest, CloseQuestionCancelKeepsTheFormNoDiscardsYesSaves) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    auto& f = openBrowse();
    const QString question = QStringLiteral("Dados alterados. Deseja gravar o registro?");

    // The first pass edits the name, answers Cancel and then No; the second pass answers Yes.
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        d.ui->DBEditNome->selectAll();
        test::typeText(d.ui->DBEditNome, QStringLiteral("rebite"));
        dialogs->answer(Button::Cancel);
        d.Sair1->trigger();  // Esc
        EXPECT_TRUE(d.isVisible()) << "Cancel keeps the form open";
        EXPECT_EQ(d.ui->DBEditNome->text(), "REBITE");
        dialogs->answer(Button::No);
        d.B_Sair->click();
    });
    f.B_Altera->click();
    // The question is asked once for each close attempt.
    EXPECT_EQ(dialogs->texts(), (QStringList{question, question}));
    // Discarding restores both the database and the browse row.
    EXPECT_EQ(nameOf(1), "PARAFUSO");
    EXPECT_EQ(gridText(f, 0, 1), "PARAFUSO") << "No discards the change";
    EXPECT_FALSE(f.MainTable->updatesPending());

    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        d.ui->DBEditNome->selectAll();
        test::typeText(d.ui->DBEditNome, QStringLiteral("rebite"));
        dialogs->answer(Button::Yes);
        // Rejecting the dialog takes the same close path, and Yes saves and logs the change.
        d.reject();  // Esc through the dialog itself
    });
    f.B_Altera->click();
    EXPECT_EQ(nameOf(1), "REBITE");
    EXPECT_EQ(commitLog(), QStringList{"1:false"});
}

// Only what the user changed asks: a new record still empty, or holding only the presets of
// its after-insert handler, closes without a question; one the user typed into asks.
TEST_F(RegisterTest, ANewRecordWithOnlyItsPresetsClosesWithoutQuestionATypedOneAsks) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    auto& f = openBrowse();

    // Both an empty new record and one holding only its presets close without a question, and the
    // unsaved insert leaves the browse at 5 rows.
    for (bool presets : {false, true}) {
        SCOPED_TRACE(presets);
        f.presets = presets;
        modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
            if (presets) {
                EXPECT_EQ(d.ui->DBEdit1->text(), "100");
            }
            d.B_Sair->click();
        });
        f.B_Novo->click();
        EXPECT_TRUE(dialogs->messages().empty());
        EXPECT_EQ(f.MainTable->recordCount(), 5);
    }

    // A typed name makes closing ask; No discards the insert, so the browse stays at 5 rows.
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        test::typeText(d.ui->DBEditNome, QStringLiteral("bucha"));
        dialogs->answer(Button::No);
        d.B_Sair->click();
    });
    f.B_Novo->click();
    EXPECT_EQ(dialogs->texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
    EXPECT_EQ(f.MainTable->recordCount(), 5);
    EXPECT_EQ(value("SELECT count(*) FROM fw_teste.produto"), "6");
}

// ---- refusals -------------------------------------------------------------------------------

TEST_F(RegisterTest, BeforePostRefusalLeavesTheFormOpenWithNothingWritten) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    auto& f = openBrowse();
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        // Saving an empty name is refused by the browse's before-post check.
        d.B_Grava->click();
        EXPECT_EQ(dialogs->texts(), QStringList{"Informe a descrição do produto!"});
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Insert);
        EXPECT_FALSE(d.MainTable->database().inTransaction());
        // B_Novo with the invalid record fails before inserting the next one.
        const int shows = d.shows;
        // A new record cannot be started while the current one is invalid: the count includes the
        // pending insert, and no new show happens.
        d.B_Novo->click();
        EXPECT_EQ(d.MainTable->recordCount(), 6) << "5 rows and the one being inserted";
        EXPECT_EQ(d.shows, shows);
        test::typeText(d.ui->DBEditNome, QStringLiteral("bucha"));
        // With a name present, Novo1 saves BUCHA as 100 and starts record 101, running the show
        // handler again.
        d.Novo1->trigger();  // saves BUCHA and starts the next record
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Insert);
        EXPECT_EQ(d.ui->DBEdit1->text(), "101");
        EXPECT_EQ(d.shows, shows + 1) << "the show handler runs again for the next record";
        d.B_Sair->click();  // the next record holds only its presets: nothing is asked
    });
    f.B_Novo->click();
    // Only the saved record is logged and stored.
    EXPECT_EQ(commitLog(), QStringList{"100:false"});
    EXPECT_EQ(value("SELECT string_agg(codigo || '=' || nome, ',') FROM fw_teste.produto WHERE "
                    "codigo >= 100"),
              "100=BUCHA");
    EXPECT_EQ(f.MainTable->recordCount(), 6);
}

TEST_F(RegisterTest, FailingCommitHookRollsTheSaveBackAndKeepsTheRecordInEdit) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    HandledErrors errors;
    auto& f = openBrowse();
    // Set before the detail opens, so the first save fails in the commit hook.
    f.detalhe->failCommit = true;
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        d.ui->DBEditNome->selectAll();
        test::typeText(d.ui->DBEditNome, QStringLiteral("parafuso inox"));
        // The hook throws after its own insert. The test expects the error in the handler, the
        // record still in Edit with the typed text, no open transaction, and both the product and
        // the log unchanged.
        d.B_Grava->click();
        EXPECT_EQ(errors.texts, QStringList{"Erro ao comunicar com o WebHooks "});
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        EXPECT_EQ(d.ui->DBEditNome->text(), "PARAFUSO INOX");
        EXPECT_FALSE(d.MainTable->database().inTransaction());
        EXPECT_EQ(nameOf(1), "PARAFUSO") << "rolled back";
        EXPECT_TRUE(commitLog().isEmpty()) << "the hook's own write rolled back too";
        // With the flag cleared the second save succeeds, so the hook has run twice and left one
        // log row.
        d.failCommit = false;
        d.B_Grava->click();
    });
    f.B_Altera->click();
    EXPECT_EQ(nameOf(1), "PARAFUSO INOX");
    EXPECT_EQ(commitLog(), QStringList{"1:false"});
    EXPECT_EQ(f.detalhe->commits, (std::vector<bool>{false, false}));
}

TEST_F(RegisterTest, SaveRunsTheExitChecksOfTheFocusedEditFirst) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    auto& f = openBrowse();
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        // The unknown unit is typed with the focus still in the edit; the save must run its exit
        // check before writing.
        test::focusTo(d.ui->DBEditUnidade);
        d.ui->DBEditUnidade->selectAll();
        test::typeText(d.ui->DBEditUnidade, QStringLiteral("zz"));
        d.B_Grava->click();
        EXPECT_EQ(dialogs->texts(), QStringList{"Unidade não cadastrada!"});
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.ui->DBEditUnidade->hasFocus());
        // The save must have restored onExit after running it.
        EXPECT_TRUE(bool(d.ui->DBEditUnidade->onExit)) << "the exit handler is back in place";
        EXPECT_EQ(value("SELECT unidade FROM fw_teste.produto WHERE codigo = 1"), "UN");
        d.ui->DBEditUnidade->selectAll();
        test::typeText(d.ui->DBEditUnidade, QStringLiteral("cx"));
        // "cx" is a known unit, so this save shows no further message.
        d.B_Grava->click();
        EXPECT_EQ(dialogs->messages().size(), 1u);
    });
    f.B_Altera->click();
    EXPECT_EQ(value("SELECT unidade FROM fw_teste.produto WHERE codigo = 1"), "CX");
    // Column 3 shows the unit's description.
    EXPECT_EQ(gridText(f, 0, 3), "CAIXA");
    // The count is still 1: closing after the save showed no message.
    EXPECT_EQ(dialogs->messages().size(), 1u) << "closing the form runs no exit check";
}

// ---- rights and the read-only lock ----------------------------------------------------------

TEST_F(RegisterTest, RightsSetTheBrowseButtonsAndMenu) {
    // Each case passes the three refusal flags to setRights, or deletes all rights rows when they
    // are null. "1" for insert or delete disables that button and its menu item. "1" for update
    // renames the change button to "&Visualiza" but keeps it enabled.
    struct Case {
        const char *noInsert, *noUpdate, *noDelete;
        bool novo, exclui;
        const char* altera;
    } const cases[] = {
        {nullptr, nullptr, nullptr, true, true, "&Altera"},  // no row: the functions return null
        {"0", "0", "0", true, true, "&Altera"},
        {"1", "1", "1", false, false, "&Visualiza"},
        {"0", "1", "0", true, true, "&Visualiza"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.noInsert << "/" << c.noUpdate << "/" << c.noDelete);
        if (c.noInsert)
            test::setRights(conn.get(), c.noInsert, c.noUpdate, c.noDelete);
        else
            exec(QStringLiteral("DELETE FROM quelt.usuario_direito"));
        // The browse reads the rights on show, so each case opens a new browse.
        auto& f = openBrowse();
        EXPECT_EQ(f.B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(f.Novo1->isEnabled(), c.novo);
        EXPECT_EQ(f.B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(f.Exclui1->isEnabled(), c.exclui);
        EXPECT_EQ(f.B_Altera->text(), c.altera);
        EXPECT_TRUE(f.B_Altera->isEnabled());
        EXPECT_TRUE(f.Filtro1->isEnabled());
        EXPECT_TRUE(f.Imprime1->isEnabled());
        EXPECT_TRUE(f.MainTable->active());
    }
}

TEST_F(RegisterTest, ReadOnlyLockDisablesSavePathsAndANewRecordUndoesIt) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    // Only updates are refused.
    test::setRights(conn.get(), "0", "1", "0");
    auto& f = openBrowse();
    TF_ProdutoDetalhe& d = *f.detalhe;
    // These buttons and actions must be disabled while the lock is on; the close button and its
    // action must stay enabled.
    const std::vector<QObject*> lockable{d.B_Novo, d.B_Grava,   d.ui->b_unidade, d.Novo1,
                                         d.Grava1, d.Adiciona1, d.Modifica1,     d.Exclui1};
    // The list mixes actions and widgets, so each is checked through its own type.
    auto enabled = [](QObject* o) {
        if (auto* a = qobject_cast<QAction*>(o)) return a->isEnabled();
        return static_cast<QWidget*>(o)->isEnabled();
    };

    // Viewed twice read-only: the second lock must not take the disabled states as the ones
    // to restore.
    for (int view = 0; view < 2; ++view) {
        // Typing is still possible and puts the record in Edit, yet closing asks nothing and the
        // typed text is discarded.
        modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& form) {
            for (QObject* o : lockable) EXPECT_FALSE(enabled(o)) << o->objectName().toStdString();
            EXPECT_TRUE(form.B_Sair->isEnabled());
            EXPECT_TRUE(form.Sair1->isEnabled());
            EXPECT_FALSE(bool(form.OnShow)) << "the show handler is put aside";
            test::typeText(form.ui->DBEditNome, QStringLiteral("X"));  // typing is possible
            EXPECT_EQ(form.MainTable->state(), db::DataSetState::Edit);
            form.B_Sair->click();  // asks nothing
        });
        f.B_Altera->click();
    }
    // FormShow ran on each of the two views.
    EXPECT_EQ(d.shows, 2) << "the show handler ran once per call";
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_EQ(nameOf(1), "PARAFUSO");
    EXPECT_EQ(gridText(f, 0, 1), "PARAFUSO") << "the typing was discarded";

    // A new record lifts the lock: every locked item is enabled again, nothing is saved for
    // restoring, and the show handler is back.
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& form) {
        for (QObject* o : lockable) EXPECT_TRUE(enabled(o)) << o->objectName().toStdString();
        EXPECT_EQ(form.SavedObjectsCount, 0);
        EXPECT_TRUE(bool(form.OnShow));
        test::typeText(form.ui->DBEditNome, QStringLiteral("grampo"));
        // Saving a new record is allowed because only updates are refused; Yes stores it as code
        // 100.
        dialogs->answer(
            Button::Yes);  // a new record is asked about even without the right to change
        form.B_Sair->click();
    });
    f.B_Novo->click();
    EXPECT_EQ(nameOf(100), "GRAMPO");
}

TEST_F(RegisterTest, ReadOnlyLockRestoresAFormWithMoreLockableControlsThanTheOldTableHeld) {
    test::ModalScript modal;
    test::setRights(conn.get(), "0", "1", "0");
    auto& f = openBrowse();
    TF_ProdutoDetalhe& d = *f.detalhe;
    std::vector<QToolButton*> extra;
    // 600 hidden extra buttons are added so that many more controls must be saved and restored.
    for (int i = 0; i < 600; ++i) {
        auto* b = new QToolButton(d.clientArea());
        b->setObjectName(QStringLiteral("btnExtra%1").arg(i));
        b->hide();
        extra.push_back(b);
    }
    // A button disabled before the lock must still be disabled after the restore.
    extra[7]->setEnabled(false);  // disabled before the lock, disabled after it

    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& form) {
        // The saved count includes all 600 extra buttons and matches the size of the saved list.
        EXPECT_EQ(form.SavedObjectsCount, 1 + 600 + 3 + 5);
        EXPECT_EQ(int(form.SavedObjects.size()), form.SavedObjectsCount);
        // The last extra button is locked as well.
        EXPECT_FALSE(extra[599]->isEnabled());
        form.B_Sair->click();
    });
    f.B_Altera->click();

    test::ScriptedDialogsScope dialogs;
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& form) {
        int enabledCount = 0;
        for (QToolButton* b : extra) enabledCount += b->isEnabled();
        // 599 of the 600 are enabled again; only the one disabled beforehand stays off.
        EXPECT_EQ(enabledCount, 599);
        EXPECT_FALSE(extra[7]->isEnabled());
        EXPECT_TRUE(form.B_Grava->isEnabled());
        form.B_Sair->click();
    });
    f.B_Novo->click();
}

TEST_F(RegisterTest, ConsultaShowsTheRecordWithoutTheSavePathsAndGivesThemBack) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    auto& f = openBrowse();
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        EXPECT_FALSE(d.B_Grava->isEnabled());
        EXPECT_FALSE(d.B_Novo->isEnabled());
        EXPECT_FALSE(d.Grava1->isEnabled());
        EXPECT_FALSE(d.Novo1->isEnabled());
        EXPECT_EQ(d.ui->DBEditNome->text(), "PARAFUSO");
        d.B_Sair->click();
    });
    // Calling the view method directly disables save and new while the form is shown and enables
    // them again afterwards, without asking anything.
    f.detalhe->ConsultaRegistro(*f.MainTable);
    EXPECT_TRUE(f.detalhe->B_Grava->isEnabled());
    EXPECT_TRUE(f.detalhe->Novo1->isEnabled());
    EXPECT_TRUE(dialogs->messages().empty());
}

// ---- keyboard and lookups -------------------------------------------------------------------

TEST_F(RegisterTest, EnterMovesToTheNextControlButIsANewLineInTheMemo) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    auto& f = openBrowse();
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        ASSERT_TRUE(d.ui->DBEditNome->hasFocus());
        // Return moves from the name edit to the next control, the unit edit.
        test::pressKey(Qt::Key_Return);
        EXPECT_TRUE(d.ui->DBEditUnidade->hasFocus());
        test::focusTo(d.ui->memoObservacao);
        test::typeText(d.ui->memoObservacao, QStringLiteral("A"));
        // In the memo, Return with "\r" as its text inserts a line break and keeps the focus; the
        // database stores "A\nB".
        test::pressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        test::typeText(d.ui->memoObservacao, QStringLiteral("B"));
        EXPECT_TRUE(d.ui->memoObservacao->hasFocus());
        EXPECT_EQ(d.ui->memoObservacao->toPlainText(), "A\nB");
        d.B_Grava->click();
    });
    f.B_Altera->click();
    EXPECT_EQ(value("SELECT observacao FROM fw_teste.produto WHERE codigo = 1"), "A\nB");
}

// ---- looks ----------------------------------------------------------------------------------

// Lightness of the darkest pixel of a button as painted (its text and icon).
int darkestOf(QWidget* w) {
    // Lightness runs from 0 (black) to 255 (white), so the minimum starts at 255.
    const QImage image = test::picture(w);
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    return darkest;
}

TEST_F(RegisterTest, ToolbarsShowIconsBesideTheirTextsAndDisabledButtonsReadAsDisabled) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    auto& f = openBrowse();
    // Every toolbar button must have an icon, show its text beside the icon and never take the
    // focus.
    const auto checkToolbar = [](const QList<QToolButton*>& buttons) {
        for (QToolButton* b : buttons) {
            SCOPED_TRACE(b->objectName().toStdString());
            EXPECT_FALSE(b->icon().isNull());
            EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        }
    };
    checkToolbar({f.B_Novo, f.B_Altera, f.B_Exclui, f.B_Filtro, f.B_Print, f.B_Sair});
    EXPECT_FALSE(f.Filtro1->icon().isNull()) << "the menu items carry the same icons";

    f.B_Print->setEnabled(false);
    // Lets the disabled state be processed before the buttons are painted.
    QApplication::processEvents();
    const int enabled = darkestOf(f.B_Filtro), disabled = darkestOf(f.B_Print);
    EXPECT_LT(enabled, 100);
    // An enabled button's darkest pixel is below 100, and a disabled one's must be more than 60
    // lighter.
    EXPECT_GT(disabled, enabled + 60) << "a disabled button is plainly faded";

    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        checkToolbar({d.B_Novo, d.B_Grava, d.B_Sair});
        d.B_Sair->click();
    });
    f.B_Altera->click();
}

// F3 in the unit edit clicks the lookup button. The nested script checks the lookup's opening
// state (search edit focused, "Contendo" mode, 5 units with CAIXA first). Typing "caix" leaves one
// row, which Return confirms, so the code and its description are filled.
TEST_F(RegisterTest, F3InTheCodeEditOpensTheLookupAndASingleHitFillsTheField) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    auto& f = openBrowse();
    modal.then<TF_ProdutoDetalhe>([&](TF_ProdutoDetalhe& d) {
        test::focusTo(d.ui->DBEditUnidade);
        modal.then<framework::TF_PesquisaGlobal5>([&](framework::TF_PesquisaGlobal5& p) {
            EXPECT_TRUE(p.Word_Search->hasFocus());
            EXPECT_EQ(p.ComboBox2->currentText(), "Contendo");
            EXPECT_EQ(p.Query->recordCount(), 5);
            EXPECT_EQ(p.DBGrid1->model()->index(0, 0).data().toString(), "CAIXA")
                << "ordered by the order field";
            test::typeText(p.Word_Search, QStringLiteral("caix"));
            test::pressKey(Qt::Key_Return);  // one row: confirmed at once
        });
        test::pressKey(Qt::Key_F3);
        // The chosen code is stored and the exit check fills the description.
        EXPECT_EQ(d.ui->DBEditUnidade->text(), "CX");
        EXPECT_EQ(d.ui->txtUnidade->text(), "CAIXA");
        d.B_Grava->click();
    });
    f.B_Altera->click();
    EXPECT_EQ(value("SELECT unidade FROM fw_teste.produto WHERE codigo = 1"), "CX");
}

}  // namespace
