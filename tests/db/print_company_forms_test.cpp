// The single-form layouts of the Quenvar plants and of Nerivol and Fendral: Sorelo (company 4),
// Valonde (company 5), the company-3 form, Nerivol and Fendral.  Every position that sets a form
// apart, the instalment blocks, the line limit at its edge, and the hand-over by company from the
// six delegating exports with its silent ending.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "platform/ui/SilentAbort.h"
#include "printing/ContinuousLayouts.h"
#include "printing/NerivolFendralLayouts.h"
#include "printing/PrintFormat.h"
#include "printing/QuenvarLayouts.h"
#include "printing/SoreloValondeLayouts.h"
#include "support/TestDb.h"
#include "support/gui_support.h"
#include "support/note_fixture.h"
#include "support/print_support.h"

namespace trevalto::test {
namespace {

using Routine = std::function<void(void*, TextReport&, double)>;

// One expected placement: the text that must appear on the printed page starting at this line and
// column. Its length sets how many columns are read back.
struct Expected {
    int line;
    int column;
    QString text;
};

// The note of the positions tables.  Its client record names a party other than its supplier
// record, so that the route by which a form reaches the supplier shows in the name it prints.
NoteSpec fullNote(double key) {
    // The tests below expect strings derived from this note's exact numbers, so changing a value
    // here changes several expected places further down.
    NoteSpec n;
    n.key = key;
    n.number = 4521;
    n.operation = QStringLiteral("2.556");
    n.freight = 350;
    // The remarks hold a CR LF, a run of blanks and trailing blanks. kRemarks expects them printed
    // as one line, with a single blank in place of the break and nothing after the last word.
    n.remarks = QStringLiteral("Pedido de compra 7781.\r\n  Entrega conforme agendamento.  ");
    // Only the net weight has three decimals. It appears unrounded as 1251,625 in the quantity
    // field and rounded to 1.251,63 in the money field, while the gross weight prints as 1.300,50.
    n.grossWeight = 1300.5;
    n.netWeight = 1251.625;
    // The item totals are 40, 6172.5 and 2468.25, which sum to the 8.680,75 the forms print. Only
    // the first and third items carry a rate (12 and 17), so the expected tax base 2.508,25 is 40
    // + 2468.25 and the tax 424,40 is 4.80 + 419.6025, rounded. The second item's long text
    // replaces its short name on every form, cut to the 40 characters of kBota. The last two
    // strings are the codes the company-3 form prints at columns 70 and 65.
    n.items = {
        {QStringLiteral("ARRUELA LISA 1/2"),
         12.5,
         3.2,
         40,
         12,
         QStringLiteral("UN"),
         {},
         QStringLiteral("000"),
         QStringLiteral("A")},
        {QStringLiteral("BOTA DE PVC BRANCA"), 5, 1234.5, 6172.5, 0, QStringLiteral("PAR"),
         QStringLiteral("PAR DE BOTAS PVC CANO LONGO BRANCAS - PEDIDO 7781 LOTE 03"),
         QStringLiteral("040"), QStringLiteral("B")},
        {QStringLiteral("CAIXA PAPELAO ONDULADO"),
         1234.125,
         2,
         2468.25,
         17,
         QStringLiteral("CX"),
         {},
         QStringLiteral("090"),
         QStringLiteral("C")},
    };
    // six instalments and, among them, an advance that is not one
    n.instalments = {
        {QStringLiteral("4521/1"), QStringLiteral("2024-04-05"), 1505.13},
        {QStringLiteral("4521/2"), QStringLiteral("2024-05-05"), 1505.13},
        {QStringLiteral("ADT-4521"), QStringLiteral("2024-03-01"), 100, QStringLiteral("ADT")},
        {QStringLiteral("4521/3"), QStringLiteral("2024-06-05"), 1505.13},
        {QStringLiteral("4521/4"), QStringLiteral("2024-07-05"), 1505.13},
        {QStringLiteral("4521/5"), QStringLiteral("2024-08-05"), 1505.13},
        {QStringLiteral("4521/6"), QStringLiteral("2024-09-05"), 1505.10},
    };
    // The entry whose fourth field is ADT is the advance. The tests expect no form to print it,
    // and the form with the most instalment slots stops at five regular ones, so 4521/6 never
    // appears either.
    return n;
}

// Each party string is the party code zero-padded to eight digits behind a leading blank, then the
// name. kClient's code 5050 is the one splitClient gives the copied entity.
const QString kSupplier = QStringLiteral(" 00001021 - Agropecuária Boa Esperança Ltda");
const QString kClient = QStringLiteral(" 00005050 - Frigorífico Cliente Final S/A");
const QString kOperation = QStringLiteral("Compra de material para uso ou consumo -");
// This is the amount in words for 9030.75: the item total 8680.75 plus the freight of 350, the
// note total printed in the second totals line.
const QString kAmount = QStringLiteral("NOVE MIL E TRINTA REAIS E SETENTA E CINCO CENTAVOS");
// The text expected for the remarks of fullNote once the line break and the surrounding blanks
// have collapsed.
const QString kRemarks = QStringLiteral("Pedido de compra 7781. Entrega conforme agendamento.");
// The long description of the second item, cut to its first 40 characters.
const QString kBota = QStringLiteral("PAR DE BOTAS PVC CANO LONGO BRANCAS - PE");

// Within each test every note gets its own key, so rows created in one loop iteration never meet
// those of another.
class CompanyForms : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Returns before any statement runs when the base fixture has skipped the test.
        if (IsSkipped()) return;
        // PostgreSQL's datestyle 'ISO, DMY' writes dates in ISO form and reads ambiguous input day
        // first. It is set for every test, so date text behaves the same whatever the server
        // default.
        db->exec(QStringLiteral("SET datestyle = 'ISO, DMY'"));
    }

