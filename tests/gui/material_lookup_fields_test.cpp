// The code fields of the material editor: their lookups (button and F3, the same list), their
// exit rules, and the family's defaults on a new item, through the real browse, editor and lookup
// dialogs on the fixture database.
#include <QRadioButton>
#include <QToolButton>

#include "family_fixture.h"
#include "platform/ui/DataControls.h"

namespace trevalto::test {
namespace {

using supplies::TF_SuprimentosDetalhe;

// Beside the fixture: a second family with other defaults, a family that lacks all of them but
// its name, a second fiscal classification.
const char* const kCampos = R"SQL(
INSERT INTO quelt_mat.familia (codigo_familia, nome, codigo_unidade_medida, codigo_almoxarifado,
  classificacao_xyz, codigo_identificacao, codigo_marca, id_tipo_item_efd, aplicacao_direta,
  forma_compra, lead_time, sequencial_linha, sequencial_grupo_icms, especie_volume)
  VALUES (20, 'FERRAGENS', 'UN', 1, 'Y', 3, 7, 2, 0, 'A', 4, 1, 5, 'FARDO'),
  (30, 'FAMILIA INCOMPLETA', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL) ON CONFLICT (codigo_familia) DO UPDATE SET codigo_marca = EXCLUDED.codigo_marca,
  especie_volume = EXCLUDED.especie_volume, codigo_unidade_medida =
  EXCLUDED.codigo_unidade_medida, codigo_almoxarifado = EXCLUDED.codigo_almoxarifado,
  codigo_identificacao = EXCLUDED.codigo_identificacao, id_tipo_item_efd =
  EXCLUDED.id_tipo_item_efd, sequencial_linha = EXCLUDED.sequencial_linha,
  sequencial_grupo_icms = EXCLUDED.sequencial_grupo_icms;
INSERT INTO quelt_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm,
  codigo_classificacao, descricao) VALUES (2, '84818099', '8481', 'TORNEIRAS E VALVULAS')
  ON CONFLICT DO NOTHING;
)SQL";

// The register's fixture plus the rows of kCampos and a second resource of API 1, 'Familia' with
// the procedure 'familias', so a family saved from its own editor has a resource it could be
// pushed to; the completion test then checks that none is sent.
class MaterialFields : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        // The base SetUp returns early on a skipped test or a fatal failure, and this one must
        // too: kCampos needs the base fixture's tables and connection.
        if (IsSkipped() || HasFatalFailure()) return;
        // Families 20 and 30 are upserted: if the base fixture already has a row of that code,
        // only the columns in DO UPDATE are replaced, so classificacao_xyz, aplicacao_direta,
        // forma_compra and lead_time of such a row would stay as they were.
        exec(QString::fromUtf8(kCampos));
        exec(
            QStringLiteral("INSERT INTO quelt_mat.integracao_recurso (id_integracao_recurso, "
                           "id_integracao_api, nome_recurso, stored_procedure) VALUES "
                           "(2, 1, 'Familia', 'familias')"));
    }
    // A field the main table lacks yields "<no field>", so a misspelt name fails the comparison
    // with a readable value; an empty string is a field that is there and empty.
    static QString texto(const TF_SuprimentosDetalhe& d, const char* campo) {
        const db::Field* f = d.MainTable->findField(QLatin1String(campo));
        return f ? f->asString() : QStringLiteral("<no field>");
    }
    // Types a code into an edit and leaves it for the next control, as the user does.
    static void digitaESai(ui::DBEdit* edit, const QString& codigo, QWidget* proximo) {
        focusTo(edit);
        // Select all and Delete clear whatever the edit held before typing, so the code typed
        // replaces it; with an empty code the edit is just cleared.
        edit->selectAll();
        pressKey(Qt::Key_Delete);
        typeText(edit, codigo);
        // Moving the focus away is what runs the edit's exit rule; the next control has to be able
        // to take the focus.
        focusTo(proximo);
    }
};

