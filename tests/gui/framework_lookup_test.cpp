// The lookup dialogs over the fixture's units: results and cancel, searches bound as
// parameters (apostrophes, wildcards, letter case), operators, sorting by title, the hidden
// ROWID column and the single-hit confirmation.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "framework/LookupDialogs.h"
#include "framework_fixture.h"
#include "framework_harness.h"
#include "platform/db/Error.h"
#include "platform/ui/DBGrid.h"

using namespace trevalto;
using framework::F_PesquisaGlobal;
using framework::F_PesquisaGlobal2;
using framework::F_PesquisaGlobal5;
using framework::TF_PesquisaGlobal;
using framework::TF_PesquisaGlobal2;
using framework::TF_PesquisaGlobal5;

namespace {

// The description comes first and the code second, each aliased by its title, so result field 2 is
// the code. The trailing space lets callers append a clause directly.
const QString kUnidades =
    QStringLiteral("select descricao \"Descrição\", codigo \"Código\" from fw_teste.unidade ");

class LookupTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        test::qtApp();
        // The schema is rebuilt before the dialogs are created, because create() needs the
        // database in place, as the last test shows.
        exec(QString::fromUtf8(test::kFixtureSql));
        framework::LookupDialogs::create();
    }
    void TearDown() override {
        // Destroyed before the database goes, so the next test's create() makes the dialogs anew.
        framework::LookupDialogs::destroy();
        test::DbTest::TearDown();
    }
    // Reads a column through the grid's model as it is displayed, so order and filtering after a
    // search or sort can be compared.
    static QStringList column(const ui::DBGrid* grid, int c) {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, c).data().toString();
        return out;
    }
};

// ---- F_PesquisaGlobal -----------------------------------------------------------------------

TEST_F(LookupTest, GlobalWithoutSearchListsAllRowsAndReturnsTheResultColumn) {
    test::ModalScript modal;
    TF_PesquisaGlobal& p = F_PesquisaGlobal();
    p.Query->clearSql();
    p.Query->addSql(kUnidades);
    p.Query->addSql(QStringLiteral("order by codigo"));
    // ResultField counts from 1: 2 selects the code, so Open returns the confirmed row's code.
    p.ResultField = 2;
    p.WordSearch = false;
    modal.then<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        EXPECT_FALSE(d.B_Tabela->isVisible());
        EXPECT_EQ(column(d.DBGrid1, 1), (QStringList{"CX", "KG", "LT", "PC", "UN"}));
        // Rows ordered by codigo are CX, KG, ...; record 2 is KG, so QUILOGRAMA and KG become the
        // results.
        d.Query->setRecNo(2);
        test::pressKey(Qt::Key_Return, Qt::NoModifier, {},
                       d.DBGrid1);  // Enter in the grid confirms
    });
    EXPECT_EQ(p.Open().toString(), "KG");
    EXPECT_EQ(p.Results, (QVariantList{QStringLiteral("QUILOGRAMA"), QStringLiteral("KG")}));
    EXPECT_EQ(p.GetResults(1).toString(), "QUILOGRAMA");
    // Open leaves its query closed after the dialog ends.
    EXPECT_FALSE(p.Query->active());

    modal.then<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) { d.B_Cancela->click(); });
    EXPECT_TRUE(p.Open().isNull());
    EXPECT_EQ(p.GetResults(2).toString(), "KG")
        << "Cancel leaves the results of the last confirmation";
}

