// The Quenvar main layout: every position of the form, the line limit, blank item values, the
// amount in words moving the instalments, the carrier block, the printed mark and its commit,
// the set-up dialog once per component, and a failing job leaving the component usable.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "platform/db/Error.h"
#include "platform/ui/SilentAbort.h"
#include "printing/QuenvarLayouts.h"
#include "support/TestDb.h"
#include "support/gui_support.h"
#include "support/note_fixture.h"
#include "support/print_support.h"

namespace trevalto::test {
namespace {

using printing::ImprimeNotaEntradaQuenvar;

// The note of the positions table: a company supplier, a carrier, three items (one with its own
// description, one without rate), two instalments and an advance that is not one, two remark
// lines, freight and weights.
NoteSpec fullNote() {
    NoteSpec n;
    n.key = 101;
    n.number = 4521;
    n.operation = QStringLiteral("2.556");
    n.freight = 350;
    n.remarks = QStringLiteral("Pedido de compra 7781.\r\n  Entrega conforme agendamento.  ");
    n.grossWeight = 1300.5;
    n.netWeight = 1251.625;
    n.items = {
        {QStringLiteral("ARRUELA LISA 1/2"), 12.5, 3.2, 40, 12, QStringLiteral("UN"), {}},
        // printed in the place of its material's name, BOTA, whatever its own text sorts as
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

class QuenvarMainLayout : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        db->exec(QStringLiteral("SET datestyle = 'ISO, DMY'"));
    }

    void create(const NoteSpec& n) { exec(noteSql(n)); }

    // Prints a note through the layout; the silent abort counts as a normal end here.
    bool print(CapturingReport& r, double key) {
        return printNote(&ImprimeNotaEntradaQuenvar, r, key);
    }

    QString mark(double key) { return printedMark(conn.get(), key); }

    ScriptedDialogsScope dialogs;
};

struct Expected {
    int line;
    int column;
    QString text;
};

TEST_F(QuenvarMainLayout, PlacesEveryValueOfTheNoteAtItsPositionOfTheForm) {
    create(fullNote());
    CapturingReport r;
    ASSERT_TRUE(print(r, 101));
    ASSERT_EQ(r.outputs.size(), 1u);
    const auto pages = r.lastPages();
    ASSERT_EQ(pages.size(), 1u);
    const PrintedPage& p = pages[0];

    const std::vector<Expected> expected = {
        {4, 117, "004521"},
        {6, 116, "XX"},
        {12, 1, "Compra de material para uso ou consumo -"},
        {12, 51, "2.556"},
        {16, 1, " 00001021 - Agropecuária Boa Esperança Ltda"},
        {16, 96, "12.345.678/0001-95"},
        {16, 140, "04/03/2024"},
        {19, 1, "Rua Antônio Maria Coelho 1840"},
        {19, 112, "79002-220"},
        {19, 140, "06/03/2024"},
        {21, 1, "Campo Grande"},
        {21, 61, "(67) 3325-1100"},
        {21, 89, "MS"},
        {21, 96, "28.345.123-4"},
        // amount in words of 9.030,75 on one line; the instalments from that line on
        {27, 14, "NOVE MIL E TRINTA REAIS E SETENTA E CINCO CENTAVOS"},
        {27, 101, "4521/1"},
        {27, 123, "05/04/2024"},
        {27, 145, "  4.515,38"},
        {28, 101, "4521/2"},
        {28, 123, "05/05/2024"},
        {28, 145, "  4.515,37"},
        // items in the order of their materials' names
        {33, 1, "101001"},
        {33, 11, "ARRUELA LISA 1/2"},
        {33, 84, "UN"},
        {33, 97, "012,5"},
        {33, 113, "      3,20"},
        {33, 135, "     40,00"},
        {33, 149, "12,0"},
        {34, 1, "101002"},
        {34, 11, "PAR DE BOTAS PVC CANO LONGO BRANCAS - PE"},
        {34, 84, "PAR"},
        {34, 97, "005"},
        {34, 113, "  1.234,50"},
        {34, 135, "  6.172,50"},
        {35, 1, "101003"},
        {35, 11, "CAIXA PAPELAO ONDULADO"},
        {35, 84, "CX"},
        {35, 97, "1234,125"},
        {35, 113, "      2,00"},
        {35, 135, "  2.468,25"},
        {35, 149, "17,0"},
        // remarks joined into one line right after the last item
        {36, 11, "Pedido de compra 7781. Entrega conforme agendamento."},
        // totals: ICMS base and value over the items with a rate
        {56, 19, "2.508,25"},
        {56, 50, "424,40"},
        {56, 85, "0,00"},
        {56, 115, "0,00"},
        {56, 145, "  8.680,75"},
        {59, 19, "350,00"},
        {59, 50, "0,00"},
        {59, 85, "0,00"},
        {59, 115, "0,00"},
        {59, 145, "  9.030,75"},
        {63, 2, "Transportes Rodoviários Pantanal Ltda"},
        {63, 95, "2"},
        {63, 100, "HQR-4F21"},
        {63, 126, "98.765.432/0001-10"},
        {65, 2, "Avenida Ernesto Geisel 3500"},
        {65, 90, "Campo Grande"},
        {65, 120, "MS"},
        {65, 126, "28.765.432-1"},
        {68, 11, "1251,625"},
        {68, 20, "VOLUMES"},
        {68, 120, "  1.300,50"},
        {68, 146, "  1.251,63"},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(p.at(e.line, e.column, int(e.text.size())), e.text)
            << "line " << e.line << ", column " << e.column;

    // The printing time, from the database server.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(p.from(21, 140))
                    .hasMatch())
        << p.line(21).toStdString();
    // The rate of the item without one is left blank; nothing else is on the item lines.
    EXPECT_EQ(p.from(34, 149), QString());
    EXPECT_EQ(p.line(29), QString()) << "no third instalment, no advance";
    EXPECT_EQ(p.line(37), QString());

    // Attributes: the number expanded, the plate at 12 cpi.
    const auto& cells = r.outputs.back().pages[0].cells;
    auto attributesAt = [&](int line, int column) {
        for (const auto& c : cells)
            if (c.linha == line && c.coluna == column) return c.atributos;
        return -1;
    };
    EXPECT_EQ(attributesAt(4, 117), TextReport::Expandido);
    EXPECT_EQ(attributesAt(63, 100), TextReport::Comp12);
    EXPECT_EQ(attributesAt(16, 1), 0);

    const auto& settings = r.outputs.back().settings;
    EXPECT_EQ(settings.linhas, 86);
    EXPECT_EQ(settings.colunas, 160);
    EXPECT_EQ(settings.lpp, TextReport::Lpp::Oito);
    EXPECT_EQ(settings.fonte, TextReport::Fonte::S20cpp);
    EXPECT_TRUE(r.report.UsaGerenciadorImpr());

    EXPECT_EQ(mark(101), QStringLiteral("I"));
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_TRUE(r.refusals.empty());
}

// Items and remark lines together: at most 20.
TEST_F(QuenvarMainLayout, PrintsTwentyItemAndRemarkLinesAndRefusesTwentyOne) {
    const QString twoPieces = QString(120, QLatin1Char('r'));
    const struct {
        int items;
        QString remarks;
        bool prints;
    } cases[] = {
        {20, {}, true},
        {18, twoPieces, true},
        {17, QString(240, QLatin1Char('r')) + QStringLiteral(" tail"),
         true},  // three pieces at most
        {21, {}, false},
        {19, twoPieces, false},
        {20, QStringLiteral("x"), false},
    };
    double key = 200;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, remarks of " << c.remarks.size());
        NoteSpec n;
        n.key = ++key;
        n.items = numberedItems(c.items);
        n.remarks = c.remarks;
        create(n);
        dialogs->clear();
        CapturingReport r;

        EXPECT_EQ(print(r, n.key), c.prints);
        EXPECT_FALSE(r.report.Aberto());
        if (c.prints) {
            ASSERT_EQ(r.outputs.size(), 1u);
            const PrintedPage p = r.lastPages().at(0);
            EXPECT_EQ(p.at(32 + c.items, 11, 9),
                      QStringLiteral("ITEM %1").arg(c.items, 4, 10, QLatin1Char('0')));
            const int pieces =
                c.remarks.isEmpty() ? 0 : std::min<int>(3, (c.remarks.size() + 79) / 80);
            for (int i = 0; i < pieces; ++i)
                EXPECT_EQ(p.from(33 + c.items + i, 11), c.remarks.mid(80 * i, 80).trimmed());
            EXPECT_EQ(p.line(33 + c.items + pieces), QString());
            EXPECT_EQ(mark(n.key), QStringLiteral("I"));
            EXPECT_TRUE(dialogs->messages().empty());
        } else {
            EXPECT_TRUE(r.outputs.empty()) << "nothing of the note is printed";
            EXPECT_EQ(mark(n.key), QStringLiteral("-"));
            ASSERT_EQ(dialogs->messages().size(), 1u);
            EXPECT_EQ(dialogs->messages()[0].message.text,
                      QStringLiteral("A nota possui mais itens que o permitido!"));
            EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Information);
            EXPECT_EQ(dialogs->messages()[0].message.buttons, ui::Buttons::Ok);

            // The component takes the next note: nothing of the refused one comes with it.
            NoteSpec next;
            next.key = ++key;
            next.items = numberedItems(1);
            create(next);
            EXPECT_TRUE(print(r, next.key));
            ASSERT_EQ(r.outputs.size(), 1u);
            EXPECT_EQ(r.lastPages().at(0).line(34), QString());
        }
        EXPECT_TRUE(r.refusals.empty());
    }
}

