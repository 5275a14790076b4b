// The material editor's purchase-unit conversions, equivalent units and dated notes, driven
// through the register's browse, the editor's list buttons and the editors of one row over the
// fixture database: the save of the item before an add (and the note that needs none), the one
// default purchase unit, the factor check, the row of the item's own unit, the equivalent
// unit's proportion, deletes, and a save the server rolls back made again. Every editor is
// written as a screenshot (with "-150" at 150 % scale: CTest runs the screen test once more
// with QT_SCALE_FACTOR=1.5) and checked for texts cut by its layout.

#include <gtest/gtest.h>

#include <QMenu>
#include <QPlainTextEdit>

#include "framework/LookupDialogs.h"
#include "material_fixture.h"
#include "material_subrecord_forms.h"
#include "module/LanguageDispatcher.h"
#include "platform/ui/DataControls.h"
#include "support/screen_checks.h"

using namespace trevalto;
using test::cortados;
using test::escala;
using supplies::TF_SuprimentosDetalhe;
using supplies::TF_SuprimentosDetalheConversaoUnidade;
using supplies::TF_SuprimentosDetalheObservacao;
using supplies::TF_SuprimentosDetalheUnidadeEquivalente;
using test::MaterialTest;
using test::ModalScript;
using ui::Button;

namespace {

const char* const kPadraoDuplicado = "Já existe uma outra unidade conversão marcada como default !";
const char* const kSemPadrao = "É necessário ter uma unidade conversão marcada como default !";
const char* const kFatorInvalido = "Atenção! O Fator de Conversão tem que ser maior que zero";
const char* const kDadosAlterados = "Dados alterados. Deseja gravar o registro?";

// Types into an edit as the user does, over what it holds.
void digita(QLineEdit* e, const QString& texto) {
    // Focus goes to the edit first so the typed keys land in it and so moving the focus on later
    // is a real exit from it; selectAll makes the typing replace what the edit holds, e.g. "12"
    // typed over "1" gives "12", not "112".
    test::focusTo(e);
    e->selectAll();
    test::typeText(e, texto);
}

// Reads a field of the query's current record as text, so the tests compare against the string
// form of the value, e.g. "0" for UNIDADE_DEFAULT or "100" for CODIGO_MATERIAL.
QString campo(const db::Query& q, const char* nome) {
    return q.fieldByName(QLatin1String(nome)).asString();
}

}  // namespace

// Adds to MaterialTest the helpers for the one-row editors that the detail form's list buttons
// open modally, for selecting a row of a list and for counting rows by SQL.
class SubRecordUnits : public MaterialTest {
protected:
    // A list button that opens an editor of one row: `drive` works it and must close it.
    template <typename Editor>
    void pressiona(QAbstractButton* botao, std::function<void(Editor&)> drive) {
        // The script is armed before the click because the editor runs modally inside the click;
        // by the time click() returns, drive has already run. pending() being 0 afterwards shows
        // that the scripted Editor step was used, so an editor of that type was shown.
        ModalScript modal;
        modal.template then<Editor>(std::move(drive));
        botao->click();
        EXPECT_EQ(modal.pending(), 0u) << botao->objectName().toStdString() << " opened nothing";
    }
    // Selects the row of a list.
    static void linha(db::Query* lista, const char* coluna, const QVariant& v) {
        // An ASSERT inside this void helper ends only the helper, not the calling test. The
        // failure is still recorded, but the test goes on with whatever row was current.
        ASSERT_TRUE(lista->locate(QLatin1String(coluna), {v}))
            << lista->objectName().toStdString() << " has no " << coluna << " "
            << v.toString().toStdString();
    }
    // Every caller passes a SELECT count(*), so the int returned is the number of matching rows in
    // the database.
    int conta(const QString& sql) { return linhas(sql); }
};

// ---- adding to a new item -----------------------------------------------------------------------