TEST_F(LookupTest, GlobalWordSearchStartsWithEveryRowAndBindsTheSearchText) {
    test::ModalScript modal;
    TF_PesquisaGlobal& p = F_PesquisaGlobal();
    p.Query->clearSql();
    p.Query->addSql(kUnidades);
    p.Query->addSql(QStringLiteral(" WHERE descricao like :wordsearch  "));
    p.ResultField = 2;
    p.WordSearch = true;
    modal.then<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        EXPECT_TRUE(d.Panel1->isVisible());
        EXPECT_TRUE(d.Word_Search->hasFocus());
        EXPECT_EQ(d.Query->recordCount(), 5);
        // An empty search is bound as %%, which every row matches, so the dialog opens with all
        // five units.
        EXPECT_EQ(d.Query->paramByName(QStringLiteral("WORDSEARCH")).value().toString(), "%%");
        d.RadioButton2->setChecked(true);  // Iniciado por
        // The lower-case text still finds QUILOGRAMA, stored in upper case, with the starts-with
        // option.
        test::typeText(d.Word_Search, QStringLiteral("qu"));
        test::pressKey(Qt::Key_Return);  // searches and moves to the grid
        EXPECT_TRUE(d.DBGrid1->hasFocus());
        EXPECT_EQ(column(d.DBGrid1, 1), QStringList{"KG"});
        d.RadioButton3->setChecked(true);  // Finalizado por
        d.Word_Search->setText(QStringLiteral("a"));
        test::pressKey(Qt::Key_F3, Qt::NoModifier, {}, d.DBGrid1);
        EXPECT_EQ(column(d.DBGrid1, 1).size(), 3) << "CAIXA, QUILOGRAMA and PEÇA D'ÁGUA";
        d.OK1->trigger();
    });
    EXPECT_FALSE(p.Open().isNull());
}

TEST_F(LookupTest, GlobalTitleClickTogglesTheSortAndAFailingSortRestoresTheStatement) {
    test::ModalScript modal;
    test::ScriptedDialogsScope dialogs;
    TF_PesquisaGlobal& p = F_PesquisaGlobal();
    p.Query->clearSql();
    p.Query->addSql(kUnidades + QStringLiteral("WHERE descricao like :wordsearch"));
    p.WordSearch = true;
    p.ResultField = 1;
    modal.then<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        // Repeated clicks on one title go ascending, then descending, then ascending again.
        d.DBGrid1->clickTitle(1);
        EXPECT_EQ(column(d.DBGrid1, 1), (QStringList{"CX", "KG", "LT", "PC", "UN"}));
        EXPECT_EQ(d.DBGrid1->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        d.DBGrid1->clickTitle(1);
        EXPECT_EQ(column(d.DBGrid1, 1), (QStringList{"UN", "PC", "LT", "KG", "CX"}));
        EXPECT_EQ(d.DBGrid1->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        d.DBGrid1->clickTitle(1);
        EXPECT_EQ(column(d.DBGrid1, 1).first(), "CX");
        d.DBGrid1->clickTitle(0);
        EXPECT_EQ(column(d.DBGrid1, 0).first(), "CAIXA");
        // After four sorts the statement still has a single where, and the search parameter keeps
        // its %% value. The rebuild replaces the ordering instead of stacking clauses.
        EXPECT_EQ(d.Query->sqlText().count(QStringLiteral("where"), Qt::CaseInsensitive), 1);
        EXPECT_EQ(d.Query->paramByName(QStringLiteral("wordsearch")).value().toString(), "%%");
        EXPECT_TRUE(dialogs->messages().empty());
        d.B_OK->click();
    });
    EXPECT_EQ(p.Open().toString(), "CAIXA");

    // The statement's first "where" is inside a literal: the rebuilt statement is invalid.
    p.Query->clearSql();
    p.Query->addSql(
        QStringLiteral("select descricao \"Descrição\", 'somewhere' x from fw_teste.unidade"));
    p.WordSearch = false;
    modal.then<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        const QString before = d.Query->sqlText();
        d.DBGrid1->clickTitle(0);
        // The bad rebuilt statement raises a single error message. The previous statement is put
        // back and reopened, and it still lists all five rows.
        EXPECT_EQ(dialogs->texts(), QStringList{"Erro no filtro!"});
        EXPECT_EQ(d.Query->sqlText(), before);
        EXPECT_TRUE(d.Query->active());
        EXPECT_EQ(d.Query->recordCount(), 5);
        d.B_Cancela->click();
    });
    EXPECT_TRUE(p.Open().isNull());
}

// ---- F_PesquisaGlobal2 ----------------------------------------------------------------------