TEST_F(QuenvarMainLayout, LeavesItemNumbersThatAreZeroOrNegativeBlank) {
    NoteSpec n;
    n.key = 301;
    n.items = {
        {QStringLiteral("A ZERO QUANTITY"), 0, 5, 10, 12, QStringLiteral("UN"), {}},
        {QStringLiteral("B NEGATIVE VALUE"), 2, -5, 10, 12, QStringLiteral("UN"), {}},
        {QStringLiteral("C ZERO TOTAL"), 2, 5, 0, 12, QStringLiteral("UN"), {}},
        {QStringLiteral("D NEGATIVE RATE"), 2, 5, 10, -7, QStringLiteral("UN"), {}},
        {QStringLiteral("E ALL ZERO"), 0, 0, 0, 0, QStringLiteral("UN"), {}},
    };
    create(n);
    CapturingReport r;
    ASSERT_TRUE(print(r, n.key));
    const PrintedPage p = r.lastPages().at(0);
    // code, description, unit, quantity, unit value, total, rate
    const struct {
        int line;
        QString quantity, unitValue, total, rate;
    } rows[] = {
        {33, "", "      5,00", "     10,00", "12,0"},
        {34, "002", "", "     10,00", "12,0"},
        {35, "002", "      5,00", "", "12,0"},
        {36, "002", "      5,00", "     10,00", ""},
        {37, "", "", "", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(p.at(row.line, 84, 2), QStringLiteral("UN"));
        EXPECT_EQ(p.at(row.line, 97, 16).trimmed(), row.quantity);
        EXPECT_EQ(p.at(row.line, 113, 22).trimmed(), row.unitValue.trimmed());
        EXPECT_EQ(p.at(row.line, 135, 14).trimmed(), row.total.trimmed());
        EXPECT_EQ(p.from(row.line, 149), row.rate);
    }
}

// The amount in words takes one to three lines of 80 characters, cut without regard to words;
// the instalments begin on its last line, and only three are printed.
TEST_F(QuenvarMainLayout, AmountInWordsTakesUpToThreeLinesAndMovesTheInstalments) {
    const struct {
        double total;
        QString words;
        int firstInstalmentLine;
        QString printedTotal;
    } cases[] = {
        {9030.75, "NOVE MIL E TRINTA REAIS E SETENTA E CINCO CENTAVOS", 27, "  9.030,75"},
        {1234567.89,
         "UM MILHAO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E SETE REAIS E OITENTA "
         "E NOVE CENTAVOS",
         28, "1.234.567,89"},
        {777777777777.77,
         "SETECENTOS E SETENTA E SETE BILHOES, SETECENTOS E SETENTA E SETE MILHOES, SETECENTOS E "
         "SETENTA E SETE MIL, SETECENTOS E SETENTA E SETE REAIS E SETENTA E SETE CENTAVOS",
         29, "777.777.777.777,77"},
        {0, "", 27, "      0,00"},
    };
    double key = 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printedTotal.toStdString());
        NoteSpec n;
        n.key = ++key;
        n.items = numberedItems(2);
        n.noteTotal = c.total;
        n.instalments = {
            {QStringLiteral("T1"), QStringLiteral("2024-04-01"), 10},
            {QStringLiteral("T2"), QStringLiteral("2024-05-01"), 20},
            {QStringLiteral("T3"), QStringLiteral("2024-06-01"), 30},
            {QStringLiteral("T4"), QStringLiteral("2024-07-01"), 40},
        };
        create(n);
        CapturingReport r;
        ASSERT_TRUE(print(r, n.key));
        const PrintedPage p = r.lastPages().at(0);

        const int lines = int((c.words.size() + 79) / 80);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(p.at(27 + i, 14, 80).trimmed(), c.words.mid(80 * i, 80).trimmed())
                << "line " << 27 + i;
        EXPECT_EQ(c.firstInstalmentLine, 27 + std::max(lines, 1) - 1);
        const QStringList numbers = {"T1", "T2", "T3"};
        const QStringList dates = {"01/04/2024", "01/05/2024", "01/06/2024"};
        const QStringList values = {"     10,00", "     20,00", "     30,00"};
        for (int i = 0; i < 3; ++i) {
            const int line = c.firstInstalmentLine + i;
            EXPECT_EQ(p.at(line, 101, 2), numbers[i]);
            EXPECT_EQ(p.at(line, 123, 10), dates[i]);
            EXPECT_EQ(p.from(line, 145), values[i]);
        }
        EXPECT_EQ(p.from(c.firstInstalmentLine + 3, 101), QString()) << "a fourth is not printed";
        // A total of a million or more is printed whole from its column.
        EXPECT_EQ(p.from(59, 145), c.printedTotal);
    }
}