// A new material is written on entering "Compra"; it cannot yet receive an equivalent unit (the
// add saves it with the default-unit check, which refuses, and opens nothing), but it can receive
// a conversion (saved without that check), after which "&Grava" and the other adds go through.
TEST_F(SubRecordUnits, NewMaterialTakesItsConversionAfterTheCompraSaveThenSavesWithGrava) {
    // Every message box shown while the scope lives is recorded in dialogs->texts(). The size
    // checks near the end therefore count all messages of the whole test, not only the last step.
    test::ScriptedDialogsScope dialogs;
    abre();
    // Captured inside the novo callback and used after it to check the name that was stored. It is
    // a double because the field is read with asFloat.
    double codigo = 0;
    novo([&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        // The code is read before preencheNovoMaterial. It is therefore already set in the fresh
        // row, and every later WHERE clause relies on it.
        codigo = d.MainTable->fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat();
        // A filter reused by the row counts below, e.g. a code of 501 gives "codigo_material =
        // 501".
        const QString deste = QStringLiteral("codigo_material = %1").arg(codigo);
        preencheNovoMaterial(d, QStringLiteral("DISCO DE CORTE 7POL"));
        entraNaAba(d, c.TabSheet5);
        // ASSERT ends the callback if the save on entering the tab raised any message, because
        // every later step assumes the item's row exists.
        ASSERT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
        ASSERT_EQ(conta("SELECT count(*) FROM quelt_mat.material WHERE " + deste), 1);

        // An equivalent unit: refused by the item's save, no editor.
        entraNaAba(d, c.TabSheet1);
        {
            // An empty script: its shown() must stay 0, which proves the add button opened no
            // editor at all, of any type.
            ModalScript nenhum;
            c.b_add_equivalente->click();
            EXPECT_EQ(nenhum.shown(), 0) << "a sub-form opened";
        }
        // Exactly the missing-default message is shown. Tag is back at 0 and the item is still in
        // Edit, so the refused save leaves the record open for the user.
        EXPECT_EQ(dialogs->texts(), QStringList{kSemPadrao});
        EXPECT_EQ(d.Tag, 0);
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);

        // A conversion: the item saved with Tag 1, the new row preset for the item.
        entraNaAba(d, c.TabSheet5);
        // -1 never equals a real Tag. If OnCommit is not called at all, the later check against 1
        // fails instead of passing by chance.
        int tagNaGravacao = -1;
        // The wrapper records Tag at the moment of the commit and then still calls
        // ConfirmaGravacaoSuprimento, so the item is really saved. A Tag of 1 inside the commit
        // and 0 afterwards shows that the add switched the check off only for that save.
        d.OnCommit = [&d, &tagNaGravacao](bool excluindo) {
            tagNaGravacao = d.Tag;
            d.ConfirmaGravacaoSuprimento(excluindo);
        };
        pressiona<TF_SuprimentosDetalheConversaoUnidade>(
            c.b_adiciona, [&](TF_SuprimentosDetalheConversaoUnidade& f) {
                auto& u = f.controls();
                db::Query& q = *f.MainTable;
                // The new conversion row starts in Insert, preset with the item's code, with
                // UNIDADE_DEFAULT "0" and with the focus on the unit edit.
                EXPECT_EQ(q.state(), db::DataSetState::Insert);
                EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asFloat(), codigo);
                EXPECT_EQ(campo(q, "UNIDADE_DEFAULT"), "0");
                EXPECT_EQ(QApplication::focusWidget(), u.DBEdit11);
                digita(u.DBEdit11, QStringLiteral("kg"));
                // Typing the factor moves the focus out of the unit edit. That exit is what fills
                // DBText8 with the unit's description, which is checked two lines below.
                digita(u.DBEdit1, QStringLiteral("1"));
                EXPECT_EQ(campo(q, "UNIDADE_MEDIDA_CONVERSAO"), "KG") << "typed in upper case";
                EXPECT_EQ(u.DBText8->text(), "QUILOGRAMA") << "the unit's description on exit";
                // Ticking the box makes this first conversion the item's default; the stored row
                // shows unidade_default 1 below.
                u.DBCheckBox1->click();
                f.B_Grava->click();
                EXPECT_FALSE(f.isVisible());
            });
        EXPECT_EQ(tagNaGravacao, 1) << "the item was saved without the default-unit check";
        EXPECT_EQ(d.Tag, 0);
        // Still exactly one message, the missing-default one from the refused equivalent add, so
        // saving the conversion asked nothing.
        EXPECT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join('\n').toStdString();
        // fator_conversao is cast to float8 so that 1 reads "1" rather than the column's
        // fixed-scale text; the factor test below reads the uncast column as "0.000100".
        EXPECT_EQ(value("SELECT unidade_medida_conversao || ' ' || fator_conversao::float8 || ' ' "
                        "|| unidade_default FROM quelt_mat.conversao_unidade WHERE " +
                        deste),
                  "KG 1 1");
        // The list was read again after the save: one row, the default shown as "Sim", the unit
        // shown by its description, and nothing left pending.
        ASSERT_EQ(d.Q_Conversao_Unidade->recordCount(), 1);
        EXPECT_EQ(campo(*d.Q_Conversao_Unidade, "DESCRICAO_DEFAULT"), "Sim");
        EXPECT_EQ(campo(*d.Q_Conversao_Unidade, "UNIDADE_MEDIDA"), "QUILOGRAMA");
        EXPECT_FALSE(d.Q_Conversao_Unidade->updatesPending());

        // Now the equivalent unit's editor opens (given up here), and "&Grava" saves the item.
        entraNaAba(d, c.TabSheet1);
        // With a default conversion now stored, the same add passes the item's save and opens the
        // editor; the new row's method starts as "E".
        pressiona<TF_SuprimentosDetalheUnidadeEquivalente>(
            c.b_add_equivalente, [&](TF_SuprimentosDetalheUnidadeEquivalente& f) {
                EXPECT_EQ(campo(*f.MainTable, "METODO_CONVERSAO_UNIDADE"), "E");
                f.B_Sair->click();
            });
        EXPECT_EQ(dialogs->texts().size(), 1)
            << "the new row holds only its defaults: closing asks nothing";
        // Giving up the new row writes nothing to unidade_equivalente.
        EXPECT_EQ(conta("SELECT count(*) FROM quelt_mat.unidade_equivalente WHERE " + deste), 0);
        EXPECT_EQ(d.Q_Unidade_Equivalente->recordCount(), 0) << "the row given up is gone";
        // The name is changed once more, so the value read after novo shows that "&Grava" stored
        // this edit and closed the detail form.
        digita(c.DBEditDesc, QStringLiteral("DISCO DE CORTE 7 POL"));
        d.B_Grava->click();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(value(QStringLiteral("SELECT nome FROM quelt_mat.material WHERE codigo_material = %1")
                        .arg(codigo)),
              "DISCO DE CORTE 7 POL");
    // The single missing-default message remains the only one in the whole test.
    EXPECT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join('\n').toStdString();
}

// When the item's save before a conversion is refused, no editor opens and Tag is 0 again.
TEST_F(SubRecordUnits, ConversionAddStopsWhenTheItemsSaveIsRefused) {
    test::ScriptedDialogsScope dialogs;
    abre();
    novo([&](TF_SuprimentosDetalhe& d) {
        preencheNovoMaterial(d, QStringLiteral("CHAVE DE FENDA"));
        // A net weight of 0 makes the item's own save fail with the "Peso Líquido/Peso Bruto"
        // message, which gives the refusal this test needs.
        d.MainTable->fieldByName(QStringLiteral("PESO_LIQUIDO")).setValue(0.0);
        {
            ModalScript nenhum;
            d.controls().b_adiciona->click();
            EXPECT_EQ(nenhum.shown(), 0) << "a sub-form opened";
        }
        // ASSERT because the next line indexes texts()[0].
        ASSERT_EQ(dialogs->texts().size(), 1);
        EXPECT_TRUE(dialogs->texts()[0].contains("Peso Líquido/Peso Bruto"))
            << dialogs->texts()[0].toStdString();
        EXPECT_EQ(d.Tag, 0);
        // The item is still a new record and no row named CHAVE DE FENDA exists, so the refused
        // save wrote nothing.
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Insert) << "still a new item";
        EXPECT_EQ(conta("SELECT count(*) FROM quelt_mat.material WHERE nome = 'CHAVE DE FENDA'"),
                  0);
        d.B_Sair->click();
    });
}

// ---- the default purchase unit and the factor ---------------------------------------------------

