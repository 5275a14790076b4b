// The material's suppliers and warehouse stock settings, through the register's browse, the
// material editor and the two sub-record editors over the fixture database: adding (which
// saves the item first), the values of a new row, the duplicate supplier check, the delete of a
// supplier, the warehouses of companies the user may not work with, the storage address rules,
// the stock movements that keep a warehouse row, a save the server rolls back, and the editors'
// screens.

#include <gtest/gtest.h>

#include <QMenu>
#include <QRadioButton>

#include "material_fixture.h"
#include "module/LanguageDispatcher.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "subregistros_compra_estoque_ui.h"
#include "support/screen_checks.h"

using namespace trevalto;
using test::escala;
using test::cortados;
using supplies::TF_SuprimentosDetalhe;
using supplies::TF_SuprimentosDetalheEnderecamento;
using supplies::TF_SuprimentosDetalheFornecimento;
using test::ModalScript;
using ui::Button;

namespace {

// Beside the fixture: a second supplier, a warehouse of the other company and one more of the
// session's company, two addresses in the central warehouse (one inactive), and the user
// restricted to the first company.
const char* const kSubRegistros = R"SQL(
INSERT INTO quelt_ven.entidade (id_entidade, codigo_entidade, nome) VALUES
  (502, 502, 'DISTRIBUIDORA NORTE SA') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) VALUES
  (502, 502, 'DISTRIBUIDORA NORTE SA') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
  (3, 'DEPOSITO DA OUTRA EMPRESA', 2), (4, 'ALMOXARIFADO DE PECAS', 1) ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado,
  descricao, ativo) VALUES (1, 1, 'RUA A-01', 1), (2, 1, 'RUA B-02', 0)
  ON CONFLICT (id_endereco_almoxarifado) DO UPDATE SET ativo = EXCLUDED.ativo;
DELETE FROM quelt.usuario_empresa WHERE upper(usuario) = upper(session_user);
INSERT INTO quelt.usuario_empresa (usuario, codigo_empresa) VALUES (session_user, 1);
)SQL";

// A commit that the server turns into a failure while the table falha_commit has a row: the
// check runs when the transaction commits, after every statement of the save succeeded.
const char* const kFalhaNoCommit = R"SQL(
CREATE TABLE IF NOT EXISTS public.falha_commit (x int);
CREATE OR REPLACE FUNCTION public.falha_commit_f() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public.falha_commit) THEN
    RAISE EXCEPTION 'recusado ao confirmar';
  END IF;
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS falha_commit_t ON quelt_mat.material_fornecedor;
CREATE CONSTRAINT TRIGGER falha_commit_t AFTER INSERT OR UPDATE ON quelt_mat.material_fornecedor
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.falha_commit_f();
DROP TRIGGER IF EXISTS falha_commit_t ON quelt_mat.estoque;
CREATE CONSTRAINT TRIGGER falha_commit_t AFTER INSERT OR UPDATE ON quelt_mat.estoque
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.falha_commit_f();
INSERT INTO public.falha_commit VALUES (1);
)SQL";

QString campo(const db::Query* q, const char* nome) {
    const db::Field* f = q->findField(QLatin1String(nome));
    return f ? f->asString() : QStringLiteral("<no field>");
}
QWidget* focado() { return QApplication::focusWidget(); }
// Types over what an edit holds and leaves it for another control, as the user does.
void digitaESai(QLineEdit* edit, const QString& texto, QWidget* proximo) {
    test::focusTo(edit);
    edit->selectAll();
    test::pressKey(Qt::Key_Delete);
    if (!texto.isEmpty()) test::typeText(edit, texto);
    test::focusTo(proximo);
}
// Chooses an entry of a drop-down as the user does.
void escolhe(QComboBox* combo, const QString& texto) {
    const int i = combo->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString() << " is not offered";
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}
QAction* entrada(TF_SuprimentosDetalhe& d, const char* grade, int i) {
    auto* menu = d.findChild<QMenu*>(QLatin1String(grade) + QStringLiteral("_menu"));
    return menu ? menu->actions().value(i) : nullptr;
}

}  // namespace

class SubRegistrosCompraEstoque : public test::MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec(QString::fromUtf8(kSubRegistros));
    }
    void TearDown() override {
        // What the fixture of the next test does not clear (its delete of the items needs the
        // movements gone).
        if (conn)
            exec(QStringLiteral(
                "DELETE FROM quelt_mat.conta_corrente_estoque;"
                "DROP TRIGGER IF EXISTS falha_commit_t ON quelt_mat.material_fornecedor;"
                "DROP TRIGGER IF EXISTS falha_commit_t ON quelt_mat.estoque;"
                "DELETE FROM quelt.usuario_empresa WHERE upper(usuario) = upper(session_user);"));
        MaterialTest::TearDown();
    }
    int linhas(const QString& sql) { return value(sql).toInt(); }
};

// ---- adding -------------------------------------------------------------------------------------

