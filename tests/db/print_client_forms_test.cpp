// The single forms of the client route: Pashtel and Durmeno.  The positions of each form for one
// note, their grids, the client and carrier taken from the host's goods-receipt form, the
// classification of the items' sales products, the remarks as typed, the item limits at their
// edge, and a job without the host's form.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/SilentAbort.h"
#include "printing/ClientRouteLayouts.h"
#include "printing/NotePrintJob.h"
#include "support/TestDb.h"
#include "support/gui_support.h"
#include "support/host_form_stub.h"
#include "support/layout_checks.h"
#include "support/layout_fixture.h"
#include "support/print_support.h"

namespace trevalto::test {
namespace {

using printing::LayoutRoutine;

// Checks the Pashtel and Durmeno entry-note layouts of the client route against a test database.
// Each test builds a note with create(), wraps it in a NoteFormStub that stands in for the host's
// form, and runs a layout through print() into a CapturingReport. It then checks placed texts,
// cell attributes, grid settings, dialogs, and the printed mark, which changes from "-" to "I"
// only when the note prints. clientNote gives three items whose per-item extras come from
// clientExtras by position, and the expected totals are derived from them: 40 + 6172.5 + 2468.25 =
// 8680.75, and adding the 350 freight gives 9030.75.
NoteSpec clientNote(double key) {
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
        {QStringLiteral("BOTA DE PVC BRANCA"), 5, 1234.5, 6172.5, 0, QStringLiteral("PAR"), {}},
        {QStringLiteral("CAIXA PAPELAO ONDULADO"),
         1234.125,
         2,
         2468.25,
         17,
         QStringLiteral("CX"),
         {}},
    };
    return n;
}

// One entry per item of clientNote, in the same order; the third entry has an empty last field,
// which the classification test expects to print as blanks.
NoteExtras clientExtras() {
    NoteExtras x;
    x.items = {{QStringLiteral("M"), QStringLiteral("000"), QStringLiteral("A1")},
               {QStringLiteral("M"), QStringLiteral("040"), QStringLiteral("B2")},
               {QStringLiteral("M"), QStringLiteral("090"), {}}};
    return x;
}

class ClientForms : public DbTest {
protected:
    // DbTest may skip the test when no database is available, so the session setting is applied
    // only when it isn't skipped.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        // Day-month-year ordering for the session, so date text is read and written with the day
        // first.
        db->exec(QStringLiteral("SET datestyle = 'ISO, DMY'"));
    }

    // Extras default to clientExtras; tests that replace the items pass {} so that no per-item
    // extras are written.
    void create(const NoteSpec& n, const NoteExtras& x = clientExtras()) {
        exec(layoutNoteSql(n, x));
    }

    bool print(LayoutRoutine layout, CapturingReport& r, NoteFormStub& form, double key) {
        // The layouts take the host form through its HostNoteForm base, so the stub is handed over
        // through that pointer.
        return printNote(layout, r, key, static_cast<HostNoteForm*>(&form));
    }

    // Reads the printed mark of the note as it now stands in the database: "I" after a print, "-"
    // before one.
    QString mark(double key) { return printedMark(conn.get(), key); }

    ScriptedDialogsScope dialogs;
};

// Page geometry that each layout must set on the produced document: lines, columns, line pitch and
// font.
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
    // Texts placed where a text printed later on the line (or in a narrower pitch) covers them.
    std::vector<Expected> covered;
    // Each entry pairs a (line, column) cell with the attribute set expected there; 0 means no
    // attribute.
    std::vector<std::pair<std::pair<int, int>, int>> attributes;  // ((line, column), set)
};

