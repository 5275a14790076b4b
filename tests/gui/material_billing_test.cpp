// The billing product of an item, through the material editor's "Faturamento" tab over the
// fixture database: switching billing on (the product's defaults, the family's line) and off,
// "Gerar Produto" / "Atualizar Produto" with its checks and the database's completion, the main
// product's data carried to the item's other products, the line and ICMS-group fields, and the
// item's later renaming reaching its product.

#include <gtest/gtest.h>

#include <QFile>
#include <QRadioButton>
#include <QTabWidget>

#include "framework/LookupDialogs.h"
#include "material_fixture.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ScriptedDialogs.h"

using namespace trevalto;
using supplies::TF_SuprimentosDetalhe;
using test::MaterialTest;

namespace {

// Sales lines, ICMS groups and tax situations; the fixture's family sells in line "20".
const char* const kCadastrosVenda = R"SQL(
INSERT INTO quelt_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES
  (1, '10', 'INSUMOS'), (2, '20', 'EMBALAGENS PARA REVENDA') ON CONFLICT DO NOTHING;
INSERT INTO quelt_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) VALUES
  (3, 9, 'ISENTO'), (5, 7, 'TRIBUTADO 18%') ON CONFLICT DO NOTHING;
INSERT INTO quelt_fis.situacao_tributaria (codigo_situacao_tributaria, descricao) VALUES
  (20, 'Com redução de base de cálculo'), (0, 'Tributada integralmente') ON CONFLICT DO NOTHING;
UPDATE quelt_mat.familia SET sequencial_linha = 2, tipo_produto = 'R' WHERE codigo_familia = 10;
)SQL";

class BillingTest : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec(QString::fromUtf8(kCadastrosVenda));
        // The database's completion of a product as the ERP has it (a test replaces it).
        QFile conclusao(QStringLiteral(TREVALTO_SOURCE_DIR "/db/erp/0550_produto_parametros.sql"));
        ASSERT_TRUE(conclusao.open(QIODevice::ReadOnly));
        exec(QString::fromUtf8(conclusao.readAll()));
    }

    static Ui::TF_SuprimentosDetalhe& c(TF_SuprimentosDetalhe& d) { return d.controls(); }
    static db::Query& produto(TF_SuprimentosDetalhe& d) { return *d.Q_Produto; }
    static QString doProduto(TF_SuprimentosDetalhe& d, const char* campo) {
        return produto(d).fieldByName(QLatin1String(campo)).asString();
    }
    // The user's click on the check box, on the billing tab.
    static void clicaFaturamento(TF_SuprimentosDetalhe& d) {
        entraNaAba(d, d.controls().TabSheet7);
        d.controls().DBCheckBox4->click();
        QApplication::processEvents();
    }
    // Types a code into an edit and leaves it for the other edit of the tab.
    static void digitaESai(QLineEdit* e, QLineEdit* proximo, const QString& texto) {
        test::focusTo(e);
        e->selectAll();
        test::typeText(e, texto);
        test::focusTo(proximo);
    }
    int produtos(int material) {
        return linhas(
            QStringLiteral("SELECT count(*) FROM quelt_ven.produto WHERE codigo_material = %1")
                .arg(material));
    }
};

// Moves a lookup's list to the row of a code (its second column).
bool vaiPara(db::Query& lista, const QString& codigo) {
    for (lista.first(); !lista.eof(); lista.next())
        if (lista.field(1).asString() == codigo) return true;
    return false;
}

}  // namespace

