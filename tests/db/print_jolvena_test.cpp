// The Jolvena form for goods and services: the positions for a note of goods and services, the
// service total and service tax, no printer dialog, and the continuation forms when the goods
// box (goods and the remarks after them) or the services box is full.
#include <gtest/gtest.h>

#include "platform/ui/SilentAbort.h"
#include "printing/JolvenaLayout.h"
#include "printing/PrintFormat.h"
#include "support/TestDb.h"
#include "support/gui_support.h"
#include "support/layout_checks.h"
#include "support/layout_fixture.h"
#include "support/print_support.h"

namespace trevalto::test {
namespace {

QString money(double v) { return printing::FormatMoney(v); }

// `goods` goods items (totals 1, 2, ...) and `services` service items (totals 100, 200, ...),
// the services named so that they sort after the goods.
std::pair<NoteSpec, NoteExtras> goodsAndServices(double key, int goods, int services,
                                                 const QString& remarks = {}) {
    // Number 8801 prints as "008801" on every form, which the continuation checks rely on.
    NoteSpec n;
    n.key = key;
    n.number = 8801;
    n.remarks = remarks;
    n.items = numberedItems(goods);
    NoteExtras x;
    // Goods get default extras and each service gets "S" pushed after them, so `x.items` lines up
    // with `n.items` index by index.
    x.items.resize(size_t(goods));
    for (int i = 1; i <= services; ++i) {
        ItemSpec s;
        // Service i prints as "SERVICO 01" and so on, and totals 100 · i, so 11 services total 100
        // · 66 = 6600.
        s.material = QStringLiteral("SERVICO %1").arg(i, 2, 10, QLatin1Char('0'));
        s.quantity = 1;
        s.unitValue = 100 * i;
        s.total = 100 * i;
        s.unit = QStringLiteral("SV");
        n.items.push_back(s);
        x.items.push_back({QStringLiteral("S")});
    }
    return {n, x};
}

// Fixture: skips when there is no test database and makes the session read ambiguous fixture dates
// day first.
class JolvenaForm : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        db->exec(QStringLiteral("SET datestyle = 'ISO, DMY'"));
    }

    // Inserts the note, prints it by key with no host form and returns the pages of the last
    // output.
    std::vector<PrintedPage> print(const NoteSpec& n, const NoteExtras& x, CapturingReport& r) {
        exec(layoutNoteSql(n, x));
        printing::ImprimeNotaEntradaJolvena(nullptr, r.report, n.key);
        return r.lastPages();
    }

    // Scripts and records dialogs, so the test runs without a user.
    ScriptedDialogsScope dialogs;
};