    // The note, with a supplier record on its entity for the forms that reach the supplier
    // through it.
    void create(const NoteSpec& n) {
        // noteSql builds the note rows. The statements below add a supplier whose code and entity
        // are both the note key and point the note at it. This is the record the company-3,
        // Nerivol and Fendral forms take their party from.
        exec(noteSql(n));
        exec(QStringLiteral(
                 "INSERT INTO quelt_mat.fornecedor (codigo_fornecedor, id_entidade) VALUES (%1, "
                 "%1);"
                 "UPDATE quelt_mat.nota_entrada SET codigo_fornecedor = %1 WHERE "
                 "sequencial_nota_entrada = %1;")
                 .arg(qint64(n.key)));
    }

    // Gives the note a client record of another party than its supplier: same data, another
    // name and code.
    void splitClient(double key) {
        // Copies the note's entity under id key + 50000, with code 5050 and another name, adds a
        // client record for it and points the note's client at it. ON CONFLICT DO NOTHING makes a
        // repeated call for the same key keep the first copy, and the update runs either way.
        exec(QStringLiteral(
                 "INSERT INTO quelt_ven.entidade (id_entidade, codigo_entidade, nome, "
                 "tipo_entidade, "
                 "cpf_cnpj, rg_inscricao, endereco, numero, bairro, cidade, cep, fone, uf) SELECT "
                 "id_entidade + 50000, 5050, 'Frigorífico Cliente Final S/A', tipo_entidade, "
                 "cpf_cnpj, rg_inscricao, endereco, numero, bairro, cidade, cep, fone, uf FROM "
                 "quelt_ven.entidade WHERE id_entidade = %1 ON CONFLICT DO NOTHING;"
                 "INSERT INTO quelt_fin.cliente (codigo_cliente, id_entidade) VALUES (%1 + 50000, "
                 "%1 + 50000) ON CONFLICT DO NOTHING;"
                 "UPDATE quelt_mat.nota_entrada SET codigo_cliente = %1 + 50000 WHERE "
                 "sequencial_nota_entrada = %1;")
                 .arg(qint64(key)));
    }

    // Runs a layout or export; false when it ended with the silent abort.
    static bool run(const Routine& routine, CapturingReport& r, double key) {
        // Any exception other than SilentAbort passes through and fails the test, so only the
        // silent ending becomes a false result.
        try {
            routine(nullptr, r.report, key);
            return true;
        } catch (const ui::SilentAbort&) {
            return false;
        }
    }

    // Reads the note's uso_interno flag. coalesce makes an unmarked note read as "-", so tests
    // compare against "-" for not printed and "I" for printed.
    QString mark(double key) {
        return value(QStringLiteral("select coalesce(uso_interno, '-') from quelt_mat.nota_entrada "
                                    "where sequencial_nota_entrada = %1")
                         .arg(key));
    }

    // Reads back exactly as many columns as the expected text is long, so other text further along
    // the line does not affect the check.
    static void expectPlaces(const PrintedPage& p, const std::vector<Expected>& expected) {
        for (const Expected& e : expected)
            EXPECT_EQ(p.at(e.line, e.column, int(e.text.size())), e.text)
                << "line " << e.line << ", column " << e.column;
    }

    // The text placed exactly at a line and column of the first page (empty when none).  Forms
    // whose item lines run into their total lines are checked this way.
    static QString placedAt(const report::GridDocument& d, int line, int column) {
        // Only a cell that begins at exactly this line and column matches. A cell that merely
        // covers the position is not found.
        for (const auto& c : d.pages.at(0).cells)
            if (c.linha == line && c.coluna == column) return QString::fromStdString(c.texto);
        return {};
    }

    // Returns -1 when no cell starts at that position, so a field that is missing fails against
    // any expected attribute set.
    static int attributesAt(const report::GridDocument& d, int line, int column) {
        for (const auto& c : d.pages.at(0).cells)
            if (c.linha == line && c.coluna == column) return c.atributos;
        return -1;
    }

    // The tests read dialog messages from this scope. The limit test clears it before each case,
    // so only that case's message is counted.
    ScriptedDialogsScope dialogs;
};

// Gives a money value as the forms place it in a ten-column field. It is used for the instalment
// values and the stub totals.
QString padded(double v) { return printing::PadLeftTrim(printing::FormatMoney(v), 10); }

// One single-form layout and everything it must and must not print for fullNote(11).
struct FormCase {
    const char* name;
    Routine routine;
    int lines;  // lines per form
    std::vector<Expected> places;
    // places that hold nothing on this form (line, from column, to column)
    std::vector<std::array<int, 3>> blank;
    std::vector<std::array<int, 3>> attributes;  // line, column, attribute set
};