// A new item written by the "Compra" tab has no default purchase unit yet: adding a supplier or a
// warehouse saves it with the check and is refused, without opening an editor. Once it has one,
// each add opens its editor on a row with the item's values.
TEST_F(SubRegistrosCompraEstoque, AddIsRefusedUntilTheItemHasADefaultUnitThenOpensANewRow) {
    test::ScriptedDialogsScope dialogs;
    abre();
    novo([&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        const double codigo = d.MainTable->fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat();
        preencheNovoMaterial(d, QStringLiteral("LIXA FERRO GRAO 120"));
        d.MainTable->fieldByName(QStringLiteral("XYZ")).setValue(QStringLiteral("Y"));
        d.MainTable->fieldByName(QStringLiteral("CODIGO_IDENTIFICACAO")).setValue(3.0);
        d.MainTable->fieldByName(QStringLiteral("DESCRICAO_IDENTIFICACAO"))
            .setValue(QStringLiteral("EQUIPAMENTO DE PROTECAO"));
        entraNaAba(d, c.TabSheet5);
        ASSERT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
        const QString onde = QStringLiteral(" WHERE codigo_material = %1").arg(codigo);
        const int fornecedores =
            linhas("SELECT count(*) FROM quelt_mat.material_fornecedor" + onde);
        const int estoques = linhas("SELECT count(*) FROM quelt_mat.estoque" + onde);
        ASSERT_EQ(fornecedores, 1) << "the family's supplier is linked by the first save";

        struct Caso {
            QWidget* aba;
            QAbstractButton* adiciona;
            db::Query* lista;
        };
        for (const Caso& caso : {Caso{c.TabSheet5, c.btnAddMaterialFornecedor, d.Q_Fornecimento},
                                 Caso{c.TabSheet3, c.b_Adiciona1, d.Q_Enderecamento}}) {
            SCOPED_TRACE(caso.adiciona->objectName().toStdString());
            dialogs->clear();
            entraNaAba(d, caso.aba);
            caso.adiciona->click();  // an editor opened here fails the test (nothing scripted)
            EXPECT_EQ(dialogs->texts(),
                      QStringList{"É necessário ter uma unidade conversão marcada como default !"});
            EXPECT_EQ(d.Tag, 0);
            EXPECT_TRUE(caso.lista->active());
            EXPECT_FALSE(caso.lista->updatesPending());
            EXPECT_FALSE(caso.lista->modifying());
        }
        EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.material_fornecedor" + onde),
                  fornecedores);
        EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.estoque" + onde), estoques);

        // With its default unit the item is saved and the editors open on a new row.
        exec(QStringLiteral("INSERT INTO quelt_mat.conversao_unidade VALUES (%1, 'KG', 1, 1)")
                 .arg(codigo));
        dialogs->clear();
        ModalScript sub;
        sub.then<TF_SuprimentosDetalheFornecimento>([&](TF_SuprimentosDetalheFornecimento& f) {
            auto& e = f.controls();
            EXPECT_EQ(f.windowTitle(), "Detalhes Fornecimento");
            EXPECT_EQ(e.DBEdit3->text(), QString::number(codigo))
                << "the maker's code starts as the item's code";
            EXPECT_EQ(campo(d.Q_Fornecimento, "CODIGO_MATERIAL"), QString::number(codigo));
            EXPECT_FALSE(campo(d.Q_Fornecimento, "SEQUENCIAL_MATERIAL_FORNECEDOR").isEmpty());
            EXPECT_EQ(focado(), e.DBEdit1);
            f.B_Sair->click();
        });
        sub.then<TF_SuprimentosDetalheEnderecamento>([&](TF_SuprimentosDetalheEnderecamento& f) {
            auto& e = f.controls();
            EXPECT_EQ(f.windowTitle(), "Detalhes Endereçamento");
            EXPECT_EQ(focado(), e.DBEdit1) << "a new row's warehouse is chosen first";
            EXPECT_FALSE(e.DBEdit1->isReadOnly());
            EXPECT_TRUE(e.b_almoxarifado->isEnabled());
            EXPECT_EQ(e.DBEdit7->text(), "0,00");
            EXPECT_EQ(e.DBEdit8->text(), "0,00");
            EXPECT_TRUE(e.DBCheckBox1->isChecked());
            EXPECT_EQ(e.DBEdit3->text(), "3");
            EXPECT_EQ(e.DBText2->text(), "EQUIPAMENTO DE PROTECAO");
            EXPECT_EQ(campo(d.Q_Enderecamento, "XYZ"), "Y");
            EXPECT_EQ(e.AdrockDBRadioGroup2->itemIndex(), 1) << "the material's classification";
            // The group edits the material, not the row.
            e.AdrockDBRadioGroup2->button(2)->click();
            EXPECT_EQ(campo(d.MainTable, "XYZ"), "Z");
            EXPECT_EQ(campo(d.Q_Enderecamento, "XYZ"), "Y");
            f.B_Sair->click();
        });
        entraNaAba(d, c.TabSheet5);
        c.btnAddMaterialFornecedor->click();
        entraNaAba(d, c.TabSheet3);
        c.b_Adiciona1->click();
        EXPECT_EQ(sub.shown(), 2);
        // The new rows hold only their presets (the group edits the material): no question.
        EXPECT_EQ(dialogs->texts(), QStringList{});
        EXPECT_EQ(d.Q_Fornecimento->recordCount(), fornecedores);
        EXPECT_FALSE(d.Q_Fornecimento->updatesPending());
        EXPECT_FALSE(d.Q_Enderecamento->updatesPending());
        EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.material_fornecedor" + onde),
                  fornecedores);
        EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.estoque" + onde), estoques);
        d.B_Sair->click();
    });
}

// ---- suppliers ----------------------------------------------------------------------------------