TEST_F(JolvenaForm, PlacesGoodsServicesAndTheirTotals) {
    NoteSpec n;
    n.key = 501;
    n.number = 4521;
    n.operation = QStringLiteral("2.556");
    n.freight = 350;
    n.remarks = QStringLiteral("Pedido de compra 7781.\r\n  Entrega conforme agendamento.  ");
    n.grossWeight = 1300.5;
    n.netWeight = 1251.625;
    // Each item is material, quantity, unit value, total, rate, unit and extras. The third is a
    // service: its extras below carry "S".
    n.items = {
        {QStringLiteral("ARRUELA LISA 1/2"), 12.5, 3.2, 40, 12, QStringLiteral("UN"), {}},
        {QStringLiteral("CAIXA PAPELAO ONDULADO"),
         1234.125,
         2,
         2468.25,
         17,
         QStringLiteral("CX"),
         {}},
        {QStringLiteral("MANUTENCAO DE CAMARA FRIA"), 2, 850, 1700, 0, QStringLiteral("HR"), {}},
    };
    NoteExtras x;
    x.items = {{QStringLiteral("M"), QStringLiteral("000"), QStringLiteral("A1")},
               {QStringLiteral("M"), QStringLiteral("090")},
               {QStringLiteral("S"), QStringLiteral("000")}};
    x.serviceTax = 85;
    CapturingReport r;
    const auto pages = print(n, x, r);
    // 16 goods, 2 services and the two remark lines fit one form.
    ASSERT_EQ(pages.size(), 1u);
    expectPlaced(pages[0], {
                               {4, 74, "XX"},
                               {3, 86, "004521"},
                               {84, 87, "004521"},
                               {11, 33, "2.556"},
                               {14, 2, " 00001021 - Agropecuária Boa Esperança Ltda"},
                               {14, 63, "12.345.678/0001-95"},
                               {14, 86, "04/03/2024"},
                               {16, 2, "Rua Antônio Maria Coelho 1840"},
                               {16, 49, "Centro"},
                               {16, 73, "79002-220"},
                               {16, 86, "06/03/2024"},
                               {18, 2, "Campo Grande"},
                               {18, 45, "(67) 3325-1100"},
                               {18, 63, "28.345.123-4"},
                               // goods
                               {26, 1, "501001"},
                               {26, 11, "ARRUELA LISA 1/2"},
                               {26, 57, "000"},
                               {26, 62, "UN"},
                               {26, 65, "  12,50"},
                               {26, 74, "   3,20"},
                               {26, 84, "     40,00"},
                               {26, 95, "12"},
                               {27, 11, "CAIXA PAPELAO ONDULADO"},
                               {27, 65, "1.234,13"},
                               {27, 95, "17"},
                               // the remarks as typed, after the goods
                               {28, 2, "Pedido de compra 7781."},
                               {29, 2, "  Entrega conforme agendamento."},
                               // services, their total and their tax
                               {42, 5, "MANUTENCAO DE CAMARA FRIA"},
                               {42, 50, "   2,00"},
                               {42, 65, " 850,00"},
                               {42, 74, "  1.700,00"},
                               {53, 84, "  1.700,00"},
                               {48, 84, "     85,00"},
                               // totals, carrier, volumes
                               {58, 8, "2.508,25"},
                               {58, 24, "424,40"},
                               {58, 50, "0,00"},
                               {58, 70, "0,00"},
                               {58, 82, "  4.208,25"},
                               {60, 8, "350,00"},
                               {60, 24, "0,00"},
                               {60, 70, "0,00"},
                               {60, 82, "  4.558,25"},
                               {63, 4, "Transportes Rodoviários Pantanal Ltda"},
                               {63, 56, "2"},
                               {63, 75, "98.765.432/0001-10"},
                               {65, 4, "Avenida Ernesto Geisel 3500"},
                               {65, 48, "Campo Grande"},
                               {65, 70, "MS"},
                               {65, 75, "28.765.432-1"},
                               {67, 10, "1248,625"},
                               {67, 20, "VOLUMES"},
                               {67, 72, "  1.300,50"},
                               {67, 85, "  1.251,63"},
                           });
    // The operation runs under its code; the classification is not printed.
    EXPECT_EQ(cellAt(r.outputs.back(), 0, 11, 1),
              QStringLiteral("Compra de material para uso ou consumo -"));
    // The "A1" extra given to the first item must not appear on its line.
    EXPECT_FALSE(pages[0].line(26).contains(QLatin1String("A1")));
    const auto& settings = r.outputs.back().settings;
    // The page is 88 lines by 166 columns, at eight lines per inch and the 12 cpi font.
    EXPECT_EQ(settings.linhas, 88);
    EXPECT_EQ(settings.colunas, 166);
    EXPECT_EQ(settings.lpp, TextReport::Lpp::Oito);
    EXPECT_EQ(settings.fonte, TextReport::Fonte::S12cpp);
    // Jolvena prints without showing the printer set-up dialog.
    EXPECT_EQ(r.setups, 0);
    // Printing marks the note with `uso_interno` "I".
    EXPECT_EQ(value(QStringLiteral("select uso_interno from quelt_mat.nota_entrada where "
                                   "sequencial_nota_entrada = 501")),
              QStringLiteral("I"));
    EXPECT_TRUE(r.refusals.empty()) << r.refusals.front();
}