TEST_F(MaterialFields, AFamilyGivesANewItemItsDefaultsAndAnExistingItemOnlyItsName) {
    ScriptedDialogsScope dialogs;
    abre();
    novo([&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        // Family 10 entered on a new item: its exit rule copies the family's defaults into the row
        // and looks up each one's description.
        digitaESai(c.DBEdit4, QStringLiteral("10"), c.DBEditDesc);
        // Each default with its description (the field's own exit rule ran).
        const std::pair<const char*, const char*> esperado[] = {
            {"FAMILIA", "INSUMOS INDUSTRIAIS"},
            {"CODIGO_UNIDADE_MEDIDA", "CX"},
            {"UNIDADE_MEDIDA", "CAIXA"},
            {"CODIGO_ALMOXARIFADO", "1"},
            {"NOME_ALMOXARIFADO", "ALMOXARIFADO CENTRAL"},
            {"XYZ", "Z"},
            {"CODIGO_IDENTIFICACAO", "3"},
            {"DESCRICAO_IDENTIFICACAO", "EQUIPAMENTO DE PROTECAO"},
            {"CODIGO_MARCA", "7"},
            {"DESCRICAO_MARCA", "ACO FORTE"},
            {"CODIGO_TIPO_EFD", "07"},
            {"DESC_TIPO_EFD", "Material de Uso e Consumo"},
            {"ID_TIPO_ITEM_EFD", "1"},
            {"APLICACAO_DIRETA", "1"},
            {"FORMA_COMPRA", "DI"},
            {"LEAD_TIME", "9"},
        };
        // Values are compared as text, so a numeric default such as the warehouse 1 is expected as
        // "1".
        for (const auto& [campo, valor] : esperado) EXPECT_EQ(texto(d, campo), valor) << campo;
        // The labels bound to the row must show the same descriptions as the fields.
        EXPECT_EQ(c.DBTextUnidade->text(), "CAIXA");
        EXPECT_EQ(c.DBTextMarca->text(), "ACO FORTE");
        EXPECT_EQ(c.DBTextFamilia->text(), "INSUMOS INDUSTRIAIS");

        // Another family while still new: its defaults replace the first one's.
        digitaESai(c.DBEdit4, QStringLiteral("20"), c.DBEditDesc);
        // Family 20 from kCampos: unit 'UN' and purchase form 'A' overwrite family 10's 'CX' and
        // 'DI' while the item is still new.
        EXPECT_EQ(texto(d, "CODIGO_UNIDADE_MEDIDA"), "UN");
        EXPECT_EQ(texto(d, "FORMA_COMPRA"), "A");
        EXPECT_EQ(texto(d, "DESC_TIPO_EFD"), "Mercadoria para Revenda");
        d.B_Sair->click();
    });
    // Neither family entry raised a message.
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('|').toStdString();

    // An existing item (101: unit UN, class Y, lead time 2) keeps its values.
    altera(101, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        // On existing item 101 the family's exit rule only renames it: unit, class, lead time and
        // purchase form stay the item's own, and the brand stays empty although family 20 has
        // brand 7.
        digitaESai(c.DBEdit4, QStringLiteral("20"), c.DBEditDesc);
        EXPECT_EQ(texto(d, "FAMILIA"), "FERRAGENS");
        EXPECT_EQ(c.DBTextFamilia->text(), "FERRAGENS");
        EXPECT_EQ(texto(d, "CODIGO_UNIDADE_MEDIDA"), "UN");
        EXPECT_EQ(texto(d, "XYZ"), "Y");
        EXPECT_EQ(texto(d, "LEAD_TIME"), "2");
        EXPECT_EQ(texto(d, "FORMA_COMPRA"), "PC");
        EXPECT_EQ(texto(d, "CODIGO_MARCA"), "");
        d.MainTable->cancel();
        d.B_Sair->click();
    });
}