// An item has one default purchase unit: a second one is refused by "&Grava" and by "&Novo" (the
// check box takes the focus, nothing is written); re-saving the unit that already is the default
// goes through.
TEST_F(SubRecordUnits, SecondDefaultUnitIsRefusedTheCurrentOneSavesAgain) {
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet5);
        pressiona<TF_SuprimentosDetalheConversaoUnidade>(
            c.b_adiciona, [&](TF_SuprimentosDetalheConversaoUnidade& f) {
                auto& u = f.controls();
                // Material 100 already has KG as its default conversion; the KG row is later found
                // checked. So a second unit, CX with a factor of 12, ticked as default must be
                // refused.
                digita(u.DBEdit11, QStringLiteral("CX"));
                digita(u.DBEdit1, QStringLiteral("12"));
                u.DBCheckBox1->click();
                // Both buttons run the same check. SCOPED_TRACE names the button, so a failure
                // shows which one.
                for (QAbstractButton* botao : {f.B_Grava, f.B_Novo}) {
                    // Cleared for each button so that each one's messages are compared on their
                    // own.
                    dialogs->clear();
                    botao->click();
                    SCOPED_TRACE(botao->objectName().toStdString());
                    ASSERT_EQ(dialogs->texts(), QStringList{kPadraoDuplicado});
                    // The refusal is an error box. The editor stays open with the check box
                    // focused, the row is still in Insert, and no CX row is written.
                    EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Error);
                    EXPECT_TRUE(f.isVisible());
                    EXPECT_EQ(QApplication::focusWidget(), u.DBCheckBox1);
                    EXPECT_EQ(f.MainTable->state(), db::DataSetState::Insert);
                    EXPECT_EQ(conta("SELECT count(*) FROM quelt_mat.conversao_unidade WHERE "
                                    "codigo_material = 100 AND unidade_medida_conversao = 'CX'"),
                              0);
                }
                // Not the default: saved.
                dialogs->clear();
                // The second click unticks the box, so CX is saved as a non-default unit and
                // nothing is asked.
                u.DBCheckBox1->click();
                f.B_Grava->click();
                EXPECT_FALSE(f.isVisible());
                EXPECT_TRUE(dialogs->texts().isEmpty());
            });
        // Saving the row that already is the default goes through: the check does not count the
        // row against itself.
        linha(d.Q_Conversao_Unidade, "UNIDADE_MEDIDA_CONVERSAO", QStringLiteral("KG"));
        pressiona<TF_SuprimentosDetalheConversaoUnidade>(
            c.b_modifica, [&](TF_SuprimentosDetalheConversaoUnidade& f) {
                EXPECT_TRUE(f.controls().DBCheckBox1->isChecked());
                f.B_Grava->click();
                EXPECT_FALSE(f.isVisible()) << "the current default saves again";
            });
        EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
        // And the other unit cannot become a second default by a change either.
        linha(d.Q_Conversao_Unidade, "UNIDADE_MEDIDA_CONVERSAO", QStringLiteral("CX"));
        // Queued for the "Dados alterados" question that B_Sair asks after the refused save; No
        // drops the change, so CX stays non-default.
        dialogs->answer(Button::No);
        pressiona<TF_SuprimentosDetalheConversaoUnidade>(
            c.b_modifica, [&](TF_SuprimentosDetalheConversaoUnidade& f) {
                f.controls().DBCheckBox1->click();
                f.B_Grava->click();
                EXPECT_TRUE(f.isVisible());
                f.B_Sair->click();
            });
        // The two texts appear in this order: the refusal from "&Grava", then the question from
        // "&Sair".
        EXPECT_EQ(dialogs->texts(), (QStringList{kPadraoDuplicado, kDadosAlterados}));
        EXPECT_EQ(campo(*d.Q_Conversao_Unidade, "DESCRICAO_DEFAULT"), "Não");
        d.B_Sair->click();
    });
    // The final stored state of material 100: CX is not the default and KG is, e.g. "CX=0 KG=1".
    EXPECT_EQ(value("SELECT string_agg(unidade_medida_conversao || '=' || unidade_default, ' ' "
                    "ORDER BY unidade_medida_conversao) FROM quelt_mat.conversao_unidade WHERE "
                    "codigo_material = 100"),
              "CX=0 KG=1");
}

// The factor must be greater than zero: 0, a negative value and an empty factor are refused by a
// warning box and nothing is written; 0,0001 is stored.
TEST_F(SubRecordUnits, FactorMustBeGreaterThanZero) {
    struct Caso {
        const char* fator;
        bool aceito;
    };
    // The empty case types nothing into the factor. "0,0001" is typed with a decimal comma and
    // stored as 0.000100. The accepted case is last on purpose: its CX row would make the refused
    // cases after it count 1 instead of 0.
    const Caso casos[] = {{"0", false}, {"-1", false}, {"", false}, {"0,0001", true}};
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        entraNaAba(d, d.controls().TabSheet5);
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.fator);
            dialogs->clear();
            // A refused save leaves the editor open, so B_Sair asks to save the changed row;
            // answering No discards the row.
            if (!caso.aceito) dialogs->answer(Button::No);
            pressiona<TF_SuprimentosDetalheConversaoUnidade>(
                d.controls().b_adiciona, [&](TF_SuprimentosDetalheConversaoUnidade& f) {
                    auto& u = f.controls();
                    digita(u.DBEdit11, QStringLiteral("CX"));
                    if (*caso.fator) digita(u.DBEdit1, QString::fromUtf8(caso.fator));
                    // The focus goes back to the unit edit so that the typed factor leaves its
                    // edit before the save.
                    test::focusTo(u.DBEdit11);
                    f.B_Grava->click();
                    // An accepted factor closes the editor; a refused one keeps it open, and it is
                    // then left through B_Sair.
                    EXPECT_EQ(f.isVisible(), !caso.aceito);
                    if (f.isVisible()) f.B_Sair->click();
                });
            const int gravadas = conta(
                "SELECT count(*) FROM quelt_mat.conversao_unidade WHERE codigo_material = 100 "
                "AND unidade_medida_conversao = 'CX'");
            if (caso.aceito) {
                EXPECT_TRUE(dialogs->texts().isEmpty())
                    << dialogs->texts().join('\n').toStdString();
                EXPECT_EQ(gravadas, 1);
                // Read without a cast, the stored factor shows six decimals: 0,0001 becomes
                // "0.000100".
                EXPECT_EQ(value("SELECT fator_conversao FROM quelt_mat.conversao_unidade WHERE "
                                "codigo_material = 100 AND unidade_medida_conversao = 'CX'"),
                          "0.000100");
            } else {
                // The warning comes first, then the question from B_Sair that the queued No
                // answers.
                ASSERT_EQ(dialogs->texts(), (QStringList{kFatorInvalido, kDadosAlterados}));
                EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Warning);
                EXPECT_EQ(dialogs->messages()[0].message.caption, "Atenção");
                EXPECT_EQ(gravadas, 0);
                // The row given up is gone from the list as well as from the table.
                EXPECT_FALSE(d.Q_Conversao_Unidade->locate(
                    QStringLiteral("UNIDADE_MEDIDA_CONVERSAO"), {QStringLiteral("CX")}))
                    << "the refused row is not left in the list";
            }
        }
        d.B_Sair->click();
    });
}

