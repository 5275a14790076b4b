// The numbering layouts (Ostrelin, Ostrelin new form, Kestrano): the positions of each form, the
// note's first number taken from its company's sequence and written to the sequence, the note,
// the host form's row and the stock ledger; the number reused on a later print; the last six
// digits of a longer number; the rural property in place of the client; continuation forms; the
// Kestrano printer dialog; failures after the lock leaving everything as it was; and numbering
// by several processes at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/db/Error.h"
#include "platform/report/ReportSetup.h"
#include "platform/ui/SilentAbort.h"
#include "printing/NoteNumbering.h"
#include "printing/NumberingLayouts.h"
#include "printing/PrintFormat.h"
#include "support/TestDb.h"
#include "support/gui_support.h"
#include "support/host_form_stub.h"
#include "support/layout_checks.h"
#include "support/layout_fixture.h"
#include "support/print_support.h"

namespace trevalto::test {
namespace {

using printing::LayoutRoutine;

// Tests for the Ostrelin, Ostrelin new form and Kestrano layouts, which number a note on its first
// print. Notes come from `numberingNote` and `create`, and each print goes through a
// `NoteFormStub` host form into a `CapturingReport`. The fixture's `sequence`, `note` and `ledger`
// queries read back the company sequence, the note row and the stock ledger documents. Numbering
// raises the company's sequence by one and writes that number to the note, the ledger rows and the
// host form's row in one transaction. A later print reuses the number, a failure after the lock
// restores all four, and concurrent hosts each take a distinct number.
QString money(double v) { return printing::FormatMoney(v); }
// The totals on these forms are right-aligned in 10 columns, so 8680,75 becomes "  8.680,75".
QString padded(const QString& t) { return printing::PadLeftTrim(t, 10); }

// A note of company 1 not numbered yet: three items, a carrier, two typed remark lines.
NoteSpec numberingNote(double key, int items = 0) {
    // Company 1 with number 0: the note has not been numbered yet, so printing takes its number
    // from the sequence.
    NoteSpec n;
    n.key = key;
    n.number = 0;
    n.company = 1;
    n.freight = 80;
    n.grossWeight = 1300.5;
    n.netWeight = 1251.625;
    // The "\r\n" between the two remarks is printed as a single space: "Gado conferido na balança.
    // GTA 44123.".
    n.remarks = QStringLiteral("Gado conferido na balança.\r\nGTA 44123.");
    if (items > 0) {
        // With a count, item i totals i,00, so carried totals are k(k + 1)/2; without one, the
        // three cattle items below give goods of 8680,75.
        n.items = numberedItems(items);
    } else {
        n.items = {
            {QStringLiteral("BOI GORDO"), 12.5, 3.2, 40, 12, QStringLiteral("CB"), {}},
            {QStringLiteral("NOVILHA"), 5, 1234.5, 6172.5, 0, QStringLiteral("CB"), {}},
            {QStringLiteral("VACA DE DESCARTE"),
             1234.125,
             2,
             2468.25,
             17,
             QStringLiteral("CB"),
             {}},
        };
    }
    return n;
}

// Fixture: skips when there is no test database and makes the session read ambiguous fixture dates
// day first.
class NumberingLayouts : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        db->exec(QStringLiteral("SET datestyle = 'ISO, DMY'"));
    }

    // Inserts the note and its extras (sequence, item extras, rural property) as one SQL batch.
    void create(const NoteSpec& n, const NoteExtras& x) { exec(layoutNoteSql(n, x)); }

    // Prints through a layout with a host form on the note; false when the job ended silently.
    bool print(LayoutRoutine layout, CapturingReport& r, NoteFormStub& form, double key) {
        // Passes the stub as the host form the layout numbers and posts.
        return printNote(layout, r, key, static_cast<HostNoteForm*>(&form));
    }

    // Reads the company's last used note number; numbering increments it before using it.
    QString sequence(int company = 1) {
        return value(
            QStringLiteral("select sequencia_nota from quelt_mat.nota_saida_sequencia where "
                           "codigo_empresa = %1")
                .arg(company));
    }
    // Returns "number/flag/property": an unprinted note reads "0/-/", and a numbered one reads for
    // example "4621/I/" or "71/I/93001".
    QString note(double key) {
        return value(
            QStringLiteral("select concat(nota_entrada, '/', coalesce(uso_interno, '-'), '/', "
                           "id_propriedade_rural) from quelt_mat.nota_entrada where "
                           "sequencial_nota_entrada = %1")
                .arg(key));
    }
    // Joins the ledger rows through the items' materials and lists the distinct documents, "-" for
    // null. A note that was not numbered reads "PENDENTE".
    QString ledger(double key) {
        return value(
            QStringLiteral("select string_agg(distinct coalesce(c.documento, '-'), ',') from "
                           "quelt_mat.conta_corrente_estoque c join quelt_mat.item_entrada i on "
                           "i.sequencial_material = c.sequencial_material where "
                           "i.sequencial_nota_entrada = %1")
                .arg(key));
    }

