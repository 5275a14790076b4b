// The material record and its editor driven through the register's browse over the fixture
// database: the code of a new item, the checks before it is written with their tabs and focus,
// what is written with it (billing products, the default warehouse's stock row, the push), the
// commit hook, the delete, and what a save that failed or an editor closed leaves behind.

#include <gtest/gtest.h>

#include <QStatusBar>

#include <QGuiApplication>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>

#include "enviar_depois.h"
#include "material_fixture.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"

using namespace trevalto;
using supplies::TF_SuprimentosDetalhe;
using test::MaterialTest;
using ui::Button;

namespace {

QString campo(TF_SuprimentosDetalhe& d, const char* nome) {
    return d.MainTable->fieldByName(QLatin1String(nome)).asString();
}
void define(TF_SuprimentosDetalhe& d, const char* nome, const QVariant& v) {
    db::Query& q = *d.MainTable;
    if (!q.modifying()) q.edit();
    q.fieldByName(QLatin1String(nome)).setValue(v);
}
QWidget* focado() { return QApplication::focusWidget(); }
// Types into an edit as the user does: after what it holds, or over it.
void digita(QLineEdit* e, const QString& texto, bool substitui = false) {
    test::focusTo(e);
    if (substitui)
        e->selectAll();
    else
        e->end(false);
    test::typeText(e, texto);
}

}  // namespace

// ---- the code of a new item ---------------------------------------------------------------------

// With the numbering range on, the code is the highest of the kind's range plus one (0 for an
// empty range, which the range check refuses); typing a code inside the range saves.
TEST_F(MaterialTest, RangeProposalIsCheckedOnSave) {
    exec(
        "UPDATE quelt.config_quelt SET faixa_numerica_ativar = 1, "
        "faixa_numerica_suprimento_ini = 5000, faixa_numerica_suprimento_fim = 5999, "
        "faixa_numerica_servico_ini = 900, faixa_numerica_servico_fim = 999");
    test::ScriptedDialogsScope dialogs;
    abre();
    const QString antes = value("SELECT last_value FROM quelt_mat.sq_codigo_material");
    novo([&](TF_SuprimentosDetalhe& d) {
        EXPECT_EQ(campo(d, "CODIGO_MATERIAL"), "0") << "an empty range proposes 0";
        preencheNovoMaterial(d, QStringLiteral("LUVA NITRILICA"));
        entraNaAba(d, d.controls().TabSheet5);  // saves without the default-unit check
        EXPECT_EQ(dialogs->texts(),
                  QStringList{"ATENÇÃO: Não é permitido gravar este Suprimento! O Código: 0 está "
                              "fora da faixa permitida 5000 a 5999. Verifique nos Parâmetros de "
                              "Suprimentos."});
        EXPECT_FALSE(d.controls().DBEdit1->isReadOnly()) << "a refused save freezes nothing";
        EXPECT_TRUE(d.MainTable->modifying()) << "the user's values stay to be corrected";

        entraNaAba(d, d.controls().TabSheet1);
        digita(d.controls().DBEdit1, QStringLiteral("5000"), true);
        test::focusTo(d.controls().DBEditDesc);
        EXPECT_EQ(campo(d, "CODIGO_MATERIAL"), "5000");
        entraNaAba(d, d.controls().TabSheet5);
        EXPECT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join('\n').toStdString();
        EXPECT_TRUE(d.controls().DBEdit1->isReadOnly()) << "saved: the code is frozen";
        d.B_Sair->click();
    });
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.material WHERE codigo_material = 5000"),
              "LUVA NITRILICA");
    EXPECT_EQ(value("SELECT last_value FROM quelt_mat.sq_codigo_material"), antes)
        << "the range does not touch the sequence";

    // The next proposal follows the range's highest code; a service takes its own range.
    novo([&](TF_SuprimentosDetalhe& d) {
        EXPECT_EQ(campo(d, "CODIGO_MATERIAL"), "5001");
        d.B_Sair->click();
    });
    browse->RadioButton3->click();
    novo([&](TF_SuprimentosDetalhe& d) {
        EXPECT_EQ(campo(d, "CODIGO_MATERIAL"), "901");
        EXPECT_EQ(campo(d, "TIPO_MATERIAL"), "S");
        d.B_Sair->click();
    });
}

// Without the range the code comes from the sequence, and a cancelled insert keeps the value it
// took: two cancelled inserts consume two.
TEST_F(MaterialTest, CancelledInsertsConsumeSequenceValues) {
    test::ScriptedDialogsScope dialogs;
    abre();
    const int listados = browse->Q_Material->recordCount();
    QStringList propostos;
    for (int i = 0; i < 2; ++i)
        novo([&](TF_SuprimentosDetalhe& d) {
            propostos << campo(d, "CODIGO_MATERIAL");
            digita(d.controls().DBEditDesc, QStringLiteral("RASCUNHO"));
            d.B_Sair->click();
        });
    EXPECT_EQ(propostos, (QStringList{"1001", "1002"}));
    EXPECT_EQ(value("SELECT last_value FROM quelt_mat.sq_codigo_material"), "1002");
    EXPECT_EQ(browse->Q_Material->recordCount(), listados);
    EXPECT_FALSE(browse->Q_Material->updatesPending());
    EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.material WHERE codigo_material > 1000"), 0);
    EXPECT_TRUE(dialogs->texts().isEmpty()) << "closing asks nothing";
}