// One supplier may list the item under several codes of its own, never twice under one; a row
// saved again keeps its own code.
TEST_F(SubRegistrosCompraEstoque, SameSupplierAndItemCodeIsRefusedAnotherCodeIsAccepted) {
    test::ScriptedDialogsScope dialogs;
    const char* const duplicado =
        "Atenção! Este material já está cadastrado para este fornecedor! Por favor, verifique!";
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet5);
        ModalScript sub;
        sub.then<TF_SuprimentosDetalheFornecimento>([&](TF_SuprimentosDetalheFornecimento& f) {
            auto& e = f.controls();
            EXPECT_EQ(e.DBEdit3->text(), "100");
            // F3 in the supplier's code opens the suppliers' list.
            ModalScript lista;
            lista.then<framework::TF_PesquisaGlobal2>([](framework::TF_PesquisaGlobal2& p) {
                // The search box ready on the company name, "Contendo".
                EXPECT_TRUE(p.Word_Search->isVisible());
                EXPECT_EQ(p.ComboBox1->currentText(), "Razão Social");
                EXPECT_EQ(p.ComboBox2->currentText(), "Contendo");
                ASSERT_TRUE(p.Query->locate(QStringLiteral("Código"), {501.0}));
                p.B_OK->click();
            });
            test::focusTo(e.DBEdit1);
            test::pressKey(Qt::Key_F3);
            EXPECT_EQ(lista.shown(), 1);
            test::showActive(f);  // the list that just closed took the activation
            EXPECT_EQ(e.DBEdit1->text(), "501");
            EXPECT_EQ(e.DBText1->text(), "METALURGICA SUL LTDA");
            digitaESai(e.DBEdit2, QStringLiteral("PARAFUSO M8 CAIXA 100"), e.DBEdit4);
            escolhe(e.DBLookupComboBox1, QStringLiteral("CAIXA"));
            digitaESai(e.DBEdit3, QStringLiteral("PS-M8"), e.DBEdit4);
            f.B_Grava->click();
            EXPECT_EQ(dialogs->texts(), QStringList{duplicado});
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.material_fornecedor WHERE "
                             "codigo_material = 100"),
                      1);
            digitaESai(e.DBEdit3, QStringLiteral("PS-M8-CX"), e.DBEdit4);
            f.B_Grava->click();
            EXPECT_FALSE(f.isVisible());
        });
        c.btnAddMaterialFornecedor->click();
        EXPECT_EQ(value("SELECT string_agg(concat_ws('|', sequencial_material_fornecedor, "
                        "codigo_fornecedor, codigo_material_fornecedor, descricao, "
                        "codigo_unidade_medida), ';' ORDER BY sequencial_material_fornecedor) "
                        "FROM quelt_mat.material_fornecedor WHERE codigo_material = 100"),
                  "1|501|PS-M8|PARAFUSO SEXT M8 ZINCADO|KG;101|501|PS-M8-CX|PARAFUSO M8 CAIXA "
                  "100|CX");
        EXPECT_EQ(d.Q_Fornecimento->recordCount(), 2);
        EXPECT_FALSE(d.Q_Fornecimento->updatesPending());

        // The new row changed and saved keeps its code; given the other row's code it is refused.
        ASSERT_TRUE(
            d.Q_Fornecimento->locate(QStringLiteral("SEQUENCIAL_MATERIAL_FORNECEDOR"), {101.0}));
        dialogs->clear();
        sub.then<TF_SuprimentosDetalheFornecimento>([&](TF_SuprimentosDetalheFornecimento& f) {
            auto& e = f.controls();
            EXPECT_EQ(focado(), e.DBEdit1);
            EXPECT_EQ(e.DBEdit3->text(), "PS-M8-CX");
            digitaESai(e.DBEdit6, QStringLiteral("FIXACAO"), e.DBEdit7);
            f.B_Grava->click();
            EXPECT_FALSE(f.isVisible());
        });
        sub.then<TF_SuprimentosDetalheFornecimento>([&](TF_SuprimentosDetalheFornecimento& f) {
            digitaESai(f.controls().DBEdit3, QStringLiteral("PS-M8"), f.controls().DBEdit4);
            f.B_Grava->click();
            EXPECT_EQ(dialogs->texts(), QStringList{duplicado});
            dialogs->answer(Button::No);
            f.B_Sair->click();
        });
        c.btnAlterarMaterialFornecedor->click();
        // The double click modifies too.
        emit c.grdFornecedores->doubleClicked(c.grdFornecedores->currentIndex());
        EXPECT_EQ(sub.shown(), 3);
        EXPECT_EQ(value("SELECT concat_ws('|', codigo_material_fornecedor, grupo) FROM "
                        "quelt_mat.material_fornecedor WHERE sequencial_material_fornecedor = 101"),
                  "PS-M8-CX|FIXACAO");
        d.B_Sair->click();
    });
}