    ScriptedDialogsScope dialogs;
};

// --- positions ---------------------------------------------------------------------------

struct FormCase {
    const char* name;
    LayoutRoutine layout;
    std::vector<Expected> expected;
    // Each entry gives blanks of the checked width, so the whole span must be empty.
    std::vector<Expected> blank;  // (line, column, blanks): nothing printed there
    // Texts placed where a later text of the same line prints over part of them.
    std::vector<Expected> covered = {};
};

// The same note, first number 4621 from sequence 4620, is placed on each form. In the items, BOI
// GORDO totals 40,00 at 12%, NOVILHA 6172,50 at 0% and the last 2468,25 at 17%. So the goods are
// 8680,75, the tax base column shows 424,40 and the total with the freight of 80 is 8760,75.
TEST_F(NumberingLayouts, EachFormPlacesTheNumberedNoteAtItsPositions) {
    const QString goods = padded(money(8680.75));
    const QString total = padded(money(8760.75));
    const std::vector<FormCase> cases = {
        {"Ostrelin",
         &printing::ImprimeNotaEntradaOstrelin,
         {
             {3, 130, "4621"},
             {3, 112, "X"},
             {64, 124, "4621"},
             // the operation runs under its code, printed after it
             {8, 24, "Compra para industrializa"},
             {8, 50, "1.101"},
             {11, 24, "301- Agropecuária Boa Esperança Ltda"},
             {11, 101, "12.345.678/0001-95"},
             {11, 126, "04/03/2024"},
             {13, 24, "Rua Antônio Maria Coelho 1840"},
             {13, 81, "Centro"},
             {13, 109, "79002-220"},
             {13, 126, "06/03/2024"},
             {15, 24, "Campo Grande"},
             {15, 75, "(67) 3325-1100"},
             {15, 92, "MS"},
             {15, 102, "28.345.123-4"},
             {15, 126, "06/03/2024"},
             // items in the order of their materials' names, from line 19
             {19, 24, "301001"},
             {19, 33, "BOI GORDO"},
             {19, 89, "010"},
             {19, 93, "CB"},
             {19, 95, "    12,500"},
             {19, 107, "      3,20"},
             {19, 122, "     40,00"},
             {19, 133, "12%"},
             {20, 33, "NOVILHA"},
             {20, 95, "     5,000"},
             {20, 107, "  1.234,50"},
             {20, 133, "0%"},
             {21, 95, "  1234,125"},
             {21, 133, "17%"},
             {36, 33, "Gado conferido na balança. GTA 44123."},
             {41, 24, money(2508.25)},
             {41, 41, money(424.40)},
             {41, 72, "0,00"},
             {41, 94, "0,00"},
             {41, 105, goods},
             {43, 24, "80,00"},
             {43, 52, "0,00"},
             {43, 105, total},
             {46, 24, "Transportes Rodoviários Pantanal Ltda"},
             {46, 91, "2"},
             {46, 109, "MS"},
             {46, 114, "98.765.432/0001-10"},
             {48, 24, "Avenida Ernesto Geisel 3500"},
             {48, 81, "Campo Grande"},
             {50, 30, "1251,625"},
             {50, 46, "VOLUMES"},
             {50, 102, " 1.300,500"},
             {50, 119, " 1.251,625"},
             {53, 78, "CODIGO DO POSTO FISCAL: 521-6"},
         },
         {{50, 64, "        "}, {22, 1, QString(136, ' ')}, {37, 1, QString(136, ' ')}}},
        {"Ostrelin new form",
         &printing::ImprimeNotaEntradaOstrelinNovo,
         {
             {3, 130, "4621"},
             {64, 124, "4621"},
             {19, 24, "301001"},
             {19, 33, "BOI GORDO"},
             {19, 80, "010"},
             {19, 96, "      3,20"},
             {19, 111, "     40,00"},
             {19, 123, "12%"},
             {19, 127, "5%"},
             {19, 129, "2,00"},
             {20, 123, "0%"},
             {20, 127, "0%"},
             {20, 129, "0,00"},
             {41, 105, goods},
             {43, 105, total},
             {53, 78, "CODIGO DO POSTO FISCAL: 521-6"},
         },
         {},
         // the form's unit, quantity and unit value boxes are narrower than their values
         {{19, 88, "CB"}, {19, 89, "    12,500"}}},
        {"Kestrano",
         &printing::ImprimeNotaEntradaKestrano,
         {
             {2, 75, "XX"},
             {7, 1, "Compra para industrialização"},
             {7, 33, "1.101"},
             {10, 2, "Agropecuária Boa Esperança Ltda"},
             {10, 63, "12.345.678/0001-95"},
             {10, 86, "04/03/2024"},
             {12, 2, "Rua Antônio Maria Coelho 1840"},
             {12, 48, "Centro"},
             {12, 73, "79002-220"},
             {12, 86, "06/03/2024"},
             {14, 2, "Campo Grande"},
             {14, 45, "(67) 3325-1100"},
             {14, 59, "MS"},
             {14, 63, "28.345.123-4"},
             {22, 1, "301001"},
             {22, 7, "BOI GORDO"},
             {22, 48, "010"},
             {22, 52, "CB"},
             {22, 55, "     012,5"},
             {22, 65, "    3,2000"},
             {22, 79, "     40,00"},
             {22, 91, "12%"},
             {23, 65, "1.234,5000"},
             {24, 55, "  1234,125"},
             {25, 20, "Gado conferido na balança. GTA 44123."},
             {42, 8, money(2508.25)},
             {42, 24, money(424.40)},
             {42, 50, "0,00"},
             {42, 70, "0,00"},
             {42, 80, goods},
             {44, 8, "80,00"},
             {44, 24, "0,00"},
             {44, 80, total},
             {47, 4, "Transportes Rodoviários Pantanal Ltda"},
             {47, 58, "2"},
             {47, 75, "98.765.432/0001-10"},
             {49, 4, "Avenida Ernesto Geisel 3500"},
             {49, 48, "Campo Grande"},
             {49, 71, "MS"},
             {49, 75, "28.765.432-1"},
             {51, 10, "1251,625"},
             {51, 20, "VOLUMES"},
             {51, 72, " 1.300,500"},
             {51, 85, " 1.251,625"},
         },
         {{23, 91, "   "}, {26, 1, QString(166, ' ')}}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses key 301 and sequence 4620, so each form shows number 4621.
        NoteSpec n = numberingNote(301);
        NoteExtras x;
        x.sequence = 4620;
        // Extras per item: item type "M", the code printed at column 89 or 80 (or 48 on Kestrano)
        // and the extra rate, 5 for the first item only.
        x.items = {{QStringLiteral("M"), QStringLiteral("010"), {}, 5},
                   {QStringLiteral("M"), QStringLiteral("020"), {}, 0},
                   {QStringLiteral("M"), QStringLiteral("090"), {}, 0}};
        create(n, x);
        NoteFormStub form(conn.get(), 301);
        CapturingReport r;
        ASSERT_TRUE(print(c.layout, r, form, 301));
        const auto pages = r.lastPages();
        ASSERT_EQ(pages.size(), 1u);
        // `expectPlaced` is given the case name so failures say which form they come from.
        expectPlaced(pages[0], c.expected, c.name);
        expectPlaced(pages[0], c.blank, "blank");
        for (const Expected& e : c.covered)
            EXPECT_EQ(cellAt(r.outputs.back(), 0, e.line, e.column), e.text)
                << e.line << "/" << e.column;
        EXPECT_TRUE(r.refusals.empty()) << r.refusals.front();
    }
    // None of the three jobs raised a message box.
    EXPECT_TRUE(dialogs->messages().empty());
}

// The Ostrelin grid holds every position it prints: at 80 columns the number (column 130), the
// dates and the totals would fall outside it.
TEST_F(NumberingLayouts, OstrelinGridHoldsTheNumberAndTheTotals) {
    // Checks the form definitions themselves: the rightmost column any header, total or item
    // position uses must fit the configured columns.
    for (const printing::NumberingForm* f :
         {&printing::ostrelinForm(), &printing::ostrelinNovoForm()}) {
        EXPECT_EQ(f->page.linhas, 68);
        EXPECT_EQ(f->page.lpp, TextReport::Lpp::Oito);
        EXPECT_EQ(f->page.fonte, TextReport::Fonte::S17cpp);
        // These forms set no print manager choice of their own.
        EXPECT_FALSE(f->page.usaGerenciador.has_value());
        int widest = 0;
        for (const auto& p : f->header) widest = std::max(widest, p.at.column);
        for (const auto& p : f->totals) widest = std::max(widest, p.at.column);
        for (const auto& p : f->items) widest = std::max(widest, p.column);
        EXPECT_LE(widest, *f->page.colunas);
    }
    create(numberingNote(302), {.sequence = 4620});
    NoteFormStub form(conn.get(), 302);
    CapturingReport r;
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaOstrelin, r, form, 302));
    // The captured job's settings confirm the 136-column grid, which holds the number at column
    // 130.
    EXPECT_EQ(r.outputs.back().settings.colunas, 136);
    const auto pages = r.lastPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].from(3, 130), QStringLiteral("4621"));
    EXPECT_EQ(pages[0].from(41, 105), padded(money(8680.75)));
    EXPECT_EQ(pages[0].from(43, 105), padded(money(8760.75)));
    EXPECT_TRUE(r.refusals.empty()) << r.refusals.front();
}