// The row of the item's own unit can change only its default flag; another row has its unit
// (with F3 opening the units' list) and factor, and a change of its unit rewrites that row.
TEST_F(SubRecordUnits, OwnUnitRowOnlyChangesItsFlagOtherRowsTheirUnitByF3) {
    // Gives material 100 a second conversion, CX with a factor of 12 and not the default, next to
    // its KG row.
    exec("INSERT INTO quelt_mat.conversao_unidade VALUES (100, 'CX', 12, 0)");
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet5);
        // KG is the item's own unit: its unit, the units' button and its factor are disabled, and
        // the focus starts on the default check box.
        linha(d.Q_Conversao_Unidade, "UNIDADE_MEDIDA_CONVERSAO", QStringLiteral("KG"));
        pressiona<TF_SuprimentosDetalheConversaoUnidade>(
            c.b_modifica, [&](TF_SuprimentosDetalheConversaoUnidade& f) {
                auto& u = f.controls();
                EXPECT_FALSE(u.DBEdit11->isEnabled());
                EXPECT_FALSE(u.b_unidade->isEnabled());
                EXPECT_FALSE(u.DBEdit1->isEnabled());
                EXPECT_TRUE(u.DBCheckBox1->isEnabled());
                EXPECT_EQ(QApplication::focusWidget(), u.DBCheckBox1);
                f.B_Sair->click();
            });
        // On the CX row the unit, its button and the factor are all enabled, and the focus starts
        // on the unit.
        linha(d.Q_Conversao_Unidade, "UNIDADE_MEDIDA_CONVERSAO", QStringLiteral("CX"));
        pressiona<TF_SuprimentosDetalheConversaoUnidade>(
            c.b_modifica, [&](TF_SuprimentosDetalheConversaoUnidade& f) {
                auto& u = f.controls();
                for (QWidget* w :
                     {static_cast<QWidget*>(u.DBEdit11), static_cast<QWidget*>(u.b_unidade),
                      static_cast<QWidget*>(u.DBEdit1)})
                    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
                EXPECT_EQ(QApplication::focusWidget(), u.DBEdit11);
                // The units' list is scripted to check its two columns and to pick "UN" before F3
                // is pressed.
                ModalScript lista;
                lista.then<framework::TF_PesquisaGlobal>([](framework::TF_PesquisaGlobal& p) {
                    EXPECT_EQ(p.Query->fieldNames(), (QStringList{"Descrição", "Código"}));
                    ASSERT_TRUE(p.Query->locate(QStringLiteral("Código"), {QStringLiteral("UN")}));
                    p.B_OK->click();
                });
                // F3 is pressed while the unit edit has the focus.
                test::pressKey(Qt::Key_F3);
                EXPECT_EQ(lista.shown(), 1);
                // The chosen code is written into the row, and its description "UNIDADE" is shown.
                EXPECT_EQ(campo(*f.MainTable, "UNIDADE_MEDIDA_CONVERSAO"), "UN");
                EXPECT_EQ(u.DBText8->text(), "UNIDADE");
                // Saving rewrites the CX row as UN and keeps its factor of 12.
                f.B_Grava->click();
                EXPECT_FALSE(f.isVisible());
            });
        d.B_Sair->click();
    });
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
    EXPECT_EQ(value("SELECT string_agg(unidade_medida_conversao || '=' || "
                    "fator_conversao::float8, ' ' ORDER BY unidade_medida_conversao) FROM "
                    "quelt_mat.conversao_unidade "
                    "WHERE codigo_material = 100"),
              "KG=1 UN=12")
        << "the CX row became UN";
}

// ---- equivalent units ---------------------------------------------------------------------------

// "Proporção" reads the row: with "Unidade Menor" one item unit is the factor in the row's unit,
// with "Unidade Maior" one row unit is the factor in item units. It follows the unit and the
// factor as they are left and the method as it is clicked, shows again for a saved row, and a
// factor of 0 is stored as typed.
TEST_F(SubRecordUnits, EquivalentUnitProportionFollowsUnitFactorAndMethod) {
    struct Caso {
        const char* unidade;
        const char* fator;
        int metodo;  // 0 "Unidade Menor", 1 "Unidade Maior"
        const char* proporcao;
        const char* gravado;
    };
    // Worked cases for item 100, whose unit is KG. CX with 12 and method 1 reads "1 CX = 12 KG"
    // and is stored with method "A". UN with 0,5 and method 0 reads "1 KG = 0,5 UN" and is stored
    // with method "E" and 0.5. CX with 0 reads "1 KG = 0 CX".
    const Caso casos[] = {
        {"CX", "12", 1, "1 CX = 12 KG", "CX 12 A"},
        {"UN", "0,5", 0, "1 KG = 0,5 UN", "UN 0.5 E"},
        {"CX", "0", 0, "1 KG = 0 CX", "CX 0 E"},
    };
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.proporcao);
            // The key is captured inside the editor so the saved row can be found both in the
            // table and in the list.
            QVariant id;
            pressiona<TF_SuprimentosDetalheUnidadeEquivalente>(
                c.b_add_equivalente, [&](TF_SuprimentosDetalheUnidadeEquivalente& f) {
                    auto& u = f.controls();
                    id = f.MainTable->fieldByName(QStringLiteral("ID_UNIDADE_EQUIVALENTE")).value();
                    // Before any unit is typed, the proportion shows "-".
                    EXPECT_EQ(u.lbResultado->text(), "-") << "no unit yet";
                    digita(u.DBEdit11, QString::fromUtf8(caso.unidade));
                    // Leaving the unit edit with no factor yet shows a factor of 0.
                    test::focusTo(u.DBEdit1);
                    EXPECT_EQ(u.lbResultado->text(),
                              QStringLiteral("1 KG = 0 %1").arg(QString::fromUtf8(caso.unidade)))
                        << "refreshed on leaving the unit";
                    digita(u.DBEdit1, QString::fromUtf8(caso.fator));
                    // The factor edit is left first, so its value is in the row when the method
                    // click refreshes the proportion.
                    test::focusTo(u.AdrockDBRadioGroup4->button(0));
                    u.AdrockDBRadioGroup4->button(caso.metodo)->click();
                    EXPECT_EQ(u.lbResultado->text(), QString::fromUtf8(caso.proporcao));
                    f.B_Grava->click();
                    EXPECT_FALSE(f.isVisible());
                });
            EXPECT_FALSE(id.isNull()) << "the key comes from the sequence";
            EXPECT_EQ(value(QStringLiteral(
                                "SELECT codigo_unidade_medida || ' ' || fator_conversao::float8 "
                                "|| ' ' || metodo_conversao_unidade FROM "
                                "quelt_mat.unidade_equivalente WHERE codigo_material = 100 AND "
                                "id_unidade_equivalente = %1")
                                .arg(id.toString())),
                      caso.gravado);
            // The saved row is reopened through b_upd_equivalente, and the same text must come
            // from the stored values.
            linha(d.Q_Unidade_Equivalente, "ID_UNIDADE_EQUIVALENTE", id);
            pressiona<TF_SuprimentosDetalheUnidadeEquivalente>(
                c.b_upd_equivalente, [&](TF_SuprimentosDetalheUnidadeEquivalente& f) {
                    EXPECT_EQ(f.controls().lbResultado->text(), QString::fromUtf8(caso.proporcao))
                        << "shown for the saved row";
                    f.B_Sair->click();
                });
        }
        d.B_Sair->click();
    });
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
}

