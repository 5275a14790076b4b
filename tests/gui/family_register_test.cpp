// The family register: its browse and editor on the fixture database, the defaults of a new
// family, the mandatory defaults in their order, the exits of its code fields, and the push of a
// new or renamed family to the test's HTTP server (never from the close question).
#include <QClipboard>
#include <QGuiApplication>
#include <QTabWidget>

#include "enviar_depois.h"
#include "family_fixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "support/screen_checks.h"

namespace trevalto::test {
namespace {

using families::TF_Familia;
using families::TF_Familia_Detalhe;

// Screenshot names carry the scale they were taken at.
QString foto(const QString& nome) {
    // An unset factor or "1" keeps the name as it is. Any other value, for example "1.5", turns
    // "familias" into "familias_150".
    const QByteArray f = qgetenv("QT_SCALE_FACTOR");
    return f.isEmpty() || f == "1" ? nome : nome + QStringLiteral("_150");
}

// Builds on the material fixture's database and HTTP test server. The family form is kept in a
// member so that seleciona and altera can reach it, and it is destroyed before the base fixture
// tears down.
class FamilyRegister : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        // If the base setup skipped or failed, the inserts are not run.
        if (IsSkipped() || HasFatalFailure()) return;
        // Registers the Familia resource that the pushes use; the tests see them arrive at
        // /webhooks/familias. Deleting 31 and 501 makes reruns start clean. Family 31 gets only a
        // name, family 10 gets a known name, and setting the sequence to 500 makes a new family's
        // proposed code 501.
        exec(QStringLiteral(
            "INSERT INTO quelt_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, "
            "nome_recurso, stored_procedure) VALUES (2, 1, 'Familia', 'familias');"
            "DELETE FROM quelt_mat.familia WHERE codigo_familia IN (31, 501);"
            "INSERT INTO quelt_mat.familia (codigo_familia, nome) VALUES (31, 'SO O NOME');"
            "UPDATE quelt_mat.familia SET nome = 'INSUMOS INDUSTRIAIS' WHERE codigo_familia = 10;"
            "SELECT setval('quelt_mat.sq_familia', 500);"));
    }
    void TearDown() override {
        familias.reset();
        MaterialTest::TearDown();
    }

    TF_Familia& abreFamilias() {
        familias = std::make_unique<TF_Familia>();
        showActive(*familias);
        return *familias;
    }
    void seleciona(double codigo) {
        // ASSERT inside a helper returns only from the helper, so altera checks HasFatalFailure
        // before going on.
        ASSERT_TRUE(familias->Q_Familia->locate(QStringLiteral("CODIGO_FAMILIA"), {codigo}));
    }
    // "&Altera" on a family, the editor driven by `drive`.
    void altera(double codigo, std::function<void(TF_Familia_Detalhe&)> drive) {
        seleciona(codigo);
        if (HasFatalFailure()) return;
        // The script hands the next TF_Familia_Detalhe that opens modally to drive. A pending
        // count of 0 afterwards proves the editor actually opened.
        ModalScript modal;
        modal.then<TF_Familia_Detalhe>(std::move(drive));
        familias->B_Altera->click();
        EXPECT_EQ(modal.pending(), 0u);
    }
    static QString texto(const TF_Familia_Detalhe& d, const char* campo) {
        return d.MainTable->fieldByName(QLatin1String(campo)).asString();
    }
    // Clears the edit, types the new code and then moves the focus to another control. Moving the
    // focus is what runs the field's exit handling: lookups, refusals and filling in names.
    static void digitaESai(ui::DBEdit* edit, const QString& codigo, QWidget* proximo) {
        focusTo(edit);
        edit->selectAll();
        pressKey(Qt::Key_Delete);
        typeText(edit, codigo);
        focusTo(proximo);
    }
    // Counts every request the test server received, refused ones included.
    std::size_t envios() const { return server->requests().size(); }

    std::unique_ptr<TF_Familia> familias;
};