// --- numbering ---------------------------------------------------------------------------

TEST_F(NumberingLayouts, FirstPrintNumbersTheNoteEverywhereAndLaterPrintsReuseTheNumber) {
    // Sequence 4620, so the first print takes 4621.
    create(numberingNote(311), {.sequence = 4620});
    // Another company's sequence is not touched.
    exec(QStringLiteral("insert into quelt_mat.nota_saida_sequencia values (2, 9000)"));
    NoteFormStub form(conn.get(), 311);
    CapturingReport r;
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaOstrelin, r, form, 311));

    // Company 1's sequence moved from 4620 to 4621, and company 2's stays at 9000.
    EXPECT_EQ(sequence(), QStringLiteral("4621"));
    EXPECT_EQ(sequence(2), QStringLiteral("9000"));
    // The note, the ledger documents and the host form's field all carry 4621, and the note is
    // flagged "I".
    EXPECT_EQ(note(311), QStringLiteral("4621/I/"));
    EXPECT_EQ(ledger(311), QStringLiteral("4621"));
    EXPECT_EQ(form.FieldText("nota_entrada"), "4621");
    // The host row was posted and committed once and left with no pending updates.
    EXPECT_FALSE(form.Editing());
    EXPECT_EQ(form.commits, 1);
    EXPECT_FALSE(form.query().updatesPending());
    EXPECT_EQ(r.lastPages()[0].from(3, 130), QStringLiteral("4621"));
    // Committed: another session sees it.
    ConnPtr other = connect();
    // The check runs on a second connection, so it only passes if the numbering was committed.
    EXPECT_EQ(scalar(other.get(), QStringLiteral("select sequencia_nota from "
                                                 "quelt_mat.nota_saida_sequencia where "
                                                 "codigo_empresa = 1")),
              QStringLiteral("4621"));

    // The next note of the company takes the next number; the first keeps its own.
    NoteSpec second = numberingNote(312);
    create(second, {});
    NoteFormStub secondForm(conn.get(), 312);
    // Kestrano draws from the same company sequence: the second note gets 4622.
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaKestrano, r, secondForm, 312));
    EXPECT_EQ(note(312), QStringLiteral("4622/I/"));

    NoteFormStub again(conn.get(), 311);
    CapturingReport r2;
    // Reprinting note 311 takes no number and does not post the host row; the form still shows
    // 4621.
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaOstrelinNovo, r2, again, 311));
    EXPECT_EQ(sequence(), QStringLiteral("4622"));
    EXPECT_EQ(note(311), QStringLiteral("4621/I/"));
    EXPECT_EQ(again.posts, 0);
    EXPECT_EQ(r2.lastPages()[0].from(3, 130), QStringLiteral("4621"));
}