// Every form runs on the same note, with the client split off. The loop resets the printed mark
// after each form, so the next one starts from an unmarked note.
TEST_F(CompanyForms, PlacesTheNoteAtThePositionsOfEachForm) {
    create(fullNote(11));
    splitClient(11);
    // The five instalments that get printed all hold 1505.13. Only 4521/6 differs (1505.10), and
    // it must not appear.
    const QString inst = padded(1505.13);

    // The forms differ in line count (96, 86 or 100) and in the party they print: the client
    // record for the first two, the supplier record for the other three. They also differ in the
    // instalments they hold: five, four, two, and none on the last two.
    const std::vector<FormCase> forms = {
        {"Sorelo",
         printing::ImprimeNotaEntradaSorelo,
         96,
         {
             {3, 100, "XX"},
             {3, 120, "004521"},
             {8, 5, kOperation},
             {8, 48, "2.556"},
             // the client route: the party of the note's client record
             {11, 5, kClient},
             {11, 92, "12.345.678/0001-95"},
             {11, 123, "04/03/2024"},
             {13, 5, "Rua Antônio Maria Coelho 1840"},
             {13, 104, "79002-220"},
             {13, 123, "06/03/2024"},
             {15, 5, "Campo Grande"},
             {15, 61, "(67) 3325-1100"},
             {15, 83, "MS"},
             {15, 92, "28.345.123-4"},
             // five instalments: two on line 17, two on 18, the fifth on the right of 19
             {17, 12, "4521/1"},
             {17, 38, "05/04/2024"},
             {17, 57, inst},
             {17, 79, "4521/2"},
             {17, 104, "05/05/2024"},
             {17, 123, inst},
             {18, 12, "4521/3"},
             {18, 38, "05/06/2024"},
             {18, 57, inst},
             {18, 79, "4521/4"},
             {18, 104, "05/07/2024"},
             {18, 123, inst},
             {19, 79, "4521/5"},
             {19, 104, "05/08/2024"},
             {19, 123, inst},
             // items from line 22
             {22, 9, "11001"},
             {22, 16, "ARRUELA LISA 1/2"},
             {22, 82, "UN"},
             {22, 91, "012,5"},
             {22, 104, "      3,20"},
             {22, 122, "     40,00"},
             {22, 134, "12,0"},
             {23, 16, kBota},
             {23, 82, "PAR"},
             {23, 104, "  1.234,50"},
             {24, 9, "11003"},
             {24, 91, "1234,125"},
             {24, 122, "  2.468,25"},
             {24, 134, "17,0"},
             {25, 16, kRemarks},
             {43, 21, "2.508,25"},
             {43, 46, "424,40"},
             {43, 75, "0,00"},
             {43, 101, "0,00"},
             {43, 126, "  8.680,75"},
             {45, 21, "350,00"},
             {45, 46, "0,00"},
             {45, 75, "0,00"},
             {45, 101, "0,00"},
             {45, 126, "  9.030,75"},
             {48, 5, "Transportes Rodoviários Pantanal Ltda"},
             {48, 89, "2"},
             {48, 92, "HQR-4F21"},
             {48, 120, "98.765.432/0001-10"},
             {50, 5, "Avenida Ernesto Geisel 3500"},
             {50, 74, "Campo Grande"},
             {50, 102, "MS"},
             {50, 120, "28.765.432-1"},
             {52, 11, "1251,625"},
             {52, 32, "VOLUMES"},
             {52, 100, "  1.300,50"},
             {52, 120, "  1.251,63"},
             // receipt stub: the number, then the items again without unit and rate
             {66, 118, "004521"},
             {72, 9, "11001"},
             {72, 17, "ARRUELA LISA 1/2"},
             {72, 101, "012,5"},
             {72, 108, "      3,20"},
             {72, 122, "     40,00"},
             {73, 9, "11002"},
             {73, 17, kBota},
             {73, 101, "005"},
             {73, 108, "  1.234,50"},
             {73, 122, "  6.172,50"},
             {74, 9, "11003"},
             {74, 17, "CAIXA PAPELAO ONDULADO"},
         },
         // district not printed; no sixth instalment; the rate of BOTA blank; one remark
         // line; stub lines without unit or rate; nothing after the stub's items
         {{13, 34, 103},
          {19, 1, 78},
          {20, 1, 150},
          {23, 134, 150},
          {26, 1, 150},
          {72, 33, 100},
          {72, 132, 150},
          {75, 1, 150}},
         {{3, 120, TextReport::Expandido},
          {66, 118, TextReport::Expandido},
          {48, 92, TextReport::Comp12}}},
        {"Valonde",
         printing::ImprimeNotaEntradaValonde,
         96,
         {
             {2, 85, "XX"},
             {2, 120, "004521"},
             {7, 5, kOperation},
             {7, 47, "2.556"},
             {10, 5, kClient},
             {11, 88, "12.345.678/0001-95"},
             {11, 123, "04/03/2024"},
             {12, 5, "Rua Antônio Maria Coelho 1840"},
             {13, 81, "Centro"},
             {13, 104, "79002-220"},
             {13, 123, "06/03/2024"},
             {14, 5, "Campo Grande"},
             {15, 61, "(67) 3325-1100"},
             {15, 81, "MS"},
             {15, 92, "28.345.123-4"},
             {17, 12, "4521/1"},
             {17, 38, "05/04/2024"},
             {17, 57, inst},
             {17, 79, "4521/2"},
             {18, 12, "4521/3"},
             {18, 79, "4521/4"},
             {18, 123, inst},
             {21, 6, "11001"},
             {21, 16, "ARRUELA LISA 1/2"},
             {21, 87, "UN"},
             {21, 72, "012,5"},
             {21, 100, "      3,20"},
             {21, 118, "     40,00"},
             {21, 133, "12,0"},
             {22, 16, kBota},
             {23, 72, "1234,125"},
             {23, 133, "17,0"},
             {24, 16, kRemarks},
             {39, 21, "2.508,25"},
             {39, 46, "424,40"},
             {39, 75, "0,00"},
             {39, 101, "0,00"},
             {39, 126, "  8.680,75"},
             {41, 21, "350,00"},
             {41, 46, "0,00"},
             {41, 75, "0,00"},
             {41, 101, "0,00"},
             {41, 126, "  9.030,75"},
             {44, 5, "Transportes Rodoviários Pantanal Ltda"},
             {45, 89, "2"},
             {45, 92, "HQR-4F21"},
             {45, 118, "98.765.432/0001-10"},
             {46, 5, "Avenida Ernesto Geisel 3500"},
             {47, 74, "Campo Grande"},
             {47, 102, "MS"},
             {47, 120, "28.765.432-1"},
             {48, 11, "1251,625"},
             {48, 32, "VOLUMES"},
             {49, 100, "  1.300,50"},
             {49, 120, "  1.251,63"},
             {64, 118, "004521"},
         },
         // four instalments only; one remark line; no items on the stub
         {{19, 1, 150}, {22, 133, 150}, {25, 1, 150}, {65, 1, 150}, {72, 1, 150}},
         {{2, 120, TextReport::Expandido},
          {64, 118, TextReport::Expandido},
          {45, 92, TextReport::Comp12}}},
        {"company 3",
         printing::ImprimeNotaEntradaEmpresa3,
         86,
         {
             {7, 116, "XX"},
             {5, 116, "004521"},
             {12, 1, "2.556"},
             {12, 6, kOperation},
             // the supplier route: the party of the note's supplier record
             {15, 1, kSupplier},
             {15, 96, "12.345.678/0001-95"},
             {15, 136, "04/03/2024"},
             {17, 1, "Rua Antônio Maria Coelho 1840"},
             {17, 112, "79002-220"},
             {17, 136, "06/03/2024"},
             {19, 1, "Campo Grande"},
             {19, 63, "(67) 3325-1100"},
             {19, 89, "MS"},
             {19, 96, "28.345.123-4"},
             // amount in words beside the first two instalments
             {22, 58, kAmount},
             {22, 1, "4521/1"},
             {22, 22, inst},
             {22, 40, "05/04/2024"},
             {23, 1, "4521/2"},
             {23, 22, inst},
             {23, 40, "05/05/2024"},
             // items from line 30 with classification and tax situation
             {30, 1, "11001"},
             {30, 11, "ARRUELA LISA 1/2"},
             {30, 65, "A"},
             {30, 70, "000"},
             {30, 77, "UN"},
             {30, 87, "012,5"},
             {30, 97, "      3,20"},
             {30, 119, "     40,00"},
             {30, 131, "12,0"},
             {31, 11, kBota},
             {31, 65, "B"},
             {31, 70, "040"},
             {31, 77, "PAR"},
             {32, 65, "C"},
             {32, 70, "090"},
             {32, 87, "1234,125"},
             {32, 131, "17,0"},
             {33, 11, kRemarks},
             {66, 19, "2.508,25"},
             {66, 48, "424,40"},
             {66, 77, "0,00"},
             {66, 104, "0,00"},
             {66, 133, "  8.680,75"},
             {68, 19, "350,00"},
             {68, 48, "0,00"},
             {68, 77, "0,00"},
             {68, 104, "0,00"},
             {68, 133, "  9.030,75"},
             {71, 2, "Transportes Rodoviários Pantanal Ltda"},
             {71, 85, "2"},
             {71, 90, "HQR-4F21"},
             {71, 126, "98.765.432/0001-10"},
             {73, 2, "Avenida Ernesto Geisel 3500"},
             {73, 90, "Campo Grande"},
             {73, 105, "MS"},
             {73, 126, "28.765.432-1"},
             {75, 11, "1251,625"},
             {75, 20, "VOLUMES"},
             {75, 106, "  1.300,50"},
             {75, 133, "  1.251,63"},
         },
         // no time; two instalments only; one remark line
         {{19, 108, 160}, {24, 1, 160}, {31, 131, 160}, {34, 1, 160}},
         {{5, 116, TextReport::Expandido}, {71, 90, TextReport::Comp12}}},
        {"Nerivol",
         printing::ImprimeNotaEntradaNerivol,
         86,
         {
             {6, 113, "004521"},
             {14, 12, kOperation},
             {14, 56, "2.556"},
             {18, 12, kSupplier},
             {18, 101, "12.345.678/0001-95"},
             {18, 140, "04/03/2024"},
             {20, 12, "Rua Antônio Maria Coelho 1840"},
             {20, 112, "79002-220"},
             {20, 140, "06/03/2024"},
             {23, 12, "Campo Grande"},
             {23, 65, "(67) 3325-1100"},
             {23, 91, "MS"},
             {23, 98, "28.345.123-4"},
             {29, 12, "11001"},
             {29, 22, "ARRUELA LISA 1/2"},
             {29, 91, "UN"},
             {29, 96, "012,5"},
             {29, 109, "      3,20"},
             {29, 133, "     40,00"},
             {29, 147, "12,0"},
             {30, 22, kBota},
             {31, 96, "1234,125"},
             {31, 147, "17,0"},
             {32, 22, kRemarks},
             {57, 23, "2.508,25"},
             {57, 52, "424,40"},
             {57, 83, "0,00"},
             {57, 111, "0,00"},
             {57, 141, "  8.680,75"},
             {59, 23, "350,00"},
             {59, 52, "0,00"},
             {59, 83, "0,00"},
             {59, 111, "0,00"},
             {59, 141, "  9.030,75"},
             {63, 12, "Transportes Rodoviários Pantanal Ltda"},
             {63, 93, "2"},
             {63, 100, "HQR-4F21"},
             {63, 126, "98.765.432/0001-10"},
             {65, 12, "Avenida Ernesto Geisel 3500"},
             {65, 85, "Campo Grande"},
             {65, 118, "MS"},
             {65, 124, "28.765.432-1"},
             {68, 15, "1251,625"},
             {68, 38, "VOLUMES"},
             {68, 120, "  1.300,50"},
             {68, 141, "  1.251,63"},
         },
         // no mark, no amount in words, no instalments, no district, no time
         {{1, 1, 160},
          {2, 1, 160},
          {3, 1, 160},
          {4, 1, 160},
          {5, 1, 160},
          {6, 1, 112},
          {7, 1, 160},
          {20, 42, 111},
          {23, 110, 160},
          {24, 1, 160},
          {25, 1, 160},
          {26, 1, 160},
          {27, 1, 160},
          {28, 1, 160},
          {33, 1, 160}},
         {{6, 113, TextReport::Expandido}, {63, 100, TextReport::Comp12}}},
        {"Fendral",
         printing::ImprimeNotaEntradaFendral,
         100,
         {
             {1, 127, "004521"},
             {11, 12, kOperation},
             {11, 59, "2.556"},
             {15, 12, kSupplier},
             {15, 114, "12.345.678/0001-95"},
             {15, 149, "04/03/2024"},
             {17, 12, "Rua Antônio Maria Coelho 1840"},
             {17, 89, "Centro"},
             {17, 121, "79002-220"},
             {17, 149, "06/03/2024"},
             {20, 12, "Campo Grande"},
             {20, 66, "(67) 3325-1100"},
             {20, 98, "MS"},
             {20, 106, "28.345.123-4"},
             {26, 11, "11001"},
             {26, 21, "ARRUELA LISA 1/2"},
             {26, 99, "UN"},
             {26, 109, "012,5"},
             {26, 124, "      3,20"},
             {26, 145, "     40,00"},
             {26, 157, "12,0"},
             {27, 21, kBota},
             {28, 109, "1234,125"},
             {28, 157, "17,0"},
             {29, 22, kRemarks},
             {58, 23, "2.508,25"},
             {58, 52, "424,40"},
             {58, 83, "0,00"},
             {58, 111, "0,00"},
             {58, 141, "  8.680,75"},
             {61, 23, "350,00"},
             {61, 52, "0,00"},
             {61, 83, "0,00"},
             {61, 111, "0,00"},
             {61, 141, "  9.030,75"},
             {65, 12, "Transportes Rodoviários Pantanal Ltda"},
             {65, 102, "2"},
             {65, 107, "HQR-4F21"},
             {65, 133, "98.765.432/0001-10"},
             {67, 12, "Avenida Ernesto Geisel 3500"},
             {67, 87, "Campo Grande"},
             {67, 128, "MS"},
             {67, 133, "28.765.432-1"},
             {70, 15, "1251,625"},
             {70, 28, "VOLUMES"},
             {70, 120, "  1.300,50"},
             {70, 145, "  1.251,63"},
         },
         {{1, 1, 126},
          {2, 1, 160},
          {20, 118, 160},
          {21, 1, 160},
          {22, 1, 160},
          {23, 1, 160},
          {24, 1, 160},
          {25, 1, 160},
          {30, 1, 160}},
         {{1, 127, TextReport::Expandido}, {65, 107, TextReport::Comp12}}},
    };

    // Each form gets one run, which must give one output with one page. Its places, blanks,
    // attributes and page settings are then checked.
    for (const FormCase& f : forms) {
        SCOPED_TRACE(f.name);
        CapturingReport r;
        // ASSERT stops this form's checks when the layout ends silently, since nothing after that
        // could hold.
        ASSERT_TRUE(run(f.routine, r, 11));
        // A single output with a single page: items, totals and, where the form has one, the stub
        // all fit on one form.
        ASSERT_EQ(r.outputs.size(), 1u);
        const auto pages = r.lastPages();
        ASSERT_EQ(pages.size(), 1u);
        const PrintedPage& p = pages[0];
        expectPlaces(p, f.places);
        for (const auto& [line, from, to] : f.blank)
            EXPECT_EQ(p.at(line, from, to - from + 1).trimmed(), QString())
                << "line " << line << ", columns " << from << " to " << to;
        // Attributes are read from the grid cell that starts at the position, so the expected
        // attribute must sit on the cell that begins the field.
        for (const auto& [line, column, attributes] : f.attributes)
            EXPECT_EQ(attributesAt(r.outputs.back(), line, column), attributes)
                << "line " << line << ", column " << column;
        // The note lists seven entries. No form prints the advance or the last regular instalment,
        // whatever the number of slots it has.
        for (const QString& line : p.lines) {
            EXPECT_FALSE(line.contains(QStringLiteral("4521/6"))) << "a sixth instalment";
            EXPECT_FALSE(line.contains(QStringLiteral("ADT-4521"))) << "an advance";
        }

        // The 96-line forms are 150 columns wide and the others are 160, so the line count decides
        // the expected width. A form with 96 lines and another width would need this check
        // changed.
        const auto& settings = r.outputs.back().settings;
        EXPECT_EQ(settings.linhas, f.lines);
        EXPECT_EQ(settings.colunas, f.lines == 96 ? 150 : 160);
        EXPECT_EQ(settings.lpp, TextReport::Lpp::Oito);
        EXPECT_EQ(settings.fonte, TextReport::Fonte::S20cpp);
        EXPECT_TRUE(r.report.UsaGerenciadorImpr());
        // A printed note must show exactly one setup and no refusals in the capturing report, and
        // no dialog message.
        EXPECT_EQ(r.setups, 1);
        EXPECT_TRUE(r.refusals.empty()) << r.refusals.front();
        EXPECT_TRUE(dialogs->messages().empty());
        // A printed note is marked "I". The update below clears uso_interno on every note, so the
        // next form's mark check cannot pass on this form's mark.
        EXPECT_EQ(mark(11), QStringLiteral("I"));
        exec(QStringLiteral("UPDATE quelt_mat.nota_entrada SET uso_interno = NULL"));
    }

    // The Sorelo and Valonde forms print the time of printing from the server.
    for (const auto& [routine, line] :
         {std::pair<Routine, int>{printing::ImprimeNotaEntradaSorelo, 15},
          {printing::ImprimeNotaEntradaValonde, 15}}) {
        CapturingReport r;
        ASSERT_TRUE(run(routine, r, 11));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                        .match(r.lastPages().at(0).from(line, 123))
                        .hasMatch());
    }
}