// Deleting a supplier's row removes every row of that supplier for the item, and nothing of
// other suppliers or other items; answering No removes nothing.
TEST_F(SubRegistrosCompraEstoque, DeletingASupplierRemovesAllItsRowsOfThisItemOnly) {
    exec(
        "INSERT INTO quelt_mat.material_fornecedor (sequencial_material_fornecedor, "
        "codigo_fornecedor, codigo_material, descricao, codigo_unidade_medida, "
        "codigo_material_fornecedor) VALUES (2, 501, 100, 'PARAFUSO M8 CAIXA', 'CX', 'PS-M8-CX'), "
        "(3, 502, 100, 'PARAFUSO M8', 'KG', 'DN-8'), (4, 501, 101, 'ARRUELA 8', 'UN', 'AR-8')");
    test::ScriptedDialogsScope dialogs;
    abre();
    const auto porFornecedor = [&] {
        return value(
            "SELECT string_agg(codigo_material || ':' || codigo_fornecedor || ':' || n, ' ' "
            "ORDER BY codigo_material, codigo_fornecedor) FROM (SELECT codigo_material, "
            "codigo_fornecedor, count(*) n FROM quelt_mat.material_fornecedor GROUP BY 1, 2) t");
    };
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet5);
        ASSERT_EQ(d.Q_Fornecimento->recordCount(), 3);
        ASSERT_TRUE(
            d.Q_Fornecimento->locate(QStringLiteral("SEQUENCIAL_MATERIAL_FORNECEDOR"), {2.0}));
        dialogs->answer(Button::No);
        c.btnExcluirMaterialFornecedor->click();
        EXPECT_EQ(porFornecedor(), "100:501:2 100:502:1 101:501:1");
        EXPECT_EQ(d.Q_Fornecimento->recordCount(), 3);

        // The list's menu entry does the same as the button.
        dialogs->answer(Button::Yes);
        QAction* exclui = entrada(d, "grdFornecedores", 2);
        ASSERT_NE(exclui, nullptr);
        exclui->trigger();
        EXPECT_EQ(dialogs->texts(), (QStringList{"Deseja excluir o(s) registro(s)?",
                                                 "Deseja excluir o(s) registro(s)?"}));
        EXPECT_EQ(porFornecedor(), "100:502:1 101:501:1");
        EXPECT_EQ(d.Q_Fornecimento->recordCount(), 1) << "the list shows what is left";
        EXPECT_EQ(campo(d.Q_Fornecimento, "CODIGO_FORNECEDOR"), "502");
        EXPECT_FALSE(d.Q_Fornecimento->updatesPending());
        d.B_Sair->click();
    });
    EXPECT_EQ(porFornecedor(), "100:502:1 101:501:1") << "committed";
}

// ---- warehouses ---------------------------------------------------------------------------------