TEST_F(NumberingLayouts, PrintsTheLastSixDigitsOfALongerNumber) {
    // Numbers of up to six digits print unpadded; longer ones keep their last six digits, so
    // 1000000 prints "000000".
    EXPECT_EQ(printing::printedNoteNumber(4621), QStringLiteral("4621"));
    EXPECT_EQ(printing::printedNoteNumber(999999), QStringLiteral("999999"));
    EXPECT_EQ(printing::printedNoteNumber(1000000), QStringLiteral("000000"));

    // Sequence 1234566 gives number 1234567: the full number is stored, and "234567" is printed at
    // the top and on the stub.
    create(numberingNote(321), {.sequence = 1234566});
    NoteFormStub form(conn.get(), 321);
    CapturingReport r;
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaOstrelin, r, form, 321));
    EXPECT_EQ(note(321), QStringLiteral("1234567/I/"));
    const auto pages = r.lastPages();
    EXPECT_EQ(pages[0].from(3, 130), QStringLiteral("234567"));
    EXPECT_EQ(pages[0].from(64, 124), QStringLiteral("234567"));
}

// A property id on the host form replaces the client's name line, registry, address, district,
// postal code and state registry with the property's.
TEST_F(NumberingLayouts, RuralPropertyOfTheFormReplacesTheClientsData) {
    NoteExtras x;
    x.sequence = 70;
    x.property.id = 93001;
    x.property.district = QStringLiteral("Zona Rural");
    create(numberingNote(331), x);
    NoteFormStub form(conn.get(), 331);
    form.property = 93001;
    CapturingReport r;
    // Sequence 70 gives number 71.
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaOstrelin, r, form, 331));
    const auto pages = r.lastPages();
    expectPlaced(pages[0], {
                               {11, 24, "331- Agropecuária Boa Esperança Ltda"},
                               {11, 101, "11.222.333/0001-81"},
                               {13, 24, "Fazenda Três Marias - Rodovia MS-162 km 18"},
                               {13, 81, "Zona Rural"},
                               {13, 109, "79990-000"},
                               {15, 102, "28.999.111-0"},
                           });
    // The property has no city and no state: nothing printed there.
    EXPECT_EQ(pages[0].at(15, 24, 50).trimmed(), QString());
    EXPECT_EQ(pages[0].at(15, 92, 5).trimmed(), QString());
    // The property is written to the note with its number.
    EXPECT_EQ(note(331), QStringLiteral("71/I/93001"));

    // A property id that does not exist leaves the client's data.
    create(numberingNote(332), {});
    NoteFormStub other(conn.get(), 332);
    other.property = 93999;
    CapturingReport r2;
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaOstrelin, r2, other, 332));
    expectPlaced(r2.lastPages()[0], {{13, 24, "Rua Antônio Maria Coelho 1840"},
                                     {15, 24, "Campo Grande"},
                                     {11, 101, "12.345.678/0001-95"}});
    EXPECT_EQ(note(332), QStringLiteral("72/I/"));
}