TEST_F(MaterialFields, AnIncompleteFamilyIsCompletedInItsEditorBeforeTheItemTakesItsDefaults) {
    ScriptedDialogsScope dialogs;
    abre();
    // Steps run in order: the material editor opens on "&Novo", and leaving DBEdit4 with family 30
    // opens the family editor modally inside it, so the second step runs within the first step's
    // digitaESai call and the item's checks below only see the completed family.
    ModalScript modal;
    modal.then<TF_SuprimentosDetalhe>([&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        digitaESai(c.DBEdit4, QStringLiteral("30"), c.DBEditDesc);
        // The defaults the user gave the family reach the item.
        EXPECT_EQ(texto(d, "CODIGO_UNIDADE_MEDIDA"), "KG");
        EXPECT_EQ(texto(d, "DESCRICAO_MARCA"), "ACO FORTE");
        EXPECT_EQ(texto(d, "CODIGO_TIPO_EFD"), "01");
        d.B_Sair->click();
    });
    modal.then<families::TF_Familia_Detalhe>(
        [&](families::TF_Familia_Detalhe& f) {
            auto& c = f.controls();
            // The completion mode: no "new", code and name read-only, only the initial data.
            EXPECT_FALSE(f.B_Novo->isVisible());
            EXPECT_FALSE(f.B_Novo->isEnabled());
            EXPECT_TRUE(c.DBEdit12->isReadOnly());
            EXPECT_TRUE(c.DBEdit2->isReadOnly());
            // The general tab is hidden and the editor opens on the initial-data tab.
            EXPECT_FALSE(c.PageControl1->isTabVisible(c.PageControl1->indexOf(c.tsGeral)));
            EXPECT_EQ(c.PageControl1->currentWidget(), c.tsInformacoesIniciais);
            EXPECT_EQ(c.DBEdit2->text(), "FAMILIA INCOMPLETA");
            const QList<std::pair<ui::DBEdit*, QString>> valores = {
                {c.DBEdit4, "3"},      {c.DBEdit1, "7"},
                {c.DBEdit6, "KG"},     {c.DBEdit5, "1"},
                {c.edtTipoEFD, "01"},  {c.edtLinha, "10"},
                {c.edtGrupoICMS, "7"}, {c.edtEspecieVolume, "SACO"}};
            // Each value is left for DBEdit12, which is read-only here, only to take the focus and
            // run the edit's exit rule.
            for (const auto& [edit, valor] : valores) digitaESai(edit, valor, c.DBEdit12);
            // Saving closes the family editor and returns control to the material editor's exit
            // rule, which then applies the new defaults.
            f.B_Grava->click();
        },
        QStringLiteral("familia-modo-completar"));
    browse->B_Novo->click();
    // Zero pending steps means both scripted forms were shown.
    EXPECT_EQ(modal.pending(), 0u) << "the family's editor did not open";
    // The last three typed codes (01, 10, 7) are stored as 2, 1 and 5: the id_ and sequencial_
    // columns hold the keys of the rows those codes name, not the codes.
    EXPECT_EQ(value("SELECT concat_ws(' ', codigo_identificacao, codigo_marca, "
                    "codigo_unidade_medida, codigo_almoxarifado, id_tipo_item_efd, "
                    "sequencial_linha, sequencial_grupo_icms, especie_volume) FROM "
                    "quelt_mat.familia WHERE codigo_familia = 30"),
              "3 7 KG 1 2 1 5 SACO");
    // The 'Familia' resource added in SetUp exists, yet no request reached the test server.
    EXPECT_TRUE(server->requests().empty()) << "the completion mode pushes nothing";

    // Complete now: leaving the field again opens nothing (a modal form would fail the test).
    novo([&](TF_SuprimentosDetalhe& d) {
        digitaESai(d.controls().DBEdit4, QStringLiteral("30"), d.controls().DBEditDesc);
        d.B_Sair->click();
    });
}

TEST_F(MaterialFields, GroupExitNamesTheGroupAndWarnsOfOneThatIsNotActive) {
    struct Caso {
        const char* grupo;
        const char* nome;
        bool aviso;
    };
    // Group 9 is not one of the family's, so it has no name and draws the same inactive warning; 0
    // clears the name without a warning.
    const Caso casos[] = {{"1", "PARAFUSOS", false},
                          {"2", "DESCONTINUADOS", true},  // inactive
                          {"9", "", true},                // not a group of the family
                          {"0", "", false}};
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        for (const Caso& caso : casos) {
            // A scope per case, so each case's messages are checked alone.
            ScriptedDialogsScope dialogs;
            digitaESai(c.DBEdit5, QLatin1String(caso.grupo), c.DBEditDesc);
            EXPECT_EQ(texto(d, "GRUPO"), caso.nome) << caso.grupo;
            EXPECT_EQ(c.DBTextGrupo->text(), caso.nome) << caso.grupo;
            EXPECT_EQ(dialogs->texts(),
                      caso.aviso ? QStringList{"ATENÇÃO: O grupo informado não está ativo !"}
                                 : QStringList{})
                << caso.grupo;
        }
        d.MainTable->cancel();
        d.B_Sair->click();
    });
}