// A new item whose code cannot be proposed (the material sequence is missing) opens no editor and
// leaves nothing behind: no extra row, the cursor on the row it was on, and another row then
// taken and opened with "&Altera" is that row.
TEST_F(MaterialTest, FailedNewLeavesNoPhantomRowAndTheCursorWhereItWas) {
    test::ScriptedDialogsScope dialogs;
    test::ErrosTratados erros;
    abre();
    db::Query& q = *browse->Q_Material;
    const int listados = q.recordCount();
    seleciona(101);
    ASSERT_FALSE(HasFatalFailure());
    const int linha = q.currentRow();
    exec("ALTER SEQUENCE quelt_mat.sq_codigo_material RENAME TO sq_codigo_material_fora");
    {
        const auto devolve = qScopeGuard([&] {
            exec("ALTER SEQUENCE quelt_mat.sq_codigo_material_fora RENAME TO sq_codigo_material");
        });
        {
            test::ModalScript nenhum;  // the editor must not open
            browse->B_Novo->click();
            EXPECT_EQ(nenhum.shown(), 0);
        }
        ASSERT_EQ(erros.texts.size(), 1) << erros.texts.join('\n').toStdString();
        EXPECT_TRUE(erros.texts[0].contains(QLatin1String("sq_codigo_material"), Qt::CaseInsensitive));
        EXPECT_EQ(q.state(), db::DataSetState::Browse);
        EXPECT_EQ(q.recordCount(), listados);
        EXPECT_EQ(browse->grdMaterialDBTableView1->model()->rowCount(), listados);
        EXPECT_EQ(q.currentRow(), linha);
        EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asInteger(), 101);
        EXPECT_FALSE(q.updatesPending());

        // Another row taken and opened with "&Altera" is that row; the editor's own "&Novo"
        // saves it, then fails the same way: the editor stays on the item it saved.
        altera(100, [&](TF_SuprimentosDetalhe& d) {
            EXPECT_EQ(campo(d, "CODIGO_MATERIAL"), "100");
            EXPECT_EQ(d.controls().DBEditDesc->text(), value("SELECT nome FROM "
                                                             "quelt_mat.material WHERE "
                                                             "codigo_material = 100"));
            d.B_Novo->click();
            ASSERT_EQ(erros.texts.size(), 2);
            EXPECT_TRUE(erros.texts[1].contains(QLatin1String("sq_codigo_material"), Qt::CaseInsensitive))
                << "the save went through, the new record failed: "
                << erros.texts[1].toStdString();
            EXPECT_EQ(q.state(), db::DataSetState::Browse);
            EXPECT_EQ(q.recordCount(), listados);
            EXPECT_EQ(campo(d, "CODIGO_MATERIAL"), "100");
            d.B_Sair->click();
        });
        EXPECT_EQ(q.recordCount(), listados);
        EXPECT_FALSE(q.updatesPending());
    }
    // With the sequence back, "&Novo" works again.
    novo([&](TF_SuprimentosDetalhe& d) {
        EXPECT_EQ(campo(d, "CODIGO_MATERIAL"), "1001");
        d.B_Sair->click();
    });
    EXPECT_EQ(q.recordCount(), listados);
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
}

// A code typed for a new item that another item has goes back to the proposed one.
TEST_F(MaterialTest, TypedCodeInUseGoesBackToTheProposedCode) {
    test::ScriptedDialogsScope dialogs;
    abre();
    novo([&](TF_SuprimentosDetalhe& d) {
        const QString proposto = campo(d, "CODIGO_MATERIAL");
        digita(d.controls().DBEdit1, QStringLiteral("100"), true);
        test::focusTo(d.controls().DBEditDesc);
        EXPECT_EQ(dialogs->texts(),
                  QStringList{"ATENÇÃO: Já existe um material cadastrado com este código!"});
        EXPECT_EQ(campo(d, "CODIGO_MATERIAL"), proposto);
        EXPECT_EQ(focado(), d.controls().DBEdit1);
        d.B_Sair->click();
    });
}

// ---- the default purchase unit and the "Compra" save --------------------------------------------

// "&Grava" needs a default purchase unit; the "Compra" tab saves without it (the first write of a
// new item), and only a committed save freezes kind and code.
TEST_F(MaterialTest, NewItemIsWrittenByTheCompraTabAndThenNeedsItsDefaultUnit) {
    test::ScriptedDialogsScope dialogs;
    abre();
    double gravado = 0;
    novo([&](TF_SuprimentosDetalhe& d) {
        const double codigo = d.MainTable->fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat();
        gravado = codigo;
        preencheNovoMaterial(d, QStringLiteral("BROCA ACO RAPIDO 6MM"));
        define(d, "LEAD_TIME", QVariant());      // written as 0
        define(d, "CUSTO_MERCADO", QVariant());  // written as 0
        d.B_Grava->click();
        EXPECT_EQ(dialogs->texts(),
                  QStringList{"É necessário ter uma unidade conversão marcada como default !"});
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.controls().DBEdit1->isReadOnly()) << "the refused save froze the code";
        EXPECT_FALSE(d.controls().rgTipoMaterial->isReadOnly());
        EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM quelt_mat.material WHERE "
                                        "codigo_material = %1")
                             .arg(codigo)),
                  0);
        EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM quelt_mat.estoque WHERE "
                                        "codigo_material = %1")
                             .arg(codigo)),
                  0)
            << "nothing of the after-post rule is left";

        entraNaAba(d, d.controls().TabSheet5);
        EXPECT_EQ(dialogs->texts().size(), 1);
        EXPECT_TRUE(d.controls().DBEdit1->isReadOnly());
        EXPECT_TRUE(d.controls().rgTipoMaterial->isReadOnly());
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        EXPECT_EQ(d.Tag, 0);
        EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM quelt_mat.material WHERE "
                                        "codigo_material = %1")
                             .arg(codigo)),
                  1);
        EXPECT_EQ(value(QStringLiteral("SELECT lead_time || ' ' || custo_mercado || ' ' || "
                                       "tipo_material || ' ' || minimo_participante FROM "
                                       "quelt_mat.material WHERE codigo_material = %1")
                            .arg(codigo)),
                  "0 0.00000 M 3")
            << "nulls written as 0 where the insert says so, the defaults of a new item";
        // The family's supplier was linked, the push went out as an insert.
        EXPECT_EQ(d.Q_Fornecimento->recordCount(), 1);
        ASSERT_EQ(server->requestCount(), 1u);
        EXPECT_NE(server->requests()[0].body.find(R"("operacao":"insert")"), std::string::npos);

        // A default unit added, "&Grava" saves and closes.
        exec(QStringLiteral("INSERT INTO quelt_mat.conversao_unidade VALUES (%1, 'KG', 1, 1)")
                 .arg(codigo));
        digita(d.controls().DBEditDesc, QStringLiteral(" HSS"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(
        linhas("SELECT count(*) FROM quelt_mat.material WHERE nome = 'BROCA ACO RAPIDO 6MM HSS'"),
        1);
    ASSERT_EQ(server->requestCount(), 2u);
    EXPECT_NE(server->requests()[1].body.find(R"("operacao":"update")"), std::string::npos);

    // The save says so, and the row shows what the server wrote: the situation, the creation
    // date and user.
    EXPECT_EQ(browse->StatusBar->currentMessage(),
              QStringLiteral("Material %1 gravado.").arg(gravado, 0, 'f', 0));
    db::Query& q = *browse->Q_Material;
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat(), gravado);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO_SITUACAO")).asString(), "Desbloqueado");
    EXPECT_FALSE(q.fieldByName(QStringLiteral("DATA_CRIACAO")).isNull());
    EXPECT_EQ(q.fieldByName(QStringLiteral("USUARIO_CRIACAO")).asString(),
              value("SELECT usuario_criacao FROM quelt_mat.material WHERE nome = 'BROCA ACO "
                    "RAPIDO 6MM HSS'"));
    EXPECT_FALSE(q.fieldByName(QStringLiteral("USUARIO_CRIACAO")).asString().isEmpty());
}