// Note 341 has no carrier of its own, so the form's choice of carrier 2.0 is used, and "PROPRIO"
// appears at the start of the carrier line.
TEST_F(NumberingLayouts, ClientAndCarrierComeFromTheHostFormsRow) {
    // A note without carrier: Kestrano takes the carrier chosen on the form.
    NoteSpec n = numberingNote(341);
    n.carrier = 0;
    create(n, {.sequence = 10});
    NoteFormStub form(conn.get(), 341);
    form.carrier = QVariant(2.0);
    CapturingReport r;
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaKestrano, r, form, 341));
    EXPECT_EQ(r.lastPages()[0].at(47, 4, 7), QStringLiteral("PROPRIO"));

    // Without a carrier on the note or the form there is no header row: nothing is numbered or
    // printed.
    create(numberingNote(342), {});
    // With the carrier nulled on the note and no carrier on the form, the header query returns no
    // row.
    exec(
        QStringLiteral("update quelt_mat.nota_entrada set sequencial_transportadora = null where "
                       "sequencial_nota_entrada = 342"));
    NoteFormStub bare(conn.get(), 342);
    CapturingReport r2;
    // The job still counts as ended normally, yet it prints and numbers nothing: the note stays
    // "0/-/" and the sequence stays at 11, taken by note 341.
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaKestrano, r2, bare, 342));
    EXPECT_TRUE(r2.outputs.empty());
    EXPECT_FALSE(r2.report.Aberto());
    EXPECT_EQ(note(342), QStringLiteral("0/-/"));
    EXPECT_EQ(sequence(), QStringLiteral("11"));
}

// A cancelled printer set-up ends Kestrano before the lock: `print` returns false, and the
// sequence, the note and the host row are untouched.
TEST_F(NumberingLayouts, KestranoCancelledSetUpEndsBeforeAnythingIsNumbered) {
    create(numberingNote(351), {.sequence = 500});
    NoteFormStub form(conn.get(), 351);
    CapturingReport r;
    r.report.setSetupFunction(report::cancelledSetup());
    EXPECT_FALSE(print(&printing::ImprimeNotaEntradaKestrano, r, form, 351));
    EXPECT_TRUE(r.outputs.empty());
    EXPECT_FALSE(r.report.Aberto());
    EXPECT_EQ(sequence(), QStringLiteral("500"));
    EXPECT_EQ(note(351), QStringLiteral("0/-/"));
    EXPECT_EQ(form.posts, 0);

    // Kestrano shows the dialog at every job, Ostrelin never.
    CapturingReport shown;
    // After two Kestrano jobs on one report, both showed the dialog; the Ostrelin job after them
    // does not raise the count.
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaKestrano, shown, form, 351));
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaKestrano, shown, form, 351));
    EXPECT_EQ(shown.setups, 2);
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaOstrelin, shown, form, 351));
    EXPECT_EQ(shown.setups, 2);
}

// --- failures ----------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    // An empty string means no SQL is run before printing.
    QString setUp;                           // SQL run before printing
    // An empty function leaves the host form as created.
    std::function<void(NoteFormStub&)> arm;  // prepares the host form
};