TEST_F(FamilyRegister, ANewFamilyTakesTheNextCodeAndItsDefaultsAndIsPushedOnItsFirstSave) {
    // Without the register of products and supplies, a family saves with its references empty.
    exec(QStringLiteral("UPDATE quelt.config_quelt SET ativa_cad_produto_suprimento = 0"));
    ScriptedDialogsScope dialogs;
    TF_Familia& f = abreFamilias();
    screenshot(f, foto(QStringLiteral("familias")));
    EXPECT_EQ(f.windowTitle(), "Famílias");
    ModalScript modal;
    modal.then<TF_Familia_Detalhe>([&](TF_Familia_Detalhe& d) {
        auto& c = d.controls();
        // The sequence was set to 500 in SetUp, so the editor proposes 501 before the user types
        // anything.
        EXPECT_EQ(c.DBEdit12->text(), "501") << "the code before anything is typed";
        const std::pair<const char*, const char*> padroes[] = {{"CLASSIFICACAO_XYZ", "X"},
                                                               {"APLICACAO_DIRETA", "0"},
                                                               {"FORMA_COMPRA", "PC"},
                                                               {"LEAD_TIME", "0"},
                                                               {"METODO_CONVERSAO_UNIDADE", "E"},
                                                               {"UTILIZA_PRODUTO", "0"},
                                                               {"OBRIGATORIO_CONTROLE_COTA", "0"},
                                                               {"IMPRIME_INVENTARIO", "1"},
                                                               {"LOTE_VALIDADE_COMPRA", "0"}};
        for (const auto& [campo, valor] : padroes) EXPECT_EQ(texto(d, campo), valor) << campo;
        EXPECT_EQ(d.EnviaWebHooks, "S");
        EXPECT_EQ(c.PageControl1->currentWidget(), c.tsGeral);
        EXPECT_TRUE(c.chkImprimeInventario->isChecked());
        // The three screen checks each return an empty list or string when they find nothing to
        // report.
        EXPECT_EQ(cortados(&d), QStringList{});
        EXPECT_EQ(test::semIcone(&d).join(", ").toStdString(), "");
        EXPECT_EQ(test::foraDoLugar(&d).toStdString(), "");
        screenshot(d, foto(QStringLiteral("familia-geral")));
        c.PageControl1->setCurrentWidget(c.tsInformacoesIniciais);
        EXPECT_EQ(cortados(&d), QStringList{});
        screenshot(d, foto(QStringLiteral("familia-informacoes-iniciais")));
        typeText(c.DBEdit2, QStringLiteral("TUBOS"));
        d.B_Grava->click();
    });
    // The click opens the editor modally, and the script queued above drives it to the save.
    f.B_Novo->click();
    EXPECT_EQ(dialogs->texts(), QStringList{});
    // concat_ws skips NULLs, so the empty brand adds nothing and the row reads "TUBOS X PC 1".
    EXPECT_EQ(value("SELECT concat_ws(' ', nome, classificacao_xyz, forma_compra, "
                    "imprime_inventario, codigo_marca) FROM quelt_mat.familia WHERE "
                    "codigo_familia = 501"),
              "TUBOS X PC 1");
    ASSERT_EQ(envios(), 1u);
    EXPECT_EQ(server->requests()[0].path, "/webhooks/familias");
    EXPECT_NE(server->requests()[0].body.find("TUBOS"), std::string::npos);
}

TEST_F(FamilyRegister, ARenameIsPushedOnceAWarehouseChangeNotAndTheCloseQuestionNever) {
    ScriptedDialogsScope dialogs;
    abreFamilias();
    // Only the warehouse: saved, not pushed.
    altera(10, [&](TF_Familia_Detalhe& d) {
        auto& c = d.controls();
        c.PageControl1->setCurrentWidget(c.tsInformacoesIniciais);
        // Setting the warehouse code to 2 and leaving the field fills in the warehouse name,
        // checked next.
        digitaESai(c.DBEdit5, QStringLiteral("2"), c.DBEdit6);
        EXPECT_EQ(c.DBTextAlmoxarifado->text(), "ALMOXARIFADO FILIAL");
        d.B_Grava->click();
    });
    EXPECT_EQ(value("SELECT codigo_almoxarifado FROM quelt_mat.familia WHERE codigo_familia = 10"),
              "2");
    // Only the warehouse changed and the name did not, so nothing is pushed.
    EXPECT_EQ(envios(), 0u);

    // A new name: pushed once.
    altera(10, [&](TF_Familia_Detalhe& d) {
        typeText(d.controls().DBEdit2, QStringLiteral(" E FERRAGENS"));
        d.B_Grava->click();
    });
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.familia WHERE codigo_familia = 10"),
              "INSUMOS INDUSTRIAIS E FERRAGENS");
    ASSERT_EQ(envios(), 1u);
    EXPECT_NE(server->requests()[0].body.find("E FERRAGENS"), std::string::npos);

    // A new name saved by the close question: saved, never pushed.
    dialogs->answer(ui::Button::Yes);
    altera(10, [&](TF_Familia_Detalhe& d) {
        typeText(d.controls().DBEdit2, QStringLiteral(" LTDA"));
        d.B_Sair->click();
    });
    EXPECT_EQ(dialogs->texts().last(), "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.familia WHERE codigo_familia = 10"),
              "INSUMOS INDUSTRIAIS E FERRAGENS LTDA");
    // The save made through the close question pushes nothing, so the count stays at the one
    // rename pushed earlier.
    EXPECT_EQ(envios(), 1u);
}