// ---- the checks before the record is written ---------------------------------------------------

// Weights are required of every kind but services; the refusal shows the "Geral" tab and the
// weight to correct.
TEST_F(MaterialTest, WeightsOfEveryKindButServices) {
    struct Caso {
        double codigo;
        QVariant liquido, bruto;
        bool grava;
        const char* foco;
    } casos[] = {
        {100, 0.0, 1.0, false, "DBEdit20"},  {100, QVariant(), 1.0, false, "DBEdit20"},
        {100, 1.0, -1.0, false, "DBEdit19"}, {100, 0.5, 0.6, true, ""},
        {900, 0.0, 0.0, true, ""},           {900, QVariant(), QVariant(), true, ""},
    };
    abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2/%3")
                         .arg(c.codigo)
                         .arg(c.liquido.toString(), c.bruto.toString())
                         .toStdString());
        test::ScriptedDialogsScope dialogs;
        if (c.codigo == 900 && browse->RadioButton1->isChecked()) browse->RadioButton3->click();
        altera(c.codigo, [&](TF_SuprimentosDetalhe& d) {
            entraNaAba(d, d.controls().TabSheet9);
            define(d, "PESO_LIQUIDO", c.liquido);
            define(d, "PESO_BRUTO", c.bruto);
            d.B_Grava->click();
            if (c.grava) {
                EXPECT_TRUE(dialogs->texts().isEmpty())
                    << dialogs->texts().join('\n').toStdString();
                EXPECT_FALSE(d.isVisible());
                return;
            }
            ASSERT_EQ(dialogs->messages().size(), 1u);
            EXPECT_EQ(dialogs->messages()[0].message.text,
                      "O \"Peso Líquido/Peso Bruto\" do produto deve ser preenchido e maior que "
                      "zero!");
            EXPECT_EQ(dialogs->messages()[0].message.caption, ".:: Advertência ::.");
            EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Warning);
            EXPECT_EQ(d.PageControl1()->currentWidget(), d.controls().TabSheet1);
            EXPECT_EQ(focado()->objectName(), QLatin1String(c.foco));
            d.B_Sair->click();
        });
    }
    EXPECT_EQ(value("SELECT peso_liquido || '/' || peso_bruto FROM quelt_mat.material WHERE "
                    "codigo_material = 100"),
              "0.500/0.600");
}

// The NCM requirement under the three settings of "obrigatorio_ncm".
TEST_F(MaterialTest, NcmRequirementFollowsTheSetting) {
    const QString todos = QStringLiteral(
        "Campo Código NCM não preenchido! É necessário informar a Classificação Fiscal na Aba "
        "Geral. Por favor, verifique!");
    const QString exceto = QStringLiteral(
        "Para Materiais do Tipo EFD diferente de  07, 08, 09, 10 e 99, o preenchimento do Campo "
        "NCM é obrigatório! Por favor, informe a Classificação Fiscal na Aba Geral!");
    struct Caso {
        const char* configuracao;
        const char* efd;
        bool ncm;
        QString mensagem;
    } casos[] = {
        {"T", "07", false, todos}, {"T", "07", true, {}},      {"O", "07", false, {}},
        {"O", "99", false, {}},    {"O", "01", false, exceto}, {"O", "01", true, {}},
        {"F", "01", false, {}},    {"N", "01", false, {}},
    };
    abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.configuracao) + " " + c.efd + (c.ncm ? " com NCM" : " sem NCM"));
        exec(QStringLiteral("UPDATE quelt.config_quelt SET obrigatorio_ncm = '%1'")
                 .arg(QLatin1String(c.configuracao)));
        test::ScriptedDialogsScope dialogs;
        altera(101, [&](TF_SuprimentosDetalhe& d) {
            define(d, "CODIGO_TIPO_EFD", QString::fromLatin1(c.efd));
            define(d, "CODIGO_NCM", c.ncm ? QVariant(QStringLiteral("73181500")) : QVariant());
            d.B_Grava->click();
            if (c.mensagem.isEmpty()) {
                EXPECT_TRUE(dialogs->texts().isEmpty())
                    << dialogs->texts().join('\n').toStdString();
                EXPECT_FALSE(d.isVisible());
            } else {
                EXPECT_EQ(dialogs->texts(), QStringList{c.mensagem});
                d.B_Sair->click();
            }
        });
    }
}

// A service also needs an EFD type, but is told after the other checks, on the "Fiscal" tab.
TEST_F(MaterialTest, ServiceWithoutEfdTypeIsToldAfterTheOtherChecks) {
    exec("UPDATE quelt_mat.material SET id_tipo_item_efd = NULL WHERE codigo_material = 900");
    test::ScriptedDialogsScope dialogs;
    abre(true);
    altera(900, [&](TF_SuprimentosDetalhe& d) {
        digita(d.controls().DBEditDesc, QStringLiteral(" PREVENTIVA"));
        d.B_Grava->click();
        EXPECT_EQ(dialogs->texts(),
                  QStringList{"O campo \"TIPO\" da aba EFD precisa ser informado, verifique !"});
        // the plain kind: no icon, the application's title
        EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Plain);
        EXPECT_EQ(dialogs->messages()[0].message.caption, QGuiApplication::applicationDisplayName());
        EXPECT_EQ(d.PageControl1()->currentWidget(), d.controls().TabSheet9);
        d.B_Sair->click();
    });
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.material WHERE codigo_material = 900"),
              "MANUTENCAO DE CALDEIRA");
}

