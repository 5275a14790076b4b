// The continuous forms of Tamberu, Corvide and Harvento: the positions that set each apart, the
// form change at each one's capacity with the carried totals and its own asterisk fill, the
// header block (with Harvento's receipt line and Corvide's extra number) on every form; and, for
// them and Quenvar's, the printed mark only once the output was made.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/report/GridReport.h"
#include "printing/ContinuousLayouts.h"
#include "printing/PrintFormat.h"
#include "printing/QuenvarLayouts.h"
#include "support/TestDb.h"
#include "support/gui_support.h"
#include "support/note_fixture.h"
#include "support/print_support.h"

namespace trevalto::test {
namespace {

using Routine = std::function<void(void*, TextReport&, double)>;

struct Expected {
    int line;
    int column;
    QString text;
};

struct Fill {
    int line;
    int column;
    const char* asterisks;
};

QString money(double v) { return printing::FormatMoney(v); }
// Builds "ITEM " plus the number zero-padded to four digits, nine characters in all: 12 gives
// "ITEM 0012". That length is why the tests read nine columns at a layout's description column.
QString itemName(int i) { return QStringLiteral("ITEM %1").arg(i, 4, 10, QLatin1Char('0')); }
// Items numbered 1, 2, ... with totals 1,00, 2,00, ...: the total carried after item k.
double carried(int k) { return k * (k + 1) / 2.0; }

// Long enough that the receipt line has to cut it. The raw cell holds the name cut to 60
// characters, while the printed page shows only 56 of them, because the total overlays it.
const QString kLongName =
    QStringLiteral("Agropecuária Boa Esperança Comércio e Exportação de Insumos Agrícolas Ltda");
// The supplier name as the routines print it, with the code prefix that comes from the fixture
// note.
const QString kPrintedName = QStringLiteral(" 00001021 - ") + kLongName;
const QString kOperation = QStringLiteral("Compra de material para uso ou consumo -");

// Everything that sets one routine's form apart from the others. The tests run the same checks
// over each entry.
struct Layout {
    const char* name;
    Routine routine;
    // Compared with the report's UsaGerenciadorImpr() after the routine has run.
    bool spooler;
    int startLine;  // the line the header block returns the counter to
    int capacity;   // item lines per form
    // The column where an item's description starts. The tests read the nine characters of
    // itemName there.
    int descriptionColumn;
    // The column where the "A TRANSPORTAR" and "DE TRANSPORTE" lines start.
    int carryColumn;
    int numberLine, numberColumn;                // the number at the top of the form
    std::vector<Expected> places;                // positions of the fixture note (one form)
    std::vector<Fill> fill;                      // the asterisks of a form that is not the last
    std::vector<std::array<int, 3>> attributes;  // line, column, attribute set
};

// Returns a fresh table on each call, in the order Tamberu, Corvide, Harvento. Item lines run from
// startLine + 1 to startLine + capacity. For Tamberu that is 28 to 51, and the carry line is 52.
// For Corvide it is 26 to 50, and for Harvento 24 to 55.
std::vector<Layout> layouts() {
    return {
        {"Tamberu",
         printing::ImprimeNotaEntradaQuenvarTamberu,
         true,
         27,
         24,
         10,
         10,
         1,
         147,
         {
             {3, 122, "XX"},
             {1, 147, "004521"},
             {81, 147, "004521"},
             {9, 2, kOperation},
             {9, 48, "2.556"},
             {13, 3, kPrintedName},
             {13, 104, "12.345.678/0001-95"},
             {13, 150, "04/03/2024"},
             {16, 3, "Rua Antônio Maria Coelho 1840"},
             {16, 119, "79002-220"},
             {16, 150, "06/03/2024"},
             {19, 3, "Campo Grande"},
             {19, 66, "(67) 3325-1100"},
             {19, 95, "MS"},
             {19, 103, "28.345.123-4"},
             // items from line 28
             {28, 1, "1001"},
             {28, 10, "ARRUELA LISA 1/2"},
             {28, 75, "UN"},
             {28, 79, "012,5"},
             {28, 88, "      3,20"},
             {28, 110, "     40,00"},
             {28, 132, "12,0"},
             {29, 75, "PAR"},
             {29, 88, "  1.234,50"},
             {30, 79, "1234,125"},
             {30, 132, "17,0"},
             {31, 10, "Pedido de compra 7781. Entrega conforme agendamento."},
             {53, 18, "2.508,25"},
             {53, 45, "424,40"},
             {53, 80, "0,00"},
             {53, 110, "0,00"},
             {53, 145, "  8.680,75"},
             {56, 19, "350,00"},
             {56, 45, "0,00"},
             {56, 80, "0,00"},
             {56, 110, "0,00"},
             {56, 145, "  9.030,75"},
             {60, 3, "Transportes Rodoviários Pantanal Ltda"},
             {60, 92, "2"},
             {60, 98, "HQR-4F21"},
             {60, 135, "98.765.432/0001-10"},
             {62, 3, "Avenida Ernesto Geisel 3500"},
             {62, 80, "Campo Grande"},
             {62, 119, "MS"},
             {62, 133, "28.765.432-1"},
             {65, 11, "1251,625"},
             {65, 23, "VOLUMES"},
             {65, 117, "  1.300,50"},
             {65, 145, "  1.251,63"},
         },
         {
             {53, 18, "********"},  {53, 45, "********"},  {53, 80, "********"},
             {53, 110, "********"}, {53, 145, "********"}, {56, 19, "********"},
             {56, 45, "********"},  {56, 80, "********"},  {56, 110, "********"},
             {56, 145, "********"}, {60, 2, "********"},   {60, 92, "*"},
             {60, 98, "********"},  {60, 133, "********"}, {62, 3, "********"},
             {62, 80, "********"},  {62, 119, "**"},       {62, 133, "********"},
             {65, 5, "********"},   {65, 23, "********"},  {65, 117, "********"},
             {65, 145, "********"},
         },
         {{1, 147, TextReport::Expandido},
          {81, 147, TextReport::Expandido},
          {9, 2, TextReport::Comp20},
          {60, 98, TextReport::Comp12}}},
        {"Corvide",
         printing::ImprimeNotaEntradaQuenvarCorvide,
         false,
         25,
         25,
         14,
         10,
         3,
         147,
         {
             {2, 122, "XX"},
             {3, 147, "004521"},
             {83, 147, "004521"},
             {69, 108, "004521"},
             {9, 3, kOperation},
             {9, 55, "2.556"},
             {12, 3, kPrintedName},
             {12, 108, "12.345.678/0001-95"},
             {12, 150, "04/03/2024"},
             {14, 3, "Rua Antônio Maria Coelho 1840"},
             {14, 119, "79002-220"},
             {14, 150, "06/03/2024"},
             {16, 3, "Campo Grande"},
             {16, 64, "(67) 3325-1100"},
             {16, 93, "MS"},
             {16, 103, "28.345.123-4"},
             // items from line 26; the quantity before the description's end
             {26, 2, "1001"},
             {26, 14, "ARRUELA LISA 1/2"},
             {26, 89, "UN"},
             {26, 61, "012,5"},
             {26, 120, "      3,20"},
             {26, 140, "     40,00"},
             {26, 153, "12,0"},
             {27, 89, "PAR"},
             {27, 120, "  1.234,50"},
             {28, 61, "1234,125"},
             {28, 153, "17,0"},
             {29, 11, "Pedido de compra 7781. Entrega conforme agendamento."},
             {52, 19, "2.508,25"},
             {52, 50, "424,40"},
             {52, 85, "0,00"},
             {52, 115, "0,00"},
             {52, 145, "  8.680,75"},
             {54, 19, "350,00"},
             {54, 50, "0,00"},
             {54, 85, "0,00"},
             {54, 115, "0,00"},
             {54, 145, "  9.030,75"},
             {58, 3, "Transportes Rodoviários Pantanal Ltda"},
             {58, 99, "2"},
             {58, 107, "HQR-4F21"},
             {58, 133, "98.765.432/0001-10"},
             {60, 2, "Avenida Ernesto Geisel 3500"},
             {60, 100, "Campo Grande"},
             {60, 132, "MS"},
             {60, 138, "28.765.432-1"},
             {62, 11, "1251,625"},
             {62, 23, "VOLUMES"},
             {62, 125, "  1.300,50"},
             {62, 149, "  1.251,63"},
         },
         {
             {52, 19, "********"},  {52, 50, "********"},  {52, 85, "********"},
             {52, 115, "********"}, {52, 145, "********"}, {54, 19, "********"},
             {54, 50, "********"},  {54, 85, "********"},  {54, 115, "********"},
             {54, 145, "********"}, {58, 2, "********"},   {58, 99, "*"},
             {58, 107, "********"}, {58, 133, "********"}, {60, 2, "********"},
             {60, 96, "********"},  {60, 126, "**"},       {60, 133, "********"},
             {62, 5, "********"},   {62, 23, "********"},  {62, 125, "********"},
             {62, 149, "********"},
         },
         {{3, 147, TextReport::Expandido},
          {83, 147, TextReport::Expandido},
          {69, 108, 0},
          {58, 107, TextReport::Comp12}}},
        {"Harvento",
         printing::ImpressaoNotaEntradaHarvento,
         true,
         23,
         32,
         11,
         10,
         2,
         147,
         {
             {3, 126, "XX"},
             {2, 147, "004521"},
             {83, 147, "004521"},
             {9, 1, kOperation},
             {9, 61, "2.556"},
             {12, 1, kPrintedName},
             {12, 108, "12.345.678/0001-95"},
             {12, 142, "04/03/2024"},
             {14, 1, "Rua Antônio Maria Coelho 1840"},
             {14, 84, "Centro"},
             {14, 120, "79002-220"},
             {14, 142, "06/03/2024"},
             {16, 1, "Campo Grande"},
             {16, 72, "(67) 3325-1100"},
             {16, 101, "MS"},
             {16, 107, "28.345.123-4"},
             // the receipt line: the name is overlaid by the total from column 100
             {83, 35, "Cliente: " + kPrintedName.left(56)},
             {83, 100, "Valor Total: 9.030,75"},
             // items from line 24
             {24, 2, "1001"},
             {24, 11, "ARRUELA LISA 1/2"},
             {24, 79, "UN"},
             {24, 86, "012,5"},
             {24, 105, "      3,20"},
             {24, 137, "     40,00"},
             {24, 149, "12,0"},
             {25, 79, "PAR"},
             {25, 105, "  1.234,50"},
             {26, 86, "1234,125"},
             {26, 149, "17,0"},
             {27, 11, "Pedido de compra 7781. Entrega conforme agendamento."},
             {59, 17, "2.508,25"},
             {59, 45, "424,40"},
             {59, 83, "0,00"},
             {59, 115, "0,00"},
             {59, 145, "  8.680,75"},
             {61, 17, "350,00"},
             {61, 45, "0,00"},
             {61, 83, "0,00"},
             {61, 115, "0,00"},
             {61, 145, "  9.030,75"},
             {64, 3, "Transportes Rodoviários Pantanal Ltda"},
             {64, 101, "2"},
             {64, 107, "HQR-4F21"},
             {64, 135, "98.765.432/0001-10"},
             {66, 3, "Avenida Ernesto Geisel 3500"},
             {66, 76, "Campo Grande"},
             {66, 129, "MS"},
             {66, 135, "28.765.432-1"},
             {68, 11, "1251,625"},
             {68, 27, "VOLUMES"},
             {68, 123, "  1.300,50"},
             {68, 149, "  1.251,63"},
         },
         {
             {59, 17, "********"},  {59, 50, "********"},  {59, 82, "********"},
             {59, 115, "********"}, {59, 150, "********"}, {61, 17, "********"},
             {61, 50, "********"},  {61, 115, "********"}, {61, 150, "********"},
             {64, 3, "********"},   {64, 101, "*"},        {64, 107, "********"},
             {64, 135, "********"}, {66, 3, "********"},   {66, 76, "********"},
             {66, 129, "**"},       {66, 135, "********"}, {68, 5, "********"},
             {68, 27, "********"},  {68, 55, "*****"},     {68, 76, "*****"},
             {68, 125, "********"}, {68, 150, "********"},
         },
         {{2, 147, TextReport::Comp12 | TextReport::Negrito},
          {83, 147, TextReport::Comp12},
          {9, 1, TextReport::Comp17},
          {64, 107, TextReport::Comp12}}},
    };
}

// Each test inserts its notes through the DbTest connection, runs the print routines against a
// capturing or grid report, and inspects the pages and cells that were produced.
class ContinuousForms : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // When the database is not available the test is skipped, and there is no session to
        // configure.
        if (IsSkipped()) return;
        // Makes the PostgreSQL session read ambiguous dates day first, for the dates the fixture
        // SQL writes.
        db->exec(QStringLiteral("SET datestyle = 'ISO, DMY'"));
    }