// A warehouse of a company the user may not work with is listed, but its row can be neither
// changed nor removed (buttons, menu and double clicks), it is not offered by the lookup, and
// typed into a new row it is refused when the row is saved.
TEST_F(SubRegistrosCompraEstoque, AWarehouseOfACompanyTheUserMayNotUseIsListedButNotUsable) {
    // Warehouse 4 holds stock of the item but has no settings row for it.
    exec(
        "INSERT INTO quelt_mat.estoque (codigo_almoxarifado, codigo_material, "
        "codigo_unidade_medida, estoque_minimo, estoque_maximo, ativo) VALUES "
        "(2, 100, 'KG', 0, 0, 1);"
        "INSERT INTO quelt_mat.saldo_estoque (codigo_material, codigo_almoxarifado, data_saldo, "
        "quantidade) VALUES (100, 4, DATE '2024-01-10', 3)");
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet3);
        db::Query* lista = d.Q_Enderecamento;
        ASSERT_EQ(lista->recordCount(), 2);
        for (double almoxarifado : {2.0, 1.0, 2.0}) {
            SCOPED_TRACE(almoxarifado);
            ASSERT_TRUE(lista->locate(QStringLiteral("CODIGO_ALMOXARIFADO"), {almoxarifado}));
            const bool permitido = almoxarifado == 1;
            EXPECT_EQ(campo(lista, "PERMISSAO"), permitido ? "1" : "0");
            EXPECT_EQ(c.b_Modifica1->isEnabled(), permitido);
            EXPECT_EQ(c.b_Exclui1->isEnabled(), permitido);
            EXPECT_TRUE(c.b_Adiciona1->isEnabled());
        }
        // On the other company's row: menu entries and double clicks do nothing (an editor
        // opened here fails the test).
        entrada(d, "grdEnderecamento", 1)->trigger();
        entrada(d, "grdEnderecamento", 2)->trigger();
        emit c.grdEnderecamento->doubleClicked(c.grdEnderecamento->currentIndex());
        ASSERT_TRUE(d.Q_Estoque->locate(QStringLiteral("CODIGO_ALMOXARIFADO"), {2.0}));
        emit c.grdEstoque->doubleClicked(c.grdEstoque->currentIndex());
        // The stock of a warehouse without settings opens nothing either, even with a
        // permitted warehouse's row current in the settings list.
        ASSERT_TRUE(lista->locate(QStringLiteral("CODIGO_ALMOXARIFADO"), {1.0}));
        ASSERT_TRUE(c.b_Modifica1->isEnabled());
        ASSERT_TRUE(d.Q_Estoque->locate(QStringLiteral("CODIGO_ALMOXARIFADO"), {4.0}));
        emit c.grdEstoque->doubleClicked(c.grdEstoque->currentIndex());
        EXPECT_EQ(campo(lista, "CODIGO_ALMOXARIFADO"), "1");
        EXPECT_TRUE(dialogs->texts().isEmpty());
        EXPECT_EQ(lista->recordCount(), 2);

        // The stock of the permitted warehouse opens its settings.
        ModalScript sub;
        sub.then<TF_SuprimentosDetalheEnderecamento>([&](TF_SuprimentosDetalheEnderecamento& f) {
            auto& e = f.controls();
            EXPECT_EQ(e.DBEdit1->text(), "1");
            EXPECT_EQ(e.DBText1->text(), "ALMOXARIFADO CENTRAL");
            EXPECT_TRUE(e.DBEdit1->isReadOnly()) << "the warehouse of a saved row is its key";
            EXPECT_FALSE(e.b_almoxarifado->isEnabled());
            EXPECT_EQ(focado(), e.DBEdit2);
            f.B_Sair->click();
        });
        ASSERT_TRUE(d.Q_Estoque->locate(QStringLiteral("CODIGO_ALMOXARIFADO"), {1.0}));
        emit c.grdEstoque->doubleClicked(c.grdEstoque->currentIndex());

        // A new row: the lookup lists only the permitted warehouses; the other company's one
        // typed in shows no name and is refused by the save.
        sub.then<TF_SuprimentosDetalheEnderecamento>([&](TF_SuprimentosDetalheEnderecamento& f) {
            auto& e = f.controls();
            ModalScript lista;
            lista.then<framework::TF_PesquisaGlobal>([](framework::TF_PesquisaGlobal& p) {
                QStringList nomes;
                for (int r = 0; r < p.Query->recordCount(); ++r)
                    nomes << p.Query->valueAt(r, 0).toString();
                EXPECT_EQ(nomes, (QStringList{"ALMOXARIFADO CENTRAL", "ALMOXARIFADO DE PECAS"}));
                p.B_Cancela->click();
            });
            test::pressKey(Qt::Key_F3);
            EXPECT_EQ(lista.shown(), 1);
            test::showActive(f);
            digitaESai(e.DBEdit1, QStringLiteral("3"), e.DBEdit11);
            EXPECT_EQ(e.DBText1->text(), "");
            EXPECT_EQ(campo(d.Q_Enderecamento, "CODIGO_EMPRESA"), "2");
            digitaESai(e.DBEdit11, QStringLiteral("kg"), e.DBEdit7);
            EXPECT_EQ(e.DBText8->text(), "QUILOGRAMA");
            f.B_Grava->click();
            EXPECT_EQ(
                dialogs->texts(),
                QStringList{"ATENÇÃO: Almoxarifado inexistente ou a empresa não tem permissão !"});
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(focado(), e.DBEdit1);
            dialogs->answer(Button::No);
            f.B_Sair->click();
        });
        c.b_Adiciona1->click();
        EXPECT_EQ(sub.shown(), 2);
        EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.estoque WHERE codigo_material = 100"), 2);
        EXPECT_FALSE(lista->updatesPending());
        d.B_Sair->click();
    });

    // Pressed before the "Estoque" tab was entered (as the host can press them), the buttons
    // read the list first and leave the other company's row alone.
    exec(
        "INSERT INTO quelt_mat.estoque (codigo_almoxarifado, codigo_material, "
        "codigo_unidade_medida, estoque_minimo, estoque_maximo, ativo) VALUES "
        "(2, 101, 'UN', 0, 0, 1)");
    dialogs->clear();
    abre();
    altera(101, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        ASSERT_FALSE(d.Q_Enderecamento->active());
        ASSERT_TRUE(c.b_Modifica1->isEnabled());
        c.b_Modifica1->click();  // an editor opened here fails the test
        EXPECT_TRUE(d.Q_Enderecamento->active());
        EXPECT_FALSE(c.b_Modifica1->isEnabled());
        d.Q_Enderecamento->close();
        c.b_Exclui1->setEnabled(true);
        c.b_Exclui1->click();  // no question: nothing to delete
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
        d.B_Sair->click();
    });
    EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.estoque WHERE codigo_material = 101"), 1);
}