// Leaving the method group refreshes the proportion too: a method chosen by the keyboard.
TEST_F(SubRecordUnits, LeavingTheMethodGroupRefreshesTheProportion) {
    // Row 77 for material 100: CX, a factor of 12, method "E", which reads "1 KG = 12 CX".
    exec("INSERT INTO quelt_mat.unidade_equivalente VALUES (77, 100, 'CX', 12, 'E')");
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        linha(d.Q_Unidade_Equivalente, "ID_UNIDADE_EQUIVALENTE", 77);
        pressiona<TF_SuprimentosDetalheUnidadeEquivalente>(
            d.controls().b_upd_equivalente, [&](TF_SuprimentosDetalheUnidadeEquivalente& f) {
                auto& u = f.controls();
                EXPECT_EQ(u.lbResultado->text(), "1 KG = 12 CX");
                // The value changes without a click (as the arrow keys do)...
                test::focusTo(u.AdrockDBRadioGroup4->button(0));
                f.MainTable->fieldByName(QStringLiteral("METODO_CONVERSAO_UNIDADE"))
                    .setValue(QStringLiteral("A"));
                // Changing the field while the group has the focus does not refresh the label yet.
                EXPECT_EQ(u.lbResultado->text(), "1 KG = 12 CX");
                // ... and leaving the group shows it.
                test::focusTo(u.DBEdit11);
                // Leaving the group refreshes it, and method "A" reads "1 CX = 12 KG".
                EXPECT_EQ(u.lbResultado->text(), "1 CX = 12 KG");
                f.B_Grava->click();
            });
        d.B_Sair->click();
    });
    // The method set on the field is the one stored.
    EXPECT_EQ(value("SELECT metodo_conversao_unidade FROM quelt_mat.unidade_equivalente WHERE "
                    "id_unidade_equivalente = 77"),
              "A");
}

// ---- notes --------------------------------------------------------------------------------------

// A note is written on its own: the item's typed change stays unsaved (and unpushed), the note's
// date and user come from the database and show once the list is read again, and the text stops
// at 200 characters. A new item never saved opens the note's editor without being written.
TEST_F(SubRecordUnits, NoteIsAddedWithoutSavingTheMaterial) {
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        // Moving the focus to DBEdit4 ends the name edit, so the new name sits in the item's row
        // without being saved.
        digita(c.DBEditDesc, QStringLiteral("PARAFUSO SEXTAVADO M8 ALTERADO"));
        test::focusTo(c.DBEdit4);  // the name is in the row, not saved
        entraNaAba(d, c.TabSheet8);
        pressiona<TF_SuprimentosDetalheObservacao>(
            c.b_AdicionaObservacao, [&](TF_SuprimentosDetalheObservacao& f) {
                auto& u = f.controls();
                // The note editor opens with the memo focused, a key already shown, and the item's
                // code 100 preset.
                EXPECT_EQ(QApplication::focusWidget(), u.DBMemo1);
                EXPECT_FALSE(u.DBText1->text().isEmpty()) << "the key from the sequence";
                EXPECT_EQ(campo(*f.MainTable, "CODIGO_MATERIAL"), "100");
                test::typeText(u.DBMemo1, QStringLiteral("TROCAR "));
                // "TROCAR " is 7 characters, and inserting 250 "X" would make 257. The memo stops
                // at 200: "TROCAR " followed by 193 "X".
                u.DBMemo1->insertPlainText(QString(250, QLatin1Char('X')));
                EXPECT_EQ(u.DBMemo1->toPlainText().size(), 200);
                EXPECT_TRUE(u.DBMemo1->toPlainText().startsWith("TROCAR XXX"));
                f.B_Grava->click();
                EXPECT_FALSE(f.isVisible());
            });
        // The stored note has 200 characters, its user equals session_user, and its date is today,
        // e.g. "200 true true".
        EXPECT_EQ(value("SELECT length(observacao) || ' ' || (usuario = session_user) || ' ' || "
                        "(data::date = current_date) FROM quelt_mat.observacao_material WHERE "
                        "codigo_material = 100"),
                  "200 true true");
        ASSERT_EQ(d.Q_Observacao_Material->recordCount(), 1) << "the list was read again";
        EXPECT_FALSE(campo(*d.Q_Observacao_Material, "USUARIO").isEmpty());
        EXPECT_FALSE(campo(*d.Q_Observacao_Material, "DATA").isEmpty());
        // The item is still in Edit with the typed name, while the database keeps the old name.
        EXPECT_EQ(d.MainTable->state(), db::DataSetState::Edit);
        EXPECT_EQ(campo(*d.MainTable, "NOME"), "PARAFUSO SEXTAVADO M8 ALTERADO");
        EXPECT_EQ(value("SELECT nome FROM quelt_mat.material WHERE codigo_material = 100"),
                  "PARAFUSO SEXTAVADO M8");
        d.B_Sair->click();
    });
    // Saving the note sent no request to the server, and the browse still shows the old name after
    // leaving.
    EXPECT_EQ(server->requestCount(), 0u) << "nothing of the item was pushed";
    EXPECT_EQ(campo(*browse->Q_Material, "NOME"), "PARAFUSO SEXTAVADO M8");

    // The number of items before the new one, compared while the note editor is open and again at
    // the end.
    const int itens = conta("SELECT count(*) FROM quelt_mat.material");
    novo([&](TF_SuprimentosDetalhe& d) {
        preencheNovoMaterial(d, QStringLiteral("LIXA FERRO 80"));
        pressiona<TF_SuprimentosDetalheObservacao>(
            d.controls().b_AdicionaObservacao, [&](TF_SuprimentosDetalheObservacao& f) {
                // The count is unchanged while the note editor is open, so the unsaved new item
                // was not written to open it.
                EXPECT_EQ(conta("SELECT count(*) FROM quelt_mat.material"), itens)
                    << "the item was written to add a note";
                // The note is preset with the code of the item even though the item is not yet
                // stored.
                EXPECT_EQ(campo(*f.MainTable, "CODIGO_MATERIAL"),
                          campo(*d.MainTable, "CODIGO_MATERIAL"));
                f.B_Sair->click();
            });
        EXPECT_FALSE(d.controls().DBEdit1->isReadOnly()) << "the code is not frozen";
        d.B_Sair->click();
    });
    // No item was added. The final check covers the whole test, so neither B_Sair asked a
    // question.
    EXPECT_EQ(conta("SELECT count(*) FROM quelt_mat.material"), itens);
    EXPECT_EQ(dialogs->texts(), QStringList{}) << "the note given up held only its presets";
}

// ---- deletes ------------------------------------------------------------------------------------