TEST_F(MaterialFields, FiscalClassificationBringsItsNcmAndClearingItClearsTheNcm) {
    ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        // The NCM of the item's fiscal classification in the base fixture.
        EXPECT_EQ(c.DBTextNcm->text(), "73181500");
        // An empty classification code clears the NCM and the classification's description with
        // it.
        digitaESai(c.DBEdit10, QString(), c.DBEditDesc);
        EXPECT_EQ(texto(d, "CODIGO_NCM"), "");
        EXPECT_EQ(c.DBTextNcm->text(), "");
        EXPECT_EQ(texto(d, "DESCRICAO_CLASSIFICACAO_FISCAL"), "");

        // Another one from its list replaces the NCM and the id the item stores.
        ModalScript lista;
        // The lookup list is searched by its "Código" column; OK takes the located row.
        lista.then<framework::TF_PesquisaGlobal2>([](framework::TF_PesquisaGlobal2& p) {
            ASSERT_TRUE(p.Query->locate(QStringLiteral("Código"), {QStringLiteral("8481")}));
            p.B_OK->click();
        });
        c.b_classificacao_fiscal->click();
        EXPECT_EQ(texto(d, "CODIGO_CLASSIFICACAO_FISCAL"), "8481");
        EXPECT_EQ(c.DBTextNcm->text(), "84818099");
        EXPECT_EQ(texto(d, "DESCRICAO_CLASSIFICACAO_FISCAL"), "TORNEIRAS E VALVULAS");
        // Id 2 is the classification kCampos inserts, replacing the one the item had.
        EXPECT_EQ(texto(d, "ID_CLASSIFICACAO_FISCAL"), "2");
        d.MainTable->cancel();
        d.B_Sair->click();
    });
}

TEST_F(MaterialFields, WarehouseOfAnotherCompanyShowsNoNameAndIsNotListed) {
    ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        // The warehouse edit is on TabSheet3, which must be current for the edit to take the
        // focus.
        c.PageControl1->setCurrentWidget(c.TabSheet3);
        // Warehouse 2 belongs to the other company of the fixture: the code stays typed but no
        // name is found.
        digitaESai(c.DBEdit13, QStringLiteral("2"), c.DBEdit37);
        EXPECT_EQ(texto(d, "NOME_ALMOXARIFADO"), "");
        EXPECT_EQ(c.DBTextAlmoxarifado->text(), "");
        digitaESai(c.DBEdit13, QStringLiteral("1"), c.DBEdit37);
        EXPECT_EQ(c.DBTextAlmoxarifado->text(), "ALMOXARIFADO CENTRAL");

        ModalScript lista;
        // The warehouse list offers only the current company's warehouse; Cancel leaves the field
        // as it was.
        lista.then<framework::TF_PesquisaGlobal>([](framework::TF_PesquisaGlobal& p) {
            QStringList nomes;
            for (int r = 0; r < p.Query->recordCount(); ++r)
                nomes << p.Query->valueAt(r, 0).toString();
            EXPECT_EQ(nomes, QStringList{"ALMOXARIFADO CENTRAL"});
            p.B_Cancela->click();
        });
        c.b_almoxarifado->click();
        d.MainTable->cancel();
        d.B_Sair->click();
    });
}

