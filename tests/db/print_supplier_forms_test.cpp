// The single forms of the supplier route: Irvesca, Lumbaro and Belvino.  The positions of each
// form for one note, their grids, the item limits at their edge, Irvesca's flowing instalments,
// Belvino's mark by the company's parameters, its item values printed also when zero, its
// remarks as stored and its printer dialog at every job.
#include <gtest/gtest.h>

#include "platform/report/ReportSetup.h"
#include "platform/ui/SilentAbort.h"
#include "printing/BelvinoLayout.h"
#include "printing/IrvescaLayout.h"
#include "printing/LumbaroLayout.h"
#include "printing/NotePrintJob.h"
#include "printing/PrintFormat.h"
#include "support/TestDb.h"
#include "support/gui_support.h"
#include "support/layout_checks.h"
#include "support/layout_fixture.h"
#include "support/print_support.h"

namespace trevalto::test {
namespace {

using printing::LayoutRoutine;

// A supplier with a CNPJ, a carrier, three items (one with its own description, one without
// rate), two instalments and an advance that is not one, two remark lines, freight, weights.
NoteSpec supplierNote(double key) {
    NoteSpec n;
    n.key = key;
    n.number = 4521;
    n.operation = QStringLiteral("2.556");
    n.freight = 350;
    n.remarks = QStringLiteral("Pedido de compra 7781.\r\n  Entrega conforme agendamento.  ");
    n.grossWeight = 1300.5;
    n.netWeight = 1251.625;
    n.items = {
        {QStringLiteral("ARRUELA LISA 1/2"), 12.5, 3.2, 40, 12, QStringLiteral("UN"), {}},
        {QStringLiteral("BOTA DE PVC BRANCA"), 5, 1234.5, 6172.5, 0, QStringLiteral("PAR"),
         QStringLiteral("PAR DE BOTAS PVC CANO LONGO BRANCAS - PEDIDO 7781 LOTE 03")},
        {QStringLiteral("CAIXA PAPELAO ONDULADO"),
         1234.125,
         2,
         2468.25,
         17,
         QStringLiteral("CX"),
         {}},
    };
    n.instalments = {
        {QStringLiteral("4521/1"), QStringLiteral("2024-04-05"), 4515.38},
        {QStringLiteral("ADT-4521"), QStringLiteral("2024-03-01"), 100, QStringLiteral("ADT")},
        {QStringLiteral("4521/2"), QStringLiteral("2024-05-05"), 4515.37},
    };
    return n;
}

NoteExtras supplierExtras() {
    NoteExtras x;
    x.items = {{QStringLiteral("M"), QStringLiteral("000")},
               {QStringLiteral("M"), QStringLiteral("040")},
               {QStringLiteral("M"), QStringLiteral("090")}};
    return x;
}

class SupplierForms : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        db->exec(QStringLiteral("SET datestyle = 'ISO, DMY'"));
        exec(noteReferenceSql());
        exec(QStringLiteral(
            "insert into quelt_ven.parametros (codigo_empresa, imprime_tipo_nota) values (1, 2) "
            "on conflict (codigo_empresa) do update set imprime_tipo_nota = 2;"
            "insert into quelt_pec.parametros (codigo_empresa, descricao_funrural, "
            "aliquota_funrural) values (1, 'Funrural', 1.5) on conflict do nothing;"));
    }

    void create(const NoteSpec& n, const NoteExtras& x = supplierExtras()) {
        exec(layoutNoteSql(n, x));
    }

    bool print(LayoutRoutine layout, CapturingReport& r, double key) {
        return printNote(layout, r, key);
    }

    QString mark(double key) { return printedMark(conn.get(), key); }

    ScriptedDialogsScope dialogs;
};

struct Grid {
    int lines, columns;
    TextReport::Lpp lpp;
    TextReport::Fonte fonte;
};

struct FormCase {
    const char* name;
    LayoutRoutine layout;
    Grid grid;
    std::vector<Expected> expected;
    std::vector<std::pair<std::pair<int, int>, int>> attributes;  // ((line, column), set)
};