TEST_F(FamilyRegister, ARefusedPushRollsTheRenameBackAndTheNextSaveTriesAgain) {
    ScriptedDialogsScope dialogs;
    ErrosTratados erros;
    abreFamilias();
    // The server answers HTTP 200 but with status ERRO in the body, and the editor treats that as
    // a refused push.
    server->reply(200, R"({"status":"ERRO","message":"Familia recusada"})");
    altera(10, [&](TF_Familia_Detalhe& d) {
        typeText(d.controls().DBEdit2, QStringLiteral(" NOVA"));
        d.B_Grava->click();
        EXPECT_TRUE(d.isVisible()) << "a refused push keeps the editor open";
        EXPECT_EQ(d.EnviaWebHooks, "S");
        // The reply is changed while the editor is still open, so the second save is accepted and
        // the editor closes.
        server->reply(200, R"({"status":"OK","message":"Recebido"})");
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    ASSERT_EQ(erros.texts.size(), 1);
    EXPECT_TRUE(erros.texts[0].startsWith("Erro ao comunicar com o WebHooks \n"))
        << erros.texts[0].toStdString();
    // Two requests arrive: the refused one and the accepted retry.
    EXPECT_EQ(envios(), 2u);
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.familia WHERE codigo_familia = 10"),
              "INSUMOS INDUSTRIAIS NOVA");
}

// A rename with the API in the mode "gravar e enviar depois" and the API down: saved, the
// push one pending row, the clerk told once; the replay sends it once the API is back.
TEST_F(FamilyRegister, DeferredModeRenamesWhileTheApiIsDownAndTheReplaySendsIt) {
    // Puts the API in the deferred mode without the server's address, so the push cannot reach it
    // during the save.
    enviarDepois(conn.get());
    ScriptedDialogsScope dialogs;
    ErrosTratados erros;
    abreFamilias();
    altera(10, [&](TF_Familia_Detalhe& d) {
        typeText(d.controls().DBEdit2, QStringLiteral(" NOVA"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible()) << "saved";
    });
    EXPECT_TRUE(erros.texts.isEmpty()) << erros.texts.join('\n').toStdString();
    ASSERT_EQ(dialogs->messages().size(), 1u);
    EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Warning);
    EXPECT_TRUE(dialogs->messages()[0].message.text.startsWith("O registro foi gravado."));
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.familia WHERE codigo_familia = 10"),
              "INSUMOS INDUSTRIAIS NOVA");
    // The row of the save itself is already checked; this one is the single pending push, keyed by
    // resource, family code and kind of change.
    EXPECT_EQ(pendentes(conn.get()), QStringList{"Familia:10:ALTERAÇÃO"});

    // With the test server's address set again, the replay sends the pending push and resolves it.
    enviarDepois(conn.get(), QString::fromStdString(server->url()));
    EXPECT_EQ(reenviaPendentes(*db).resolvidas, 1);
    ASSERT_EQ(envios(), 1u);
    EXPECT_NE(server->requests()[0].body.find("INSUMOS INDUSTRIAIS NOVA"), std::string::npos);
    EXPECT_TRUE(pendentes(conn.get()).isEmpty());
}

