// The Quenvar continuous layout: form changes with carried totals and asterisk fill, the last
// item moving with the remarks, the header block on every form, the guarded company lookup and
// the clean-up that closes the report also when the job fails.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/db/Error.h"
#include "printing/PrintFormat.h"
#include "printing/QuenvarLayouts.h"
#include "support/TestDb.h"
#include "support/gui_support.h"
#include "support/note_fixture.h"
#include "support/print_support.h"

namespace trevalto::test {
namespace {

using printing::ImprimeNotaEntradaQuenvarContinuo;

// Tests for the Quenvar continuous entry-note layout, run against a test database with notes built
// by the `note` helper. Each test prints through `ImprimeNotaEntradaQuenvarContinuo` into a
// `CapturingReport` and reads the captured pages cell by cell. A form holds 25 items, or 24 below
// the carried-in line. A continued form ends with the running total and asterisks in the total,
// carrier and volume places; the last form gets the real totals. The set-up dialog count, the
// dialog messages and the note's `uso_interno` flag are checked after each job, including jobs
// that fail.
QString money(double v) { return printing::FormatMoney(v); }
// Pads the number to four digits with zeros, so 7 gives "ITEM 0007". The nine characters are why
// the tests read nine columns at column 14.
QString itemName(int i) { return QStringLiteral("ITEM %1").arg(i, 4, 10, QLatin1Char('0')); }

// The places of the total, carrier and volume blocks, as (line, column) and the asterisk text
// a form that is not the last carries there.
const struct {
    // `expectFill` compares `strlen(asterisks)` characters at each place. `expectTotals` only
    // checks that the first character there is not an asterisk, so one table covers both the
    // continued and the last form.
    int line, column;
    const char* asterisks;
} kFill[] = {
    {57, 17, "********"},  {57, 50, "********"},  {57, 85, "********"}, {57, 115, "********"},
    {57, 145, "********"}, {59, 17, "********"},  {59, 50, "********"}, {59, 85, "********"},
    {59, 115, "********"}, {59, 145, "********"}, {63, 2, "********"},  {63, 99, "*"},
    {63, 107, "********"}, {63, 133, "********"}, {65, 2, "********"},  {65, 96, "********"},
    {65, 126, "**"},       {65, 133, "********"}, {67, 5, "********"},  {67, 23, "********"},
    {67, 126, "********"}, {67, 151, "********"},
};

// Fixture over `DbTest`. The `dialogs` member scripts and records message boxes, so warnings can
// be asserted without a user.
class QuenvarContinuousLayout : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // Without a test database the test is skipped, and no statement may run on `db`.
        if (IsSkipped()) return;
        // Makes the session read ambiguous dates in the fixture SQL day first, matching dates such
        // as "04/03/2024" that `expectHeaderBlock` expects.
        db->exec(QStringLiteral("SET datestyle = 'ISO, DMY'"));
    }

    // Inserts a note whose key is also its printed number, with `items` numbered items (item i
    // totals i,00) and the given remarks, and returns the spec for later checks.
    NoteSpec note(double key, int items, const QString& remarks = {}) {
        NoteSpec n;
        n.key = key;
        n.number = key;
        n.items = numberedItems(items);
        n.remarks = remarks;
        // The freight of 5 is the second total line that `expectTotals` checks, and it is added to
        // the goods for the grand total.
        n.freight = 5;
        exec(noteSql(n));
        return n;
    }

    // Checks the block repeated at the top of every form: key 2 prints as "000002" both near the
    // top and on the stub near the bottom of the form, followed by operation, client, dates and
    // address.
    static void expectHeaderBlock(const PrintedPage& p, double key) {
        const QString number = QStringLiteral("%1").arg(qint64(key), 6, 10, QLatin1Char('0'));
        EXPECT_EQ(p.at(3, 122, 2), QStringLiteral("XX"));
        EXPECT_EQ(p.at(4, 147, 6), number);
        EXPECT_EQ(p.at(84, 147, 6), number);
        EXPECT_EQ(p.at(10, 2, 28), QStringLiteral("Compra para industrialização"));
        EXPECT_EQ(p.at(10, 55, 5), QStringLiteral("1.101"));
        EXPECT_EQ(p.at(13, 2, 12), QStringLiteral(" 00001021 - "));
        EXPECT_EQ(p.at(13, 104, 18), QStringLiteral("12.345.678/0001-95"));
        EXPECT_EQ(p.at(13, 150, 10), QStringLiteral("04/03/2024"));
        EXPECT_EQ(p.at(15, 2, 29), QStringLiteral("Rua Antônio Maria Coelho 1840"));
        EXPECT_EQ(p.at(15, 119, 9), QStringLiteral("79002-220"));
        EXPECT_EQ(p.at(15, 150, 10), QStringLiteral("06/03/2024"));
        EXPECT_EQ(p.at(17, 2, 12), QStringLiteral("Campo Grande"));
        EXPECT_EQ(p.at(17, 64, 14), QStringLiteral("(67) 3325-1100"));
        EXPECT_EQ(p.at(17, 93, 2), QStringLiteral("MS"));
        EXPECT_EQ(p.at(17, 103, 12), QStringLiteral("28.345.123-4"));
        // Only the length is checked: exactly eight characters follow column 150 on that line.
        EXPECT_EQ(p.from(17, 150).size(), 8);
    }