// The company-3 form prints only the first 80 characters of the amount in words, on one line.
TEST_F(CompanyForms, CompanyThreePrintsOneLineOfTheAmountInWords) {
    // A one-item note whose total is set directly, and large enough that its amount in words runs
    // past 80 characters.
    NoteSpec n;
    n.key = 21;
    n.items = numberedItems(1);
    n.noteTotal = 1234567.89;
    create(n);
    CapturingReport r;
    ASSERT_TRUE(run(printing::ImprimeNotaEntradaEmpresa3, r, 21));
    const PrintedPage p = r.lastPages().at(0);
    // the 80th character is the blank after "E"
    EXPECT_EQ(
        placedAt(r.outputs.back(), 22, 58),
        QStringLiteral(
            "UM MILHAO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E SETE REAIS E "));
    EXPECT_EQ(p.line(23), QString());
    // On fullNote this field reads "  9.030,75". The twelve-character 1.234.567,89 fills it from
    // column 133 with no leading blanks.
    EXPECT_EQ(p.from(68, 133), QStringLiteral("1.234.567,89"));
}

// Where each form puts its item and remark lines. Item n prints on firstItemLine + n - 1. The
// remarks follow on the lines after the last item, in pieces of remarksWidth characters starting
// at remarksColumn.
struct LimitForm {
    const char* name;
    Routine routine;
    int firstItemLine;
    int descriptionColumn;
    int remarksColumn;
    int remarksWidth;
};