TEST_F(SupplierForms, EachFormPlacesTheNoteAtItsPositions) {
    using TR = TextReport;
    const QString name = QStringLiteral(" 00001021 - Agropecuária Boa Esperança Ltda");
    const QString operation = QStringLiteral("Compra de material para uso ou consumo -");
    const std::vector<FormCase> cases = {
        {"Irvesca",
         &printing::ImpressaoNotaEntradaIrvesca,
         {66, 160, TR::Lpp::Seis, TR::Fonte::S20cpp},
         {
             {4, 111, "XX"},
             {4, 128, "004521"},
             {9, 1, operation},
             {9, 52, "2.556"},
             {12, 1, name},
             {12, 96, "12.345.678/0001-95"},
             {12, 138, "04/03/2024"},
             {14, 1, "Rua Antônio Maria Coelho 1840"},
             {14, 83, "Centro"},
             {14, 111, "79002-220"},
             {14, 138, "06/03/2024"},
             {16, 1, "Campo Grande"},
             {16, 68, "(67) 3325-1100"},
             {16, 89, "MS"},
             {21, 96, "28.345.123-4"},
             // the instalments one after the other on their line
             {18, 1, "4521/1  05/04/2024  4.515,38         4521/2  05/05/2024  4.515,37"},
             {22, 1, "201001"},
             {22, 9, "ARRUELA LISA 1/2"},
             {22, 93, "UN"},
             {22, 97, "012,5"},
             {22, 108, "      3,20"},
             {22, 127, "     40,00"},
             {22, 145, "12,0"},
             {23, 9, "PAR DE BOTAS PVC CANO LONGO BRANCAS - PE"},
             {24, 97, "1234,125"},
             {25, 9, "Pedido de compra 7781. Entrega conforme agendamento."},
             {41, 19, "2.508,25"},
             {41, 50, "424,40"},
             {41, 85, "0,00"},
             {41, 115, "0,00"},
             {41, 140, "  8.680,75"},
             {43, 19, "350,00"},
             {43, 50, "0,00"},
             {43, 85, "0,00"},
             {43, 115, "0,00"},
             {43, 140, "  9.030,75"},
             {46, 2, "Transportes Rodoviários Pantanal Ltda"},
             {46, 73, "2"},
             {46, 79, "HQR-4F21"},
             {46, 105, "98.765.432/0001-10"},
             {48, 2, "Avenida Ernesto Geisel 3500"},
             {48, 70, "Campo Grande"},
             {48, 97, "MS"},
             {48, 105, "28.765.432-1"},
             {50, 11, "1251,625"},
             {50, 20, "VOLUMES"},
             {50, 105, "  1.300,50"},
             {50, 138, "  1.251,63"},
         },
         {{{4, 128}, TR::Expandido}, {{46, 79}, TR::Comp12}}},
        {"Lumbaro",
         &printing::ImprimeNotaEntradaLumbaro,
         {66, 160, TR::Lpp::Seis, TR::Fonte::S20cpp},
         {
             {4, 124, "XX"},
             {4, 144, "004521"},
             {62, 144, "004521"},
             {9, 2, operation},
             {9, 49, "2.556"},
             {12, 2, name},
             {12, 104, "12.345.678/0001-95"},
             {12, 148, "04/03/2024"},
             {14, 4, "Rua Antônio Maria Coelho 1840"},
             {14, 124, "79002-220"},
             {14, 148, "06/03/2024"},
             {16, 4, "Campo Grande"},
             {16, 66, "(67) 3325-1100"},
             {16, 95, "MS"},
             {16, 106, "28.345.123-4"},
             {19, 2, "201001"},
             {19, 12, "ARRUELA LISA 1/2"},
             {19, 81, "UN"},
             {19, 87, "012,5"},
             {19, 100, "      3,20"},
             {19, 120, "     40,00"},
             {19, 136, "12,0"},
             {21, 87, "1234,125"},
             {33, 7, "Pedido de compra 7781. Entrega conforme agendamento."},
             {39, 12, "2.508,25"},
             {39, 44, "424,40"},
             {39, 80, "0,00"},
             {39, 110, "0,00"},
             {39, 138, "  8.680,75"},
             {41, 12, "350,00"},
             {41, 44, "0,00"},
             {41, 80, "0,00"},
             {41, 110, "0,00"},
             {41, 138, "  9.030,75"},
             {44, 2, "Transportes Rodoviários Pantanal Ltda"},
             {44, 99, "2"},
             {44, 102, "HQR-4F21"},
             {44, 128, "98.765.432/0001-10"},
             {46, 2, "Avenida Ernesto Geisel 3500"},
             {46, 82, "Campo Grande"},
             {46, 120, "MS"},
             {46, 128, "28.765.432-1"},
             {48, 12, "1251,625"},
             {48, 20, "VOLUMES"},
             {48, 116, "  1.300,50"},
             {48, 142, "  1.251,63"},
         },
         {{{4, 144}, TR::Comp12}, {{62, 144}, TR::Comp12}, {{44, 102}, TR::Comp12}}},
        {"Belvino",
         &printing::ImprimeNotaEntradaBelvino,
         {72, 170, TR::Lpp::Seis, TR::Fonte::S20cpp},
         {
             {8, 119, "XX"},
             {7, 150, "004521"},
             {68, 107, "004521"},
             {14, 8, operation},
             {14, 52, "2.556"},
             {17, 9, name},
             {17, 115, "12.345.678/0001-95"},
             {17, 150, "04/03/2024"},
             {19, 9, "Rua Antônio Maria Coelho 1840"},
             {19, 128, "79002-220"},
             {19, 150, "06/03/2024"},
             {21, 9, "Campo Grande"},
             {21, 70, "(67) 3325-1100"},
             {21, 98, "MS"},
             {21, 120, "28.345.123-4"},
             // every instalment on one line, nothing between two instalments
             {24, 9, "4521/1 - 05/04/2024 - 4.515,384521/2 - 05/05/2024 - 4.515,37"},
             {28, 6, "201001"},
             {28, 18, "ARRUELA LISA 1/2"},
             {28, 91, "000"},
             {28, 99, "UN"},
             {28, 110, "012,5"},
             {28, 122, "      3,20"},
             {28, 148, "     40,00"},
             {28, 159, "12,00"},
             {29, 91, "040"},
             {29, 159, "0,00"},  // printed also when zero
             {30, 159, "17,00"},
             // the remarks as stored: the line break is not joined away
             {41, 7, "Pedido de compra 7781.    Entrega conforme agendamento."},
             {45, 26, "2.508,25"},
             {45, 60, "424,40"},
             {45, 90, "0,00"},
             {45, 120, "0,00"},
             {45, 148, "  8.680,75"},
             {47, 26, "350,00"},
             {47, 60, "0,00"},
             {47, 90, "0,00"},
             {47, 120, "0,00"},
             {47, 148, "  9.030,75"},
             {50, 9, "Transportes Rodoviários Pantanal Ltda"},
             {50, 92, "2"},
             {50, 103, "HQR-4F21"},
             {50, 138, "98.765.432/0001-10"},
             {52, 9, "Avenida Ernesto Geisel 3500"},
             {52, 79, "Campo Grande"},
             {52, 122, "MS"},
             {52, 138, "28.765.432-1"},
             {54, 20, "1251,625"},
             {54, 34, "VOLUMES"},
             {54, 130, "  1.300,50"},
             {54, 152, "  1.251,63"},
         },
         {{{7, 150}, TR::Comp12}, {{68, 107}, TR::Comp12}, {{50, 103}, TR::Comp12}}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        create(supplierNote(201));
        CapturingReport r;
        ASSERT_TRUE(print(c.layout, r, 201));
        ASSERT_EQ(r.outputs.size(), 1u);
        const auto pages = r.lastPages();
        ASSERT_EQ(pages.size(), 1u);
        expectPlaced(pages[0], c.expected, c.name);
        for (const auto& [at, set] : c.attributes)
            EXPECT_EQ(attributesAt(r.outputs.back(), 0, at.first, at.second), set)
                << at.first << "/" << at.second;
        const auto& settings = r.outputs.back().settings;
        EXPECT_EQ(settings.linhas, c.grid.lines);
        EXPECT_EQ(settings.colunas, c.grid.columns);
        EXPECT_EQ(settings.lpp, c.grid.lpp);
        EXPECT_EQ(settings.fonte, c.grid.fonte);
        // No printing time on the supplier route.
        EXPECT_FALSE(pages[0].line(16).contains(QLatin1Char(':')));
        EXPECT_EQ(mark(201), QStringLiteral("I"));
        EXPECT_TRUE(r.refusals.empty()) << r.refusals.front();
    }
    EXPECT_TRUE(dialogs->messages().empty());
}

// Lumbaro's grid holds the dates, the number and the totals that a 96-column grid would drop.
TEST_F(SupplierForms, LumbaroGridHoldsTheNumberDatesAndTotals) {
    const printing::PageSettings page = printing::lumbaroForm().page;
    EXPECT_EQ(page.colunas, 160);
    EXPECT_EQ(page.linhas, 66);
    EXPECT_EQ(page.lpp, TextReport::Lpp::Seis);
    EXPECT_EQ(page.fonte, TextReport::Fonte::S20cpp);
    EXPECT_EQ(page.usaGerenciador, false);

    create(supplierNote(202));
    CapturingReport r;
    r.report.SetUsaGerenciadorImpr(true);
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaLumbaro, r, 202));
    EXPECT_FALSE(r.report.UsaGerenciadorImpr());
    const auto pages = r.lastPages();
    EXPECT_EQ(pages[0].from(4, 144), QStringLiteral("004521"));
    EXPECT_EQ(pages[0].from(62, 144), QStringLiteral("004521"));
    EXPECT_EQ(pages[0].from(12, 148), QStringLiteral("04/03/2024"));
    EXPECT_EQ(pages[0].from(39, 138), QStringLiteral("  8.680,75"));
    EXPECT_EQ(pages[0].from(41, 138), QStringLiteral("  9.030,75"));
    EXPECT_EQ(pages[0].from(48, 142), QStringLiteral("  1.251,63"));
    EXPECT_TRUE(r.refusals.empty()) << r.refusals.front();
}