TEST_F(FamilyRegister, TheMandatoryDefaultsAreRefusedOneByOneInTheirOrder) {
    ScriptedDialogsScope dialogs;
    abreFamilias();
    altera(31, [&](TF_Familia_Detalhe& d) {
        auto& c = d.controls();
        struct Passo {
            const char* mensagem;
            ui::DBEdit* campo;
            const char* valor;
        };
        // The steps follow the order in which saving checks the defaults. Family 31 has only a
        // name, so each save is refused for the next field in this order until all are filled.
        const Passo passos[] = {
            {"Atenção! É Obrigatório informar a Identificação. Por favor verifique!", c.DBEdit4,
             "3"},
            {"Atenção! É Obrigatório informar a Marca. Por favor verifique!", c.DBEdit1, "7"},
            {"Atenção! É Obrigatório informar a Unidade Medida. Por favor verifique!", c.DBEdit6,
             "KG"},
            // 0 is filled in: only an empty warehouse is refused.
            {"Atenção! É Obrigatório informar o Almoxarifado. Por favor verifique!", c.DBEdit5,
             "0"},
            {"Atenção! É Obrigatório informar o Tipo EFD. Por favor verifique!", c.edtTipoEFD,
             "07"},
            {"Atenção! É Obrigatório informar a Linha Por favor verifique!", c.edtLinha, "10"},
            {"Atenção! É Obrigatório informar o Grupo ICMS. Por favor verifique!", c.edtGrupoICMS,
             "7"},
            {"Atenção! É Obrigatório informar a Espécie Volume. Por favor verifique!",
             c.edtEspecieVolume, "FARDO"},
        };
        for (const Passo& p : passos) {
            dialogs->clear();
            d.B_Grava->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(dialogs->texts(), QStringList{QString::fromUtf8(p.mensagem)});
            EXPECT_EQ(QApplication::focusWidget(), p.campo) << p.mensagem;
            EXPECT_EQ(c.PageControl1->currentWidget(), c.tsInformacoesIniciais);
            // Fills the refused field and leaves it, so the next save goes on to the following
            // check.
            digitaESai(p.campo, QString::fromUtf8(p.valor), c.DBEdit2);
        }
        dialogs->clear();
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible()) << dialogs->texts().join('|').toStdString();
    });
    // The code fields store what their lookups found, so the typed "07" and "10" are saved as the
    // keys of the type and line they matched.
    EXPECT_EQ(value("SELECT concat_ws(' ', codigo_identificacao, codigo_marca, "
                    "codigo_unidade_medida, codigo_almoxarifado, id_tipo_item_efd, "
                    "sequencial_linha, sequencial_grupo_icms, especie_volume) FROM "
                    "quelt_mat.familia WHERE codigo_familia = 31"),
              "3 7 KG 0 1 1 5 FARDO");
    // The name is the same as before, so nothing is pushed even though the save succeeded.
    EXPECT_EQ(envios(), 0u) << "the name did not change";
}