// The ANP code has 9 digits; without it the ANP columns are cleared; immune paper clears the ANP
// fields and, unchecked, the RECOPI number.
TEST_F(MaterialTest, AnpCodeAndImmunePaper) {
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(101, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet9);
        digita(c.DBEditANP, QStringLiteral("12345678"), true);
        test::focusTo(c.dbeCodigoEx);
        EXPECT_TRUE(c.edtDescricaoProdutoANP->isEnabled()) << "an ANP code opens its fields";
        define(d, "DESCRICAO_PRODUTO_ANP", QStringLiteral("GLP"));
        d.B_Grava->click();
        EXPECT_EQ(
            dialogs->texts(),
            QStringList{"O código de produto ANP deve ter 9 posições! Por favor, verifique!"});
        EXPECT_EQ(focado(), c.DBEditANP);

        // Without the code the two ANP columns go.
        define(d, "CODIGO_PRODUTO_ANP", QVariant());
        define(d, "ANP_PERCENTUAL_MIXGN", 12.5);
        d.B_Grava->click();
    });
    EXPECT_EQ(value("SELECT coalesce(anp_percentual_mixgn::text, '-') || "
                    "coalesce(descricao_produto_anp, '-') "
                    "FROM quelt_mat.material WHERE codigo_material = 101"),
              "--");

    exec(
        "UPDATE quelt_mat.material SET codigo_produto_anp = 210203001, descricao_produto_anp = "
        "'GLP', numero_recopi = '123' WHERE codigo_material = 101");
    dialogs->clear();
    abre();
    altera(101, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet9);
        c.cbkPapelImune->click();
        EXPECT_TRUE(c.edtNumeroRecopi->isEnabled());
        for (QWidget* w :
             {static_cast<QWidget*>(c.DBEditANP), static_cast<QWidget*>(c.edtDescricaoProdutoANP),
              static_cast<QWidget*>(c.edtPercGasNatural)})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(d.MainTable->fieldByName(QStringLiteral("CODIGO_PRODUTO_ANP")).isNull());
        c.cbkPapelImune->click();
        EXPECT_FALSE(c.edtNumeroRecopi->isEnabled());
        EXPECT_TRUE(d.MainTable->fieldByName(QStringLiteral("NUMERO_RECOPI")).isNull());
        d.B_Grava->click();
    });
    EXPECT_EQ(
        value("SELECT coalesce(codigo_produto_anp::text, '-') || coalesce(numero_recopi, '-') "
              "|| papel_imune FROM quelt_mat.material WHERE codigo_material = 101"),
        "--0");
    EXPECT_TRUE(dialogs->texts().isEmpty());
}

// ---- what is written with the item
// ----------------------------------------------------------------

// Only a key column marks the item for the push; a new name also goes to the billing products,
// cut to 60 characters for the billing description.
TEST_F(MaterialTest, PushMarkOnlyOnKeyColumnsAndTheNameGoesToBillingProducts) {
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        entraNaAba(d, d.controls().TabSheet5);
        EXPECT_EQ(server->requestCount(), 0u) << "entering the tab saved nothing to push";
        digita(d.controls().dbeLeadTime, QStringLiteral("0"));
        d.B_Grava->click();
    });
    EXPECT_EQ(value("SELECT lead_time FROM quelt_mat.material WHERE codigo_material = 100"), "50");
    EXPECT_EQ(server->requestCount(), 0u) << "the lead time is no key column";

    const QString nome = QStringLiteral(
        "PARAFUSO SEXTAVADO M8 X 40 ACO CARBONO ZINCADO BRANCO ROSCA PARCIAL CLASSE 8.8");
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        digita(d.controls().DBEditDesc, nome, true);
        d.B_Grava->click();
        EXPECT_EQ(d.Tipo_Operacao, "N") << "closed";
    });
    ASSERT_EQ(server->requestCount(), 1u);
    const std::string enviado = server->requests()[0].body;
    EXPECT_NE(enviado.find(R"("operacao":"update")"), std::string::npos) << enviado;
    EXPECT_NE(enviado.find(nome.toStdString()), std::string::npos) << enviado;
    EXPECT_EQ(value("SELECT descricao FROM quelt_ven.produto WHERE sequencial_produto = 50"), nome);
    EXPECT_EQ(value("SELECT descricao_faturamento FROM quelt_ven.produto WHERE "
                    "sequencial_produto = 50"),
              nome.left(60));
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();

    // A service is never pushed.
    browse->RadioButton3->click();
    altera(900, [&](TF_SuprimentosDetalhe& d) {
        digita(d.controls().DBEditDesc, QStringLiteral(" ANUAL"));
        d.B_Grava->click();
    });
    EXPECT_EQ(server->requestCount(), 1u);
}

// Saving an item whose default warehouse has no stock row creates it, once; another default
// warehouse adds its own row and keeps the old one.
TEST_F(MaterialTest, StockRowOfTheDefaultWarehouseIsCreatedOnce) {
    test::ScriptedDialogsScope dialogs;
    abre();
    auto salva = [&](QVariant almoxarifado) {
        altera(101, [&](TF_SuprimentosDetalhe& d) {
            if (almoxarifado.isValid()) define(d, "CODIGO_ALMOXARIFADO", almoxarifado);
            d.B_Grava->click();
        });
    };
    const QString estoque = QStringLiteral(
        "SELECT string_agg(codigo_almoxarifado::text, ',' ORDER BY 1) FROM "
        "quelt_mat.estoque WHERE codigo_material = 101");
    EXPECT_EQ(value(estoque), "");
    salva(QVariant());
    EXPECT_EQ(value(estoque), "1");
    salva(QVariant());
    EXPECT_EQ(value(estoque), "1");
    salva(2.0);
    EXPECT_EQ(value(estoque), "1,2");
    EXPECT_EQ(value("SELECT codigo_unidade_medida || xyz FROM quelt_mat.estoque WHERE "
                    "codigo_material = 101 AND codigo_almoxarifado = 2"),
              "UNY");
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
}