TEST_F(LookupTest, Global2SearchesByBoundValueWithOperatorsAndLetterCase) {
    test::ModalScript modal;
    // Field 0 is the description and field 1 the code. The cases show % and _ acting as wildcards,
    // accents ignored unless the identical option is chosen, and an order comparison on the code
    // as text.
    struct Case {
        const char* name;
        int field;       // ComboBox1 index
        int op;          // ComboBox2 index
        int letterCase;  // 0 upper, 1 lower, 2 identical
        QString value;
        QStringList codes;
    } const cases[] = {
        {"contains, upper-cased", 0, 0, 0, "d'á", {"PC"}},
        {"percent in the value is a wildcard", 0, 0, 0, "100%", {"LT"}},
        {"underscore in the value is a wildcard", 0, 0, 0, "l_tro", {"LT"}},
        {"starts with", 0, 1, 0, "c", {"CX"}},
        {"ends with", 0, 2, 0, "a", {"CX", "KG", "PC"}},
        {"equal, identical case", 1, 3, 2, "KG", {"KG"}},
        {"equal, identical case misses lower case", 1, 3, 2, "kg", {}},
        {"lower: the column is lowered too", 1, 3, 1, "KG", {"KG"}},
        {"less than, as text", 1, 4, 0, "KG", {"CX"}},
        {"different", 1, 8, 0, "KG", {"CX", "LT", "PC", "UN"}},
        {"an apostrophe alone", 0, 0, 0, "'", {"PC"}},
        {"contains, accents left out", 0, 0, 0, "peca d'agua", {"PC"}},
        {"contains, lower: accents left out", 0, 0, 1, "PECA", {"PC"}},
        {"starts with, an accent typed where none is stored", 0, 1, 0, "quílo", {"KG"}},
        {"ends with, accents and case of their own", 0, 2, 1, "ÀgUa", {"PC"}},
        {"identical keeps accents", 0, 0, 2, "AGUA", {}},
        {"identical keeps case", 0, 0, 2, "Água", {}},
        {"identical finds the stored text", 0, 0, 2, "ÁGUA", {"PC"}},
    };
    modal.then<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        EXPECT_TRUE(d.Word_Search->hasFocus());
        EXPECT_EQ(d.ComboBox1->currentText(), "Descrição");
        EXPECT_EQ(d.ComboBox2->currentText(), "Contendo") << "operator 1 of this dialog";
        // All cases run one after another in the same dialog, so each search must replace the last
        // where clause. Counting the marker comment checks that it stays single.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            d.ComboBox1->setCurrentIndex(c.field);
            d.ComboBox2->setCurrentIndex(c.op);
            (c.letterCase == 0   ? d.RadioMaiuscula
             : c.letterCase == 1 ? d.RadioMinuscula
                                 : d.RadioIdentico)
                ->setChecked(true);
            d.Word_Search->setText(c.value);
            d.B_Pesquisa->click();
            QStringList codes = column(d.DBGrid1, 1);
            codes.sort();
            EXPECT_EQ(codes, c.codes);
            EXPECT_TRUE(d.Query->sqlText().contains(QStringLiteral(":VALOR_PESQUISA")));
            // One-character values are left out of this check, since a single letter such as 'a'
            // is found in the statement text anyway.
            if (c.value.size() > 1)
                EXPECT_FALSE(d.Query->sqlText().contains(c.value, Qt::CaseInsensitive))
                    << "the value is never in the statement";
            EXPECT_EQ(d.Query->sqlText().count(QStringLiteral("/* Clausula WHERE */")), 1);
        }
        d.B_Cancela->click();
    });
    // Arguments: the statement, result field 2 (the code), field 1 and operator 1, with the
    // word-search style. Cancel makes Open return null and leaves the query closed.
    EXPECT_TRUE(F_PesquisaGlobal2().Open(kUnidades, 2, 1, 1, framework::pgWordSearch).isNull());
    EXPECT_FALSE(F_PesquisaGlobal2().Query->active());
}

