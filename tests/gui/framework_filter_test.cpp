// The filter builder and its exchange with the browse, and the sort by column title.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

#include "framework/TF_FiltroGlobal.h"
#include "framework_harness.h"
#include "framework_register_forms.h"
#include "platform/ui/SilentAbort.h"
#include "ui_framework_produto_browse.h"
#include "ui_framework_produto_detalhe.h"

using namespace trevalto;
using framework::TF_FiltroGlobal;
using test::RegisterTest;

namespace {

// Each test gets the product browse already open, with a counter that goes up each time its query
// reopens.
class FilterTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // Stops here when the base setup skipped or failed, so browse is never touched without an
        // open database.
        if (IsSkipped() || HasFatalFailure()) return;
        openBrowse();
        // The opens counter is what the tests use to prove that a filter did not run its query
        // again.
        QObject::connect(browse->Q_Produto, &db::Query::opened, [this] { ++opens; });
    }
    // Reads the NOME column of every loaded row in the query's current order, so a comparison
    // checks both the filter and the sort.
    QStringList names() {
        QStringList out;
        // The column index is looked up once, then read for each row.
        const int f = browse->Q_Produto->fieldByName(QStringLiteral("NOME")).index();
        for (int r = 0; r < browse->Q_Produto->recordCount(); ++r)
            out << browse->Q_Produto->valueAt(r, f).toString();
        return out;
    }
    // The field names the entries of a list stand for (with " desc" in the sort list).
    static QStringList items(const QListWidget* list) {
        QStringList out;
        // Reads the UserRole data of each entry, which holds the field name and the " desc"
        // suffix, not the caption the user sees.
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->data(Qt::UserRole).toString();
        return out;
    }
    // What the entries show.
    static QStringList labels(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Selects by field name, not by caption. ASSERT_GE fails the test when the name is missing but
    // returns only from this helper.
    static void select(QListWidget* list, const QString& name) {
        const int row = int(items(list).indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        list->setCurrentRow(row);
    }
    // Runs the filter dialog from the browse's menu with a criterion typed in.
    void filterWith(test::ModalScript& modal, const QString& criterio) {
        modal.then<TF_FiltroGlobal>([criterio](TF_FiltroGlobal& d) {
            d.MemoWhere->setPlainText(criterio);
            d.B_OK->click();
        });
        browse->Filtro1->trigger();
    }
    int opens = 0;
};

TEST_F(FilterTest, EachFilterStartsFromTheInitialStatementAndKeepsItsParameters) {
    test::ModalScript modal;
    const QString initial = browse->Q_Produto->sqlText();
    // The browse keeps its starting statement, and every filter is built on top of it.
    ASSERT_EQ(browse->SQL_INICIAL_Filtro, initial);

    modal.then<TF_FiltroGlobal>([&](TF_FiltroGlobal& d) {
        // The where list is ordered by caption, so "cadastro", shown as "Cadastro", comes first;
        // only the 7 fields that have a caption are offered.
        EXPECT_EQ(items(d.ListFieldWhere).first(), "cadastro") << "sorted by what they show";
        EXPECT_EQ(d.ListFieldWhere->count(), 7) << "the fields with a caption";
        // The browse query's single parameter, EMPRESA = 1, is handed to the dialog together with
        // its value.
        EXPECT_EQ(d.ParametersCount, 1);
        EXPECT_EQ(d.ParametersValues[0].name, "EMPRESA");
        EXPECT_EQ(d.ParametersValues[0].value.toDouble(), 1);
        d.MemoWhere->setPlainText(QStringLiteral("nome like 'P%' or nome like 'O%'"));
        d.B_OK->click();
    });
    browse->Filtro1->trigger();
    EXPECT_EQ(names(), (QStringList{"PARAFUSO", "OLEO LUBRIFICANTE"}));
    // The criterion is wrapped in parentheses around the initial statement, which is itself
    // wrapped as a subquery named X, so an OR inside the criterion cannot escape the where clause.
    EXPECT_EQ(browse->Q_Produto->sqlText(),
              "SELECT * FROM ( " + initial + ") X where (nome like 'P%' or nome like 'O%')");
    EXPECT_EQ(browse->ULTIMO_CRITERIO_Filtro, "nome like 'P%' or nome like 'O%'");

    // The second filter replaces the first one (PARAFUSO is a material, it goes away).
    modal.then<TF_FiltroGlobal>([&](TF_FiltroGlobal& d) {
        EXPECT_EQ(d.MemoWhere->toPlainText(), "nome like 'P%' or nome like 'O%'")
            << "the last criterion";
        d.MemoWhere->setPlainText(QStringLiteral("tipo = 'S' or 1 = 1 and ativo = 'N'"));
        d.B_OK->click();
    });
    browse->Filtro1->trigger();
    EXPECT_EQ(names(), (QStringList{"ARRUELA", "MANUTENCAO"}));
    // The second filter wraps the initial statement again, not the already filtered one, so
    // exactly one "SELECT * FROM (" is present.
    EXPECT_EQ(browse->Q_Produto->sqlText().count(QStringLiteral("SELECT * FROM (")), 1);

    filterWith(modal, QStringLiteral("1 = 1"));
    // With criterion "1 = 1" only the 5 rows of company 1 are loaded, because EMPRESA stays bound
    // to 1.
    EXPECT_EQ(names().size(), 5) << "the company parameter is still bound: company 2 stays out";
    EXPECT_EQ(browse->Q_Produto->paramByName(QStringLiteral("EMPRESA")).value().toDouble(), 1);
}

TEST_F(FilterTest, CancelAndAnUnchangedStatementLeaveTheDataAlone) {
    test::ModalScript modal;
    filterWith(modal, QStringLiteral("tipo = 'M'"));
    ASSERT_EQ(names().size(), 4);
    // Snapshot of the reopen count and the statement, which a Cancel must leave unchanged.
    const int before = opens;
    const QString statement = browse->Q_Produto->sqlText();

    modal.then<TF_FiltroGlobal>([](TF_FiltroGlobal& d) {
        d.MemoWhere->setPlainText(QStringLiteral("tipo = 'S'"));
        d.B_Cancela->click();
    });
    browse->Filtro1->trigger();
    EXPECT_EQ(opens, before) << "no re-query after Cancel";
    EXPECT_EQ(browse->Q_Produto->sqlText(), statement);
    EXPECT_EQ(browse->ULTIMO_CRITERIO_Filtro, "tipo = 'M'");

    // toLower turns the whole text into "tipo = 'm'", the literal included; because statements are
    // compared without regard to case, this one counts as the same and is not run.
    filterWith(modal, QStringLiteral("TIPO = 'M'").toLower());
    EXPECT_EQ(opens, before) << "the same statement up to letter case is not run again";
}

TEST_F(FilterTest, AnInvalidCriterionIsShownAndTheDialogStaysOpen) {
    test::ModalScript modal;
    test::ScriptedDialogsScope dialogs;
    const QString statement = browse->Q_Produto->sqlText();
    modal.then<TF_FiltroGlobal>([&](TF_FiltroGlobal& d) {
        d.MemoWhere->setPlainText(QStringLiteral("nome = = 1"));
        d.B_OK->click();
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Error);
        // The error message starts with a fixed text whose lines are separated by "\r", and then
        // carries the server's own error.
        EXPECT_TRUE(dialogs->texts()[0].startsWith(
            "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"));
        EXPECT_TRUE(dialogs->texts()[0].contains("syntax error"))
            << dialogs->texts()[0].toStdString();

        // The criterion runs as one statement: a second one is refused by the server.
        d.MemoWhere->setPlainText(
            QStringLiteral("1 = 1); DELETE FROM fw_teste.produto; SELECT (1"));
        d.B_OK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(dialogs->messages().size(), 2u);
        d.B_Cancela->click();
    });
    browse->Filtro1->trigger();
    EXPECT_EQ(browse->Q_Produto->sqlText(), statement);
    EXPECT_EQ(value("SELECT count(*) FROM fw_teste.produto"), "6");
}