// Billing switched on for a material whose family has a line: the material is saved with the
// switch, the new product row holds the line (and its name), the smallest tax situation and
// ICMS group sequence but no ICMS group code, so "Gerar Produto" asks for both until one is
// chosen; then the product is written with its defaults and completed by the database, a second
// press updates it, and renaming the item later renames its product.
TEST_F(BillingTest, SwitchedOnTakesTheFamilysLineAndGerarProdutoWritesTheDefaults) {
    exec(
        "UPDATE quelt_mat.material SET id_classificacao_fiscal = 1, codigo_marca = NULL "
        "WHERE codigo_material = 101");
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(101, [&](TF_SuprimentosDetalhe& d) {
        entraNaAba(d, c(d).TabSheet7);
        EXPECT_FALSE(c(d).DBCheckBox4->isChecked());
        for (QWidget* w :
             std::initializer_list<QWidget*>{c(d).DBEdit35, c(d).DBEdit39, c(d).b_linha,
                                             c(d).SpeedButton8, c(d).SpeedButton7}) {
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
        EXPECT_EQ(c(d).SpeedButton7->text(), "Gerar Produto");

        clicaFaturamento(d);
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
        EXPECT_EQ(value("SELECT habilita_faturamento FROM quelt_mat.material WHERE "
                        "codigo_material = 101"),
                  "1")
            << "the switch is saved with the material";
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 c(d).DBEdit35, c(d).DBEdit39, c(d).b_linha, c(d).SpeedButton8, c(d).SpeedButton7})
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_EQ(produto(d).state(), db::DataSetState::Insert);
        EXPECT_EQ(c(d).DBEdit35->text(), "20");
        EXPECT_EQ(c(d).DBTextLinha->text(), "EMBALAGENS PARA REVENDA");
        EXPECT_EQ(c(d).DBEdit39->text(), "");
        EXPECT_EQ(doProduto(d, "SEQUENCIAL_GRUPO_ICMS"), "3") << "the smallest one";
        EXPECT_EQ(doProduto(d, "CODIGO_SITUACAO_TRIBUTARIA"), "0");
        EXPECT_EQ(produtos(101), 0) << "the product is written by \"Gerar Produto\" only";

        c(d).SpeedButton7->click();
        EXPECT_EQ(dialogs->texts(), QStringList{"Preencha a \"Linha\" e o \"Grupo de ICMS\" "});
        EXPECT_EQ(produtos(101), 0);
        dialogs->clear();

        digitaESai(c(d).DBEdit39, c(d).DBEdit35, QStringLiteral("7"));
        EXPECT_EQ(c(d).DBTextGrupoIcmsProduto->text(), "TRIBUTADO 18%");
        EXPECT_EQ(doProduto(d, "SEQUENCIAL_GRUPO_ICMS"), "5") << "the chosen group replaces it";

        c(d).SpeedButton7->click();
        EXPECT_EQ(dialogs->texts(), QStringList{"Produto gerado! "});
        EXPECT_EQ(c(d).SpeedButton7->text(), "Atualizar Produto");
        test::screenshot(d, QStringLiteral("TF_SuprimentosDetalhe-produto-gerado"));
        EXPECT_EQ(produto(d).state(), db::DataSetState::Edit);
        dialogs->clear();

        c(d).SpeedButton7->click();
        EXPECT_EQ(dialogs->texts(), QStringList{"Produto atualizado! "});
        d.B_Grava->click();
    });
    ASSERT_EQ(produtos(101), 1);
    const QString seq = value(
        "SELECT sequencial_produto FROM quelt_ven.produto WHERE "
        "codigo_material = 101");
    EXPECT_EQ(value("SELECT codigo_produto FROM quelt_ven.produto WHERE codigo_material = 101"),
              "101");
    EXPECT_NE(seq, "50");
    const std::pair<const char*, const char*> esperado[] = {
        {"descricao", "ARRUELA LISA 8MM"},
        {"descricao_faturamento", "ARRUELA LISA 8MM"},
        {"codigo_unidade_medida", "UN"},
        {"codigo_almoxarifado", "1"},
        {"codigo_familia", "10"},
        {"codigo_grupo", "1"},
        {"codigo_marca", ""},
        {"id_tipo_item_efd", "1"},
        {"forma_compra", "PC"},
        {"tipo", "R"},
        {"sequencial_linha", "2"},
        {"sequencial_grupo_icms", "5"},
        {"codigo_situacao_tributaria", "0"},
        {"id_classificacao_fiscal", "1"},
        {"especie_volume", " "},
        {"quantidade_caixa", "1.0000"},
        {"principal", "1"},
        {"quantidade_maxima_pecas", "99"},
        {"substituicao_pis_cofins", "0"},
        {"exige_etiqueta_interna", "0"},
        {"converte_caixa", "A"},
        {"metodo_conversao_unidade", "E"},
        {"tipo_frete", "C"},
        {"tipo_classificacao", "CCO"},
        {"natureza", "P"},
        {"sexo", "S"},
        {"movimentacao_producao", "M"},
        {"tipo_unidade_expedicao", "U"},
        {"tipo_limite_peso", "L"},
        {"situacao", "0"},
        {"usuario_aprovacao", "0"},
        {"aliquota_icms", "0.0000"},
        {"dias_validade", "0"},
        {"dias_incubacao", "0"},
        // the fiscal flags of the new row's defaults, never null
        {"tributa_ipi", "0"},
        {"aliquota_ipi", "0.0000"},
        // completed by the database after the write
        {"codigo_unidade_peso", "KG"},
        {"descricao_exportacao", "ARRUELA LISA 8MM"},
    };
    for (const auto& [coluna, valor] : esperado)
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM quelt_ven.produto WHERE "
                                       "codigo_material = 101")
                            .arg(QLatin1String(coluna))),
                  QString::fromUtf8(valor))
            << coluna;

    // The item renamed later: its product follows.
    altera(101, [&](TF_SuprimentosDetalhe& d) {
        EXPECT_EQ(c(d).SpeedButton7->text(), "Atualizar Produto");
        EXPECT_EQ(c(d).DBEdit39->text(), "7");
        test::focusTo(d.controls().DBEditDesc);
        d.controls().DBEditDesc->selectAll();
        test::typeText(d.controls().DBEditDesc, QStringLiteral("ARRUELA LISA 8MM INOX"));
        d.B_Grava->click();
    });
    EXPECT_EQ(value("SELECT descricao || '|' || descricao_faturamento FROM quelt_ven.produto "
                    "WHERE codigo_material = 101"),
              "ARRUELA LISA 8MM INOX|ARRUELA LISA 8MM INOX");

    // Renamed and weighed again, then "Atualizar Produto" in the same session: the item's save
    // writes them into the product, and the product held by the editor must not put the old
    // ones back.
    altera(101, [&](TF_SuprimentosDetalhe& d) {
        test::focusTo(d.controls().DBEditDesc);
        d.controls().DBEditDesc->selectAll();
        test::typeText(d.controls().DBEditDesc, QStringLiteral("ARRUELA LISA 10MM"));
        d.MainTable->fieldByName(QStringLiteral("PESO_BRUTO")).setValue(3);
        d.MainTable->fieldByName(QStringLiteral("PESO_LIQUIDO")).setValue(2.5);
        entraNaAba(d, c(d).TabSheet7);
        c(d).SpeedButton7->click();
        EXPECT_TRUE(dialogs->texts().contains("Produto atualizado! "))
            << dialogs->texts().join('\n').toStdString();
        d.B_Grava->click();
    });
    EXPECT_EQ(value("SELECT descricao || '|' || descricao_faturamento || '|' || peso_liquido "
                    "FROM quelt_ven.produto WHERE codigo_material = 101"),
              "ARRUELA LISA 10MM|ARRUELA LISA 10MM|2.500");
}