TEST_F(LookupTest, Global2SortsByTitleAndSingleStyleHidesTheSearch) {
    test::ModalScript modal;
    modal.then<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.B_Pesquisa->isVisible());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        EXPECT_TRUE(d.DBGrid1->hasFocus());
        // Sorting by the code and then by the description leaves one ORDER BY, on the description
        // only, after its marker.
        d.DBGrid1->clickTitle(1);
        d.DBGrid1->clickTitle(0);
        EXPECT_EQ(column(d.DBGrid1, 0),
                  (QStringList{"CAIXA", "LITRO 100%", "PEÇA D'ÁGUA", "QUILOGRAMA", "UNIDADE"}));
        const QStringList lines = d.Query->sql();
        EXPECT_EQ(lines.mid(lines.size() - 2),
                  (QStringList{"/* Clausula ORDER BY */", "ORDER BY \"Descrição\""}));
        EXPECT_EQ(d.DBGrid1->sortColumn(), 0);
        // In description order row 4 is QUILOGRAMA, so OK returns KG.
        d.Query->setRecNo(4);
        d.B_OK->click();
    });
    EXPECT_EQ(F_PesquisaGlobal2().Open(kUnidades, 2, 1, 1, framework::pgSingle).toString(), "KG");
}

TEST_F(LookupTest, Global2StatementThatFailsPropagatesWithoutShowingTheDialog) {
    test::ModalScript modal;
    // The statement fails while the query opens, before any dialog is shown, and the database
    // error reaches the caller.
    EXPECT_THROW(F_PesquisaGlobal2().Open(QStringLiteral("select nada from fw_teste.nao_existe"), 1,
                                          1, 1, framework::pgSingle),
                 db::DatabaseError);
    EXPECT_EQ(modal.shown(), 0);
}

// ---- F_PesquisaGlobal5 ----------------------------------------------------------------------

TEST_F(LookupTest, Global5ConfirmsASingleHitAndStaysOnSeveral) {
    test::ModalScript modal;
    modal.then<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.ComboBox2->currentText(), "Iniciado") << "operator 1 of this dialog";
        EXPECT_FALSE(d.B_Localiza->isEnabled()) << "disabled while the value is empty";
        test::typeText(d.Word_Search, QStringLiteral("zzz"));
        EXPECT_TRUE(d.B_Localiza->isEnabled());
        d.B_Localiza->click();
        EXPECT_TRUE(d.isVisible()) << "no row: nothing more happens";
        EXPECT_EQ(d.Query->recordCount(), 0);
        d.Word_Search->clear();
        test::focusTo(d.Word_Search);
        d.ComboBox2->setCurrentIndex(2);  // Contendo
        test::pressKey(Qt::Key_Return);   // an empty value still searches through the key
        EXPECT_EQ(d.Query->recordCount(), 5);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.Query->recNo(), 1);
        // Moving to the last row first shows that the next search puts the cursor back on row 1.
        d.Query->last();
        d.Word_Search->setText(QStringLiteral("u"));  // QUILOGRAMA, UNIDADE, PEÇA D'ÁGUA
        d.B_Localiza->click();
        EXPECT_EQ(d.Query->recordCount(), 3);
        EXPECT_EQ(d.Query->recNo(), 1);
        EXPECT_TRUE(d.isVisible());
        // Only LITRO 100% contains "tro" in any letter case. A single hit confirms it, so the
        // dialog closes and Open returns LT.
        d.Word_Search->setText(QStringLiteral("trO"));
        d.B_Localiza->click();  // one row: confirmed as with OK
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(
        F_PesquisaGlobal5().Open(kUnidades, 2, 1, 1, framework::pgWordSearch, QString()).toString(),
        "LT");
}