// Each case fails at a different step after the sequence is locked: posting the host row, updating
// the ledger through a rejecting trigger, or finding no sequence row. In each case everything must
// roll back.
TEST_F(NumberingLayouts, FailureAfterTheLockLeavesSequenceNoteLedgerAndRowAsTheyWere) {
    const std::vector<FailureCase> cases = {
        {"the host row cannot be posted",
         {},
         [](NoteFormStub& f) {
             f.beforePost = [] {
                 throw std::runtime_error("registro bloqueado por outro usuário");
             };
         }},
        {"the stock ledger refuses the number, after the sequence and the note were updated",
         QStringLiteral(
             "create or replace function public.recusa() returns trigger language plpgsql as "
             "$$ begin raise exception 'documento recusado'; end $$;"
             "create trigger recusa before update on quelt_mat.conta_corrente_estoque for each "
             "row execute function public.recusa();"),
         {}},
        {"the company has no note sequence",
         QStringLiteral("delete from quelt_mat.nota_saida_sequencia where codigo_empresa = 1"),
         {}},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        NoteSpec n = numberingNote(361);
        // A note already numbered 77 is printed with Ostrelin here, and the assertions require
        // "77/-/" unchanged after each failure.
        n.number = 77;
        create(n, {.sequence = 4620});
        // Drops the previous case's trigger, so each case fails only for its own reason.
        exec(QStringLiteral("drop trigger if exists recusa on quelt_mat.conta_corrente_estoque"));
        if (!c.setUp.isEmpty()) exec(c.setUp);
        // Taken after the case's SQL, so a deleted sequence compares against its own missing
        // value.
        const QString sequenceBefore = sequence();

        NoteFormStub form(conn.get(), 361);
        if (c.arm) c.arm(form);
        CapturingReport r;
        EXPECT_THROW(print(&printing::ImprimeNotaEntradaOstrelin, r, form, 361), std::exception);

        EXPECT_EQ(sequence(), sequenceBefore);
        EXPECT_EQ(note(361), QStringLiteral("77/-/"));
        EXPECT_EQ(ledger(361), QStringLiteral("PENDENTE"));
        // The host row's changes are cancelled.
        EXPECT_EQ(form.FieldText("nota_entrada"), "77");
        EXPECT_FALSE(form.Editing());
        EXPECT_FALSE(form.query().updatesPending());
        // The host form's edits were cancelled exactly once, and the row shows 77 again.
        EXPECT_EQ(form.cancels, 1);
        // Nothing is printed, the component is free, the connection has no transaction left and
        // the lock is released.
        EXPECT_TRUE(r.outputs.empty());
        EXPECT_FALSE(r.report.Aberto());
        // The failing job left no open transaction on the module's connection.
        EXPECT_FALSE(db->inTransaction());
        ConnPtr other = connect();
        // A NOWAIT exclusive lock from another session fails at once if the sequence table were
        // still locked, so this statement succeeding shows the lock was released.
        execSql(other.get(), QStringLiteral("begin; lock table quelt_mat.nota_saida_sequencia in "
                                            "exclusive mode nowait; rollback;"));
    }
    exec(QStringLiteral("drop trigger if exists recusa on quelt_mat.conta_corrente_estoque"));

    // With the cause gone the same note is numbered.
    NoteFormStub form(conn.get(), 361);
    // Restores company 1's sequence for the case that deleted it; when the row exists, ON CONFLICT
    // DO NOTHING keeps it as it is.
    exec(
        QStringLiteral("insert into quelt_mat.nota_saida_sequencia values (1, 4620) on conflict "
                       "do nothing"));
    CapturingReport r;
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaOstrelin, r, form, 361));
    // With the causes removed, the note that kept 77 through the failures is numbered 4621.
    EXPECT_EQ(note(361), QStringLiteral("4621/I/"));
    EXPECT_EQ(ledger(361), QStringLiteral("4621"));
}

// Two hosts may both see the same note unnumbered before either takes the lock: the second, once
// it holds the lock, finds the note numbered and keeps that number instead of taking another.
TEST_F(NumberingLayouts, ANoteNumberedMeanwhileKeepsItsNumber) {
    create(numberingNote(381), {.sequence = 500});
    NoteFormStub first(conn.get(), 381);
    NoteFormStub second(conn.get(), 381);  // opened before the first host numbered the note
    // Both stubs were opened while the note was unnumbered; the second numbering, under the lock,
    // finds 501 already written and returns it.
    EXPECT_EQ(printing::numberNote(first, {.nota = 381, .empresa = 1}), 501.0);
    EXPECT_EQ(printing::numberNote(second, {.nota = 381, .empresa = 1}), 501.0);
    EXPECT_EQ(sequence(), QStringLiteral("501")) << "one number taken, not two";
    EXPECT_EQ(note(381), QStringLiteral("501/I/"));
    // The second host form is updated to the stored number and left out of edit mode.
    EXPECT_EQ(second.FieldText("nota_entrada"), "501");
    EXPECT_FALSE(second.Editing());
}

TEST_F(NumberingLayouts, MissingSequenceIsReportedInWords) {
    create(numberingNote(371), {});
    // Deletes every company's sequence, so numbering note 371 cannot find one.
    exec(QStringLiteral("delete from quelt_mat.nota_saida_sequencia"));
    NoteFormStub form(conn.get(), 371);
    try {
        printing::numberNote(form, {.nota = 371, .empresa = 1});
        ADD_FAILURE() << "numbered without a sequence";
    } catch (const std::runtime_error& e) {
        // The exception text equals `noSequenceMessage(1)`, and that message is pinned to its
        // wording.
        EXPECT_EQ(QString::fromUtf8(e.what()), printing::noSequenceMessage(1));
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Sequência de notas da empresa 1 não encontrada."));
    }
}

// --- continuation ------------------------------------------------------------------------