TEST_F(JolvenaForm, NoServicesNoServiceTotals) {
    // Three goods and no services.
    auto [n, x] = goodsAndServices(502, 3, 0);
    x.serviceTax = 10;
    CapturingReport r;
    const auto pages = print(n, x, r);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].line(53), QString());
    EXPECT_EQ(pages[0].line(48), QString());
    EXPECT_EQ(pages[0].line(42), QString());
}

// Each box carries on to a new form when it is full; the carried total covers goods and
// services printed so far.
TEST_F(JolvenaForm, FullBoxesContinueOnTheNextForm) {
    // The carried-out and carried-in texts of this form; the money follows them directly.
    const QString out = QStringLiteral("A TRANSPORTAR....    ");
    const QString in = QStringLiteral("DE TRANSPORTE ..... ");
    {
        SCOPED_TRACE("15 goods fit, no services");
        auto [n, x] = goodsAndServices(511, 15, 0);
        CapturingReport r;
        const auto pages = print(n, x, r);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].at(40, 11, 9), QStringLiteral("ITEM 0015"));
        EXPECT_EQ(pages[0].line(41), QString());
    }
    {
        SCOPED_TRACE("16 goods and 2 services");
        auto [n, x] = goodsAndServices(512, 16, 2);
        CapturingReport r;
        const auto pages = print(n, x, r);
        ASSERT_EQ(pages.size(), 2u);
        const double carried = 15 * 16 / 2;
        EXPECT_EQ(pages[0].from(41, 28), out + money(carried));
        expectPlaced(pages[0], {{58, 8, "******"},
                                {60, 82, "******"},
                                {63, 4, "****************"},
                                {63, 60, "********"},
                                {65, 75, "*********"},
                                {67, 85, "*******"},
                                {53, 86, "******"},
                                {48, 86, "******"},
                                {84, 87, "008801"},
                                {3, 86, "008801"}});
        // The services of the note go to the form where the goods end.
        EXPECT_EQ(pages[0].line(42), QString());
        expectPlaced(pages[1], {{3, 86, "008801"},
                                {26, 2, in + money(carried)},
                                {27, 11, "ITEM 0016"},
                                {42, 5, "SERVICO 01"},
                                {43, 5, "SERVICO 02"},
                                {53, 84, "    300,00"},
                                {58, 82, "    436,00"},
                                {84, 87, "008801"}});
    }
    {
        SCOPED_TRACE("14 goods and two remark lines: the second remark line moves");
        auto [n, x] = goodsAndServices(513, 14, 0, QStringLiteral("primeira\nsegunda"));
        CapturingReport r;
        const auto pages = print(n, x, r);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[0].at(40, 2, 8), QStringLiteral("primeira"));
        EXPECT_EQ(pages[0].from(41, 28), out + money(105));
        EXPECT_EQ(pages[1].from(26, 2), in + money(105));
        EXPECT_EQ(pages[1].at(27, 2, 7), QStringLiteral("segunda"));
    }
    {
        SCOPED_TRACE("11 services");
        auto [n, x] = goodsAndServices(514, 1, 11);
        CapturingReport r;
        const auto pages = print(n, x, r);
        ASSERT_EQ(pages.size(), 2u);
        // The carried total covers the one good and the first ten services: 1 + 100 · 55 = 5501.
        const double carried = 1 + 100 * (10 * 11 / 2);
        EXPECT_EQ(pages[0].at(51, 5, 10), QStringLiteral("SERVICO 10"));
        EXPECT_EQ(pages[0].from(52, 28), out + money(carried));
        EXPECT_EQ(pages[1].line(26), QString());
        EXPECT_EQ(pages[1].at(42, 2, in.size()), in);
        EXPECT_EQ(pages[1].at(43, 5, 10), QStringLiteral("SERVICO 11"));
        // The service total on the last form covers all 11 services, 6600, not only the one
        // printed there.
        EXPECT_EQ(pages[1].at(53, 84, 10), printing::PadLeft(money(6600), 10));
    }
}

}  // namespace
}  // namespace trevalto::test