TEST_F(QuenvarMainLayout, CarrierBlockWithoutCarrierAndWithTheFirmsOwnVehicle) {
    const struct {
        int carrier;
        QString plate;
        QString name, type, printedPlate, taxNumber, address;
    } cases[] = {
        {0, {}, "O Mesmo", "2", "DVS", "..-", ""},
        {0, "NRT-2277", "O Mesmo", "2", "NRT-2277", "..-", ""},
        {2, "NRT-2277", "PROPRIO", "1", "NRT-2277", "..-", ""},
        {1, "NRT-2277", "Transportes Rodoviários Pantanal Ltda", "2", "HQR-4F21",
         "98.765.432/0001-10", "Avenida Ernesto Geisel 3500"},
    };
    double key = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + c.plate.toStdString());
        NoteSpec n;
        n.key = ++key;
        n.carrier = c.carrier;
        n.plate = c.plate;
        n.items = numberedItems(1);
        create(n);
        CapturingReport r;
        ASSERT_TRUE(print(r, n.key));
        const PrintedPage p = r.lastPages().at(0);
        EXPECT_EQ(p.at(63, 1, 94).trimmed(), c.name);
        EXPECT_EQ(p.at(63, 95, 5).trimmed(), c.type);
        EXPECT_EQ(p.at(63, 100, 26).trimmed(), c.printedPlate);
        EXPECT_EQ(p.from(63, 126), c.taxNumber);
        EXPECT_EQ(p.at(65, 1, 89).trimmed(), c.address);
    }
}