// The storage address: an unknown text is cleared when the edit is left, an inactive one keeps
// the focus, an active one gives the row its address; the save looks the text up again.
TEST_F(SubRegistrosCompraEstoque, AddressTextIsCheckedOnLeavingAndAgainOnSaving) {
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet3);
        ModalScript sub;
        sub.then<TF_SuprimentosDetalheEnderecamento>([&](TF_SuprimentosDetalheEnderecamento& f) {
            auto& e = f.controls();
            struct Caso {
                const char* texto;
                const char* mensagem;
                const char* fica;  // the text the edit holds afterwards
                QWidget* foco;
            };
            const Caso casos[] = {
                {"RUA Z-99", "Endereçamento não cadastrado no Sistema!", "", e.DBEdit11},
                {"RUA B-02",
                 "ATENÇÃO: Endereçamento RUA B-02, não está ativo no Sistema. Por favor verifique!",
                 "RUA B-02", e.DBEdit2},
            };
            for (const Caso& caso : casos) {
                SCOPED_TRACE(caso.texto);
                dialogs->clear();
                digitaESai(e.DBEdit2, QLatin1String(caso.texto), e.DBEdit11);
                EXPECT_EQ(dialogs->texts(), QStringList{QString::fromUtf8(caso.mensagem)});
                EXPECT_EQ(e.DBEdit2->text(), QString::fromUtf8(caso.fica));
                EXPECT_EQ(campo(d.Q_Enderecamento, "ID_ENDERECO_ALMOXARIFADO"), "");
                EXPECT_EQ(focado(), caso.foco);
            }
            // F3 lists the warehouse's active addresses; the one chosen is the row's.
            dialogs->clear();
            ModalScript lista;
            lista.then<framework::TF_PesquisaGlobal2>([](framework::TF_PesquisaGlobal2& p) {
                EXPECT_TRUE(p.Word_Search->isVisible());
                EXPECT_EQ(p.ComboBox1->currentText(), "Descrição");
                EXPECT_EQ(p.ComboBox2->currentText(), "Contendo");
                ASSERT_EQ(p.Query->recordCount(), 1);
                EXPECT_EQ(p.Query->valueAt(0, 0).toString(), "RUA A-01");
                p.B_OK->click();
            });
            test::focusTo(e.DBEdit2);
            test::pressKey(Qt::Key_F3);
            EXPECT_EQ(lista.shown(), 1);
            test::showActive(f);
            EXPECT_EQ(e.DBEdit2->text(), "RUA A-01");
            EXPECT_EQ(campo(d.Q_Enderecamento, "ID_ENDERECO_ALMOXARIFADO"), "1");
            EXPECT_TRUE(dialogs->texts().isEmpty());

            digitaESai(e.DBEdit7, QStringLiteral("12,5"), e.DBEdit8);
            // Made inactive after the edit was left, the address is refused by the save.
            test::focusTo(e.DBEdit7);
            exec(
                "UPDATE quelt_mat.endereco_almoxarifado SET ativo = 0 WHERE "
                "id_endereco_almoxarifado = 1");
            f.B_Grava->click();
            EXPECT_EQ(dialogs->texts(),
                      QStringList{"ATENÇÃO: Endereçamento RUA A-01, não está ativo no Sistema. "
                                  "Por favor verifique!"});
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.estoque WHERE "
                             "id_endereco_almoxarifado IS NOT NULL"),
                      0);
            exec(
                "UPDATE quelt_mat.endereco_almoxarifado SET ativo = 1 WHERE "
                "id_endereco_almoxarifado = 1");
            f.B_Grava->click();
            EXPECT_FALSE(f.isVisible());
        });
        c.b_Modifica1->click();
        EXPECT_EQ(value("SELECT id_endereco_almoxarifado || ' ' || estoque_minimo FROM "
                        "quelt_mat.estoque WHERE codigo_almoxarifado = 1 AND codigo_material = "
                        "100"),
                  "1 12.5000");
        EXPECT_EQ(campo(d.Q_Enderecamento, "ENDERECAMENTO"), "RUA A-01")
            << "the list was read again";
        d.B_Sair->click();
    });
}

// A warehouse in which the item moved keeps its row (nothing is asked); another is deleted after
// the question.
TEST_F(SubRegistrosCompraEstoque, AWarehouseRowWithStockMovementsCannotBeDeleted) {
    exec(
        "INSERT INTO quelt_mat.estoque (codigo_almoxarifado, codigo_material, "
        "codigo_unidade_medida, estoque_minimo, estoque_maximo, ativo) VALUES "
        "(4, 100, 'KG', 0, 0, 1);"
        "INSERT INTO quelt_mat.conta_corrente_estoque (codigo_empresa, codigo_material, "
        "data_movimento, quantidade, codigo_almoxarifado) VALUES (1, 100, DATE '2024-03-01', 40, "
        "1), (1, 101, DATE '2024-03-01', 5, 4)");
    test::ScriptedDialogsScope dialogs;
    abre();
    const QString almoxarifados = QStringLiteral(
        "SELECT string_agg(codigo_almoxarifado::text, ',' ORDER BY codigo_almoxarifado) FROM "
        "quelt_mat.estoque WHERE codigo_material = 100");
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet3);
        db::Query* lista = d.Q_Enderecamento;
        ASSERT_TRUE(lista->locate(QStringLiteral("CODIGO_ALMOXARIFADO"), {1.0}));
        c.b_Exclui1->click();
        EXPECT_EQ(dialogs->texts(), QStringList{"Este item não pode ser excluido! "});
        EXPECT_EQ(value(almoxarifados), "1,4");
        EXPECT_EQ(lista->recordCount(), 2);

        // The movement of another item in warehouse 4 does not keep this item's row.
        dialogs->clear();
        ASSERT_TRUE(lista->locate(QStringLiteral("CODIGO_ALMOXARIFADO"), {4.0}));
        dialogs->answer(Button::Yes);
        c.b_Exclui1->click();
        EXPECT_EQ(dialogs->texts(), QStringList{"Deseja excluir registro?"});
        EXPECT_EQ(value(almoxarifados), "1");
        EXPECT_EQ(lista->recordCount(), 1);
        EXPECT_FALSE(lista->updatesPending());
        d.B_Sair->click();
    });
}

// ---- a save the server rolls back ----------------------------------------------------------