// A push the API refuses rolls the whole save back (the name, the billing product, the stock
// row) and keeps the mark: the next save pushes again. The log row of the refusal stays.
TEST_F(MaterialTest, RefusedPushLeavesNothingWrittenAndPushesAgainOnTheNextSave) {
    exec("DELETE FROM quelt_mat.estoque WHERE codigo_material = 100");
    server->reply(200, R"({"status":"ERRO","message":"Familia desconhecida"})");
    test::ScriptedDialogsScope dialogs;
    test::ErrosTratados erros;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        digita(d.controls().DBEditDesc, QStringLiteral(" INOX"));
        d.B_Grava->click();
        ASSERT_EQ(erros.texts.size(), 1);
        EXPECT_EQ(erros.texts[0], "Erro ao comunicar com o WebHooks \nFamilia desconhecida");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        EXPECT_EQ(campo(d, "NOME"), "PARAFUSO SEXTAVADO M8 INOX") << "the user's values stay";
        EXPECT_EQ(d.EnviaWebHooks, "S");
        EXPECT_EQ(value("SELECT nome FROM quelt_mat.material WHERE codigo_material = 100"),
                  "PARAFUSO SEXTAVADO M8");
        EXPECT_EQ(value("SELECT descricao FROM quelt_ven.produto WHERE sequencial_produto = 50"),
                  "PARAFUSO SEXTAVADO M8");
        EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.estoque WHERE codigo_material = 100"), 0);
        EXPECT_EQ(d.Q_Fornecimento->recordCount(), 1) << "the list shows what is stored";

        server->reply(200, R"({"status":"OK","message":"Recebido"})");
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(erros.texts.size(), 1);
    EXPECT_EQ(server->requestCount(), 2u);
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.material WHERE codigo_material = 100"),
              "PARAFUSO SEXTAVADO M8 INOX");
    EXPECT_EQ(value("SELECT descricao FROM quelt_ven.produto WHERE sequencial_produto = 50"),
              "PARAFUSO SEXTAVADO M8 INOX");
    EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.estoque WHERE codigo_material = 100"), 1);
    EXPECT_EQ(value("SELECT count(*) || ' ' || count(*) FILTER (WHERE resolve_integracao = 1) "
                    "FROM quelt_mat.integracao_log WHERE chave = '100'"),
              "3 0")
        << "the refusal was logged (its outcome and its shape) and the success superseded it";
}

// The server ends every session of the register (the host's and the push's own) while the
// clerk edits: the save says that the connection to the database was lost and nothing was
// saved, the editor keeps the typing; once the host has reconnected, the same save goes
// through and the push opens its own connection anew. Before, the clerk read libpq's text.
TEST_F(MaterialTest, SaveOnALostConnectionSaysSoAndTheNextSaveWorks) {
    test::ScriptedDialogsScope dialogs;
    test::ErrosTratados erros;
    const test::ConnPtr admin = test::connect();
    const QString nome =
        QStringLiteral("SELECT nome FROM quelt_mat.material WHERE codigo_material = 100");
    const auto pushConnections = [&] {
        return test::scalar(admin.get(),
                            QStringLiteral("SELECT string_agg(pid::text, ',' ORDER BY pid) FROM "
                                           "pg_stat_activity WHERE datname = current_database() "
                                           "AND pid NOT IN (pg_backend_pid(), %1)")
                                .arg(PQbackendPID(conn.get())));
    };
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        digita(d.controls().DBEditDesc, QStringLiteral(" INOX"));
        d.B_Grava->click();
    });
    ASSERT_EQ(server->requestCount(), 1u);
    const QString kept = pushConnections();
    ASSERT_FALSE(kept.isEmpty()) << "the push keeps its own connection";

    altera(100, [&](TF_SuprimentosDetalhe& d) {
        digita(d.controls().DBEditDesc, QStringLiteral(" A2"));
        test::execSql(admin.get(),
                      "SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE "
                      "datname = current_database() AND pid <> pg_backend_pid()");
        d.B_Grava->click();
        ASSERT_EQ(erros.texts.size(), 1);
        EXPECT_EQ(erros.texts[0],
                  "A conexão com o banco de dados foi perdida: o que estava sendo gravado não "
                  "foi salvo. Tente de novo quando a conexão voltar.");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(campo(d, "NOME"), "PARAFUSO SEXTAVADO M8 INOX A2") << "the typing stays";
        EXPECT_EQ(test::scalar(admin.get(), nome), "PARAFUSO SEXTAVADO M8 INOX");

        // The host opens a new session and hands it to the module again.
        test::ConnPtr fresh = test::connect();
        db->bindHandle(fresh.get());
        db->exec(QStringLiteral("SELECT quelt.pkg_quelt_set_empresa(1)"));
        conn = std::move(fresh);
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(erros.texts.size(), 1) << erros.texts.join('\n').toStdString();
    EXPECT_EQ(value(nome), "PARAFUSO SEXTAVADO M8 INOX A2");
    ASSERT_EQ(server->requestCount(), 2u);
    EXPECT_NE(server->requests()[1].body.find("INOX A2"), std::string::npos);
    const QString reopened = pushConnections();
    EXPECT_FALSE(reopened.isEmpty());
    EXPECT_NE(reopened, kept) << "the push opened its own connection anew";
}

// The mode "gravar e enviar depois" with the API down: the save commits, the push it owes is
// one pending row, the clerk is told once that the item was saved and will be sent, and the
// replay sends it, once, when the API is back. A refusal by the API itself undoes nothing
// either: it is shown as in the default mode and the row stays pending. In the default mode
// the same save would not be saved at all.
TEST_F(MaterialTest, DeferredModeSavesWhileTheApiIsDownAndTheReplaySendsItOnce) {
    const QString nome =
        QStringLiteral("SELECT nome FROM quelt_mat.material WHERE codigo_material = 100");
    test::enviarDepois(conn.get());
    test::ScriptedDialogsScope dialogs;
    test::ErrosTratados erros;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        digita(d.controls().DBEditDesc, QStringLiteral(" INOX"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible()) << "saved";
    });
    EXPECT_TRUE(erros.texts.isEmpty()) << erros.texts.join('\n').toStdString();
    ASSERT_EQ(dialogs->messages().size(), 1u) << dialogs->texts().join('\n').toStdString();
    EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Warning);
    EXPECT_EQ(dialogs->messages()[0].message.text,
              "O registro foi gravado. O envio para a API TrevaltoWebhooks ficou pendente e será "
              "feito depois (Pendências de Integração):\nA API TrevaltoWebhooks recusou a "
              "conexão: o serviço não está no ar.");
    EXPECT_EQ(value(nome), "PARAFUSO SEXTAVADO M8 INOX");
    EXPECT_EQ(test::pendentes(conn.get()), QStringList{"Produtos:100:ALTERAÇÃO"});
    EXPECT_EQ(value("SELECT string_agg(situacao, ',') FROM quelt_mat.integracao_log"),
              "Conexão Recusada (Servidor não está online)")
        << "one row for the push owed, with the failure noted on it";
    EXPECT_NE(value("SELECT json_envio FROM quelt_mat.integracao_log").indexOf("M8 INOX"), -1);
    EXPECT_EQ(server->requestCount(), 0u);

    test::enviarDepois(conn.get(), QString::fromStdString(server->url()));
    const integration::ResumoReenvio resumo = test::reenviaPendentes(*db);
    EXPECT_EQ(resumo.resolvidas, 1);
    ASSERT_EQ(server->requestCount(), 1u);
    EXPECT_NE(server->requests()[0].body.find("PARAFUSO SEXTAVADO M8 INOX"), std::string::npos);
    EXPECT_TRUE(test::pendentes(conn.get()).isEmpty());
    EXPECT_EQ(value("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND database = "
                    "(SELECT oid FROM pg_database WHERE datname = current_database())"),
              "0")
        << "no claim left behind";
    EXPECT_EQ(test::reenviaPendentes(*db).total, 0) << "nothing left to send";
    EXPECT_EQ(server->requestCount(), 1u);

    // The API up but refusing: saved all the same, the refusal shown, the row pending.
    server->reply(200, R"({"status":"ERRO","message":"Unidade desconhecida"})");
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        digita(d.controls().DBEditDesc, QStringLiteral(" A2"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(value(nome), "PARAFUSO SEXTAVADO M8 INOX A2");
    EXPECT_EQ(erros.texts, QStringList{"Erro ao comunicar com o WebHooks \nUnidade desconhecida"});
    EXPECT_EQ(server->requestCount(), 2u);
    EXPECT_EQ(test::pendentes(conn.get()), QStringList{"Produtos:100:ALTERAÇÃO"});
}

// A save that fails at its commit (a deferred rule of the database) in the mode "gravar e
// enviar depois" never reaches the API and owes nothing; in the default mode the API has been
// told of a change that did not happen.
TEST_F(MaterialTest, DeferredModeCommitFailureNeverReachesTheApi) {
    exec(
        "CREATE OR REPLACE FUNCTION quelt_mat.recusa_no_commit() RETURNS trigger "
        "LANGUAGE plpgsql AS $$ BEGIN IF NEW.nome LIKE '%RECUSADO%' THEN "
        "RAISE EXCEPTION 'nome recusado na confirmação'; END IF; RETURN NEW; END $$;"
        "CREATE CONSTRAINT TRIGGER recusa_no_commit AFTER UPDATE ON quelt_mat.material "
        "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION "
        "quelt_mat.recusa_no_commit()");
    test::ScriptedDialogsScope dialogs;
    test::ErrosTratados erros;
    abre();
    const auto salva = [&] {
        altera(100, [&](TF_SuprimentosDetalhe& d) {
            digita(d.controls().DBEditDesc, QStringLiteral(" RECUSADO"));
            d.B_Grava->click();
            EXPECT_TRUE(d.isVisible()) << "not saved";
            d.B_Sair->click();
        });
    };
    test::enviarDepois(conn.get(), QString::fromStdString(server->url()));
    salva();
    EXPECT_EQ(erros.texts.size(), 1);
    EXPECT_EQ(server->requestCount(), 0u) << "the API heard nothing";
    EXPECT_EQ(value("SELECT count(*) FROM quelt_mat.integracao_log"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND database = "
                    "(SELECT oid FROM pg_database WHERE datname = current_database())"),
              "0")
        << "the claim taken with the pending row went back with the save";

    exec("UPDATE quelt_mat.integracao_api SET gravar_enviar_depois = 0");
    salva();
    EXPECT_EQ(server->requestCount(), 1u) << "the default mode told the API before the commit";
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.material WHERE codigo_material = 100"),
              "PARAFUSO SEXTAVADO M8");
    exec("DROP TRIGGER recusa_no_commit ON quelt_mat.material");
}