TEST_F(LookupTest, Global5HidesTheRowIdColumnAndOkOnAnEmptyListIsNull) {
    test::ModalScript modal;
    modal.then<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
        QStringList offered;
        for (int i = 0; i < d.ComboBox1->count(); ++i) offered << d.ComboBox1->itemText(i);
        EXPECT_EQ(offered, (QStringList{"Descrição", "Código"}));
        // The default field counts the statement's columns with ROWID included, so 3 lands on
        // Código even though ROWID is left out of the list.
        EXPECT_EQ(d.ComboBox1->currentText(), "Código")
            << "default field 3 counts the ROWID column";
        EXPECT_TRUE(d.DBGrid1->isColumnHidden(d.DBGrid1->columnOf(QStringLiteral("ROWID"))));
        d.Word_Search->setText(QStringLiteral("nenhum"));
        d.B_Localiza->click();
        EXPECT_TRUE(d.DBGrid1->isColumnHidden(d.DBGrid1->columnOf(QStringLiteral("ROWID"))))
            << "after every open";
        // OK on an empty result returns null instead of a value from a former row.
        d.B_OK->click();
    });
    const QString sql = QStringLiteral(
        "select ctid::text \"ROWID\", descricao \"Descrição\", codigo \"Código\" from "
        "fw_teste.unidade");
    EXPECT_TRUE(
        F_PesquisaGlobal5().Open(sql, 3, 3, 3, framework::pgWordSearch, QString()).isNull());
}

TEST_F(LookupTest, DatesAreSearchedAsTheUserTypesThem) {
    // "=" and "Contendo" on a date and on a date-time column, typed as a clerk types them.
    exec("ALTER TABLE fw_teste.produto ADD COLUMN alterado timestamp(0); "
         "UPDATE fw_teste.produto SET alterado = cadastro + time '08:30:00'");
    const QString sql = QStringLiteral(
        "select nome \"Nome\", cadastro \"Cadastro\", alterado \"Alterado\", codigo "
        "\"Código\" from fw_teste.produto");
    struct Case {
        int column;  // 1-based, as the dialog's default field
        int op;      // position in the operator list of F_PesquisaGlobal5
        const char* typed;
        const char* found;
    };
    // Typed day first: 10/01/2024 is product 1's 2024-01-10. Only product 2's February date
    // contains /02/2024. The date-time cases include the added 08:30.
    const Case cases[] = {
        {2, 4, "10/01/2024", "1"},           // =
        {2, 3, "/02/2024", "2"},             // Contendo
        {3, 1, "05/03/2024 08:30", "3"},     // Iniciado
        {3, 4, "31/12/2023 08:30:00", "5"},  // =
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A fresh script for each case gives each Open its own step, so an unused or unexpected
        // form fails under that case's trace.
        test::ModalScript modal;
        modal.then<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
            d.Word_Search->setText(QString::fromLatin1(c.typed));
            d.B_Localiza->click();  // a single hit confirms
            if (d.isVisible()) {
                ADD_FAILURE() << d.Query->recordCount() << " rows found";
                d.B_Cancela->click();
            }
        });
        EXPECT_EQ(F_PesquisaGlobal5()
                      .Open(sql, 4, c.column, c.op, framework::pgWordSearch, QString())
                      .toString(),
                  QLatin1String(c.found));
    }
}

TEST_F(LookupTest, DialogsAreMadeOnceAndUsingThemBeforeThatFails) {
    TF_PesquisaGlobal* first = &F_PesquisaGlobal();
    // A second create() keeps the existing instance instead of replacing it.
    framework::LookupDialogs::create();
    EXPECT_EQ(&F_PesquisaGlobal(), first);
    EXPECT_EQ(F_PesquisaGlobal().windowTitle(), "Pesquisa ");
    framework::LookupDialogs::destroy();
    EXPECT_FALSE(framework::LookupDialogs::created());
    // After destroy() the accessor throws instead of making a dialog on demand.
    EXPECT_THROW(F_PesquisaGlobal2(), std::logic_error);
    framework::LookupDialogs::create();

    // Made before the module's database exists, they could not work: create() refuses.
    framework::LookupDialogs::destroy();
    // Resetting the fixture's connection leaves no database, so create() throws and leaves nothing
    // made.
    db.reset();
    EXPECT_THROW(framework::LookupDialogs::create(), std::logic_error);
    EXPECT_FALSE(framework::LookupDialogs::created());
}

}  // namespace