// Switching billing off deletes the product at once, with the material saved first; a click
// on the box outside the billing tab (or by loading a row) switches nothing.
TEST_F(BillingTest, SwitchedOffDeletesTheProduct) {
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        EXPECT_TRUE(c(d).DBCheckBox4->isChecked());
        EXPECT_EQ(c(d).SpeedButton7->text(), "Atualizar Produto");
        c(d).DBCheckBox4->click();  // the general tab is the active one
        EXPECT_EQ(produtos(100), 1);
        EXPECT_EQ(value("SELECT habilita_faturamento FROM quelt_mat.material WHERE "
                        "codigo_material = 100"),
                  "1");
        c(d).DBCheckBox4->click();  // back on, still outside the tab

        entraNaAba(d, c(d).TabSheet7);
        c(d).DBCheckBox4->click();
        EXPECT_EQ(produtos(100), 0);
        EXPECT_EQ(value("SELECT habilita_faturamento FROM quelt_mat.material WHERE "
                        "codigo_material = 100"),
                  "0");
        EXPECT_FALSE(c(d).DBEdit35->isEnabled());
        EXPECT_FALSE(c(d).SpeedButton7->isEnabled());
        EXPECT_EQ(c(d).SpeedButton7->text(), "Gerar Produto");
        d.B_Sair->click();
    });
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
}