// Each list deletes its current row through the question of the detail form: "No" keeps it,
// "Yes" deletes it from the database and the list.
TEST_F(SubRecordUnits, DeleteAsksAndRemovesTheCurrentRow) {
    // Seeds a CX conversion, equivalent unit 77, and two notes, 88 and 89. The other rows checked
    // at the end are the item's KG conversion and note 89.
    exec(
        "INSERT INTO quelt_mat.conversao_unidade VALUES (100, 'CX', 12, 0);"
        "INSERT INTO quelt_mat.unidade_equivalente VALUES (77, 100, 'UN', 50, 'E');"
        "INSERT INTO quelt_mat.observacao_material (id_observacao_material, codigo_material, "
        "observacao) VALUES (88, 100, 'CONFERIR LOTE'), (89, 100, 'OUTRA')");
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        // Each case gives a list's delete button, its query, the key column and value of the row
        // to delete, and the SQL that counts that row.
        struct Caso {
            QAbstractButton* exclui;
            db::Query* lista;
            const char* coluna;
            QVariant chave;
            QString contagem;
        };
        const Caso casos[] = {
            {c.b_exclui, d.Q_Conversao_Unidade, "UNIDADE_MEDIDA_CONVERSAO", QStringLiteral("CX"),
             "SELECT count(*) FROM quelt_mat.conversao_unidade WHERE codigo_material = 100 AND "
             "unidade_medida_conversao = 'CX'"},
            {c.b_del_equivalente, d.Q_Unidade_Equivalente, "ID_UNIDADE_EQUIVALENTE", 77,
             "SELECT count(*) FROM quelt_mat.unidade_equivalente WHERE id_unidade_equivalente = "
             "77"},
            {c.b_ExcluiObservacao, d.Q_Observacao_Material, "ID_OBSERVACAO_MATERIAL", 88,
             "SELECT count(*) FROM quelt_mat.observacao_material WHERE id_observacao_material = "
             "88"},
        };
        for (const Caso& caso : casos) {
            SCOPED_TRACE(caso.exclui->objectName().toStdString());
            const int antes = caso.lista->recordCount();
            linha(caso.lista, caso.coluna, caso.chave);
            // Cleared per case so that exactly this case's two questions are compared.
            dialogs->clear();
            // No keeps both the row in the database and the list's record count.
            dialogs->answer(Button::No);
            caso.exclui->click();
            EXPECT_EQ(conta(caso.contagem), 1);
            EXPECT_EQ(caso.lista->recordCount(), antes);
            // Yes deletes the row from the table and from the list, leaving nothing pending.
            dialogs->answer(Button::Yes);
            caso.exclui->click();
            EXPECT_EQ(dialogs->texts(),
                      (QStringList{"Deseja excluir registro?", "Deseja excluir registro?"}));
            EXPECT_EQ(conta(caso.contagem), 0);
            EXPECT_EQ(caso.lista->recordCount(), antes - 1);
            EXPECT_FALSE(caso.lista->locate(QLatin1String(caso.coluna), {caso.chave}));
            EXPECT_FALSE(caso.lista->updatesPending());
        }
        d.B_Sair->click();
    });
    // Only the targeted rows were deleted: the KG conversion and note 89 remain.
    EXPECT_EQ(conta("SELECT count(*) FROM quelt_mat.conversao_unidade WHERE codigo_material = 100"),
              1)
        << "the other rows stay";
    EXPECT_EQ(
        conta("SELECT count(*) FROM quelt_mat.observacao_material WHERE codigo_material = 100"), 1);
}

// ---- a save the server rolls back ---------------------------------------------------------------

// The server refuses the commit of a new conversion and of a new note (a deferred check): the
// error is reported, nothing is stored and the editor stays open with the row; once the server
// accepts, the same save writes the row, once.
TEST_F(SubRecordUnits, SaveRolledBackByTheServerIsMadeAgainOnce) {
    // A deferred constraint trigger runs at commit time, not at the insert. It raises for each
    // table listed in recusa_commit, so the insert succeeds and only the commit fails. Deleting a
    // table's entry lets that table's next commit pass.
    exec(R"SQL(
CREATE TABLE public.recusa_commit (tabela text PRIMARY KEY);
CREATE FUNCTION public.recusa_commit() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT 1 FROM public.recusa_commit WHERE tabela = TG_TABLE_NAME) THEN
    RAISE EXCEPTION 'recusado no commit';
  END IF;
  RETURN NULL;
END $$;
CREATE CONSTRAINT TRIGGER recusa_commit AFTER INSERT ON quelt_mat.conversao_unidade
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.recusa_commit();
CREATE CONSTRAINT TRIGGER recusa_commit AFTER INSERT ON quelt_mat.observacao_material
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.recusa_commit();
INSERT INTO public.recusa_commit VALUES ('conversao_unidade'), ('observacao_material');
)SQL");
    test::ScriptedDialogsScope dialogs;
    // Errors reported by the forms are collected here, apart from the message boxes in dialogs.
    test::ErrosTratados erros;
    abre();
    // Saves the editor shown twice: refused, then accepted.
    auto duasVezes = [&](framework::TF_DetailGrid2& f, const char* tabela,
                         const QString& contagem) {
        f.B_Grava->click();
        ASSERT_EQ(erros.texts.size(), 1);
        EXPECT_TRUE(erros.texts[0].contains("recusado no commit")) << erros.texts[0].toStdString();
        EXPECT_TRUE(f.isVisible());
        // After the rollback the editor still holds the row in edit, so the second click saves the
        // same row again.
        EXPECT_TRUE(f.MainTable->modifying()) << "the row is still being edited";
        EXPECT_EQ(conta(contagem), 0);
        exec(QStringLiteral("DELETE FROM public.recusa_commit WHERE tabela = '%1'")
                 .arg(QLatin1String(tabela)));
        erros.texts.clear();
        f.B_Grava->click();
        EXPECT_TRUE(erros.texts.isEmpty()) << erros.texts.join('\n').toStdString();
        EXPECT_FALSE(f.isVisible());
        // Exactly one row after the second save, so the failed attempt left no copy behind.
        EXPECT_EQ(conta(contagem), 1);
    };
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet5);
        pressiona<TF_SuprimentosDetalheConversaoUnidade>(
            c.b_adiciona, [&](TF_SuprimentosDetalheConversaoUnidade& f) {
                digita(f.controls().DBEdit11, QStringLiteral("CX"));
                digita(f.controls().DBEdit1, QStringLiteral("6"));
                duasVezes(f, "conversao_unidade",
                          "SELECT count(*) FROM quelt_mat.conversao_unidade WHERE "
                          "codigo_material = 100 AND unidade_medida_conversao = 'CX'");
            });
        // Two conversions in the list: KG and the new CX.
        EXPECT_EQ(d.Q_Conversao_Unidade->recordCount(), 2);
        entraNaAba(d, c.TabSheet8);
        pressiona<TF_SuprimentosDetalheObservacao>(
            c.b_AdicionaObservacao, [&](TF_SuprimentosDetalheObservacao& f) {
                test::typeText(f.controls().DBMemo1, QStringLiteral("COMPRA MINIMA 10"));
                duasVezes(f, "observacao_material",
                          "SELECT count(*) FROM quelt_mat.observacao_material WHERE "
                          "codigo_material = 100");
            });
        EXPECT_EQ(d.Q_Observacao_Material->recordCount(), 1);
        d.B_Sair->click();
    });
    // The server's error went to erros, not to a message box.
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
}