    // Linear search for the cell that starts exactly at this line and column, or null if there is
    // none. A cell that starts earlier but covers the column is not found. Reading raw cells shows
    // attributes and full text that overlaid printing would hide.
    static const report::Cell* cellAt(const report::Page& page, int line, int column) {
        for (const auto& c : page.cells)
            if (c.linha == line && c.coluna == column) return &c;
        return nullptr;
    }

    // Scripts and records dialogs for the whole test. The first test checks that no message was
    // raised.
    ScriptedDialogsScope dialogs;
};

// The note of the positions tables: a long supplier name, a carrier, three items (one with its
// own description and no rate), remarks of two typed lines, freight and weights.
NoteSpec fullNote(double key) {
    // The totals follow from the items. 12.5 × 3.20 = 40, 5 × 1234.50 = 6172.50 and 1234.125 × 2 =
    // 2468.25 add up to 8680.75, and the 350 of freight makes 9030.75. These are the values the
    // position tables expect.
    NoteSpec n;
    n.key = key;
    n.number = 4521;
    n.operation = QStringLiteral("2.556");
    n.name = kLongName;
    n.freight = 350;
    // The two typed lines, with their CR LF and padding, are expected to print trimmed and joined
    // on a single remark line.
    n.remarks = QStringLiteral("Pedido de compra 7781.\r\n  Entrega conforme agendamento.  ");
    n.grossWeight = 1300.5;
    // Printed unrounded as "1251,625" beside the volumes, and as "1.251,63" in the weight column.
    n.netWeight = 1251.625;
    // The second item has a rate of zero, so no rate is expected on its line. It also has its own
    // description besides its name.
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
    return n;
}