// A new item whose first write is refused by the push is inserted by the next save, once.
TEST_F(MaterialTest, NewItemRefusedByThePushIsInsertedByTheNextSave) {
    server->reply(503, R"({"status":"Erro","message":"Manutenção"})");
    test::ScriptedDialogsScope dialogs;
    test::ErrosTratados erros;
    abre();
    double codigo = 0;
    novo([&](TF_SuprimentosDetalhe& d) {
        codigo = d.MainTable->fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat();
        preencheNovoMaterial(d, QStringLiteral("GRAXA LITIO"));
        entraNaAba(d, d.controls().TabSheet5);
        EXPECT_EQ(erros.texts.size(), 1);
        EXPECT_FALSE(d.controls().DBEdit1->isReadOnly());
        EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM quelt_mat.material WHERE "
                                        "codigo_material = %1")
                             .arg(codigo)),
                  0);
        server->reply(200, R"({"status":"OK","message":"Recebido"})");
        entraNaAba(d, d.controls().TabSheet1);
        entraNaAba(d, d.controls().TabSheet5);
        EXPECT_EQ(erros.texts.size(), 1) << erros.texts.join('\n').toStdString();
        EXPECT_TRUE(d.controls().DBEdit1->isReadOnly());
        d.B_Sair->click();
    });
    EXPECT_EQ(linhas(QStringLiteral("SELECT count(*) FROM quelt_mat.material WHERE "
                                    "codigo_material = %1")
                         .arg(codigo)),
              1);
    ASSERT_EQ(server->requestCount(), 2u);
    EXPECT_NE(server->requests()[1].body.find(R"("operacao":"insert")"), std::string::npos)
        << "still an insert for the API";
}

// ---- closing, the kind, the read-only right
// --------------------------------------------------------

// Closing the editor discards what was typed (also after a failed save) and asks nothing.
TEST_F(MaterialTest, ClosedEditorLeavesTheBrowseRowUnchanged) {
    server->reply(200, R"({"status":"ERRO","message":"Recusado"})");
    test::ScriptedDialogsScope dialogs;
    test::ErrosTratados erros;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        digita(d.controls().DBEditDesc, QStringLiteral(" X"));
        d.B_Sair->click();
        EXPECT_FALSE(d.isVisible());
    });
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        digita(d.controls().DBEditDesc, QStringLiteral(" Y"));
        d.B_Grava->click();  // refused by the push
        d.B_Sair->click();
        EXPECT_EQ(d.Tipo_Operacao, "N");
        EXPECT_EQ(d.EnviaWebHooks, "N");
    });
    EXPECT_TRUE(dialogs->texts().isEmpty()) << "closing asks nothing";
    EXPECT_EQ(erros.texts.size(), 1);
    db::Query& q = *browse->Q_Material;
    EXPECT_EQ(q.state(), db::DataSetState::Browse);
    EXPECT_FALSE(q.updatesPending());
    EXPECT_EQ(q.fieldByName(QStringLiteral("NOME")).asString(), "PARAFUSO SEXTAVADO M8");
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.material WHERE codigo_material = 100"),
              "PARAFUSO SEXTAVADO M8");
}