// --- limits ------------------------------------------------------------------------------

struct LimitCase {
    const char* name;
    LayoutRoutine layout;
    int items;
    QString remarks;
    bool prints;
};

TEST_F(SupplierForms, ItemLimitsAtTheirEdge) {
    // 160 characters: two pieces of 80.
    const QString twoPieces = QString(80, QLatin1Char('A')) + QString(80, QLatin1Char('B'));
    const std::vector<LimitCase> cases = {
        {"Lumbaro 13 items", &printing::ImprimeNotaEntradaLumbaro, 13, twoPieces, true},
        {"Lumbaro 14 items", &printing::ImprimeNotaEntradaLumbaro, 14, {}, false},
        {"Belvino 13 items", &printing::ImprimeNotaEntradaBelvino, 13, twoPieces, true},
        {"Belvino 14 items", &printing::ImprimeNotaEntradaBelvino, 14, {}, false},
        {"Irvesca 13 items", &printing::ImpressaoNotaEntradaIrvesca, 13, {}, true},
        {"Irvesca 11 items and 2 remark lines", &printing::ImpressaoNotaEntradaIrvesca, 11,
         twoPieces, true},
        {"Irvesca 12 items and 2 remark lines", &printing::ImpressaoNotaEntradaIrvesca, 12,
         twoPieces, false},
        {"Irvesca 14 items", &printing::ImpressaoNotaEntradaIrvesca, 14, {}, false},
    };
    double key = 210;
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        ++key;
        NoteSpec n = supplierNote(key);
        n.items = numberedItems(c.items);
        n.remarks = c.remarks;
        create(n, {});
        dialogs->clear();
        CapturingReport r;
        EXPECT_EQ(print(c.layout, r, key), c.prints);
        if (c.prints) {
            ASSERT_EQ(r.outputs.size(), 1u);
            EXPECT_TRUE(dialogs->messages().empty());
            EXPECT_EQ(mark(key), QStringLiteral("I"));
        } else {
            EXPECT_TRUE(r.outputs.empty());
            EXPECT_EQ(dialogs->texts(), QStringList{printing::tooManyItemsMessage()});
            EXPECT_EQ(mark(key), QStringLiteral("-"));
            // The component is free for the next job.
            EXPECT_FALSE(r.report.Aberto());
        }
    }
}