TEST_F(NumberingLayouts, OstrelinKeepsTwentyItemsOnOneFormAndCarriesTheTwentyFirst) {
    // Sequence 0, so note 381 is numbered 1 and note 382, created next, 2.
    create(numberingNote(381, 20), {.sequence = 0});
    NoteFormStub twenty(conn.get(), 381);
    CapturingReport r;
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaOstrelin, r, twenty, 381));
    auto pages = r.lastPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].at(19, 33, 9), QStringLiteral("ITEM 0001"));
    EXPECT_EQ(pages[0].at(38, 33, 9), QStringLiteral("ITEM 0020"));
    EXPECT_EQ(pages[0].at(50, 64, 8), QString(8, ' '));

    create(numberingNote(382, 21), {});
    NoteFormStub form(conn.get(), 382);
    CapturingReport r2;
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaOstrelin, r2, form, 382));
    pages = r2.lastPages();
    ASSERT_EQ(pages.size(), 2u);
    // Here 19 · 20 / 2 = 190. On a continued form the last item line is needed for the carried-out
    // text, so only 19 items fit.
    const double carried = 19 * 20 / 2;  // items 1 to 19
    // First form: 19 items, the carried-out total, the asterisks, the number on the stub.
    EXPECT_EQ(pages[0].at(37, 33, 9), QStringLiteral("ITEM 0019"));
    // The continued form keeps the header, the number and the fiscal post line, shows "DIVERSAS"
    // and fills the totals, carrier and volume places with asterisks.
    expectPlaced(pages[0], {
                               {38, 32, "A TRANSPORTAR....    " + money(carried)},
                               {3, 130, "2"},
                               {64, 124, "2"},
                               {50, 64, "DIVERSAS"},
                               {41, 24, "******"},
                               {41, 114, "******"},
                               {43, 94, "******"},
                               {46, 24, "****************"},
                               {46, 109, "***"},
                               {48, 114, "*********"},
                               {50, 119, "*******"},
                               {53, 78, "CODIGO DO POSTO FISCAL: 521-6"},
                           });
    // Second form: the header again, the carried-in total, two items, the totals.
    expectPlaced(pages[1], {
                               {3, 130, "2"},
                               {11, 24, "382- Agropecuária"},
                               {19, 32, "DE TRANSPORTE .....  " + money(carried)},
                               {20, 33, "ITEM 0020"},
                               {21, 33, "ITEM 0021"},
                               {41, 105, padded(money(231))},
                               {64, 124, "2"},
                               {53, 78, "CODIGO DO POSTO FISCAL: 521-6"},
                           });
    EXPECT_EQ(pages[1].at(50, 64, 8), QString(8, ' '));
    // Nothing is printed after item 21 on the second form.
    EXPECT_EQ(pages[1].from(22, 1), QString());

    // 37 items fill the first two forms (19 and 18); no third form without items.
    create(numberingNote(383, 37), {});
    NoteFormStub full(conn.get(), 383);
    CapturingReport r3;
    ASSERT_TRUE(print(&printing::ImprimeNotaEntradaOstrelin, r3, full, 383));
    pages = r3.lastPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].at(37, 33, 9), QStringLiteral("ITEM 0037"));
    // The total of the 37 items is 37 · 38 / 2 = 703, on the second and last form.
    EXPECT_EQ(pages[1].from(41, 105), padded(money(37 * 38 / 2)));
}

TEST_F(NumberingLayouts, KestranoChangesFormWhenTheItemsExceedTheFirstForm) {
    struct Case {
        int items;
        size_t forms;
    };
    // Counted as the original counted them, 28 items would make "one form"; they take three.
    for (const Case c : {Case{14, 1}, Case{15, 2}, Case{27, 2}, Case{28, 3}}) {
        SCOPED_TRACE(c.items);
        // Keys 404, 405, 417 and 418 keep the cases apart; sequence 0 is set for each.
        const double key = 390 + c.items;
        create(numberingNote(key, c.items), {.sequence = 0});
        NoteFormStub form(conn.get(), key);
        CapturingReport r;
        ASSERT_TRUE(print(&printing::ImprimeNotaEntradaKestrano, r, form, key));
        const auto pages = r.lastPages();
        ASSERT_EQ(pages.size(), c.forms);
        EXPECT_EQ(pages[0].at(22, 7, 9), QStringLiteral("ITEM 0001"));
        if (c.forms == 1) {
            EXPECT_EQ(pages[0].at(35, 7, 9), QStringLiteral("ITEM 0014"));
            EXPECT_EQ(pages[0].from(42, 80), padded(money(105)));
            continue;
        }
        EXPECT_EQ(pages[0].at(35, 7, 9), QStringLiteral("ITEM 0014"));
        EXPECT_EQ(pages[0].from(36, 28), "A TRANSPORTAR....    " + money(105));
        EXPECT_EQ(pages[0].at(42, 82, 6), QStringLiteral("******"));
        EXPECT_EQ(pages[0].at(47, 60, 8), QStringLiteral("********"));
        EXPECT_EQ(pages[1].from(23, 1), "DE TRANSPORTE .....  " + money(105));
        EXPECT_EQ(pages[1].at(24, 7, 9), QStringLiteral("ITEM 0015"));
        // The client's name is repeated on the continued form.
        EXPECT_EQ(pages[1].at(10, 2, 12), QStringLiteral("Agropecuária"));
        // The last form's total covers every item, for example 28 · 29 / 2 = 406.
        const double all = c.items * (c.items + 1) / 2;
        EXPECT_EQ(pages.back().from(42, 80), padded(money(all)));
    }
}