// ---- the screens
// ----------------------------------------------------------------------------------

// The three editors as the clerk sees them, in the three languages: captions, no text cut, the
// keyboard order of the fields; screenshots into <build>/screenshots.
TEST_F(SubRecordUnits, EditorsShowTheirCaptionsAndFitTheirTexts) {
    exec(
        "INSERT INTO quelt_mat.conversao_unidade VALUES (100, 'CX', 12, 0);"
        "INSERT INTO quelt_mat.unidade_equivalente VALUES (77, 100, 'CX', 12, 'A');"
        "INSERT INTO quelt_mat.observacao_material (id_observacao_material, codigo_material, "
        "observacao) VALUES (88, 100, 'COMPRAR SOMENTE DO FORNECEDOR HOMOLOGADO')");
    test::ScriptedDialogsScope dialogs;
    abre();
    module::LanguageDispatcher idiomas;
    struct Idioma {
        int numero;
        const char* sufixo;
        const char* conversao;
        const char* equivalente;
        const char* observacao;
    };
    // Only the Portuguese captions are compared exactly. For Spanish and English the caption must
    // merely not start with the Portuguese text.
    const Idioma idiomas_[] = {
        {1, "-pt", "Detalhes Conversão Unidade Medida", "Detalhes Unidade Equivalente",
         "Material Detalhe Observação"},
        {2, "-es", nullptr, nullptr, nullptr},
        {3, "-en", nullptr, nullptr, nullptr},
    };
    for (const Idioma& idioma : idiomas_) {
        idiomas.setActiveLanguage(idioma.numero);
        // The screenshot name, e.g. "-pt" plus escala(), which is "-150" at 150 % scale.
        const QString sufixo = QString::fromUtf8(idioma.sufixo) + escala();
        SCOPED_TRACE(idioma.numero);
        altera(100, [&](TF_SuprimentosDetalhe& d) {
            auto& c = d.controls();
            entraNaAba(d, c.TabSheet5);
            auto confere = [&](QDialog& f, const char* nome, const char* titulo) {
                // Processing pending events lets the layout and the language settle before the
                // screenshot and the checks.
                QApplication::processEvents();
                if (titulo)
                    EXPECT_EQ(f.windowTitle(), QString::fromUtf8(titulo));
                else
                    EXPECT_FALSE(f.windowTitle().startsWith("Detalhes") ||
                                 f.windowTitle().startsWith("Material Detalhe"))
                        << "untranslated: " << f.windowTitle().toStdString();
                test::screenshot(f, QLatin1String(nome) + sufixo);
                // cortados lists the widgets whose text is cut; joining them must give an empty
                // string.
                EXPECT_EQ(cortados(&f, test::TextosDeDados::Conferidos).join(", ").toStdString(), "") << nome;
                EXPECT_EQ(test::foraDoLugar(&f).toStdString(), "");
            };
            linha(d.Q_Conversao_Unidade, "UNIDADE_MEDIDA_CONVERSAO", QStringLiteral("CX"));
            pressiona<TF_SuprimentosDetalheConversaoUnidade>(
                c.b_modifica, [&](TF_SuprimentosDetalheConversaoUnidade& f) {
                    confere(f, "TF_SuprimentosDetalheConversaoUnidade", idioma.conversao);
                    auto& u = f.controls();
                    QStringList ordem;
                    // Records the focused widget, then presses Tab, three times, to read the
                    // keyboard order from the field focused on opening.
                    for (int i = 0; i < 3; ++i) {
                        ordem << QApplication::focusWidget()->objectName();
                        test::pressKey(Qt::Key_Tab);
                    }
                    EXPECT_EQ(ordem, (QStringList{"DBEdit11", "DBEdit1", "DBCheckBox1"}));
                    EXPECT_EQ(u.lblUnidade->buddy(), u.DBEdit11);
                    f.B_Sair->click();
                });
            linha(d.Q_Unidade_Equivalente, "ID_UNIDADE_EQUIVALENTE", 77);
            pressiona<TF_SuprimentosDetalheUnidadeEquivalente>(
                c.b_upd_equivalente, [&](TF_SuprimentosDetalheUnidadeEquivalente& f) {
                    confere(f, "TF_SuprimentosDetalheUnidadeEquivalente", idioma.equivalente);
                    EXPECT_EQ(f.controls().lbResultado->text(), "1 CX = 12 KG");
                    QStringList ordem;
                    for (int i = 0; i < 3; ++i) {
                        ordem << QApplication::focusWidget()->objectName();
                        test::pressKey(Qt::Key_Tab);
                    }
                    ASSERT_EQ(ordem.size(), 3);
                    EXPECT_EQ(ordem.mid(0, 2), (QStringList{"DBEdit11", "DBEdit1"}));
                    // The third stop is one of the method group's buttons, whose names start with
                    // "AdrockDBRadioGroup4_item".
                    EXPECT_TRUE(ordem[2].startsWith("AdrockDBRadioGroup4_item"))
                        << ordem[2].toStdString();
                    f.B_Sair->click();
                });
            entraNaAba(d, c.TabSheet8);
            pressiona<TF_SuprimentosDetalheObservacao>(
                c.b_ModificaObservacao, [&](TF_SuprimentosDetalheObservacao& f) {
                    confere(f, "TF_SuprimentosDetalheObservacao", idioma.observacao);
                    // The note editor shows the key of seeded note 88.
                    EXPECT_EQ(f.controls().DBText1->text(), "88");
                    f.B_Sair->click();
                });
            d.B_Sair->click();
        });
    }
    // Portuguese is set again so that what follows runs in the default language.
    idiomas.setActiveLanguage(1);
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('\n').toStdString();
}

// ---- the lists' menus, keys and double clicks
// ----------------------------------------------------