TEST_F(QuenvarMainLayout, PunctuatesTheSuppliersCpfAndCnpj) {
    const struct {
        QString stored, printed;
    } cases[] = {
        {"123.456.789-09", "123.456.789-09"},
        {"12345678909", "123.456.789-09"},
        {"12.345.678/0001-95", "12.345.678/0001-95"},
        {"", "..-"},
    };
    double key = 600;
    for (const auto& c : cases) {
        NoteSpec n;
        n.key = ++key;
        n.cpfCnpj = c.stored;
        n.items = numberedItems(1);
        create(n);
        CapturingReport r;
        ASSERT_TRUE(print(r, n.key));
        EXPECT_EQ(r.lastPages().at(0).at(16, 96, 44).trimmed(), c.printed)
            << c.stored.toStdString();
    }
}

TEST_F(QuenvarMainLayout, ShowsTheSetUpDialogOncePerComponent) {
    for (double key : {701, 702, 703, 704}) {
        NoteSpec n;
        n.key = key;
        n.number = key;
        n.items = numberedItems(1);
        create(n);
    }
    CapturingReport kept;
    ASSERT_TRUE(print(kept, 701));
    ASSERT_TRUE(print(kept, 702));
    EXPECT_EQ(kept.setups, 1);
    EXPECT_EQ(kept.report.Tag(), 1);
    ASSERT_EQ(kept.outputs.size(), 2u);
    EXPECT_EQ(plainTextPages(kept.outputs[1]).at(0).at(4, 117, 6), QStringLiteral("000702"));

    CapturingReport fresh;
    ASSERT_TRUE(print(fresh, 703));
    EXPECT_EQ(fresh.setups, 1);

    // A set-up the user cancels abandons the report: nothing is output, the job ends silently
    // and the note, not printed, is not marked as printed. The dialog was shown: Tag is 1.
    CapturingReport cancelled;
    cancelled.report.setSetupFunction(report::cancelledSetup());
    EXPECT_FALSE(print(cancelled, 704));
    EXPECT_TRUE(cancelled.outputs.empty());
    EXPECT_EQ(cancelled.report.Tag(), 1);
    EXPECT_FALSE(cancelled.report.Aberto());
    EXPECT_EQ(mark(704), QStringLiteral("-"));
}