// The kind decides the layout at once: a service has no weights, no durability and return
// panel and no IPI highlight.
TEST_F(MaterialTest, KindSwitchChangesTheLayout) {
    test::ScriptedDialogsScope dialogs;
    abre();
    novo([&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        const QList<QWidget*> soMaterial{c.DBEdit19,       c.DBEdit20, c.lblPesoBruto,
                                         c.lblPesoLiquido, c.Panel10,  c.Pnl_DestacaIpiBaseImposto};
        auto visiveis = [&](bool esperado) {
            // Shown or hidden on their own, whichever tab is current.
            for (QWidget* w : soMaterial)
                EXPECT_EQ(w->isHidden(), !esperado) << w->objectName().toStdString();
            EXPECT_TRUE(c.Panel20->isHidden());
            EXPECT_FALSE(c.panel18->isHidden());
            EXPECT_FALSE(c.pnlClassificacaoFiscal->isHidden());
            EXPECT_FALSE(d.PageControl1()->isTabVisible(d.PageControl1()->indexOf(c.TabSheet2)))
                << "the label tab is never offered";
        };
        visiveis(true);
        c.rgTipoMaterial->button(1)->click();
        EXPECT_EQ(campo(d, "TIPO_MATERIAL"), "S");
        visiveis(false);
        c.rgTipoMaterial->button(0)->click();
        visiveis(true);
        d.B_Sair->click();
    });
}

// A double click on a row opens the editor on it, as "&Altera" does.
TEST_F(MaterialTest, DoubleClickOnARowOpensTheEditorOnIt) {
    test::ScriptedDialogsScope dialogs;
    abre();
    seleciona(101);
    ASSERT_FALSE(HasFatalFailure());
    ui::DBGrid* grade = browse->grdMaterialDBTableView1;
    const QModelIndex celula = grade->currentIndex();
    ASSERT_TRUE(celula.isValid());
    test::ModalScript modal;
    modal.then<TF_SuprimentosDetalhe>([&](TF_SuprimentosDetalhe& d) {
        EXPECT_EQ(d.Tipo_Operacao, "U");
        EXPECT_EQ(campo(d, "CODIGO_MATERIAL"), "101");
        EXPECT_EQ(d.controls().DBEditDesc->text(), "ARRUELA LISA 8MM");
        d.B_Sair->click();
    });
    emit grade->doubleClicked(celula);
    EXPECT_EQ(modal.shown(), 1);
}

// A user without the right to change items sees them read-only: entering "Compra" writes
// nothing either.
TEST_F(MaterialTest, ReadOnlyEditorWritesNothingWhenEnteringCompra) {
    exec(
        "INSERT INTO quelt.usuario_direito (usuario, no_insert, no_update, no_delete) VALUES "
        "(session_user, 0, 1, 0)");
    test::ScriptedDialogsScope dialogs;
    abre();
    const QString alterado = value(
        "SELECT coalesce(data_alteracao::text, '-') FROM quelt_mat.material WHERE "
        "codigo_material = 100");
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        EXPECT_FALSE(d.B_Grava->isEnabled());
        digita(d.controls().DBEditDesc, QStringLiteral(" ALTERADO"));
        entraNaAba(d, d.controls().TabSheet5);
        EXPECT_FALSE(d.GravaPeloEditor(1));
        EXPECT_EQ(d.Q_Conversao_Unidade->recordCount(), 1) << "the list is read all the same";
        d.B_Sair->click();
    });
    EXPECT_TRUE(dialogs->texts().isEmpty());
    EXPECT_EQ(value("SELECT nome || ' ' || coalesce(data_alteracao::text, '-') FROM "
                    "quelt_mat.material WHERE codigo_material = 100"),
              "PARAFUSO SEXTAVADO M8 " + alterado);
    EXPECT_EQ(server->requestCount(), 0u);
}

// ---- the change history
// ----------------------------------------------------------------------------

TEST_F(MaterialTest, ChangeHistoryByDatesNewestFirst) {
    exec(
        "INSERT INTO quelt.parametro_log (nome_tabela, chave_tabela, nome_campo, valor_anterior, "
        "valor_atual, data_alteracao, usuario) VALUES "
        "('QUELT_MAT.MATERIAL', '100', 'NOME', 'A', 'B', LOCALTIMESTAMP(0) - interval '40 days', "
        "'ANA'),"
        "('QUELT_MAT.MATERIAL', '100', 'LEAD_TIME', '1', '5', LOCALTIMESTAMP(0) - interval '2 "
        "days', 'RUI'),"
        "('QUELT_MAT.MATERIAL', '100', 'DATA_ALTERACAO', NULL, 'x', LOCALTIMESTAMP(0) - interval "
        "'1 days', 'RUI'),"
        "('QUELT_MAT.MATERIAL', '100', 'XYZ', 'X', 'Y', LOCALTIMESTAMP(0) - interval '1 days', "
        "'EVA'),"
        "('QUELT_MAT.MATERIAL', '101', 'XYZ', 'X', 'Z', LOCALTIMESTAMP(0), 'EVA')");
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.tabHistorico);
        auto campos = [&] {
            QStringList out;
            for (int r = 0; r < d.Q_Historico->recordCount(); ++r)
                out << d.Q_Historico
                           ->valueAt(
                               r, d.Q_Historico->fieldByName(QStringLiteral("NOME_CAMPO")).index())
                           .toString();
            return out;
        };
        EXPECT_EQ(campos(), (QStringList{"XYZ", "LEAD_TIME"})) << "the last 30 days, newest first";

        const QDate hoje = c.edtDataFinal->date();
        c.edtDataInicial->setDate(hoje.addDays(-60));
        c.btnPesquisarHistorico->click();
        EXPECT_EQ(campos(), (QStringList{"XYZ", "LEAD_TIME", "NOME"}));

        // Refusals leave the list as it was.
        c.edtDataInicial->setDate(hoje.addDays(1));
        c.btnPesquisarHistorico->click();
        c.edtDataInicial->clear();
        c.btnPesquisarHistorico->click();
        EXPECT_EQ(dialogs->texts(),
                  (QStringList{"A data inicial não pode ser maior que a data final.",
                               "Informe uma data inicial e final."}));
        for (const auto& m : dialogs->messages())
            EXPECT_EQ(m.message.kind, ui::MessageKind::Information);
        EXPECT_EQ(campos().size(), 3);
        d.B_Sair->click();
    });
}

// ---- delete
// --------------------------------------------------------------------------------------