// A sub-record save whose commit the server refuses writes nothing and leaves the editor open;
// saved again it writes the row once, with the key it took the first time.
TEST_F(SubRegistrosCompraEstoque, ASaveTheServerRollsBackCanBeMadeAgain) {
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet5);
        exec(QString::fromUtf8(kFalhaNoCommit));
        test::ErrosTratados erros;
        ModalScript sub;
        QString sequencial;
        sub.then<TF_SuprimentosDetalheFornecimento>([&](TF_SuprimentosDetalheFornecimento& f) {
            auto& e = f.controls();
            sequencial = campo(d.Q_Fornecimento, "SEQUENCIAL_MATERIAL_FORNECEDOR");
            digitaESai(e.DBEdit1, QStringLiteral("502"), e.DBEdit2);
            digitaESai(e.DBEdit3, QStringLiteral("DN-8"), e.DBEdit4);
            f.B_Grava->click();
            ASSERT_EQ(erros.texts.size(), 1);
            EXPECT_TRUE(erros.texts[0].contains(QLatin1String("recusado ao confirmar")))
                << erros.texts[0].toStdString();
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.material_fornecedor WHERE "
                             "codigo_fornecedor = 502"),
                      0);
            exec("DELETE FROM public.falha_commit");
            f.B_Grava->click();
            EXPECT_FALSE(f.isVisible());
        });
        sub.then<TF_SuprimentosDetalheEnderecamento>([&](TF_SuprimentosDetalheEnderecamento& f) {
            auto& e = f.controls();
            exec("INSERT INTO public.falha_commit VALUES (1)");
            digitaESai(e.DBEdit1, QStringLiteral("4"), e.DBEdit11);
            digitaESai(e.DBEdit11, QStringLiteral("KG"), e.DBEdit7);
            f.B_Grava->click();
            ASSERT_EQ(erros.texts.size(), 2);
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.estoque WHERE "
                             "codigo_almoxarifado = 4"),
                      0);
            exec("DELETE FROM public.falha_commit");
            f.B_Grava->click();
            EXPECT_FALSE(f.isVisible());
        });
        c.btnAddMaterialFornecedor->click();
        entraNaAba(d, c.TabSheet3);
        c.b_Adiciona1->click();
        EXPECT_EQ(sub.shown(), 2);
        EXPECT_EQ(erros.texts.size(), 2);
        EXPECT_EQ(value("SELECT string_agg(sequencial_material_fornecedor || ':' || "
                        "codigo_material_fornecedor, ',') FROM quelt_mat.material_fornecedor "
                        "WHERE codigo_fornecedor = 502"),
                  sequencial + ":DN-8");
        EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.estoque WHERE codigo_almoxarifado = 4 "
                         "AND codigo_material = 100"),
                  1);
        EXPECT_EQ(d.Q_Fornecimento->recordCount(), 2);
        EXPECT_EQ(d.Q_Enderecamento->recordCount(), 2);
        EXPECT_EQ(campo(d.Q_Enderecamento, "NOME"), "ALMOXARIFADO DE PECAS");
        d.B_Sair->click();
    });
}

// ---- screens
// --------------------------------------------------------------------------------------

// Both editors show every text whole and follow their fields in order with Tab.
TEST_F(SubRegistrosCompraEstoque, EditorsFitTheirTextsAndTabThroughTheirFields) {
    exec(
        "UPDATE quelt_mat.material_fornecedor SET categoria = 'FIXADORES', subcategoria = "
        "'PARAFUSOS', grupo = 'SEXTAVADOS', subgrupo = 'ZINCADOS' WHERE codigo_material = 100;"
        "UPDATE quelt_mat.estoque SET id_endereco_almoxarifado = 1, codigo_identificacao = 3 "
        "WHERE codigo_material = 100");
    test::ScriptedDialogsScope dialogs;
    abre();
    const auto ordem = [](QWidget* primeiro, int passos) {
        test::focusTo(primeiro);
        QStringList nomes{focado()->objectName()};
        for (int i = 0; i < passos; ++i) {
            test::pressKey(Qt::Key_Tab);
            QWidget* w = focado();
            nomes << (qobject_cast<QRadioButton*>(w) ? w->parentWidget()->objectName() + "." +
                                                           static_cast<QRadioButton*>(w)->text()
                                                     : w->objectName());
        }
        return nomes;
    };
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet5);
        ModalScript sub;
        sub.then<TF_SuprimentosDetalheFornecimento>([&](TF_SuprimentosDetalheFornecimento& f) {
            auto& e = f.controls();
            EXPECT_EQ(e.DBText1->text(), "METALURGICA SUL LTDA");
            EXPECT_EQ(e.DBLookupComboBox1->currentText(), "QUILOGRAMA");
            test::screenshot(f, "TF_SuprimentosDetalheFornecimento" + escala());
            EXPECT_EQ(cortados(&f).join(", ").toStdString(), "");
            EXPECT_EQ(test::foraDoLugar(&f).toStdString(), "");
            EXPECT_EQ(ordem(e.DBEdit1, 7),
                      (QStringList{"DBEdit1", "DBEdit2", "DBLookupComboBox1", "DBEdit3", "DBEdit4",
                                   "DBEdit5", "DBEdit6", "DBEdit7"}));
            f.B_Sair->click();
        });
        c.btnAlterarMaterialFornecedor->click();

        entraNaAba(d, c.TabSheet3);
        sub.then<TF_SuprimentosDetalheEnderecamento>([&](TF_SuprimentosDetalheEnderecamento& f) {
            auto& e = f.controls();
            EXPECT_EQ(e.DBText1->text(), "ALMOXARIFADO CENTRAL");
            EXPECT_EQ(e.DBEdit2->text(), "RUA A-01");
            EXPECT_EQ(e.DBText8->text(), "QUILOGRAMA");
            EXPECT_EQ(e.DBText2->text(), "EQUIPAMENTO DE PROTECAO");
            EXPECT_EQ(e.DBEdit7->text(), "10,00");
            test::screenshot(f, "TF_SuprimentosDetalheEnderecamento" + escala());
            EXPECT_EQ(cortados(&f).join(", ").toStdString(), "");
            EXPECT_EQ(test::foraDoLugar(&f).toStdString(), "");
            // F3 in each code field opens its button's list (a cancelled one changes nothing);
            // the warehouse of a saved row has none.
            const std::pair<ui::DBEdit*, bool> listas[] = {
                {e.DBEdit2, true}, {e.DBEdit11, false}, {e.DBEdit3, false}};
            for (const auto& [edit, comPesquisa] : listas) {
                SCOPED_TRACE(edit->objectName().toStdString());
                ModalScript lista;
                if (comPesquisa)
                    lista.then<framework::TF_PesquisaGlobal2>(
                        [](framework::TF_PesquisaGlobal2& p) { p.B_Cancela->click(); });
                else
                    lista.then<framework::TF_PesquisaGlobal>(
                        [](framework::TF_PesquisaGlobal& p) { p.B_Cancela->click(); });
                test::focusTo(edit);
                const QString antes = edit->text();
                test::pressKey(Qt::Key_F3);
                EXPECT_EQ(lista.shown(), 1);
                test::showActive(f);
                EXPECT_EQ(edit->text(), antes);
            }
            {
                ModalScript nenhuma;
                test::pressKey(Qt::Key_F3, Qt::NoModifier, {}, e.DBEdit1);
                EXPECT_EQ(nenhuma.shown(), 0);
            }
            EXPECT_FALSE(d.Q_Enderecamento->updatesPending());
            // The warehouse of a saved row is skipped.
            EXPECT_EQ(ordem(e.DBEdit2, 7),
                      (QStringList{"DBEdit2", "DBEdit11", "DBEdit7", "DBEdit8", "DBCheckBox1",
                                   "DBEdit3", "AdrockDBRadioGroup2.X", "DBEdit2"}));
            f.B_Sair->click();
        });
        c.b_Modifica1->click();
        EXPECT_EQ(sub.shown(), 2);
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
        d.B_Sair->click();
    });
}