TEST_F(FilterTest, SortListBuildsTheOrderAndComesBackAtTheNextFilter) {
    test::ModalScript modal;
    modal.then<TF_FiltroGlobal>([&](TF_FiltroGlobal& d) {
        select(d.ListFieldOrder, QStringLiteral("tipo"));
        d.ckDesc->setChecked(true);
        // Double-clicking an entry adds it just as the Adiciona button does, and ckDesc decides
        // whether " desc" goes with it.
        emit d.ListFieldOrder->itemDoubleClicked(d.ListFieldOrder->currentItem());  // as Adiciona
        select(d.ListFieldOrder, QStringLiteral("nome"));
        d.ckDesc->setChecked(false);
        d.findChild<QToolButton*>(QStringLiteral("B_adiciona"))->click();
        // An entry that is added leaves the available list, and its item data carries the " desc"
        // suffix.
        EXPECT_EQ(items(d.ListFieldOrderSelect), (QStringList{"tipo desc", "nome"}));
        EXPECT_FALSE(items(d.ListFieldOrder).contains("tipo"));
        d.B_OK->click();
    });
    browse->Filtro1->trigger();
    // An entry with " desc" is written as the quoted field name followed by desc, while a plain
    // entry is written bare, giving order by "tipo" desc,nome.
    EXPECT_TRUE(browse->Q_Produto->sqlText().endsWith(
        ") X/* Clausula ORDER BY */ order by \"tipo\" desc,nome"))
        << browse->Q_Produto->sqlText().toStdString();
    EXPECT_EQ(names(),
              (QStringList{"MANUTENCAO", "ARRUELA", "CIMENTO", "OLEO LUBRIFICANTE", "PARAFUSO"}));
    // The saved order is the comma text of the chosen entries, and "tipo desc" is quoted because
    // it contains a blank.
    EXPECT_EQ(browse->ULTIMO_ORDER_BY_Filtro, "\"tipo desc\",nome");

    modal.then<TF_FiltroGlobal>([&](TF_FiltroGlobal& d) {
        // When the dialog reopens it restores the saved order, and neither of its fields is in the
        // available list.
        EXPECT_EQ(items(d.ListFieldOrderSelect), (QStringList{"tipo desc", "nome"}));
        EXPECT_FALSE(items(d.ListFieldOrder).contains("tipo"));
        EXPECT_FALSE(items(d.ListFieldOrder).contains("nome"));
        select(d.ListFieldOrderSelect, QStringLiteral("tipo desc"));
        d.findChild<QToolButton*>(QStringLiteral("B_Remove"))->click();
        // A removed entry goes back to the available list under its bare field name.
        EXPECT_TRUE(items(d.ListFieldOrder).contains("tipo")) << "back without desc";
        d.B_OK->click();
    });
    browse->Filtro1->trigger();
    // With only nome left in the order, the rows come back sorted by name, so ARRUELA is first.
    EXPECT_EQ(names().first(), "ARRUELA");
}