TEST_F(FamilyRegister, CodeFieldExitsNameWhatTheyFindAndRefuseWhatDoesNotExist) {
    struct Caso {
        const char* campo;  // object name of the edit
        const char* valor;
        const char* mensagem;                                     // empty: none
        std::vector<std::pair<const char*, const char*>> depois;  // field, value after the exit
    };
    const std::vector<Caso> casos = {
        {"edtLinha", "NAO", "", {{"SEQUENCIAL_LINHA", "0"}, {"DESCRICAO_LINHA", ""}}},
        {"edtLinha", "10", "", {{"SEQUENCIAL_LINHA", "1"}, {"DESCRICAO_LINHA", "INSUMOS"}}},
        {"edtLinha", "", "", {{"SEQUENCIAL_LINHA", ""}, {"CODIGO_LINHA", ""}}},
        {"edtTipoEFD",
         "77",
         "Tipo EFD não localizado!",
         {{"ID_TIPO_ITEM_EFD", ""}, {"DESCRICAO_TIPO_ITEM_EFD", ""}}},
        {"edtTipoEFD",
         "01",
         "",
         {{"ID_TIPO_ITEM_EFD", "2"}, {"DESCRICAO_TIPO_ITEM_EFD", "Mercadoria para Revenda"}}},
        // No type: neither the name nor the key the family stores stays.
        {"edtTipoEFD", "", "", {{"ID_TIPO_ITEM_EFD", ""}, {"DESCRICAO_TIPO_ITEM_EFD", ""}}},
        {"edtGrupoICMS",
         "5",
         "Grupo ICMS não localizado!",
         {{"SEQUENCIAL_GRUPO_ICMS", ""}, {"DESCRICAO_GRUPO_ICMS", ""}}},
        {"edtGrupoICMS", "", "", {{"SEQUENCIAL_GRUPO_ICMS", ""}}},
        {"DBEdit5", "0", "", {{"CODIGO_ALMOXARIFADO", "0"}}},
        {"DBEdit5",
         "99",
         "Almoxarifado não cadastrado ou inativo no Sistema!",
         {{"CODIGO_ALMOXARIFADO", ""}, {"NOME_ALMOXARIFADO", ""}}},
        {"DBEdit6", "UN", "", {{"DESCRICAO_UNIDADE_MEDIDA", "UNIDADE"}}},
        {"DBEdit1", "7", "", {{"DESCRICAO_MARCA", "ACO FORTE"}}},
        {"DBEdit4", "3", "", {{"DESCRICAO_IDENTIFICACAO", "EQUIPAMENTO DE PROTECAO"}}},
    };
    abreFamilias();
    altera(10, [&](TF_Familia_Detalhe& d) {
        auto& c = d.controls();
        c.PageControl1->setCurrentWidget(c.tsInformacoesIniciais);
        for (const Caso& caso : casos) {
            // A new scope is made for each case, so each case records only its own dialogs.
            ScriptedDialogsScope dialogs;
            auto* edit = d.findChild<ui::DBEdit*>(QLatin1String(caso.campo));
            ASSERT_NE(edit, nullptr) << caso.campo;
            digitaESai(edit, QLatin1String(caso.valor), c.edtEspecieVolume);
            const QString onde = QStringLiteral("%1=%2").arg(caso.campo, caso.valor);
            // An empty mensagem means the exit must show no dialog at all.
            EXPECT_EQ(dialogs->texts(), *caso.mensagem
                                            ? QStringList{QString::fromUtf8(caso.mensagem)}
                                            : QStringList{})
                << onde.toStdString();
            for (const auto& [campo, valor] : caso.depois)
                EXPECT_EQ(texto(d, campo), QString::fromUtf8(valor))
                    << onde.toStdString() << " " << campo;
            // Events are processed first so the focus has settled back on the refused field before
            // it is checked.
            if (*caso.mensagem) {
                QApplication::processEvents();
                EXPECT_EQ(QApplication::focusWidget(), edit) << "the refused field keeps the focus";
            }
        }
        // The edits are cancelled before leaving, so the close question is never asked.
        d.MainTable->cancel();
        d.B_Sair->click();
    });
}

TEST_F(FamilyRegister, F3InACodeFieldOpensItsListAndTheVolumeSpeciesIsPlainText) {
    ScriptedDialogsScope dialogs;
    abreFamilias();
    altera(10, [&](TF_Familia_Detalhe& d) {
        auto& c = d.controls();
        c.PageControl1->setCurrentWidget(c.tsInformacoesIniciais);
        QStringList listas;
        ModalScript lista;
        lista.then<framework::TF_PesquisaGlobal>([&](framework::TF_PesquisaGlobal& p) {
            listas << p.Query->fieldNames().join(',');
            ASSERT_TRUE(p.Query->locate(QStringLiteral("Código"), {QStringLiteral("10")}));
            p.B_OK->click();
        });
        focusTo(c.edtLinha);
        pressKey(Qt::Key_F3);
        ASSERT_EQ(listas.size(), 1);
        EXPECT_EQ(texto(d, "SEQUENCIAL_LINHA"), "1");

        // F3 in the volume species opens nothing (a list would fail the script) and the text
        // typed is kept as typed.
        showActive(d);
        digitaESai(c.edtEspecieVolume, QStringLiteral("tambor"), c.DBEdit2);
        focusTo(c.edtEspecieVolume);
        pressKey(Qt::Key_F3);
        // The species is stored in upper case, so the typed "tambor" is saved as "TAMBOR".
        EXPECT_EQ(texto(d, "ESPECIE_VOLUME"), "TAMBOR");
        // The line chosen from the list earlier is still in place after the F3 in the species
        // field.
        EXPECT_EQ(texto(d, "CODIGO_LINHA"), "10");
        d.MainTable->cancel();
        d.B_Sair->click();
    });
}