// The brand list's word search finds a name whatever the accents and letter case typed, and
// the brand picked is the item's.
TEST_F(MaterialFields, BrandListFindsANameWhateverItsAccentsAndCase) {
    ScriptedDialogsScope dialogs;
    exec(
        QStringLiteral("INSERT INTO quelt_mat.marca (codigo_marca, descricao) VALUES "
                       "(901, 'CALÇADOS ÉPICO'), (902, 'CALCADOS PRIMOS'), (903, 'Épica Luvas')"));
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        // The tab holding the brand edit DBEdit15 is made current, so its button is reachable.
        for (int i = 0; i < c.PageControl1->count(); ++i)
            if (c.PageControl1->widget(i)->isAncestorOf(c.DBEdit15))
                c.PageControl1->setCurrentIndex(i);
        const struct {
            const char* digitado;
            int radio;  // 1 "Conteúdo", 2 "Iniciado por", 3 "Finalizado por"
            QStringList nomes;
        } casos[] = {
            {"calcados epico", 1, {"CALÇADOS ÉPICO"}},
            {"ÉPIC", 1, {"CALÇADOS ÉPICO", "Épica Luvas"}},
            {"calçados", 2, {"CALCADOS PRIMOS", "CALÇADOS ÉPICO"}},
            {"luvas", 3, {"Épica Luvas"}},
        };
        ModalScript lista;
        // One list serves every case: each search changes the mode and text and runs again in the
        // same dialog.
        lista.then<framework::TF_PesquisaGlobal>([&](framework::TF_PesquisaGlobal& p) {
            for (const auto& caso : casos) {
                (caso.radio == 1   ? p.RadioButton1
                 : caso.radio == 2 ? p.RadioButton2
                                   : p.RadioButton3)
                    ->setChecked(true);
                p.Word_Search->setText(QString::fromUtf8(caso.digitado));
                p.B_Pesquisa->click();
                QStringList nomes;
                for (int r = 0; r < p.Query->recordCount(); ++r)
                    nomes << p.Query->valueAt(r, 0).toString();
                // The list's own order is not checked; QStringList sorts by code unit, so
                // "CALCADOS PRIMOS" precedes "CALÇADOS ÉPICO" ('C' before 'Ç').
                nomes.sort();
                EXPECT_EQ(nomes, caso.nomes) << caso.digitado;
            }
            // A last search that yields only 'CALÇADOS ÉPICO', whose row OK then hands to the item
            // as brand 901.
            p.RadioButton1->setChecked(true);
            p.Word_Search->setText(QStringLiteral("calcados epico"));
            p.B_Pesquisa->click();
            p.B_OK->click();
        });
        // The editor is made the active window before its button opens the list.
        showActive(d);
        c.b_marca->click();
        EXPECT_EQ(texto(d, "CODIGO_MARCA"), "901");
        d.MainTable->cancel();
        d.B_Sair->click();
    });
}

// F3 in each code edit opens the list its button opens; cancelling it changes nothing.
TEST_F(MaterialFields, F3OpensTheButtonsListAndACancelledListChangesNothing) {
    ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        const std::pair<ui::DBEdit*, QAbstractButton*> campos[] = {
            {c.DBEdit4, c.b_familia},
            {c.DBEdit5, c.b_grupo},
            {c.DBEdit3, c.b_identificacao},
            {c.DBEdit15, c.b_marca},
            {c.DBEdit11, c.b_unidade},
            {c.DBEdit13, c.b_almoxarifado},
            {c.DBEdit10, c.b_classificacao_fiscal},
            {c.DBEdit37, c.b_Devolucao},
            {c.DBEdit24, c.B_ICMS},
            {c.DBEdit25, c.SpeedButton10},
            {c.DBEdit40, c.SpeedButton11},
            {c.DBEdit41, c.SpeedButton12}};
        for (const auto& [edit, botao] : campos) {
            const QString nome = edit->objectName();
            const QString antes = edit->field()->asString();
            QStringList listas;
            ModalScript lista;
            // Each list records its class and the SQL of its child query named "Query", then is
            // rejected, so the edit's field must keep its value.
            const auto registra = [&listas](QDialog& p) {
                auto* q = p.findChild<db::Query*>(QStringLiteral("Query"));
                listas << QString::fromLatin1(p.metaObject()->className()) + ": " +
                              (q ? q->sqlText() : QString());
                p.reject();
            };
            // Two steps, one for the list F3 opens and one for the list the button opens.
            lista.then<QDialog>(registra).then<QDialog>(registra);
            // The tab holding the edit is made current: F3 needs the focus in a visible edit, and
            // the button must be visible to be clicked.
            for (int i = 0; i < c.PageControl1->count(); ++i)
                if (c.PageControl1->widget(i)->isAncestorOf(edit))
                    c.PageControl1->setCurrentIndex(i);
            EXPECT_TRUE(botao->isVisibleTo(&d)) << nome.toStdString();
            showActive(d);  // the list that just closed took the activation
            focusTo(edit);
            pressKey(Qt::Key_F3);
            botao->click();
            // Fewer than two entries means F3 or the button opened no dialog; the remaining pairs
            // are not run.
            ASSERT_EQ(listas.size(), 2) << nome.toStdString();
            // Same dialog class and same SQL: F3 and the button open the same list.
            EXPECT_EQ(listas[0], listas[1]) << nome.toStdString();
            EXPECT_EQ(edit->field()->asString(), antes) << nome.toStdString();
        }
        d.MainTable->cancel();
        d.B_Sair->click();
    });
}

}  // namespace
}  // namespace trevalto::test