// In each list the menu's keys press its buttons while the grid has the focus (Insert adds;
// Enter, or Alt+Enter in the conversion list, modifies; Ctrl+Delete deletes) and a double click
// modifies; for a user who may only look at the item none of them opens anything.
TEST_F(SubRecordUnits, ListKeysAndDoubleClickOpenTheirEditorsUnlessReadOnly) {
    exec(
        "INSERT INTO quelt_mat.conversao_unidade VALUES (100, 'CX', 12, 0);"
        "INSERT INTO quelt_mat.unidade_equivalente VALUES (77, 100, 'CX', 12, 'A');"
        "INSERT INTO quelt_mat.observacao_material (id_observacao_material, codigo_material, "
        "observacao) VALUES (88, 100, 'CONFERIR LOTE')");
    // Which editor a case must open; Nada means none.
    enum Abre { Nada, Conversao, Equivalente, Observacao };
    struct Caso {
        const char* lista;
        int tecla;
        Qt::KeyboardModifiers mods;
        bool duploClique;
        Abre abre;
        db::DataSetState estado;
    };
    using S = db::DataSetState;
    // For the conversion list, Alt+Return modifies and a plain Return opens nothing. For the other
    // two lists, Return modifies.
    const Caso casos[] = {
        {"grdConversaoUnidade", Qt::Key_Insert, Qt::NoModifier, false, Conversao, S::Insert},
        {"grdConversaoUnidade", Qt::Key_Return, Qt::AltModifier, false, Conversao, S::Edit},
        {"grdConversaoUnidade", 0, Qt::NoModifier, true, Conversao, S::Edit},
        {"grdConversaoUnidade", Qt::Key_Return, Qt::NoModifier, false, Nada, S::Inactive},
        {"grdUnidadeEquivalente", Qt::Key_Insert, Qt::NoModifier, false, Equivalente, S::Insert},
        {"grdUnidadeEquivalente", Qt::Key_Return, Qt::NoModifier, false, Equivalente, S::Edit},
        {"grdUnidadeEquivalente", 0, Qt::NoModifier, true, Equivalente, S::Edit},
        {"grdObservacao", Qt::Key_Insert, Qt::NoModifier, false, Observacao, S::Insert},
        {"grdObservacao", Qt::Key_Return, Qt::NoModifier, false, Observacao, S::Edit},
        {"grdObservacao", 0, Qt::NoModifier, true, Observacao, S::Edit},
    };
    for (bool somenteLeitura : {false, true}) {
        // The second pass adds a rights row for session_user with no_update 1; in that pass no
        // case may open an editor.
        if (somenteLeitura)
            exec(
                "INSERT INTO quelt.usuario_direito (usuario, no_insert, no_update, no_delete) "
                "VALUES (session_user, 0, 1, 0)");
        // Each pass has its own recording scope and opens the register again.
        test::ScriptedDialogsScope dialogs;
        abre();
        altera(100, [&](TF_SuprimentosDetalhe& d) {
            for (const Caso& caso : casos) {
                SCOPED_TRACE(QStringLiteral("%1 key %2 mods %3 double click %4 read-only %5")
                                 .arg(caso.lista)
                                 .arg(caso.tecla)
                                 .arg(int(caso.mods))
                                 .arg(caso.duploClique)
                                 .arg(somenteLeitura)
                                 .toStdString());
                auto* grade = d.findChild<ui::DBGrid*>(QLatin1String(caso.lista));
                ASSERT_NE(grade, nullptr);
                // The tab of the list, as the user clicks it.
                for (QWidget* w = grade; w && w != &d; w = w->parentWidget())
                    if (int i = d.PageControl1()->indexOf(w); i >= 0)
                        d.PageControl1()->setCurrentIndex(i);
                QApplication::processEvents();
                ASSERT_TRUE(grade->isVisible());
                // Row 0 is made current so that modify and double click have a row.
                grade->setCurrentIndex(grade->model()->index(0, 0));
                test::showActive(d);  // back from the editor closed before
                test::focusTo(grade);
                const bool abre = caso.abre != Nada && !somenteLeitura;
                db::DataSetState visto = S::Inactive;
                ModalScript modal;
                // Records the state the editor opened in. A No is queued before leaving a new row,
                // so any save question drops it.
                auto fecha = [&](framework::TF_DetailGrid2& f) {
                    visto = f.MainTable->state();
                    if (visto == S::Insert) dialogs->answer(Button::No);
                    f.B_Sair->click();
                };
                if (abre) {
                    if (caso.abre == Conversao)
                        modal.then<TF_SuprimentosDetalheConversaoUnidade>(fecha);
                    else if (caso.abre == Equivalente)
                        modal.then<TF_SuprimentosDetalheUnidadeEquivalente>(fecha);
                    else
                        modal.then<TF_SuprimentosDetalheObservacao>(fecha);
                }
                // The double click is emitted on the current index rather than made with the
                // mouse.
                if (caso.duploClique)
                    emit grade->doubleClicked(grade->currentIndex());
                else
                    test::pressKey(caso.tecla, caso.mods);
                EXPECT_EQ(modal.shown(), abre ? 1 : 0);
                // Inactive means no editor set visto, e.g. on a plain Return in the conversion
                // list or in the read-only pass.
                EXPECT_EQ(visto, abre ? caso.estado : S::Inactive);
            }
            // Ctrl+Delete asks to delete the current row (answered No here).
            if (!somenteLeitura) {
                // Switches to the notes' page and gives the grid the focus, so that Ctrl+Delete
                // reaches its menu.
                d.mostraAba(d.controls().TabSheet8);
                test::showActive(d);
                test::focusTo(d.controls().grdObservacao);
                dialogs->clear();
                dialogs->answer(Button::No);
                test::pressKey(Qt::Key_Delete, Qt::ControlModifier);
                EXPECT_EQ(dialogs->texts(), QStringList{"Deseja excluir registro?"});
            }
            d.B_Sair->click();
        });
        // The register is released so that the next pass opens it again under the added rights
        // row.
        browse.reset();
    }
    // Note 88 remains: the only delete asked was answered No.
    EXPECT_EQ(conta("SELECT count(*) FROM quelt_mat.observacao_material"), 1);
}

// The conversion list's menu reads "&Adiciona", "&Modifica" (Alt+Enter), "&Exclui"; the other four
// "Adiciona", "Modifica" (Enter), "Exclui".
TEST_F(SubRecordUnits, ListMenusNameTheirEntriesAndKeys) {
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        // Lists each menu entry as its text, a space and its shortcut, e.g. "&Adiciona Ins"; it
        // gives "no menu" when the grid has no "<name>_menu" child.
        auto entradas = [&](const char* grade) {
            QStringList out;
            auto* menu = d.findChild<QMenu*>(QLatin1String(grade) + QStringLiteral("_menu"));
            if (!menu) return QStringList{QStringLiteral("no menu")};
            for (QAction* a : menu->actions())
                out << a->text() + QLatin1Char(' ') + a->shortcut().toString();
            return out;
        };
        // Only the conversion list's entries carry "&" and use Alt+Return for modify.
        EXPECT_EQ(entradas("grdConversaoUnidade"),
                  (QStringList{"&Adiciona Ins", "&Modifica Alt+Return", "&Exclui Ctrl+Del"}));
        for (const char* grade :
             {"grdUnidadeEquivalente", "grdObservacao", "grdFornecedores", "grdEnderecamento"})
            EXPECT_EQ(entradas(grade),
                      (QStringList{"Adiciona Ins", "Modifica Return", "Exclui Ctrl+Del"}))
                << grade;
        d.B_Sair->click();
    });
}