// The completion mode opens where the clerk must start: the first default still missing, in the
// screen's order, never the read-only name.
TEST_F(FamilyRegister, TheCompletionModeFocusesTheFirstMissingDefault) {
    // Family 32 is missing its unit of measure. Family 33 has every default up to the line. Family
    // 31 from SetUp has only its name.
    exec(QStringLiteral(
        "DELETE FROM quelt_mat.familia WHERE codigo_familia IN (32, 33);"
        "INSERT INTO quelt_mat.familia (codigo_familia, nome, codigo_identificacao, "
        "codigo_almoxarifado) VALUES (32, 'SEM UNIDADE', 3, 1);"
        "INSERT INTO quelt_mat.familia (codigo_familia, nome, codigo_identificacao, "
        "codigo_almoxarifado, codigo_unidade_medida, codigo_marca, id_tipo_item_efd, "
        "sequencial_grupo_icms, especie_volume) VALUES (33, 'SEM LINHA', 3, 1, 'KG', 7, 1, 5, "
        "'SACO');"));
    const struct {
        double familia;
        const char* campo;
    } casos[] = {{31, "DBEdit4"}, {32, "DBEdit6"}, {33, "edtLinha"}};
    ScriptedDialogsScope dialogs;
    for (const auto& caso : casos) {
        // A new browse form is created for each case, separate from the fixture's, and freed at
        // the end of the iteration.
        TF_Familia f;
        ModalScript modal;
        std::string focado;
        modal.then<TF_Familia_Detalhe>([&](TF_Familia_Detalhe& d) {
            QWidget* w = QApplication::focusWidget();
            focado = w ? w->objectName().toStdString() : std::string();
            screenshot(d, foto(QStringLiteral("familia-completar-%1").arg(caso.familia)));
            d.B_Sair->click();
        });
        // The call opens the editor in completion mode; the script records which widget has the
        // focus when the editor appears.
        EXPECT_TRUE(f.ValidarAbrirModoEdicao(caso.familia));
        EXPECT_EQ(focado, caso.campo) << "family " << caso.familia;
    }
    EXPECT_EQ(dialogs->texts(), QStringList{});
}