    // Checks the last form: goods total, freight, grand total, carrier and volumes. No fill
    // position may start with an asterisk.
    static void expectTotals(const PrintedPage& p, double goods) {
        // The goods total is trimmed because its place is 33 columns wide.
        EXPECT_EQ(p.at(57, 17, 33).trimmed(), money(goods));  // every item has a rate
        // The right-hand copy is padded left to 10 columns, so 325,00 prints as "    325,00".
        EXPECT_EQ(p.at(57, 145, 10), printing::PadLeftTrim(money(goods), 10));
        EXPECT_EQ(p.at(59, 17, 33).trimmed(), money(5));
        // With freight 5, 25 items give 325 + 5 = 330 as the grand total.
        EXPECT_EQ(p.at(59, 145, 10), printing::PadLeftTrim(money(goods + 5), 10));
        EXPECT_EQ(p.at(63, 3, 37), QStringLiteral("Transportes Rodoviários Pantanal Ltda"));
        EXPECT_EQ(p.at(63, 99, 1), QStringLiteral("2"));
        EXPECT_EQ(p.at(63, 107, 8), QStringLiteral("HQR-4F21"));
        EXPECT_EQ(p.at(63, 133, 18), QStringLiteral("98.765.432/0001-10"));
        EXPECT_EQ(p.at(65, 96, 12), QStringLiteral("Campo Grande"));
        EXPECT_EQ(p.at(67, 23, 7), QStringLiteral("VOLUMES"));
        for (const auto& f : kFill)
            EXPECT_NE(p.at(f.line, f.column, 1), QStringLiteral("*")) << f.line << "/" << f.column;
    }

    // Checks a continued form: every fill place carries its asterisks instead of a value.
    static void expectFill(const PrintedPage& p) {
        for (const auto& f : kFill)
            EXPECT_EQ(p.at(f.line, f.column, int(strlen(f.asterisks))), QLatin1String(f.asterisks))
                << f.line << "/" << f.column;
        // The carrier name place starts one column after the eight asterisks at column 2, so it
        // holds seven asterisks once trimmed.
        EXPECT_EQ(p.at(63, 3, 37).trimmed(), QStringLiteral("*******"));
    }

    ScriptedDialogsScope dialogs;
};

// Items are numbered 1, 2, ... with totals of 1,00, 2,00, ...: the carried total after item k is
// k(k+1)/2.
double carried(int k) { return k * (k + 1) / 2.0; }

