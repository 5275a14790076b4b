// The demo's data as the demo loads it (db/demo/generate.sql and the notes, through psql as
// `./run demo` runs them), used through the register: the suppliers have names and tax numbers,
// so the supplier editor's lookup finds a supplier by its name.

#include <gtest/gtest.h>

#include <QProcess>

#include "framework/LookupDialogs.h"
#include "material_fixture.h"
#include "subregistros_compra_estoque_ui.h"

using namespace trevalto;
using supplies::TF_SuprimentosDetalhe;
using supplies::TF_SuprimentosDetalheFornecimento;
using test::ModalScript;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Runs one demo file on the test database as the demo does.
void carrega(const QString& arquivo) {
    QProcess psql;
    psql.setProcessChannelMode(QProcess::MergedChannels);
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-v"), QStringLiteral("size=30"),
                QStringLiteral("-d"), test::testConninfo(), QStringLiteral("-f"),
                QStringLiteral(TREVALTO_SOURCE_DIR "/db/demo/") + arquivo});
    ASSERT_TRUE(psql.waitForFinished(120000)) << arquivo.toStdString();
    ASSERT_EQ(psql.exitCode(), 0) << arquivo.toStdString() << ": "
                                  << psql.readAll().toStdString();
}

}  // namespace

class DemoData : public test::MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The demo's stock balances are made from each item's minimum stock and market cost,
        // which the fixture's items leave empty.
        exec(QStringLiteral("UPDATE quelt_mat.material SET estoque_minimo = COALESCE(estoque_minimo, "
                            "0), custo_mercado = COALESCE(custo_mercado, 0)"));
        for (const char* arquivo : {"generate.sql", "notes.sql", "notes_a.sql", "notes_b.sql"}) {
            carrega(QString::fromLatin1(arquivo));
            if (HasFatalFailure()) return;
        }
    }
};

TEST_F(DemoData, TheSupplierLookupFindsADemoSupplierByItsName) {
    // Every supplier of the demo has its name and tax number.
    EXPECT_EQ(value("SELECT count(*) FROM quelt_mat.fornecedor WHERE codigo_fornecedor > 700"),
              "4");
    EXPECT_EQ(value("SELECT count(*) FROM quelt_mat.fornecedor WHERE codigo_fornecedor > 700 AND "
                    "(razao_social IS NULL OR cgc IS NULL OR nome_fantasia IS NULL)"),
              "0");

    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet5);
        ModalScript sub;
        sub.then<TF_SuprimentosDetalheFornecimento>([&](TF_SuprimentosDetalheFornecimento& f) {
            auto& e = f.controls();
            ModalScript pesquisa;
            pesquisa.then<framework::TF_PesquisaGlobal2>([&](framework::TF_PesquisaGlobal2& p) {
                // The search panel starts on the name with "Contendo".
                EXPECT_EQ(p.ComboBox1->currentText(), "Razão Social");
                p.Word_Search->setText(QStringLiteral("sanitizante"));
                p.B_Pesquisa->click();
                ASSERT_EQ(p.DBGrid1->model()->rowCount(), 1);
                const auto celula = [&](int coluna) {
                    return p.DBGrid1->model()->index(0, coluna).data().toString();
                };
                EXPECT_EQ(celula(0), "Química Sanitizante do Brasil Ltda");
                EXPECT_EQ(celula(1), "704");
                EXPECT_EQ(celula(2), "45.987.654/0001-32");
                EXPECT_EQ(celula(3), "Química Sanitizante");
                test::screenshot(p, QStringLiteral("demo-pesquisa-fornecedor"));
                p.B_OK->click();
            });
            e.b_fornecedor->click();
            EXPECT_EQ(pesquisa.shown(), 1);
            EXPECT_EQ(e.DBEdit1->text(), "704");
            EXPECT_EQ(e.DBText1->text(), "Química Sanitizante do Brasil Ltda");
            dialogs->answer(ui::Button::No);
            f.B_Sair->click();
        });
        c.btnAddMaterialFornecedor->click();
        EXPECT_EQ(sub.shown(), 1);
        d.B_Sair->click();
    });
}