TEST_F(ContinuousForms, PlacesTheNoteAtThePositionsOfEachForm) {
    // Inserts note 1, the only note this test prints.
    exec(noteSql(fullNote(1)));
    for (const Layout& l : layouts()) {
        SCOPED_TRACE(l.name);
        CapturingReport r;
        // Each routine takes a null first argument, the report to fill and the key of the note.
        l.routine(nullptr, r.report, 1);
        // A fitting note must make exactly one output and one form.
        ASSERT_EQ(r.outputs.size(), 1u);
        // The pages of the most recent output as plain text. The checks read substrings by line
        // and column.
        const auto pages = r.lastPages();
        ASSERT_EQ(pages.size(), 1u);
        const PrintedPage& p = pages[0];
        // Each expected text is compared over its own length, so text that follows it on the same
        // line does not matter.
        for (const Expected& e : l.places)
            EXPECT_EQ(p.at(e.line, e.column, int(e.text.size())), e.text)
                << "line " << e.line << ", column " << e.column;
        // nothing after the remark line; no asterisks on the only form
        const int remarksLine = l.startLine + 4;
        EXPECT_EQ(p.line(remarksLine + 1), QString());
        // Asterisks fill only a form that is not the last, so a single form must have none.
        for (const QString& line : p.lines) EXPECT_FALSE(line.contains(QLatin1Char('*')));
        // Attributes are checked on the raw cells of the last output, because the plain text has
        // none.
        for (const auto& [line, column, attributes] : l.attributes) {
            const report::Cell* c = cellAt(r.outputs.back().pages.at(0), line, column);
            ASSERT_NE(c, nullptr) << line << "/" << column;
            EXPECT_EQ(c->atributos, attributes) << line << "/" << column;
        }

        const auto& settings = r.outputs.back().settings;
        // All three layouts share the same sheet: 88 lines of 165 columns, eight lines per inch
        // and the S20cpp font.
        EXPECT_EQ(settings.linhas, 88);
        EXPECT_EQ(settings.colunas, 165);
        EXPECT_EQ(settings.lpp, TextReport::Lpp::Oito);
        EXPECT_EQ(settings.fonte, TextReport::Fonte::S20cpp);
        EXPECT_EQ(r.report.UsaGerenciadorImpr(), l.spooler);
        // The setup is asked for once per output, and there are no refusals.
        EXPECT_EQ(r.setups, 1);
        EXPECT_TRUE(r.refusals.empty());
        EXPECT_TRUE(dialogs->messages().empty());
    }

    // The time of printing, from the server, on the forms that print it.
    CapturingReport r;
    // The three routines share one report, so each one appends its own output. The setup count
    // must still end at one.
    printing::ImprimeNotaEntradaQuenvarTamberu(nullptr, r.report, 1);
    printing::ImprimeNotaEntradaQuenvarCorvide(nullptr, r.report, 1);
    printing::ImpressaoNotaEntradaHarvento(nullptr, r.report, 1);
    ASSERT_EQ(r.outputs.size(), 3u);
    // Anchored at both ends, so the rest of the line must be exactly a time of the form hh:mm:ss.
    const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    // The time sits under the second date on each layout. Outputs 0, 1 and 2 are Tamberu, Corvide
    // and Harvento, in call order.
    EXPECT_TRUE(time.match(plainTextPages(r.outputs[0]).at(0).from(19, 150)).hasMatch());
    EXPECT_TRUE(time.match(plainTextPages(r.outputs[1]).at(0).from(16, 150)).hasMatch());
    EXPECT_TRUE(time.match(plainTextPages(r.outputs[2]).at(0).from(16, 142)).hasMatch());
    // Harvento's receipt line cuts the name to 60 characters.
    const report::Cell* receipt = cellAt(r.outputs[2].pages.at(0), 83, 35);
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(QString::fromStdString(receipt->texto), "Cliente: " + kPrintedName.left(60));
    // Taken together with the count above, the setup is shared by all outputs of one report.
    EXPECT_EQ(r.setups, 1) << "once per component";
}