// Item and remark lines together: 20 print, 21 are refused with the message, nothing printed
// and the note left unmarked.  A piece of remarks that is only partly filled takes a line.
TEST_F(CompanyForms, EveryFormPrintsTwentyItemAndRemarkLinesAndRefusesTwentyOne) {
    // The values match the places of fullNote. Only the last form starts its remarks one column
    // right of its descriptions (22 against 21).
    const LimitForm forms[] = {
        {"Sorelo", printing::ImprimeNotaEntradaSorelo, 22, 16, 16, 122},
        {"Valonde", printing::ImprimeNotaEntradaValonde, 21, 16, 16, 122},
        {"company 3", printing::ImprimeNotaEntradaEmpresa3, 30, 11, 11, 80},
        {"Nerivol", printing::ImprimeNotaEntradaNerivol, 29, 22, 22, 133},
        {"Fendral", printing::ImprimeNotaEntradaFendral, 26, 21, 22, 133},
    };
    // Each case sets an item count and a remark length. Non-empty remarks take one line per piece,
    // up to three pieces.
    struct Case {
        int items;
        int remarkChars;  // in units of the form's remark width, plus extra characters
        int extra;
        bool prints;
    };
    // Some cases worked through: {18, 1, 1} gives one character over the width, so two pieces and
    // 18 + 2 = 20 lines, which prints; {19, 1, 1} makes 21 and is refused; {20, 0, 1} shows that
    // one character takes a line. {17, 3, 50} would need four pieces but counts three, so 17 + 3 =
    // 20 prints and the rest is dropped; {18, 3, 0} is 21 and refused. Empty remarks take no line.
    const Case cases[] = {
        {20, 0, 0, true},  {19, 1, 0, true},  {18, 1, 1, true},  {17, 3, 0, true},
        {17, 3, 50, true},  // a fourth piece is never printed
        {21, 0, 0, false}, {20, 0, 1, false}, {19, 1, 1, false}, {18, 3, 0, false},
    };
    // Keys start at 101 and rise by one per case, so every form and case gets a fresh, unmarked
    // note.
    double key = 100;
    for (const LimitForm& f : forms) {
        for (const Case& c : cases) {
            const QString remarks =
                QString(c.remarkChars * f.remarksWidth + c.extra, QLatin1Char('r'));
            SCOPED_TRACE(testing::Message()
                         << f.name << ": " << c.items << " items, remarks of " << remarks.size());
            NoteSpec n;
            n.key = ++key;
            // The company is 1 so that no layout under test hands the note elsewhere. Company 3
            // would send the Nerivol and Fendral runs to the company-3 form.
            n.company = 1;
            n.items = numberedItems(c.items);
            n.remarks = remarks;
            create(n);
            // Clears the message left by an earlier refused case, so the count below is this
            // case's alone.
            dialogs->clear();
            CapturingReport r;

            // A refusal ends the layout with the silent abort, so run returns false exactly when
            // the case must not print.
            EXPECT_EQ(run(f.routine, r, n.key), c.prints);
            // The report is left closed whether the note printed or was refused.
            EXPECT_FALSE(r.report.Aberto());
            if (c.prints) {
                ASSERT_EQ(r.outputs.size(), 1u);
                const report::GridDocument& d = r.outputs.back();
                // This is the last item's line. Its description must be "ITEM" and the item count
                // zero-padded to four digits, for example "ITEM 0017".
                const int last = f.firstItemLine + c.items - 1;
                EXPECT_EQ(placedAt(d, last, f.descriptionColumn),
                          QStringLiteral("ITEM %1").arg(c.items, 4, 10, QLatin1Char('0')));
                // Ceiling division capped at three. For the company-3 width of 80, the case {17,
                // 3, 50} gives 290 characters, (290 + 79) / 80 = 4, which is cut to 3.
                const int pieces =
                    std::min(3, int((remarks.size() + f.remarksWidth - 1) / f.remarksWidth));
                for (int i = 0; i < pieces; ++i)
                    EXPECT_EQ(placedAt(d, last + 1 + i, f.remarksColumn),
                              remarks.mid(f.remarksWidth * i, f.remarksWidth));
                // The line after the last counted piece holds nothing at the remarks column, so a
                // fourth piece never spills over.
                EXPECT_EQ(placedAt(d, last + 1 + pieces, f.remarksColumn), QString());
                // Guards the case table itself: every printing case must fit the budget of 20
                // lines.
                EXPECT_LE(c.items + pieces, 20);
                EXPECT_EQ(mark(n.key), QStringLiteral("I"));
                EXPECT_TRUE(dialogs->messages().empty());
            } else {
                // On refusal the note is neither partly printed nor marked, and a single
                // Information message gives the reason.
                EXPECT_TRUE(r.outputs.empty()) << "nothing of the note is printed";
                EXPECT_EQ(mark(n.key), QStringLiteral("-"));
                ASSERT_EQ(dialogs->messages().size(), 1u);
                EXPECT_EQ(dialogs->messages()[0].message.text,
                          QStringLiteral("A nota possui mais itens que o permitido!"));
                EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Information);
            }
            // In both outcomes the capturing report records no refusal; a refused note shows only
            // through the dialog.
            EXPECT_TRUE(r.refusals.empty());
        }
    }
}