// Note 1 has exactly a full first form and note 2 one item more, so the same report prints both
// and is checked at the boundary.
TEST_F(QuenvarContinuousLayout, TwentyFiveItemsFitOneFormAndTheTwentySixthChangesForm) {
    note(1, 25);
    note(2, 26);
    CapturingReport r;

    // No host form is passed; the note is looked up by key alone.
    ImprimeNotaEntradaQuenvarContinuo(nullptr, r.report, 1);
    auto pages = r.lastPages();
    ASSERT_EQ(pages.size(), 1u);
    expectHeaderBlock(pages[0], 1);
    for (int i = 1; i <= 25; ++i) EXPECT_EQ(pages[0].at(27 + i, 14, 9), itemName(i));
    EXPECT_EQ(pages[0].at(28, 2, 6), QStringLiteral("1001  "));
    // The line total of item 25 at column 140 is 25,00, padded to 10 columns.
    EXPECT_EQ(pages[0].at(52, 140, 10), printing::PadLeftTrim(money(25), 10));
    EXPECT_EQ(pages[0].line(53), QString());
    // carried(25) = 25 · 26 / 2 = 325.
    expectTotals(pages[0], carried(25));

    ImprimeNotaEntradaQuenvarContinuo(nullptr, r.report, 2);
    pages = r.lastPages();
    // The 26th item forces a second form; the first keeps all 25 items.
    ASSERT_EQ(pages.size(), 2u);
    const PrintedPage& first = pages[0];
    const PrintedPage& second = pages[1];
    expectHeaderBlock(first, 2);
    EXPECT_EQ(first.at(52, 14, 9), itemName(25));
    // The carried-out total after 25 items is 325,00.
    EXPECT_EQ(first.from(53, 10),
              QStringLiteral("A TRANSPORTAR....           ") + money(carried(25)));
    expectFill(first);

    expectHeaderBlock(second, 2);
    EXPECT_EQ(second.from(28, 10),
              QStringLiteral("DE TRANSPORTE....           ") + money(carried(25)));
    EXPECT_EQ(second.at(29, 14, 9), itemName(26));
    EXPECT_EQ(second.line(30), QString());
    expectTotals(second, carried(26));

    // Two jobs on one report ran the set-up once.
    EXPECT_EQ(r.setups, 1) << "once per component";
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_TRUE(r.refusals.empty());
    // Both printed notes have `uso_interno` set to "I", so the aggregate is "II"; an unprinted
    // note would add "-".
    EXPECT_EQ(
        value("select string_agg(coalesce(uso_interno, '-'), '' order by sequencial_nota_entrada) "
              "from quelt_mat.nota_entrada where sequencial_nota_entrada in (1, 2)"),
        QStringLiteral("II"));
}

// Forms after the first hold 24 items below their carried-in line; the carried total grows.
TEST_F(QuenvarContinuousLayout, CarriesTheRunningTotalOverEveryForm) {
    note(3, 60);
    CapturingReport r;
    ImprimeNotaEntradaQuenvarContinuo(nullptr, r.report, 3);
    const auto pages = r.lastPages();
    ASSERT_EQ(pages.size(), 3u);
    // first form: items 1-25; second: 26-49; third: 50-60
    const int firstItem[] = {1, 26, 50};
    const int lastItem[] = {25, 49, 60};
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f + 1);
        const PrintedPage& p = pages[size_t(f)];
        expectHeaderBlock(p, 3);
        // The first form has no carried-in line, so its items start one line higher.
        const int firstLine = f == 0 ? 28 : 29;
        for (int i = firstItem[f]; i <= lastItem[f]; ++i)
            EXPECT_EQ(p.at(firstLine + i - firstItem[f], 14, 9), itemName(i));
        if (f > 0) {
            // On form 3 the carried-in total is carried(49) = 1225.
            EXPECT_EQ(p.from(28, 10), QStringLiteral("DE TRANSPORTE....           ") +
                                          money(carried(firstItem[f] - 1)));
        }
        if (f < 2) {
            EXPECT_EQ(p.from(53, 10),
                      QStringLiteral("A TRANSPORTAR....           ") + money(carried(lastItem[f])));
            expectFill(p);
        } else {
            EXPECT_EQ(p.line(40), QString());
            expectTotals(p, carried(60));
        }
    }
}

// The remarks are measured before the items: a last item whose remarks would pass line 52
// moves to a new form with them.
TEST_F(QuenvarContinuousLayout, LastItemMovesToTheNextFormWithTheRemarks) {
    // After the newline and two leading spaces are joined into one space, 131 + 1 + 17 = 149
    // characters remain, which take two remark lines of 130.
    const QString twoLines = QString(129, QLatin1Char('a')) + QStringLiteral(" b") +
                             QStringLiteral("\n  second typed line");  // joined: 149 characters
    const struct {
        int items;
        QString remarks;
        int pages;
    } cases[] = {
        {23, twoLines, 1},
        {24, twoLines, 2},
        {24, QString(130, QLatin1Char('c')), 1},
        {25, QString(130, QLatin1Char('c')), 2},
        {25, {}, 1},
    };
    // Each case prints its own note, keyed 11 to 15.
    double key = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, remarks of " << c.remarks.size());
        note(++key, c.items, c.remarks);
        CapturingReport r;
        ImprimeNotaEntradaQuenvarContinuo(nullptr, r.report, key);
        const auto pages = r.lastPages();
        ASSERT_EQ(int(pages.size()), c.pages);
        const PrintedPage& last = pages.back();
        const QString joined =
            c.remarks.isEmpty()
                ? QString()
                : QString(c.remarks).replace(QStringLiteral("\n  "), QStringLiteral(" "));
        // Rounds up to whole lines of 130: 149 gives (149 + 129) / 130 = 2, 130 gives 1 and an
        // empty text gives 0.
        const int remarkLines = int((joined.size() + 129) / 130);
        int lastItemLine;
        if (c.pages == 1) {
            lastItemLine = 27 + c.items;
        } else {
            // the first form ends where the last item would have gone
            EXPECT_EQ(pages[0].from(27 + c.items, 10),
                      QStringLiteral("A TRANSPORTAR....           ") + money(carried(c.items - 1)));
            EXPECT_EQ(pages[0].at(26 + c.items, 14, 9), itemName(c.items - 1));
            EXPECT_EQ(last.from(28, 10),
                      QStringLiteral("DE TRANSPORTE....           ") + money(carried(c.items - 1)));
            // On the new form the moved item follows the carried-in line.
            lastItemLine = 29;
        }
        EXPECT_EQ(last.at(lastItemLine, 14, 9), itemName(c.items));
        for (int i = 0; i < remarkLines; ++i)
            EXPECT_EQ(last.from(lastItemLine + 1 + i, 11), joined.mid(130 * i, 130).trimmed());
        EXPECT_EQ(last.line(lastItemLine + 1 + remarkLines), QString());
        EXPECT_LE(lastItemLine + remarkLines, 52);
    }
}