// The printed mark is committed at once, with whatever the session holds open.
TEST_F(QuenvarMainLayout, CommitsThePrintedMark) {
    NoteSpec n;
    n.key = 801;
    n.items = numberedItems(1);
    create(n);
    db->startTransaction();
    CapturingReport r;
    ASSERT_TRUE(print(r, n.key));
    EXPECT_FALSE(db->inTransaction());
    ConnPtr other = connect();
    EXPECT_EQ(
        scalar(
            other.get(),
            "select uso_interno from quelt_mat.nota_entrada where sequencial_nota_entrada = 801"),
        QStringLiteral("I"));
}

// A job that fails after opening the report abandons it: the component takes the next job.
TEST_F(QuenvarMainLayout, FailedJobAbandonsItsReportAndLeavesTheNoteUnmarked) {
    NoteSpec n;
    n.key = 901;
    n.items = numberedItems(2);
    create(n);
    CapturingReport r;

    exec(QStringLiteral("ALTER TABLE quelt_mat.item_entrada RENAME COLUMN detalhes TO detalhes_x"));
    EXPECT_THROW(print(r, n.key), db::DatabaseError);
    exec(QStringLiteral("ALTER TABLE quelt_mat.item_entrada RENAME COLUMN detalhes_x TO detalhes"));
    EXPECT_FALSE(r.report.Aberto());
    EXPECT_TRUE(r.outputs.empty());
    EXPECT_EQ(mark(n.key), QStringLiteral("-"));

    // A note that does not exist prints nothing and leaves nothing open.
    EXPECT_TRUE(print(r, 99999));
    EXPECT_FALSE(r.report.Aberto());
    EXPECT_TRUE(r.outputs.empty());

    ASSERT_TRUE(print(r, n.key));
    ASSERT_EQ(r.outputs.size(), 1u);
    EXPECT_EQ(r.lastPages().at(0).at(34, 11, 9), QStringLiteral("ITEM 0002"));
    EXPECT_TRUE(r.refusals.empty()) << r.refusals.front();
}

}  // namespace
}  // namespace trevalto::test