// Sorelo's stub lists every item again, below the form's item lines; it does not count against
// the limit.
TEST_F(CompanyForms, SoreloListsAllTwentyItemsAgainOnTheStub) {
    // Twenty items, the most the form accepts, so the stub fills every line from 72 to 91.
    NoteSpec n;
    n.key = 31;
    n.items = numberedItems(20);
    create(n);
    CapturingReport r;
    ASSERT_TRUE(run(printing::ImprimeNotaEntradaSorelo, r, 31));
    const PrintedPage p = r.lastPages().at(0);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(p.at(71 + i, 9, 5), QString::number(31000 + i));
        EXPECT_EQ(p.at(71 + i, 17, 9), QStringLiteral("ITEM %1").arg(i, 4, 10, QLatin1Char('0')));
        EXPECT_EQ(p.from(71 + i, 122), padded(i));
    }
    EXPECT_EQ(p.line(92), QString());
}

// One export run for a given company. line and column locate the six-digit note number on the form
// expected, and lines is that form's line count; together they tell the forms apart.
struct Delegation {
    const char* exportName;
    Routine layout;  // the layout behind the export
    int company;
    // the form expected: a place only it fills, and its lines
    int line, column;
    int lines;
    bool delegated;
};

// The four Quenvar exports hand company 4 to Sorelo and company 5 to Valonde; Nerivol and
// Fendral hand company 3 to the company-3 form.  The delegated form is the only output and the
// call ends silently; every other company prints on the export's own form.
TEST_F(CompanyForms, DelegatingExportsHandTheNoteToTheFormOfItsCompany) {
    // Each triple is the line and column of the note number, then the line count, as in the places
    // test.
    const int sorelo[] = {3, 120, 96}, valonde[] = {2, 120, 96}, company3[] = {5, 116, 86};
    // Builds a case for the form given by one of those triples.
    auto to = [](const char* name, Routine e, int company, const int(&form)[3], bool delegated) {
        return Delegation{name, e, company, form[0], form[1], form[2], delegated};
    };
    // Each delegating export also has a case for a company it keeps, identified by its own number
    // position and line count.
    const std::vector<Delegation> cases = {
        to("quenvar", printing::ImprimeNotaEntradaQuenvar, 4, sorelo, true),
        to("quenvar", printing::ImprimeNotaEntradaQuenvar, 5, valonde, true),
        {"quenvar", printing::ImprimeNotaEntradaQuenvar, 3, 4, 117, 86, false},
        to("quenvar_continuo", printing::ImprimeNotaEntradaQuenvarContinuo, 4, sorelo, true),
        to("quenvar_continuo", printing::ImprimeNotaEntradaQuenvarContinuo, 5, valonde, true),
        {"quenvar_continuo", printing::ImprimeNotaEntradaQuenvarContinuo, 1, 4, 147, 88, false},
        to("quenvar_tamberu", printing::ImprimeNotaEntradaQuenvarTamberu, 4, sorelo, true),
        to("quenvar_tamberu", printing::ImprimeNotaEntradaQuenvarTamberu, 5, valonde, true),
        {"quenvar_tamberu", printing::ImprimeNotaEntradaQuenvarTamberu, 2, 1, 147, 88, false},
        to("quenvar_corvide", printing::ImprimeNotaEntradaQuenvarCorvide, 4, sorelo, true),
        to("quenvar_corvide", printing::ImprimeNotaEntradaQuenvarCorvide, 5, valonde, true),
        {"quenvar_corvide", printing::ImprimeNotaEntradaQuenvarCorvide, 3, 3, 147, 88, false},
        to("nerivol", printing::ImprimeNotaEntradaNerivol, 3, company3, true),
        {"nerivol", printing::ImprimeNotaEntradaNerivol, 4, 6, 113, 86, false},
        to("Fendral", printing::ImprimeNotaEntradaFendral, 3, company3, true),
        {"Fendral", printing::ImprimeNotaEntradaFendral, 5, 1, 127, 100, false},
        // the Sorelo and Valonde exports print their own forms whatever the company
        {"quenvar_sorelo", printing::ImprimeNotaEntradaSorelo, 1, 3, 120, 96, false},
        {"quenvar_valonde", printing::ImprimeNotaEntradaValonde, 3, 2, 120, 96, false},
        // Harvento reads the company and chooses nothing by it
        {"Harvento", printing::ImpressaoNotaEntradaHarvento, 4, 2, 147, 88, false},
    };
    // Keys start at 301. Each note number is 7000 + key, so key 301 prints as 007301.
    double key = 300;
    for (const Delegation& c : cases) {
        SCOPED_TRACE(testing::Message() << c.exportName << ", company " << c.company);
        NoteSpec n;
        n.key = ++key;
        // The number comes from the key, so the check below shows which note the form printed.
        n.number = 7000 + key;
        n.company = c.company;
        n.items = numberedItems(2);
        create(n);
        CapturingReport r;

        // A delegating export ends with SilentAbort after the delegated form has printed. An
        // export that keeps the note returns normally.
        bool silent = false;
        try {
            c.layout(nullptr, r.report, key);
        } catch (const ui::SilentAbort&) {
            silent = true;
        }
        EXPECT_EQ(silent, c.delegated);
        // Exactly one output even when the note is handed over: the export prints nothing of its
        // own besides the delegated form.
        ASSERT_EQ(r.outputs.size(), 1u) << "one form, the delegated one";
        const auto pages = r.lastPages();
        ASSERT_EQ(pages.size(), 1u);
        // The note number must appear zero-padded to six digits at the place only the expected
        // form fills.
        EXPECT_EQ(pages[0].at(c.line, c.column, 6),
                  QString::number(7000 + key).rightJustified(6, QLatin1Char('0')));
        EXPECT_EQ(r.outputs.back().settings.linhas, c.lines);
        EXPECT_EQ(r.setups, 1);
        EXPECT_FALSE(r.report.Aberto());
        // The mark is set whether the form printed directly or through delegation.
        EXPECT_EQ(mark(key), QStringLiteral("I"));
        EXPECT_TRUE(dialogs->messages().empty());
        EXPECT_TRUE(r.refusals.empty());
    }
}