// Each form holds its capacity of items; one more changes form: the carried total at the foot of
// the first and at the head of the second, the first's totals filled with asterisks, the header
// block on both, the totals on the last.
TEST_F(ContinuousForms, ChangeFormAtTheirCapacity) {
    // Keys start at 11 and rise by one per note, so each run prints its own note.
    double key = 10;
    for (const Layout& l : layouts()) {
        // Exactly the capacity must fit on one form, and one item more must need a second form.
        for (const int items : {l.capacity, l.capacity + 1}) {
            SCOPED_TRACE(testing::Message() << l.name << ", " << items << " items");
            NoteSpec n;
            n.key = ++key;
            // Number and key are equal, so the header number is the key zero-padded to six digits:
            // 11 gives "000011".
            n.number = key;
            // The items have totals 1, 2, 3 and so on, so carried(k) gives the total after item k.
            // For Tamberu, carried(24) = 300.
            n.items = numberedItems(items);
            n.freight = 5;
            exec(noteSql(n));
            CapturingReport r;
            l.routine(nullptr, r.report, key);
            const auto pages = r.lastPages();
            const QString number = QString::number(qint64(key)).rightJustified(6, QLatin1Char('0'));
            // For Harvento this is 23 + 32 = 55. The line after it carries the total when the note
            // continues.
            const int lastLine = l.startLine + l.capacity;  // the last item line of a form

            // With a full form there is no carry line after the last item, and no asterisk starts
            // any fill position.
            if (items == l.capacity) {
                ASSERT_EQ(pages.size(), 1u);
                EXPECT_EQ(pages[0].at(l.startLine + 1, l.descriptionColumn, 9), itemName(1));
                EXPECT_EQ(pages[0].at(lastLine, l.descriptionColumn, 9), itemName(items));
                EXPECT_EQ(pages[0].line(lastLine + 1), QString());
                for (const Fill& f : l.fill)
                    EXPECT_NE(pages[0].at(f.line, f.column, 1), QStringLiteral("*"))
                        << f.line << "/" << f.column;
                continue;
            }

            ASSERT_EQ(pages.size(), 2u);
            const PrintedPage& first = pages[0];
            const PrintedPage& second = pages[1];
            EXPECT_EQ(first.at(lastLine, l.descriptionColumn, 9), itemName(l.capacity));
            // The rest of the line must be exactly the label, eleven spaces and the carried
            // amount, with nothing after it.
            EXPECT_EQ(first.from(lastLine + 1, l.carryColumn),
                      QStringLiteral("A TRANSPORTAR....           ") + money(carried(l.capacity)));
            // The first form is not the last, so every fill position holds exactly its asterisks,
            // compared over their own length.
            for (const Fill& f : l.fill)
                EXPECT_EQ(first.at(f.line, f.column, int(strlen(f.asterisks))),
                          QLatin1String(f.asterisks))
                    << f.line << "/" << f.column;

            // the header block on both forms
            EXPECT_EQ(first.at(l.numberLine, l.numberColumn, 6), number);
            EXPECT_EQ(second.at(l.numberLine, l.numberColumn, 6), number);
            // The second form opens with the carried total on its first item line. Item capacity +
            // 1 follows on the next line, and nothing comes after it.
            EXPECT_EQ(second.from(l.startLine + 1, l.carryColumn),
                      QStringLiteral("DE TRANSPORTE....           ") + money(carried(l.capacity)));
            EXPECT_EQ(second.at(l.startLine + 2, l.descriptionColumn, 9), itemName(items));
            EXPECT_EQ(second.line(l.startLine + 3), QString());
            // The second form is the last one, so its totals are printed where the first form had
            // asterisks.
            for (const Fill& f : l.fill)
                EXPECT_NE(second.at(f.line, f.column, 8), QLatin1String(f.asterisks))
                    << f.line << "/" << f.column;
            // Two forms still make a single output with one setup.
            EXPECT_EQ(r.setups, 1);
        }
    }
}