TEST_F(ClientForms, EachFormPlacesTheNoteAtItsPositions) {
    using TR = TextReport;
    const QString operation = QStringLiteral("Compra de material para uso ou consumo -");
    const std::vector<FormCase> cases = {
        {"Pashtel",
         &printing::ImprimeNotaEntradaPashtel,
         {72, 83, TR::Lpp::Seis, TR::Fonte::S10cpp},
         {
             {6, 61, "XX"},
             {6, 70, "004521"},
             {69, 71, "004521"},
             {11, 28, "2.556"},
             {14, 2, "Agropecuária Boa Esperança Ltda"},
             {14, 53, "12.345.678/0001-95"},
             {14, 73, "04/03/2024"},
             {16, 2, "Rua Antônio Maria Coelho 1840"},
             {16, 62, "79002-220"},
             {16, 73, "06/03/2024"},
             {18, 2, "Campo Grande"},
             {18, 49, "MS"},
             {18, 53, "28.345.123-4"},
             {25, 2, "401001"},
             {25, 36, "A1"},
             {25, 40, "000"},
             {25, 44, "UN"},
             {25, 46, "     12,50"},
             {25, 57, "   3,20"},
             {25, 65, "     40,00"},
             {25, 76, "12"},
             {26, 36, "B2"},
             {26, 57, "1.234,50"},
             {26, 65, "  6.172,50"},
             {27, 46, "  1.234,13"},
             {27, 76, "17"},
             // the remarks as typed, one line each, right after the items
             {28, 8, "Pedido de compra 7781."},
             {29, 8, "  Entrega conforme agendamento."},
             {47, 3, "2.508,25"},
             {47, 20, "424,40"},
             {47, 70, "  8.680,75"},
             {49, 3, "350,00"},
             {49, 36, "0,00"},
             {49, 50, "0,00"},
             {49, 70, "  9.030,75"},
             {52, 2, "Transportes Rodoviários Pantanal Ltda"},
             {52, 50, "2"},
             {52, 65, "98.765.432/0001-10"},
             {54, 2, "Avenida Ernesto Geisel 3500"},
             {54, 44, "Campo Grande"},
             {54, 62, "MS"},
             {54, 66, "28.765.432-1"},
             {56, 6, "1251,625"},
             {56, 19, "VOLUMES"},
             {56, 56, "  1.300,50"},
             {56, 70, "  1.251,63"},
         },
         {{11, 2, operation}, {18, 38, "(67) 3325-1100"}, {25, 8, "ARRUELA LISA 1/2"}},
         {{{6, 70}, TR::Expandido},
          {{69, 71}, TR::Expandido},
          {{11, 2}, TR::Comp17},
          {{11, 28}, TR::Comp20},
          {{14, 2}, TR::Comp17},
          {{14, 53}, 0},
          {{16, 2}, TR::Comp17},
          {{18, 38}, TR::Comp17},
          {{25, 2}, TR::Comp12},
          {{25, 76}, TR::Comp12}}},
        {"Durmeno",
         &printing::ImprimeNotaEntradaDurmeno,
         {96, 175, TR::Lpp::Oito, TR::Fonte::S20cpp},
         {
             {4, 125, "XX"},
             {4, 155, "004521"},
             {90, 151, "004521"},
             {11, 2, operation},
             {11, 62, "2.556"},
             {15, 2, "Agropecuária Boa Esperança Ltda"},
             {15, 110, "12.345.678/0001-95"},
             {15, 151, "04/03/2024"},
             {17, 2, "Rua Antônio Maria Coelho 1840"},
             {17, 90, "Centro"},
             {17, 130, "79002-220"},
             {17, 151, "06/03/2024"},
             {20, 2, "Campo Grande"},
             {20, 75, "(67) 3325-1100"},
             {20, 103, "MS"},
             {20, 115, "28.345.123-4"},
             {32, 1, "401001"},
             {32, 11, "ARRUELA LISA 1/2"},
             {32, 87, "A1"},
             {32, 93, "000"},
             {32, 100, "     12,50"},
             {32, 122, "   3,20"},
             {32, 145, "     40,00"},
             {32, 160, "12"},
             {35, 2, "Pedido de compra 7781."},
             {36, 2, "  Entrega conforme agendamento."},
             {60, 3, "2.508,25"},
             {60, 40, "424,40"},
             {60, 145, "  8.680,75"},
             {63, 3, "350,00"},
             {63, 110, "0,00"},
             {63, 145, "  9.030,75"},
             {67, 2, "Transportes Rodoviários Pantanal Ltda"},
             {67, 89, "2"},
             {67, 135, "98.765.432/0001-10"},
             {69, 2, "Avenida Ernesto Geisel 3500"},
             {69, 75, "Campo Grande"},
             {69, 124, "MS"},
             {69, 135, "28.765.432-1"},
             {72, 6, "1251,625"},
             {72, 30, "VOLUMES"},
             {72, 128, "  1.300,50"},
             {72, 150, "  1.251,63"},
         },
         // the unit and the quantity share their box
         {{32, 100, "UN"}},
         {{{4, 155}, 0}, {{90, 151}, 0}}},
    };
    // Both cases reuse note key 401, so each layout prints the same note.
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        create(clientNote(401));
        NoteFormStub form(conn.get(), 401);
        CapturingReport r;
        // Exactly one output with one page is required before any placement is checked, since the
        // later checks index page 0 and the last output.
        ASSERT_TRUE(print(c.layout, r, form, 401));
        ASSERT_EQ(r.outputs.size(), 1u);
        const auto pages = r.lastPages();
        ASSERT_EQ(pages.size(), 1u);
        // Money is formatted with Brazilian separators and two decimals, so the 1234.125 quantity
        // shows as "1.234,13". The net weight 1251.625 appears both raw as "1251,625" and rounded
        // as "1.251,63".
        expectPlaced(pages[0], c.expected, c.name);
        const auto& document = r.outputs.back();
        for (const Expected& e : c.covered)
            EXPECT_EQ(cellAt(document, 0, e.line, e.column), e.text) << e.line << "/" << e.column;
        for (const auto& [at, set] : c.attributes)
            EXPECT_EQ(attributesAt(document, 0, at.first, at.second), set)
                << at.first << "/" << at.second;
        EXPECT_EQ(document.settings.linhas, c.grid.lines);
        EXPECT_EQ(document.settings.colunas, c.grid.columns);
        EXPECT_EQ(document.settings.lpp, c.grid.lpp);
        EXPECT_EQ(document.settings.fonte, c.grid.fonte);
        EXPECT_TRUE(r.report.UsaGerenciadorImpr());
        // No plate on the client route.
        for (const QString& line : pages[0].lines)
            EXPECT_FALSE(line.contains(QLatin1String("HQR")));
        EXPECT_EQ(mark(401), QStringLiteral("I"));
        EXPECT_EQ(r.setups, 1);
        // front() is streamed only when the expectation fails, which is exactly when refusals is
        // not empty.
        EXPECT_TRUE(r.refusals.empty()) << r.refusals.front();
    }
    // Neither layout may raise any dialog during a successful print.
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(ClientForms, ClientAndCarrierComeFromTheHostFormsRow) {
    // Another client, chosen on the form.
    NoteSpec other = clientNote(402);
    other.name = QStringLiteral("Cooperativa Agroindustrial Vale do Ivinhema");
    other.cpfCnpj = QStringLiteral("123.456.789-09");
    create(other);
    NoteSpec n = clientNote(403);
    // With no carrier on the note itself, the carrier has to come from the form.
    n.carrier = 0;  // the note has no carrier
    create(n);
    NoteFormStub form(conn.get(), 403);
    // The form's client overrides the note's own client, so the name and CPF/CNPJ of note 402 must
    // appear on note 403's page.
    form.client = QVariant(402.0);
    form.carrier = QVariant(2.0);
    CapturingReport r;
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaDurmeno, r, form, 403));
    expectPlaced(r.lastPages()[0], {{15, 2, "Cooperativa Agroindustrial Vale do Ivinhema"},
                                    {15, 110, "123.456.789-09"},
                                    {67, 2, "PROPRIO"},
                                    {67, 89, "2"}});

    // The note's own carrier goes before the form's.
    create(clientNote(404));
    NoteFormStub withCarrier(conn.get(), 404);
    withCarrier.carrier = QVariant(2.0);
    CapturingReport r2;
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaPashtel, r2, withCarrier, 404));
    // Note 404 keeps its own carrier, so the first 14 characters at the carrier name cell must
    // still be that carrier's, even though the form names carrier 2.
    EXPECT_EQ(r2.lastPages()[0].at(52, 2, 14), QStringLiteral("Transportes Ro"));

    // Without a client, or without any carrier, nothing is printed and the note is not marked.
    struct Case {
        const char* name;
        // nullopt leaves the stub's own value in place, while an empty QVariant sets the field to
        // null.
        std::optional<QVariant> client, carrier;
    };
    for (const Case& c : {Case{"no client", QVariant(), std::nullopt},
                          Case{"no carrier", std::nullopt, QVariant()}}) {
        SCOPED_TRACE(c.name);
        // Note 403 is written again before each case.
        create(n);  // the note without carrier
        NoteFormStub bare(conn.get(), 403);
        bare.client = c.client;
        bare.carrier = c.carrier;
        CapturingReport empty;
        // The layout still returns true, yet it must produce no output, leave the report unopened
        // and keep the mark at "-".
        ASSERT_TRUE(print(&printing::ImprimeNotaEntradaPashtel, empty, bare, 403));
        EXPECT_TRUE(empty.outputs.empty());
        EXPECT_FALSE(empty.report.Aberto());
        EXPECT_EQ(mark(403), QStringLiteral("-"));
    }
}