// A note without company is not handed over: the export's own layout runs, and finds no header
// row, which needs the note's company; nothing is printed and the call ends normally.
TEST_F(CompanyForms, NoteWithoutCompanyStaysWithTheExportsOwnLayout) {
    // Created with the default company, which is then cleared, so the note exists without a
    // company.
    NoteSpec n;
    n.key = 351;
    n.items = numberedItems(2);
    create(n);
    // With codigo_empresa NULL, no export hands the note over.
    exec(
        QStringLiteral("UPDATE quelt_mat.nota_entrada SET codigo_empresa = NULL WHERE "
                       "sequencial_nota_entrada = 351"));
    // The three exports that delegate by company, each run in turn on the same note.
    for (const Routine& layout : {Routine(printing::ImprimeNotaEntradaQuenvar),
                                  Routine(printing::ImprimeNotaEntradaNerivol),
                                  Routine(printing::ImprimeNotaEntradaFendral)}) {
        CapturingReport r;
        // The call returns normally, with no SilentAbort, unlike a delegated run.
        EXPECT_TRUE(run(layout, r, 351));
        EXPECT_TRUE(r.outputs.empty());
        EXPECT_FALSE(r.report.Aberto());
        // The note is still "-" after each run, so the next layout in the loop meets the same
        // state.
        EXPECT_EQ(mark(351), QStringLiteral("-"));
    }
}

// A delegated form that refuses the note ends the delegating export the same way: message,
// nothing printed, the note not marked.
TEST_F(CompanyForms, DelegatedFormRefusesANoteOverItsLimit) {
    // ImprimeNotaEntradaQuenvarTamberu hands company 4 to ImprimeNotaEntradaSorelo, and 21 item
    // lines exceed that form's limit of 20.
    NoteSpec n;
    n.key = 401;
    n.company = 4;
    n.items = numberedItems(21);
    create(n);
    CapturingReport r;
    // The refusal comes out of the delegating export as the same SilentAbort the form raises when
    // it is called directly.
    EXPECT_THROW(printing::ImprimeNotaEntradaQuenvarTamberu(nullptr, r.report, 401),
                 ui::SilentAbort);
    EXPECT_TRUE(r.outputs.empty());
    EXPECT_FALSE(r.report.Aberto());
    EXPECT_EQ(mark(401), QStringLiteral("-"));
    // The dialog log holds exactly one text, the refusal message, and nothing else.
    EXPECT_EQ(dialogs->texts(),
              QStringList{QStringLiteral("A nota possui mais itens que o permitido!")});
}

}  // namespace
}  // namespace trevalto::test