// The first stock row goes before the item; when the database refuses it the delete goes on,
// and what the database then says about the item is what the user reads.
TEST_F(MaterialTest, DeleteTakesTheStockRowFirstAndIgnoresItsFailure) {
    test::ScriptedDialogsScope dialogs;
    test::ErrosTratados erros;
    exec(
        "DELETE FROM quelt_mat.material_fornecedor WHERE codigo_material = 100;"
        "DELETE FROM quelt_ven.produto WHERE codigo_material = 100");
    abre();
    seleciona(100);
    dialogs->answer(Button::Yes);
    browse->B_Exclui->click();
    EXPECT_EQ(erros.texts, QStringList{});
    EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.material WHERE codigo_material = 100"), 0);
    EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.estoque WHERE codigo_material = 100"), 0);

    // A stock row the database will not delete: the item's delete then fails on it, with the
    // database's own message, not with an aborted transaction.
    exec(
        "INSERT INTO quelt_mat.estoque (codigo_almoxarifado, codigo_material, "
        "codigo_unidade_medida) VALUES (1, 101, 'UN');"
        "CREATE OR REPLACE FUNCTION public.estoque_nao_exclui() RETURNS trigger LANGUAGE plpgsql "
        "AS "
        "$$ BEGIN RAISE EXCEPTION 'estoque bloqueado'; END $$;"
        "CREATE TRIGGER estoque_bloqueado BEFORE DELETE ON quelt_mat.estoque FOR EACH ROW "
        "EXECUTE FUNCTION public.estoque_nao_exclui()");
    seleciona(101);
    dialogs->answer(Button::Yes);
    browse->B_Exclui->click();
    exec("DROP TRIGGER estoque_bloqueado ON quelt_mat.estoque");
    ASSERT_EQ(erros.texts.size(), 1);
    EXPECT_TRUE(erros.texts[0].contains("estoque_codigo_material_fkey") ||
                erros.texts[0].contains("foreign key"))
        << erros.texts[0].toStdString();
    EXPECT_FALSE(erros.texts[0].contains("aborted")) << erros.texts[0].toStdString();
    EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.material WHERE codigo_material = 101"), 1);
    EXPECT_EQ(linhas("SELECT count(*) FROM quelt_mat.estoque WHERE codigo_material = 101"), 1);
    EXPECT_TRUE(browse->Q_Material->locate(QStringLiteral("CODIGO_MATERIAL"), {101.0}))
        << "the row is back in the browse";
}

// ---- derived values and refusals read in one statement
// -------------------------------------------

// The ids behind the codes the clerk typed, and the refusals of a return type of another
// company, an inactive group and an inactive label layout.
TEST_F(MaterialTest, DerivedIdsAndRefusalsBeforeTheSave) {
    exec(
        "INSERT INTO quelt_mat.tipo_devolucao (id_tipo_devolucao, codigo_empresa, "
        "codigo_tipo_devolucao, descricao) VALUES (31, 1, 3, 'TROCA'), (41, 2, 4, 'OUTRA') "
        "ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_ven.layout_exp (id_layout_exp, descricao, ativo) VALUES "
        "(7, 'ETIQUETA ANTIGA', 0), (8, 'ETIQUETA', 1) ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao) "
        "VALUES (55, 5, 'TRANSFERENCIA') ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_fis.classificacao_pis_cofins (id_classificacao_pis_cofins, "
        "codigo_pis_cofins, descricao) VALUES (61, 50, 'TRIBUTADO') ON CONFLICT DO NOTHING;"
        "INSERT INTO quelt_fis.classificacao_cofins (id_classificacao_cofins, codigo, descricao) "
        "VALUES (71, 70, 'ALIQUOTA BASICA') ON CONFLICT DO NOTHING");
    struct Caso {
        const char* campo;
        QVariant valor;
        QString mensagem;              // empty: saved
        const char* coluna = nullptr;  // the stored column derived from it
        const char* esperado = nullptr;
    } casos[] = {
        {"CODIGO_TIPO_DEVOLUCAO", 3.0, {}, "tipo_devolucao_default", "31"},
        {"CODIGO_TIPO_DEVOLUCAO", 4.0,
         "ATENÇÃO: Tipo de Devolução inexistente ou a empresa não tem permissão !"},
        {"CODIGO_TIPO_DEVOLUCAO",
         QVariant(),
         {},
         "coalesce(tipo_devolucao_default::text, '-')",
         "-"},
        {"CODIGO_GRUPO", 2.0, "ATENÇÃO: O grupo informado não está ativo !"},
        {"ID_LAYOUT_EXP", 7.0, "O Layout (7) encontra-se inativo! Por favor, verifique! "},
        {"ID_LAYOUT_EXP", 9.0, "O Layout (9) encontra-se inativo! Por favor, verifique! "},
        {"ID_LAYOUT_EXP", 8.0, {}, "id_layout_exp", "8"},
        {"CODIGO_GRUPO_ICMS", QStringLiteral("5"), {}, "sequencial_grupo_icms", "55"},
        {"CODIGO_GRUPO_ICMS", QVariant(), {}, "coalesce(sequencial_grupo_icms::text, '-')", "-"},
        {"CODIGO_CLASSIFICACAO_FISCAL", QStringLiteral("7318"), {}, "id_classificacao_fiscal", "1"},
        {"CODIGO_CLASSIFICACAO_FISCAL",
         QStringLiteral("9999"),
         {},
         "coalesce(id_classificacao_fiscal::text, '-')",
         "-"},
        {"CODIGO_PIS_COFINS", 50.0, {}, "id_classif_pis_cofins", "61"},
        {"CODIGO_COFINS", 70.0, {}, "id_classificacao_cofins", "71"},
    };
    abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " = " + c.valor.toString().toStdString());
        test::ScriptedDialogsScope dialogs;
        altera(101, [&](TF_SuprimentosDetalhe& d) {
            define(d, c.campo, c.valor);
            d.B_Grava->click();
            if (c.mensagem.isEmpty()) {
                EXPECT_TRUE(dialogs->texts().isEmpty())
                    << dialogs->texts().join('\n').toStdString();
                EXPECT_FALSE(d.isVisible());
            } else {
                EXPECT_EQ(dialogs->texts(), QStringList{c.mensagem});
                d.B_Sair->click();
            }
        });
        if (c.coluna)
            EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM quelt_mat.material WHERE "
                                           "codigo_material = 101")
                                .arg(QLatin1String(c.coluna))),
                      QLatin1String(c.esperado));
    }
}