TEST_F(ClientForms, ClassificationIsTheSalesProductsNotTheMaterials) {
    create(clientNote(405));
    // Every material of the note is moved to a new classification 'ZZ'. If the layout read
    // classifications from the materials, 'ZZ' would appear instead of the sales products' values.
    exec(QStringLiteral(
        "insert into quelt_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, "
        "codigo_classificacao) values (405999, '99999999', 'ZZ') on conflict do nothing;"
        "update quelt_mat.material set id_classificacao_fiscal = 405999 where codigo_material "
        "between 405001 and 405003;"));
    NoteFormStub form(conn.get(), 405);
    CapturingReport r;
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaDurmeno, r, form, 405));
    const auto pages = r.lastPages();
    EXPECT_EQ(pages[0].at(32, 87, 2), QStringLiteral("A1"));
    EXPECT_EQ(pages[0].at(33, 87, 2), QStringLiteral("B2"));
    // The third item has no sales product in clientExtras, so its classification cell is two
    // blanks.
    EXPECT_EQ(pages[0].at(34, 87, 2), QStringLiteral("  ")) << "no sales product";
}

TEST_F(ClientForms, ItemLimitsAtTheirEdge) {
    struct Case {
        const char* name;
        LayoutRoutine layout;
        int items;
        bool prints;
    };
    // Each pair sits on one side of the limit: Pashtel prints at most 11 items and Durmeno at most
    // 20.
    const std::vector<Case> cases = {
        {"Pashtel 11", &printing::ImprimeNotaEntradaPashtel, 11, true},
        {"Pashtel 12", &printing::ImprimeNotaEntradaPashtel, 12, false},
        {"Durmeno 20", &printing::ImprimeNotaEntradaDurmeno, 20, true},
        {"Durmeno 21", &printing::ImprimeNotaEntradaDurmeno, 21, false},
    };
    double key = 410;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new key for every case, so the marks and rows of one case don't affect the next.
        ++key;
        NoteSpec n = clientNote(key);
        n.items = numberedItems(c.items);
        // Remark lines have no limit of their own.
        n.remarks = QStringLiteral("linha 1\nlinha 2\nlinha 3\nlinha 4\nlinha 5");
        create(n, {});
        NoteFormStub form(conn.get(), key);
        // The dialogs are cleared so that each case's message check sees only its own print.
        dialogs->clear();
        CapturingReport r;
        EXPECT_EQ(print(c.layout, r, form, key), c.prints);
        if (c.prints) {
            ASSERT_EQ(r.outputs.size(), 1u);
            EXPECT_TRUE(dialogs->messages().empty());
            EXPECT_EQ(mark(key), QStringLiteral("I"));
            const int first = c.layout == &printing::ImprimeNotaEntradaPashtel ? 25 : 32;
            const int remarksColumn = c.layout == &printing::ImprimeNotaEntradaPashtel ? 8 : 2;
            EXPECT_EQ(r.lastPages()[0].at(first + c.items + 4, remarksColumn, 7),
                      QStringLiteral("linha 5"));
        } else {
            EXPECT_TRUE(r.outputs.empty());
            // A refused print shows exactly one dialog, the too-many-items message.
            EXPECT_EQ(dialogs->texts(), QStringList{printing::tooManyItemsMessage()});
            EXPECT_EQ(mark(key), QStringLiteral("-"));
            // A refusal must happen before the report is opened.
            EXPECT_FALSE(r.report.Aberto());
        }
    }
}