// What refuses a product: a material without its default purchase unit (the save's check;
// no product row is made), a material without a fiscal classification (nothing is written and
// the product's pending row is dropped), and codes of no line or ICMS group (the focus stays).
TEST_F(BillingTest, RefusedGenerationLeavesNothingWritten) {
    exec("DELETE FROM quelt_mat.conversao_unidade WHERE codigo_material = 101");
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(101, [&](TF_SuprimentosDetalhe& d) {
        clicaFaturamento(d);
        EXPECT_EQ(dialogs->texts(),
                  QStringList{"É necessário ter uma unidade conversão marcada como default !"});
        EXPECT_FALSE(produto(d).modifying()) << "no product row was inserted";
        EXPECT_FALSE(c(d).DBEdit35->isEnabled());
        d.B_Sair->click();
    });
    EXPECT_EQ(value("SELECT habilita_faturamento FROM quelt_mat.material WHERE "
                    "codigo_material = 101"),
              "0");

    exec(
        "INSERT INTO quelt_mat.conversao_unidade (codigo_material, unidade_medida_conversao, "
        "fator_conversao, unidade_default) VALUES (101, 'UN', 1, 1)");
    dialogs->clear();
    altera(101, [&](TF_SuprimentosDetalhe& d) {
        clicaFaturamento(d);
        ASSERT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();

        digitaESai(c(d).DBEdit35, c(d).DBEdit39, QStringLiteral("99"));
        EXPECT_EQ(dialogs->texts(), QStringList{"Linha incorreta ou não cadastrada, verifique!"});
        EXPECT_EQ(QApplication::focusWidget(), c(d).DBEdit35);
        EXPECT_EQ(c(d).DBTextLinha->text(), "");
        dialogs->clear();
        digitaESai(c(d).DBEdit35, c(d).DBEdit39, QStringLiteral("10"));
        EXPECT_EQ(c(d).DBTextLinha->text(), "INSUMOS");
        EXPECT_EQ(doProduto(d, "SEQUENCIAL_LINHA"), "1");
        digitaESai(c(d).DBEdit39, c(d).DBEdit35, QStringLiteral("8"));
        EXPECT_EQ(dialogs->texts(),
                  QStringList{"Grupo ICMS incorreto ou não cadastrado, verifique!"});
        EXPECT_EQ(QApplication::focusWidget(), c(d).DBEdit39);
        dialogs->clear();
        digitaESai(c(d).DBEdit39, c(d).DBEdit35, QStringLiteral("9"));
        EXPECT_EQ(c(d).DBTextGrupoIcmsProduto->text(), "ISENTO");

        // The material has no fiscal classification.
        c(d).SpeedButton7->click();
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages()[0].message.text,
                  "É obrigatório informar o campo \"Classificação Fiscal\" na aba \"Geral\"!");
        EXPECT_EQ(dialogs->messages()[0].message.caption, ".:: Advertência ::.");
        EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Warning);
        EXPECT_EQ(produtos(101), 0);
        EXPECT_TRUE(produto(d).isEmpty()) << "the pending product was dropped";
        EXPECT_FALSE(produto(d).updatesPending());
        EXPECT_EQ(c(d).SpeedButton7->text(), "Gerar Produto");
        d.B_Sair->click();
    });
    EXPECT_EQ(value("SELECT habilita_faturamento FROM quelt_mat.material WHERE "
                    "codigo_material = 101"),
              "1")
        << "the material's save before the product stays";
}

// The database's completion failing after the product was written: the error reaches the
// error dialog, the product's pending edit is dropped, the written row stays.
TEST_F(BillingTest, FailedCompletionIsReportedAndDropsThePendingEdit) {
    exec(
        "UPDATE quelt_ven.produto SET sequencial_linha = 1, sequencial_grupo_icms = 5 WHERE "
        "sequencial_produto = 50;"
        "CREATE OR REPLACE FUNCTION quelt_ven.pkg_produto_setar_parametros_inciais("
        "p_codigo_material varchar) RETURNS void LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
        "'parametros bloqueados'; END $$;");
    test::ScriptedDialogsScope dialogs;
    test::ErrosTratados erros;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        entraNaAba(d, c(d).TabSheet7);
        c(d).SpeedButton7->click();
        EXPECT_EQ(dialogs->texts(), QStringList{"Produto atualizado! "});
        ASSERT_EQ(erros.texts.size(), 1);
        EXPECT_NE(erros.texts[0].indexOf("parametros bloqueados"), -1)
            << erros.texts[0].toStdString();
        EXPECT_FALSE(produto(d).modifying());
        EXPECT_FALSE(produto(d).updatesPending());
        d.B_Sair->click();
    });
    EXPECT_EQ(value("SELECT id_classificacao_fiscal FROM quelt_ven.produto WHERE "
                    "sequencial_produto = 50"),
              "1")
        << "the product was written before the completion failed";
}