// Harvento's receipt line and Corvide's number below the volumes are on every form.
TEST_F(ContinuousForms, EveryFormCarriesTheReceiptLineAndTheExtraNumber) {
    NoteSpec n;
    n.key = 51;
    n.number = 8123;
    // Harvento, at 32 per form, holds items 1–32, 33–64 and 65–70. Corvide, at 25 per form, holds
    // items 1–25, 26–50 and 51–70.
    n.items = numberedItems(70);  // Harvento: three forms; Corvide: three
    n.freight = 5;
    exec(noteSql(n));
    // The note total, 70 × 71 / 2 + 5 = 2490. Every form shows this same total, not the amount
    // carried so far.
    const QString total = money(carried(70) + 5);

    CapturingReport harvento;
    printing::ImpressaoNotaEntradaHarvento(nullptr, harvento.report, 51);
    const auto hp = harvento.lastPages();
    ASSERT_EQ(hp.size(), 3u);
    for (const PrintedPage& p : hp) {
        // "Cliente: " followed by the first twenty characters of the printed name.
        EXPECT_EQ(p.from(83, 35).left(29), QStringLiteral("Cliente:  00001021 - Agropecu"));
        // "Valor Total: " is 13 characters. Only that prefix and the total are compared.
        EXPECT_EQ(p.from(83, 100).left(13 + total.size()), QStringLiteral("Valor Total: ") + total);
        EXPECT_EQ(p.at(83, 147, 6), QStringLiteral("008123"));
    }

    CapturingReport corvide;
    printing::ImprimeNotaEntradaQuenvarCorvide(nullptr, corvide.report, 51);
    const auto cp = corvide.lastPages();
    ASSERT_EQ(cp.size(), 3u);
    for (const PrintedPage& p : cp) EXPECT_EQ(p.from(69, 108), QStringLiteral("008123"));
}