// A new family's code and the codes of its identification and brand take positive whole numbers
// only, its lead time finite numbers: each refusal names the field and keeps its value, and the
// family saved (and pushed) is the one with the proposed code.
TEST_F(FamilyRegister, CodesArePositiveWholeNumbersAndTheLeadTimeAFiniteNumber) {
    exec(QStringLiteral("UPDATE quelt.config_quelt SET ativa_cad_produto_suprimento = 0"));
    ScriptedDialogsScope dialogs;
    TF_Familia& f = abreFamilias();
    ModalScript modal;
    modal.then<TF_Familia_Detalhe>([&](TF_Familia_Detalhe& d) {
        auto& c = d.controls();
        const QString codigo =
            QStringLiteral("O campo \"%1\" aceita apenas números inteiros positivos, não \"%2\".");
        const QString numero = QStringLiteral("O campo \"%1\" aceita apenas números, não \"%2\".");
        const struct {
            ui::DBEdit* edit;
            const char* coluna;
            const char* rotulo;
            QStringList textos;
            bool eCodigo;
            const char* aceito;
        } campos[] = {
            {c.DBEdit12, "CODIGO_FAMILIA", "Código", {"NaN", "-5", "0", "inf", "2,5"}, true, "501"},
            {c.DBEdit4, "CODIGO_IDENTIFICACAO", "Identificação", {"NaN", "-5", "1.5"}, true, "3"},
            {c.DBEdit1, "CODIGO_MARCA", "Marca", {"Infinity", "-7"}, true, "7"},
            {c.DBEdit10, "LEAD_TIME", "Lead Time", {"NaN", "inf", "-Infinity"}, false, "4"},
        };
        for (const auto& campo : campos) {
            // A field on the second tab has to be brought into view before it can take the focus.
            if (c.tsInformacoesIniciais->isAncestorOf(campo.edit))
                c.PageControl1->setCurrentWidget(c.tsInformacoesIniciais);
            // Every refused text must leave the field at the value it had before, for example
            // "2,5" in the code leaves "501".
            const QString antes = texto(d, campo.coluna);
            for (const QString& t : campo.textos) {
                SCOPED_TRACE((QLatin1String(campo.coluna) + QLatin1Char(' ') + t).toStdString());
                dialogs->clear();
                digitaESai(campo.edit, t, c.DBEdit2);
                EXPECT_EQ(
                    dialogs->texts(),
                    QStringList{
                        (campo.eCodigo ? codigo : numero).arg(QString::fromUtf8(campo.rotulo), t)});
                EXPECT_EQ(texto(d, campo.coluna), antes);
                EXPECT_EQ(QApplication::focusWidget(), campo.edit);
            }
            dialogs->clear();
            digitaESai(campo.edit, QString::fromLatin1(campo.aceito), c.DBEdit2);
            EXPECT_EQ(dialogs->texts(), QStringList{});
            EXPECT_EQ(texto(d, campo.coluna), campo.aceito);
        }
        typeText(c.DBEdit2, QStringLiteral("TUBOS"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible()) << dialogs->texts().join('\n').toStdString();
    });
    f.B_Novo->click();
    EXPECT_EQ(value("SELECT concat_ws(' ', nome, codigo_identificacao, codigo_marca, lead_time) "
                    "FROM quelt_mat.familia WHERE codigo_familia = 501"),
              "TUBOS 3 7 4");
    // No family with a non-positive or NaN code, and none with a NaN lead time, may exist after
    // the refusals.
    EXPECT_EQ(value("SELECT count(*) FROM quelt_mat.familia WHERE codigo_familia <= 0 OR "
                    "codigo_familia = 'NaN' OR lead_time = 'NaN'"),
              "0");
    ASSERT_EQ(envios(), 1u);
    EXPECT_NE(server->requests()[0].body.find("501"), std::string::npos);
}

// Names pasted into the family keep what typing gives: control characters dropped, nothing after
// a NUL lost; so they are saved and pushed.
TEST_F(FamilyRegister, PastedNamesKeepWhatTypingGives) {
    ScriptedDialogsScope dialogs;
    abreFamilias();
    altera(10, [&](TF_Familia_Detalhe& d) {
        auto& c = d.controls();
        // Sets the clipboard, selects everything with Ctrl+A and pastes with Ctrl+V, so the edit
        // receives the text the way a user's paste would give it.
        const auto cola = [](QWidget* w, const QString& t) {
            QGuiApplication::clipboard()->setText(t);
            focusTo(w);
            pressKey(Qt::Key_A, Qt::ControlModifier, {}, w);
            pressKey(Qt::Key_V, Qt::ControlModifier, {}, w);
        };
        // Tab, ESC, CR and LF are dropped. The text after the NUL is kept, and everything is put
        // in upper case, giving "R2XBTUBOS".
        cola(c.DBEdit2, QStringLiteral("R2X") + QChar(0) + QStringLiteral("b\tTUBOS\x1b\r\n"));
        EXPECT_EQ(c.DBEdit2->text(), "R2XBTUBOS");
        c.PageControl1->setCurrentWidget(c.tsInformacoesIniciais);
        // The 0x01, the NUL and the DEL are dropped, so the species is saved as "SACO".
        cola(c.edtEspecieVolume,
             QStringLiteral("SA") + QChar(1) + QStringLiteral("CO") + QChar(0) + QChar(0x7f));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible()) << dialogs->texts().join('\n').toStdString();
    });
    EXPECT_EQ(value("SELECT nome || '/' || especie_volume FROM quelt_mat.familia WHERE "
                    "codigo_familia = 10"),
              "R2XBTUBOS/SACO");
    ASSERT_EQ(envios(), 1u);
    // The name is searched for in quotes, so it must arrive as a whole JSON string value.
    EXPECT_NE(server->requests()[0].body.find("\"R2XBTUBOS\""), std::string::npos)
        << server->requests()[0].body;
}

}  // namespace
}  // namespace trevalto::test