TEST_F(FilterTest, FieldsAreListedAsTheUserKnowsThemAndWrittenByTheirNames) {
    test::ModalScript modal;
    test::ScriptedDialogsScope dialogs;
    // A saved order set in advance is what the dialog loads into its chosen list when it opens.
    browse->ULTIMO_ORDER_BY_Filtro = QStringLiteral("\"nome desc\",codigo");
    modal.then<TF_FiltroGlobal>([&](TF_FiltroGlobal& d) {
        // By their captions only: the grid's (a hidden column's too); a field the user knows no
        // caption of is not offered. Sorted alphabetically without regard to case or accents.
        EXPECT_EQ(labels(d.ListFieldWhere),
                  (QStringList{"Cadastro", "Código", "Descrição", "Preço", "Tipo", "Und.",
                               "Unidade"}));
        // A descending entry is shown as its caption followed by "(decrescente)", and its field
        // leaves the available list.
        EXPECT_EQ(labels(d.ListFieldOrderSelect),
                  (QStringList{"Descrição (decrescente)", "Código"}));
        EXPECT_FALSE(labels(d.ListFieldOrder).contains("Descrição"));
        EXPECT_EQ(d.fieldLabel(QStringLiteral("descricao_unidade")), "Unidade");

        select(d.ListFieldWhere, QStringLiteral("nome"));  // shown as "Descrição"
        EXPECT_EQ(d.ListFieldWhere->currentItem()->text(), "Descrição");
        // type() queues the answer for the next input prompt that a criterion button raises.
        dialogs->type(QStringLiteral("ARRUELA"));
        // SpeedButton6 writes the <> comparison: a leading blank, the quoted field name, and the
        // value in single quotes.
        d.findChild<QToolButton*>(QStringLiteral("SpeedButton6"))->click();  // <>
        EXPECT_EQ(d.MemoWhere->toPlainText(), " \"nome\" <> 'ARRUELA'");

        select(d.ListFieldOrder, QStringLiteral("preco"));
        d.ckDesc->setChecked(false);
        d.findChild<QToolButton*>(QStringLiteral("B_adiciona"))->click();
        EXPECT_EQ(labels(d.ListFieldOrderSelect).last(), "Preço");
        select(d.ListFieldOrderSelect, QStringLiteral("nome desc"));
        d.findChild<QToolButton*>(QStringLiteral("B_Remove"))->click();
        // Removing "nome desc" puts Descrição back in alphabetical order, right after Cadastro.
        EXPECT_EQ(labels(d.ListFieldOrder).indexOf("Descrição"),
                  labels(d.ListFieldOrder).indexOf("Cadastro") + 1)
            << "back in its alphabetical place";
        d.B_OK->click();
    });
    browse->Filtro1->trigger();
    EXPECT_EQ(names(), (QStringList{"PARAFUSO", "OLEO LUBRIFICANTE", "MANUTENCAO", "CIMENTO"}));
    // Removing nome desc and adding preco leaves the saved order codigo,preco.
    EXPECT_EQ(browse->ULTIMO_ORDER_BY_Filtro, "codigo,preco");

    // Quoted aliases keep their spelling; without a grid the display labels name the fields
    // (and a field with neither is not offered).
    db::Query q(database::kDataBase);
    q.setSql(QStringLiteral("SELECT codigo, nome \"Razão Social\", preco FROM fw_teste.produto"));
    q.open();
    q.fieldByName(QStringLiteral("PRECO")).displayLabel = QStringLiteral("Preço unitário");
    TF_FiltroGlobal d;
    d.SQL_MAINTABLE = q.sqlText();
    // Filtro with true fills the lists and builds the statement without showing the dialog. Here
    // no grid is present, so captions come from the query's display labels and the alias.
    d.Filtro(q, true);
    EXPECT_EQ(labels(d.ListFieldWhere), (QStringList{"Preço unitário", "Razão Social"}));
    // The quoted alias keeps its spelling as the field name, while preco is written in lower case.
    EXPECT_EQ(items(d.ListFieldWhere), (QStringList{"preco", "Razão Social"}));

    // A query no caption names: its fields by their names.
    db::Query nua(database::kDataBase);
    nua.setSql(QStringLiteral("SELECT codigo, preco FROM fw_teste.produto"));
    nua.open();
    TF_FiltroGlobal semLegendas;
    semLegendas.SQL_MAINTABLE = nua.sqlText();
    semLegendas.Filtro(nua, true);
    // When nothing gives a caption, each field is shown by the name the query reports, here in
    // upper case.
    EXPECT_EQ(labels(semLegendas.ListFieldWhere), (QStringList{"CODIGO", "PRECO"}));
}