// --- concurrency -------------------------------------------------------------------------

// Several hosts, each its own process with its own connection, print different notes of one
// company at the same time: every note gets its own number, the numbers follow each other and
// the sequence ends at the last.
TEST_F(NumberingLayouts, ConcurrentHostsTakeDistinctConsecutiveNumbers) {
    // Four processes number six notes each: 24 notes from sequence 5000.
    constexpr int kHosts = 4;
    constexpr int kNotesEach = 6;
    constexpr double kFirstKey = 3101;
    // Only the first created note sets the company sequence, to 5000; the others pass -1.0 for the
    // sequence.
    for (int i = 0; i < kHosts * kNotesEach; ++i)
        create(numberingNote(kFirstKey + i, 2), {.sequence = i == 0 ? 5000.0 : -1.0});
    // Every numbering transaction lasts a little while it holds the lock, so that the hosts
    // really run into each other.
    exec(QStringLiteral(
        "create function public.slow_numbering() returns trigger language plpgsql as $$ begin "
        "perform pg_sleep(0.01); return new; end $$;"
        "create trigger slow_numbering before update of nota_entrada on quelt_mat.nota_entrada for "
        "each row execute function public.slow_numbering();"));
    // Captured before forking, so each child opens its own connection to the same database.
    const QString conninfo = testConninfo();

    // A pipe whose write end is held by the parent: each child blocks in read until the parent
    // closes it, so all start together.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> hosts;
    for (int h = 0; h < kHosts; ++h) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child never returns into the test: each outcome ends in `_exit`, with codes 10 to 13
        // for the step that failed.
        if (pid == 0) {
            // A host: its own connection for the module's database and for its form.
            close(start[1]);
            char go;
            if (read(start[0], &go, 1) < 0) _exit(10);
            PGconn* own = PQconnectdb(conninfo.toUtf8().constData());
            if (PQstatus(own) != CONNECTION_OK) _exit(11);
            // Discards server notices on the child's connection.
            PQsetNoticeProcessor(
                own, [](void*, const char*) {}, nullptr);
            // Binds the child's connection as "Data_Base", so the layout's queries in this process
            // run on it.
            db::Database::find(QStringLiteral("Data_Base"))->bindHandle(own);
            int status = 0;
            try {
                for (int k = 0; k < kNotesEach; ++k) {
                    const double key = kFirstKey + h * kNotesEach + k;
                    NoteFormStub form(own, key);
                    CapturingReport r;
                    printing::ImprimeNotaEntradaOstrelin(static_cast<HostNoteForm*>(&form),
                                                         r.report, key);
                    // The printed number is the one the note got.
                    const auto pages = plainTextPages(r.outputs.back());
                    if (pages.empty() ||
                        pages[0].from(3, 130).toStdString() != form.FieldText("nota_entrada"))
                        status = 12;
                }
            } catch (...) {
                status = 13;
            }
            _exit(status);
        }
        hosts.push_back(pid);
    }
    // Closing the last write end makes every blocked read return, which releases the hosts.
    close(start[0]);
    close(start[1]);  // all hosts start now
    for (pid_t pid : hosts) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // Non-zero exit codes name the failing step; a crash or signal also fails.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "host exited with " << WEXITSTATUS(status);
    }

    const int notes = kHosts * kNotesEach;
    // 24 distinct numbers from 5001 to 5024, and every note flagged "I".
    EXPECT_EQ(
        value(QStringLiteral(
                  "select count(distinct nota_entrada) || '/' || min(nota_entrada) || '/' || "
                  "max(nota_entrada) || '/' || count(*) filter (where uso_interno = 'I') from "
                  "quelt_mat.nota_entrada where sequencial_nota_entrada between %1 and %2")
                  .arg(kFirstKey)
                  .arg(kFirstKey + notes - 1)),
        QStringLiteral("%1/5001/%2/%1").arg(notes).arg(5000 + notes));
    // The sequence ends at 5000 + 24 = 5024, so no number was skipped or taken twice.
    EXPECT_EQ(sequence(), QString::number(5000 + notes));
    // Every ledger row carries its own note's number.
    EXPECT_EQ(
        value(QStringLiteral(
                  "select count(*) from quelt_mat.conta_corrente_estoque c join "
                  "quelt_mat.item_entrada i on i.sequencial_material = c.sequencial_material join "
                  "quelt_mat.nota_entrada n on n.sequencial_nota_entrada = "
                  "i.sequencial_nota_entrada where n.sequencial_nota_entrada between %1 and %2 and "
                  "c.documento is distinct from n.nota_entrada::text")
                  .arg(kFirstKey)
                  .arg(kFirstKey + notes - 1)),
        QStringLiteral("0"));
}

}  // namespace
}  // namespace trevalto::test