// --- Irvesca's instalments ---------------------------------------------------------------

TEST_F(SupplierForms, IrvescaInstalmentsFlowAlongTheirLines) {
    // Each after the previous one with nine blanks between, while the line of 146 columns has
    // room; then at the first column of the next line.
    const QString t = QStringLiteral("4521/1  05/04/2024  1.000,00");  // 28 characters
    const auto places = printing::flowTexts({t, t, t, t, t, t}, 18, 146, 9);
    const std::vector<std::pair<int, int>> expected = {{18, 1},   {18, 38}, {18, 75},
                                                       {18, 112}, {19, 1},  {19, 38}};
    ASSERT_EQ(places.size(), expected.size());
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(places[i].line, expected[i].first) << i;
        EXPECT_EQ(places[i].column, expected[i].second) << i;
    }
    // A text whose column plus length is 146 stays on its line; one more character moves it.
    const QString longer = t + QStringLiteral("123456");
    EXPECT_EQ(printing::flowTexts({t, t, t, longer}, 18, 146, 9).back().line, 18);
    EXPECT_EQ(printing::flowTexts({t, t, t, longer + QLatin1Char('8')}, 18, 146, 9).back().line,
              19);

    NoteSpec n = supplierNote(231);
    n.instalments.clear();
    for (int i = 1; i <= 6; ++i)
        n.instalments.push_back(
            {QStringLiteral("4521/%1").arg(i), QStringLiteral("2024-0%1-05").arg(i + 3), 1505.13});
    create(n);
    CapturingReport r;
    ASSERT_TRUE(print(&printing::ImpressaoNotaEntradaIrvesca, r, 231));
    const auto pages = r.lastPages();
    expectPlaced(pages[0], {{18, 1, "4521/1  05/04/2024  1.505,13"},
                            {18, 112, "4521/4  05/07/2024  1.505,13"},
                            {19, 1, "4521/5  05/08/2024  1.505,13"},
                            {19, 38, "4521/6  05/09/2024  1.505,13"}});
}