// In the module's other languages the editors, their lists' questions and their messages are
// translated, also for forms already made, and still fit their texts.
TEST_F(SubRegistrosCompraEstoque, EditorsAndMessagesFollowTheModulesLanguage) {
    struct Idioma {
        int numero;
        const char* sufixo;
        const char* fornecimento;
        const char* fabricante;
        const char* enderecamento;
        const char* maximo;
        const char* exclui;
        const char* naoCadastrado;
    };
    const Idioma idiomas[] = {
        {module::LanguageDispatcher::Spanish, "_es", "Detalles del Suministro",
         "Código del Fabricante", "Detalles de la Ubicación", "Existencia Máxima",
         "¿Desea eliminar el(los) registro(s)?", "¡Ubicación no registrada en el Sistema!"},
        {module::LanguageDispatcher::English, "_en", "Supply Details", "Manufacturer Code",
         "Storage Address Details", "Maximum Stock", "Delete the record(s)?",
         "Storage address not registered in the System!"},
    };
    test::ScriptedDialogsScope dialogs;
    abre();
    module::LanguageDispatcher dispatcher;
    for (const Idioma& idioma : idiomas) {
        SCOPED_TRACE(idioma.sufixo);
        dispatcher.setActiveLanguage(idioma.numero);
        dialogs->clear();
        altera(100, [&](TF_SuprimentosDetalhe& d) {
            auto& c = d.controls();
            entraNaAba(d, c.TabSheet5);
            ModalScript sub;
            sub.then<TF_SuprimentosDetalheFornecimento>([&](TF_SuprimentosDetalheFornecimento& f) {
                EXPECT_EQ(f.windowTitle(), QString::fromUtf8(idioma.fornecimento));
                EXPECT_EQ(f.controls().lblCodigoFabricante->text(),
                          QString::fromUtf8(idioma.fabricante));
                test::screenshot(f, QStringLiteral("TF_SuprimentosDetalheFornecimento") +
                                        QLatin1String(idioma.sufixo) + escala());
                EXPECT_EQ(cortados(&f).join(", ").toStdString(), "");
                EXPECT_EQ(test::foraDoLugar(&f).toStdString(), "");
                f.B_Sair->click();
            });
            c.btnAlterarMaterialFornecedor->click();
            dialogs->answer(Button::No);
            c.btnExcluirMaterialFornecedor->click();

            entraNaAba(d, c.TabSheet3);
            sub.then<TF_SuprimentosDetalheEnderecamento>(
                [&](TF_SuprimentosDetalheEnderecamento& f) {
                    auto& e = f.controls();
                    EXPECT_EQ(f.windowTitle(), QString::fromUtf8(idioma.enderecamento));
                    EXPECT_EQ(e.lblEstoqueMaximo->text(), QString::fromUtf8(idioma.maximo));
                    test::screenshot(f, QStringLiteral("TF_SuprimentosDetalheEnderecamento") +
                                            QLatin1String(idioma.sufixo) + escala());
                    EXPECT_EQ(cortados(&f).join(", ").toStdString(), "");
                    EXPECT_EQ(test::foraDoLugar(&f).toStdString(), "");
                    digitaESai(e.DBEdit2, QStringLiteral("RUA Z-99"), e.DBEdit11);
                    f.B_Sair->click();
                });
            c.b_Modifica1->click();
            EXPECT_EQ(dialogs->texts(), (QStringList{QString::fromUtf8(idioma.exclui),
                                                     QString::fromUtf8(idioma.naoCadastrado)}));
            d.B_Sair->click();
        });
    }
    dispatcher.setActiveLanguage(module::LanguageDispatcher::Portuguese);
}