TEST_F(FilterTest, CriterionButtonsWriteComparisonsForTheFieldsType) {
    test::ModalScript modal;
    test::ScriptedDialogsScope dialogs;
    std::vector<std::string> handled;
    // The "Iniciado por" button reports a missing field by throwing, not by showing a message, so
    // the handler collects the exception text. The previous handler is restored after the dialog
    // closes.
    const auto previous =
        ui::setExceptionHandler([&](const std::exception& e) { handled.push_back(e.what()); });
    modal.then<TF_FiltroGlobal>([&](TF_FiltroGlobal& d) {
        auto button = [&](const char* name) {
            return d.findChild<QToolButton*>(QString::fromLatin1(name));
        };
        // The "=" button with no field selected shows a message instead of writing anything.
        button("SpeedButton3")->click();  // "=" without a field
        EXPECT_EQ(dialogs->texts(), QStringList{"Selecione um campo disponível!"});
        button("SpeedButton7")->click();  // "Iniciado por" without a field
        EXPECT_EQ(handled, std::vector<std::string>{"Nenhum campo foi selecionado !"});

        select(d.ListFieldWhere, QStringLiteral("nome"));
        // A single quote in the value is doubled in the criterion: D'ÁGUA is written as D''ÁGUA.
        dialogs->type(QStringLiteral("PEÇA D'ÁGUA"));
        button("SpeedButton3")->click();
        EXPECT_EQ(dialogs->inputs().back().caption, "Valor igual a");
        button("SpeedButton8")->click();  // OU
        dialogs->type(QStringLiteral(" PARA "));
        // The answer " PARA " is trimmed to PARA and written as like 'PARA%'.
        button("SpeedButton7")->click();  // Iniciado por, trimmed
        button("SpeedButton9")->click();  // E
        select(d.ListFieldWhere, QStringLiteral("cadastro"));
        dialogs->type(QStringLiteral("31/02/2024"));
        // An impossible date such as 31/02 raises a message and writes nothing, so the button is
        // clicked again with a valid date.
        button("SpeedButton15")->click();  // >= with an invalid date
        EXPECT_EQ(dialogs->texts().last(), "Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
        dialogs->type(QStringLiteral("01/01/2024"));
        button("SpeedButton15")->click();
        // Each piece starts with a blank and OR/AND are joined with blanks around them, hence the
        // doubled spaces. A date is written through TO_DATE with the DD-MM-YYYY format.
        EXPECT_EQ(d.MemoWhere->toPlainText(),
                  " \"nome\" = 'PEÇA D''ÁGUA' OR  \"nome\" like 'PARA%' AND  \"cadastro\" >= "
                  "TO_DATE('01/01/2024', 'DD-MM-YYYY')");
        d.B_OK->click();
        EXPECT_FALSE(d.isVisible()) << "the statement ran";
    });
    browse->Filtro1->trigger();
    ui::setExceptionHandler(previous);
    EXPECT_EQ(names(), QStringList{"PARAFUSO"});

    modal.then<TF_FiltroGlobal>([&](TF_FiltroGlobal& d) {
        auto button = [&](const char* name) {
            return d.findChild<QToolButton*>(QString::fromLatin1(name));
        };
        button("SpeedButton1")->click();  // Limpar
        EXPECT_EQ(d.MemoWhere->toPlainText(), "");
        select(d.ListFieldWhere, QStringLiteral("preco"));
        // The range button asks twice, once for the lower bound and once for the upper, so two
        // answers are queued in that order.
        dialogs->type(QStringLiteral("1")).type(QStringLiteral("100"));
        button("SpeedButton12")->click();  // Período
        EXPECT_EQ(d.MemoWhere->toPlainText(), " \"preco\" BETWEEN 1 AND 100");
        button("SpeedButton4")->click();
        button("SpeedButton5")->click();
        // Buttons 4 and 5 together append an empty pair of parentheses to the criterion.
        EXPECT_TRUE(d.MemoWhere->toPlainText().endsWith(" (  ) "));
        // Restaurar brings back the criterion the dialog opened with, that is, the one the
        // previous filter ran.
        button("SpeedButton2")->click();  // Restaurar: the criterion the dialog opened with
        EXPECT_TRUE(d.MemoWhere->toPlainText().startsWith(" \"nome\" = 'PEÇA"));
        select(d.ListFieldWhere, QStringLiteral("nome"));
        dialogs->type(QStringLiteral("ento"));
        button("SpeedButton10")->click();  // Finalizado por
        EXPECT_TRUE(d.MemoWhere->toPlainText().endsWith(" \"nome\" like '%ento'"));
        // The memo is replaced outright before OK, so only the price range is applied.
        d.MemoWhere->setPlainText(QStringLiteral(" \"preco\" BETWEEN 1 AND 100"));
        d.B_OK->click();
    });
    browse->Filtro1->trigger();
    EXPECT_EQ(names(), (QStringList{"OLEO LUBRIFICANTE"}));
}

TEST_F(FilterTest, StatementIsBuiltWithTheExtraConditionAndHiddenRunsWithoutTheDialog) {
    test::ModalScript modal;
    struct Case {
        QString criterio, extra, where;
    } const cases[] = {
        {"", "", ""},
        {"tipo = 'M'", "", " where (tipo = 'M')"},
        {"", "ativo = 'S'", " where (ativo = 'S')"},
        {"tipo = 'M'", "ativo = 'S'", " where (tipo = 'M') AND (ativo = 'S')"},
    };
    for (const Case& c : cases) {
        TF_FiltroGlobal d;
        d.SQL_MAINTABLE = browse->SQL_INICIAL_Filtro;
        d.CONDICAO_EXTRA = c.extra;
        d.MemoWhere->setPlainText(c.criterio);
        EXPECT_EQ(d.Filtro(*browse->Q_Produto, true),
                  "SELECT * FROM ( " + browse->SQL_INICIAL_Filtro + ") X" + c.where);
    }
    test::ScriptedDialogsScope dialogs;
    TF_FiltroGlobal d;
    d.SQL_MAINTABLE = browse->SQL_INICIAL_Filtro;
    d.MemoWhere->setPlainText(QStringLiteral("coluna_que_nao_existe = 1"));
    // A criterion the server rejects throws SilentAbort after exactly one message, and the dialog
    // is never shown.
    EXPECT_THROW(d.Filtro(*browse->Q_Produto, true), ui::SilentAbort);
    EXPECT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(modal.shown(), 0);
}

TEST_F(FilterTest, MenuItemOpensTheFilterEvenWithItsButtonHidden) {
    test::ModalScript modal;
    // The menu item works even with its toolbar button hidden.
    browse->B_Filtro->hide();
    modal.then<TF_FiltroGlobal>([](TF_FiltroGlobal& d) { d.B_Cancela->click(); },
                                QStringLiteral("TF_FiltroGlobal"));
    browse->Filtro1->trigger();
    EXPECT_EQ(modal.shown(), 1);
}

// ---- sort by column title -------------------------------------------------------------------

TEST_F(FilterTest, TitleClickSortsByTheColumnOnceWrappedAndTheFilterStartsWithIt) {
    test::ModalScript modal;
    ui::DBGrid* grid = browse->ui->DBGrid1;
    // Clicking a title sorts by that column: the statement is wrapped and ends with the ORDER BY
    // marker and clause, and the grid shows the sort indicator.
    grid->clickTitle(1);  // Descrição
    EXPECT_EQ(names(),
              (QStringList{"ARRUELA", "CIMENTO", "MANUTENCAO", "OLEO LUBRIFICANTE", "PARAFUSO"}));
    const QStringList lines = browse->Q_Produto->sql();
    EXPECT_EQ(lines.first(), "SELECT * FROM (");
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList{"/* Clausula ORDER BY */", "ORDER BY \"nome\""}));
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), 1);
    EXPECT_EQ(browse->ULTIMO_ORDER_BY_Filtro, "\"nome\"");

    // On a later click the marker is found, so the previous ORDER BY is replaced rather than
    // wrapped again.
    grid->clickTitle(4);  // Preço: the marker is found, the old sort replaced
    // Clicking the same title twice does not reverse the order; it stays ascending.
    grid->clickTitle(4);  // always ascending
    const QString text = browse->Q_Produto->sqlText();
    EXPECT_EQ(text.count(QStringLiteral("SELECT * FROM (")), 1);
    EXPECT_EQ(text.count(QStringLiteral("/* Clausula ORDER BY */")), 1);
    EXPECT_TRUE(text.endsWith("ORDER BY \"preco\""));
    EXPECT_EQ(names().first(), "ARRUELA");
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), 4);
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    modal.then<TF_FiltroGlobal>([&](TF_FiltroGlobal& d) {
        // The filter dialog opens with the title's sort as its chosen order, so the filtered rows
        // below stay sorted by price.
        EXPECT_EQ(items(d.ListFieldOrderSelect), QStringList{"preco"});
        d.MemoWhere->setPlainText(QStringLiteral("tipo = 'M'"));
        d.B_OK->click();
    });
    browse->Filtro1->trigger();
    EXPECT_EQ(names(), (QStringList{"ARRUELA", "PARAFUSO", "OLEO LUBRIFICANTE", "CIMENTO"}));
}

TEST(CommaText, QuotesEntriesWithBlanksAndReadsThemBack) {
    // Entries containing a blank are quoted, and a quote inside an entry is doubled; fromCommaText
    // reverses both, and an empty text gives an empty list.
    EXPECT_EQ(framework::commaText({"NOME desc", "CODIGO"}), "\"NOME desc\",CODIGO");
    EXPECT_EQ(framework::commaText({"a\"b"}), "\"a\"\"b\"");
    EXPECT_EQ(framework::fromCommaText("\"NOME desc\",CODIGO"),
              (QStringList{"NOME desc", "CODIGO"}));
    EXPECT_EQ(framework::fromCommaText("\"nome\""), QStringList{"nome"});
    EXPECT_EQ(framework::fromCommaText(""), QStringList{});
}

}  // namespace