// The remark lines follow the items without a limit of their own, but the report ends at line
// 999: a note whose remarks would pass it is refused like one over the item limit, never printed
// without them.
TEST_F(ClientForms, RemarksPastTheReportsLastLineAreRefused) {
    struct Case {
        const char* name;
        LayoutRoutine layout;
        int remarkLines;
        bool prints;
    };
    // One item, on line 25 (Pashtel) or 32 (Durmeno): the remarks take the lines after it.
    const std::vector<Case> cases = {
        {"Pashtel to line 999", &printing::ImprimeNotaEntradaPashtel, 974, true},
        {"Pashtel to line 1000", &printing::ImprimeNotaEntradaPashtel, 975, false},
        {"Durmeno to line 999", &printing::ImprimeNotaEntradaDurmeno, 967, true},
        {"Durmeno to line 1000", &printing::ImprimeNotaEntradaDurmeno, 968, false},
    };
    double key = 430;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++key;
        NoteSpec n = clientNote(key);
        n.items = numberedItems(1);
        // Short lines: the remark column holds 4000 characters.
        QStringList lines(c.remarkLines - 1, QStringLiteral("x"));
        lines << QStringLiteral("fim");
        n.remarks = lines.join(QLatin1Char('\n'));
        create(n, {});
        NoteFormStub form(conn.get(), key);
        dialogs->clear();
        CapturingReport r;
        EXPECT_EQ(print(c.layout, r, form, key), c.prints);
        if (c.prints) {
            ASSERT_EQ(r.outputs.size(), 1u);
            const int column = c.layout == &printing::ImprimeNotaEntradaPashtel ? 8 : 2;
            EXPECT_EQ(r.lastPages()[0].from(999, column), lines.last());
            EXPECT_EQ(mark(key), QStringLiteral("I"));
        } else {
            EXPECT_TRUE(r.outputs.empty());
            EXPECT_EQ(dialogs->texts(), QStringList{printing::tooManyItemsMessage()});
            EXPECT_EQ(mark(key), QStringLiteral("-"));
            EXPECT_FALSE(r.report.Aberto());
        }
        // A refusal here goes through the dialog, never through the report's own refusals.
        EXPECT_TRUE(r.refusals.empty()) << r.refusals.front();
    }
}

// The layouts are called directly, without the print() helper, so that a null form can be passed.
TEST_F(ClientForms, NeedsTheHostsForm) {
    create(clientNote(421));
    CapturingReport r;
    // A null host form must throw before the report is opened or the note is marked.
    EXPECT_THROW(printing::ImprimeNotaEntradaPashtel(nullptr, r.report, 421),
                 std::invalid_argument);
    EXPECT_FALSE(r.report.Aberto());
    EXPECT_EQ(mark(421), QStringLiteral("-"));
}

}  // namespace
}  // namespace trevalto::test