// A printer device nobody reads, like a printer that is off: after `patience` a reader opens it
// and takes whatever comes, so a print that waits for the device ends all the same.
class PipeNobodyReads {
public:
    // The named pipe has mode 0600. A writer that opens it for writing waits until some reader has
    // it open.
    PipeNobodyReads(const QString& path, std::chrono::seconds patience)
        : path_(path.toStdString()) {
        ::mkfifo(path_.c_str(), 0600);
        // The reader thread first waits up to `patience`. If the object is destroyed sooner, the
        // thread returns without ever opening the pipe.
        reader_ = std::thread([this, patience] {
            std::unique_lock lock(mutex_);
            if (ended_.wait_for(lock, patience, [this] { return done_; })) return;
            lock.unlock();
            // Non-blocking, so the open returns at once, even while no writer is present.
            const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
            char buffer[4096];
            lock.lock();
            while (!done_) {
                lock.unlock();
                // Drains until read reports no data, end of file or an error. It runs without the
                // lock, so the destructor can set done_ meanwhile.
                while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0) {
                }
                lock.lock();
                // Polls every 20 ms, or wakes at once on notify, to drain again until done_ is
                // set.
                ended_.wait_for(lock, std::chrono::milliseconds(20));
            }
            if (fd >= 0) ::close(fd);
        });
    }
    // Sets done_ under the lock, wakes the thread and joins it. This ends the reader early, or
    // stops its draining.
    ~PipeNobodyReads() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        reader_.join();
    }