// The main product (one per box, in the material's unit) carries its tax, weight and volume
// data to the material's products in other units; a product being changed takes the
// material's family, group and EFD type where it has none.
TEST_F(BillingTest, MainProductDictatesTaxAndWeightToTheOtherProducts) {
    exec(
        "UPDATE quelt_ven.produto SET sequencial_linha = 1, sequencial_grupo_icms = 5, "
        "quantidade_caixa = 1, aliquota_ipi = 5, tributa_ipi = 1, volume = 2, peso_bruto = 1.1, "
        "peso_liquido = 1, especie_volume = 'SACO', aliquota_retencao = 3.5 WHERE "
        "sequencial_produto = 50;"
        "INSERT INTO quelt_ven.produto (sequencial_produto, codigo_produto, codigo_material, "
        "descricao, codigo_unidade_medida, quantidade_caixa, aliquota_ipi, peso_bruto) VALUES "
        "(51, 1001, 100, 'PARAFUSO SEXTAVADO M8 CX', 'CX', 12, 0, 13.2), "
        "(52, 1002, 101, 'ARRUELA', 'CX', 1, 0, 1)");
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        entraNaAba(d, c(d).TabSheet7);
        EXPECT_EQ(c(d).DBEdit35->text(), "10");
        EXPECT_EQ(c(d).DBEdit39->text(), "7");
        c(d).SpeedButton7->click();
        EXPECT_EQ(dialogs->texts(), QStringList{"Produto atualizado! "});
        d.B_Sair->click();
    });
    EXPECT_EQ(value("SELECT concat_ws('|', aliquota_ipi, tributa_ipi, volume, peso_bruto, "
                    "peso_liquido, especie_volume, aliquota_retencao, sequencial_grupo_icms, "
                    "id_classificacao_fiscal, quantidade_caixa) FROM quelt_ven.produto WHERE "
                    "sequencial_produto = 51"),
              "5.0000|1|2.000|1.100|1.000|SACO|3.5000|5|1|12.0000")
        << "the box quantity is the product's own";
    EXPECT_EQ(value("SELECT concat_ws('|', aliquota_ipi, peso_bruto) FROM quelt_ven.produto "
                    "WHERE sequencial_produto = 52"),
              "0.0000|1.000")
        << "another material's product is not touched";
    EXPECT_EQ(value("SELECT concat_ws('|', codigo_familia, codigo_grupo, id_tipo_item_efd) FROM "
                    "quelt_ven.produto WHERE sequencial_produto = 50"),
              "10|1|1");
}

// The lookups: the button (or F3) lists the lines or ICMS groups; the chosen code goes into
// the edit with its name, and the group's sequence into the product.
TEST_F(BillingTest, LineAndIcmsGroupLookups) {
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        entraNaAba(d, c(d).TabSheet7);
        test::ModalScript pesquisa;
        pesquisa
            .then<framework::TF_PesquisaGlobal>([](framework::TF_PesquisaGlobal& p) {
                EXPECT_FALSE(p.Panel1->isVisible()) << "no search box";
                EXPECT_EQ(p.Query->recordCount(), 2);
                ASSERT_TRUE(vaiPara(*p.Query, "20"));
                p.B_OK->click();
            })
            .then<framework::TF_PesquisaGlobal>([](framework::TF_PesquisaGlobal& p) {
                ASSERT_TRUE(vaiPara(*p.Query, "9"));
                p.B_OK->click();
            })
            .then<framework::TF_PesquisaGlobal>(
                [](framework::TF_PesquisaGlobal& p) { p.B_Cancela->click(); });
        c(d).b_linha->click();
        EXPECT_EQ(c(d).DBEdit35->text(), "20");
        EXPECT_EQ(c(d).DBTextLinha->text(), "EMBALAGENS PARA REVENDA");
        EXPECT_EQ(doProduto(d, "SEQUENCIAL_LINHA"), "2");

        test::pressKey(Qt::Key_F3, Qt::NoModifier, {}, c(d).DBEdit39);
        EXPECT_EQ(c(d).DBEdit39->text(), "9");
        EXPECT_EQ(c(d).DBTextGrupoIcmsProduto->text(), "ISENTO");
        EXPECT_EQ(doProduto(d, "SEQUENCIAL_GRUPO_ICMS"), "3");

        c(d).SpeedButton8->click();  // cancelled: nothing changes
        EXPECT_EQ(c(d).DBEdit39->text(), "9");
        EXPECT_EQ(pesquisa.pending(), 0u);
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
        d.B_Sair->click();
    });
}