// --- Belvino -----------------------------------------------------------------------------

TEST_F(SupplierForms, BelvinoMarkFollowsTheCompanysParameter) {
    struct Case {
        const char* parameter;  // IMPRIME_TIPO_NOTA, or none
        bool marked;
    };
    for (const Case c :
         {Case{"1", false}, Case{"2", true}, Case{"3", true}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.parameter ? c.parameter : "no parameters");
        if (c.parameter)
            exec(QStringLiteral("update quelt_ven.parametros set imprime_tipo_nota = %1 where "
                                "codigo_empresa = 1")
                     .arg(QLatin1String(c.parameter)));
        else
            exec(QStringLiteral("delete from quelt_ven.parametros"));
        create(supplierNote(241));
        CapturingReport r;
        ASSERT_TRUE(print(&printing::ImprimeNotaEntradaBelvino, r, 241));
        EXPECT_EQ(r.lastPages()[0].at(8, 119, 2),
                  c.marked ? QStringLiteral("XX") : QStringLiteral("  "));
    }
}

TEST_F(SupplierForms, BelvinoPrintsZeroItemValuesAndCutsTheStoredRemarks) {
    NoteSpec n = supplierNote(251);
    n.items = {{QStringLiteral("BRINDE"), 0, 0, 0, 0, QStringLiteral("UN"), {}}};
    // Three lines as typed, 200 characters in all: three pieces of up to 80, the last trimmed.
    n.remarks = QString(78, QLatin1Char('a')) + QStringLiteral("\r\n") +
                QString(78, QLatin1Char('b')) + QStringLiteral("\r\n") +
                QStringLiteral("   fim   ") + QString(33, QLatin1Char(' '));
    create(n);
    CapturingReport r;
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaBelvino, r, 251));
    const auto pages = r.lastPages();
    expectPlaced(
        pages[0],
        {{28, 110, "000"}, {28, 122, "      0,00"}, {28, 148, "      0,00"}, {28, 159, "0,00"}});
    EXPECT_EQ(pages[0].at(41, 7, 81), QString(78, QLatin1Char('a')) + QStringLiteral("   "));
    EXPECT_EQ(pages[0].at(42, 7, 81), QString(78, QLatin1Char('b')) + QStringLiteral("   "));
    EXPECT_EQ(cellAt(r.outputs.back(), 0, 43, 7), QStringLiteral("fim"));
}

TEST_F(SupplierForms, BelvinoShowsThePrinterDialogAtEveryJob) {
    create(supplierNote(261));
    // The first job of a component: at the opening, and once more at the end while Tag is 0.
    CapturingReport r;
    r.report.SetUsaGerenciadorImpr(false);
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaBelvino, r, 261));
    EXPECT_EQ(r.setups, 2);
    EXPECT_EQ(r.report.Tag(), 1);
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaBelvino, r, 261));
    EXPECT_EQ(r.setups, 3);
    EXPECT_EQ(r.outputs.size(), 2u);
    // The spooler setting is the host's.
    EXPECT_FALSE(r.report.UsaGerenciadorImpr());

    // Cancelling the dialog at the opening ends the job: nothing printed, the note not marked.
    create(supplierNote(262));
    CapturingReport cancelled;
    cancelled.report.setSetupFunction(report::cancelledSetup());
    EXPECT_FALSE(print(&printing::ImprimeNotaEntradaBelvino, cancelled, 262));
    EXPECT_TRUE(cancelled.outputs.empty());
    EXPECT_TRUE(cancelled.refusals.empty()) << cancelled.refusals.front();
    EXPECT_FALSE(cancelled.report.Aberto());
    EXPECT_EQ(mark(262), QStringLiteral("-"));
}

}  // namespace
}  // namespace trevalto::test