private:
    std::string path_;
    std::mutex mutex_;
    std::condition_variable ended_;
    // Guarded by mutex_ and read by the reader thread under that lock.
    bool done_ = false;
    // Started in the constructor body, after every other member has been initialised.
    std::thread reader_;
};

// A note is marked printed only once its output was made: a queue that does not exist, a full
// device or a device that never opens leave it unmarked, with the output's own error; the device
// is given up after the time-out.
TEST_F(ContinuousForms, MarkOnlyANoteWhoseOutputWasMade) {
    // Holds the pipe, and is removed with its contents at the end of the test.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("lp0"));
    const struct {
        const char* name;
        Routine routine;
        std::string queue, device;  // the one the layout's spooler setting uses
        // A substring that must appear in the PrintError message.
        const char* error;
    } cases[] = {
        {"Quenvar continuous", printing::ImprimeNotaEntradaQuenvarContinuo,
         "fila-que-nao-existe-trevalto", "", "fila-que-nao-existe-trevalto"},
        {"Tamberu", printing::ImprimeNotaEntradaQuenvarTamberu, "fila-que-nao-existe-trevalto", "",
         "fila-que-nao-existe-trevalto"},
        {"Harvento", printing::ImpressaoNotaEntradaHarvento, "fila-que-nao-existe-trevalto", "",
         "fila-que-nao-existe-trevalto"},
        {"Corvide, full device", printing::ImprimeNotaEntradaQuenvarCorvide, "", "/dev/full",
         "/dev/full"},
        {"Corvide, device nobody reads", printing::ImprimeNotaEntradaQuenvarCorvide, "",
         fifo.toStdString(), "não respondeu em 1 segundo"},
    };
    // The notes get keys 61 to 65, one per case.
    double key = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NoteSpec n = fullNote(++key);
        exec(noteSql(n));
        std::optional<PipeNobodyReads> pipe;
        // The 15-second patience is far longer than the report's 1-second time-out, so the print
        // gives up before any reader appears. When the iteration ends, the destructor stops the
        // reader.
        if (c.device == fifo.toStdString()) pipe.emplace(fifo, std::chrono::seconds(15));

        report::GridReportConfig config;
        // The device time-out that the fifo case's message reports as 1 second.
        config.tempoLimiteDispositivo = std::chrono::seconds(1);
        report::GridReport report(config);
        // Accepts the current choice unchanged, so the setup asks nothing and keeps the queue or
        // device set below.
        report.setSetupFunction([](const report::SetupContext& context) {
            return std::optional<report::OutputChoice>(context.atual);
        });
        report::OutputChoice choice;
        choice.impressora = c.queue;
        // Either a queue or a device is set, depending on which one the layout's spooler setting
        // makes it use.
        choice.dispositivo = c.device;
        report.setEscolha(choice);

        // The routine must throw PrintError. Returning normally fails the case, and any other
        // exception escapes and fails the test.
        try {
            c.routine(nullptr, report, key);
            ADD_FAILURE() << "the print succeeded";
        } catch (const report::PrintError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
        // The note keeps the unprinted mark "-" after each failed output.
        EXPECT_EQ(printedMark(conn.get(), key), QStringLiteral("-"));
        // The failed output must not leave the report open.
        EXPECT_FALSE(report.Aberto());
    }
}

}  // namespace
}  // namespace trevalto::test