// A failing company lookup is only a warning; a job that fails later still closes its report,
// so what was placed is output and the component takes the next job.
TEST_F(QuenvarContinuousLayout, WarnsWhenTheCompanyCannotBeReadAndClosesTheReportOnFailure) {
    // One note with three items, printed three times: a failing company lookup, a failing item
    // statement, then successfully.
    note(21, 3);
    CapturingReport r;

    // Renaming the column breaks the note's company lookup and leaves the rest of the schema as it
    // was; the rename back restores it for the next steps.
    exec(QStringLiteral(
        "ALTER TABLE quelt_mat.nota_entrada RENAME COLUMN codigo_empresa TO empresa_x"));
    // The lookup failure shows a warning, and the job then ends with a `DatabaseError`.
    EXPECT_THROW(ImprimeNotaEntradaQuenvarContinuo(nullptr, r.report, 21), db::DatabaseError);
    exec(QStringLiteral(
        "ALTER TABLE quelt_mat.nota_entrada RENAME COLUMN empresa_x TO codigo_empresa"));
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].message.text,
              QStringLiteral("Nota Fiscal não encontrada para impressão."));
    EXPECT_EQ(dialogs->messages()[0].message.caption, QStringLiteral(".:: Advertência ::."));
    EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Warning);
    // The report is closed after the failure, so the same component can take the next job.
    EXPECT_FALSE(r.report.Aberto());
    EXPECT_TRUE(r.outputs.empty()) << "nothing was placed";
    // Even though nothing was printed, closing the report ran the set-up once.
    EXPECT_EQ(r.setups, 1) << "the clean-up runs the set-up";

    // The header block is placed, then the item statement fails: the form is still output.
    exec(QStringLiteral("ALTER TABLE quelt_mat.item_entrada RENAME COLUMN detalhes TO detalhes_x"));
    EXPECT_THROW(ImprimeNotaEntradaQuenvarContinuo(nullptr, r.report, 21), db::DatabaseError);
    exec(QStringLiteral("ALTER TABLE quelt_mat.item_entrada RENAME COLUMN detalhes_x TO detalhes"));
    // The partial form was output despite the exception.
    ASSERT_EQ(r.outputs.size(), 1u);
    const auto pages = r.lastPages();
    ASSERT_EQ(pages.size(), 1u);
    expectHeaderBlock(pages[0], 21);
    EXPECT_EQ(pages[0].line(28), QString());
    // A failed job leaves `uso_interno` null, shown as "-".
    EXPECT_EQ(value("select coalesce(uso_interno, '-') from quelt_mat.nota_entrada where "
                    "sequencial_nota_entrada = 21"),
              QStringLiteral("-"));

    ImprimeNotaEntradaQuenvarContinuo(nullptr, r.report, 21);
    ASSERT_EQ(r.outputs.size(), 2u);
    EXPECT_EQ(r.lastPages().at(0).at(30, 14, 9), itemName(3));
    // The set-up count stays at 1 across all three jobs on this report.
    EXPECT_EQ(r.setups, 1);
    EXPECT_TRUE(r.refusals.empty());
}

}  // namespace
}  // namespace trevalto::test
