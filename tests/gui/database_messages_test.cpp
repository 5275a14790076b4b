// What the clerk reads when the database would refuse: the register checks first where its flow
// allows it (a warehouse already in the item's list, a group that is not of the item's family, a
// search value that is no number or no date), and a refusal that still reaches the error dialog
// reads as a sentence naming the record and the field, in the user's language, with the server's
// own text kept as the technical message. Through the browse, the material editor, the warehouse
// editor and the module's error dialog over the register's fixture database.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "material_fixture.h"
#include "module/TF_Erro.h"
#include "subregistros_compra_estoque_ui.h"
#include "supplies/PesquisaSuprimentos.h"
#include "platform/ui/NumEdit.h"
#include "supplies/TF_Copiar_Materiais.h"

using namespace trevalto;
using supplies::TF_SuprimentosDetalhe;
using supplies::TF_SuprimentosDetalheEnderecamento;
using test::ModalScript;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const char* const kAlmoxarifados = R"SQL(
INSERT INTO quelt_mat.almoxarifado (codigo_almoxarifado, nome, codigo_empresa) VALUES
  (4, 'ALMOXARIFADO DE PECAS', 1) ON CONFLICT DO NOTHING;
DELETE FROM quelt.usuario_empresa WHERE upper(usuario) = upper(session_user);
INSERT INTO quelt.usuario_empresa (usuario, codigo_empresa) VALUES (session_user, 1);
)SQL";

QWidget* focado() { return QApplication::focusWidget(); }

// Types over what an edit holds and leaves it for another control, as the clerk does.
void digitaESai(QLineEdit* edit, const QString& texto, QWidget* proximo) {
    test::focusTo(edit);
    edit->selectAll();
    test::pressKey(Qt::Key_Delete);
    if (!texto.isEmpty()) test::typeText(edit, texto);
    test::focusTo(proximo);
}

// What the error dialog showed.
struct Mostrado {
    QString mensagem, tecnica;
};

}  // namespace

class MensagensDoBanco : public test::MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec(QString::fromUtf8(kAlmoxarifados));
        // The module's error dialog is the application's exception handler, as DBSync installs it.
        erro = std::make_unique<module::TF_Erro>();
        anterior = ui::setExceptionHandler(
            [this](const std::exception& e) { erro->Translate(nullptr, e); });
    }
    void TearDown() override {
        if (erro) ui::setExceptionHandler(std::move(anterior));
        if (db) db->exec(QStringLiteral("SELECT quelt.pkg_quelt_set_idioma(1)"));
        if (conn)
            exec(QStringLiteral(
                "DELETE FROM quelt.usuario_empresa WHERE upper(usuario) = upper(session_user)"));
        browse.reset();
        erro.reset();
        MaterialTest::TearDown();
    }
    // The session's language, as the host sets it when it connects.
    void idioma(int n) { db->exec(QStringLiteral("SELECT quelt.pkg_quelt_set_idioma(%1)").arg(n)); }

    // The next modal form is the error dialog: what it shows, then "&OK".
    void esperaErro(ModalScript& modal, std::vector<Mostrado>& mostrados) {
        modal.then<module::TF_Erro>([&mostrados](module::TF_Erro& e) {
            mostrados.push_back({e.findChild<QPlainTextEdit*>("Memo1")->toPlainText(),
                                 e.sMensagemTecnica});
            e.findChild<QPushButton*>("SpeedButton1")->click();
        });
    }

    std::unique_ptr<module::TF_Erro> erro;
    ui::ExceptionHandler anterior;
};

// A warehouse the item already has is refused by the warehouse editor itself, with the field
// to correct focused; another warehouse is then saved.
TEST_F(MensagensDoBanco, AWarehouseAlreadyInTheItemsListIsRefusedBeforeTheDatabase) {
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        entraNaAba(d, c.TabSheet3);
        ModalScript sub;
        sub.then<TF_SuprimentosDetalheEnderecamento>([&](TF_SuprimentosDetalheEnderecamento& f) {
            auto& e = f.controls();
            digitaESai(e.DBEdit1, QStringLiteral("1"), e.DBEdit11);
            digitaESai(e.DBEdit11, QStringLiteral("KG"), e.DBEdit7);
            f.B_Grava->click();
            EXPECT_EQ(dialogs->texts(),
                      QStringList{"Atenção! Este material já está cadastrado no almoxarifado 1! "
                                  "Por favor, verifique!"});
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(focado(), e.DBEdit1);
            digitaESai(e.DBEdit1, QStringLiteral("4"), e.DBEdit11);
            f.B_Grava->click();
            EXPECT_FALSE(f.isVisible());
        });
        c.b_Adiciona1->click();
        EXPECT_EQ(sub.shown(), 1);
        d.B_Sair->click();
    });
    EXPECT_EQ(value("SELECT string_agg(codigo_almoxarifado::text, ',' ORDER BY 1) FROM "
                    "quelt_mat.estoque WHERE codigo_material = 100"),
              "1,4");
}

// A group code that is not of the item's family is refused by the save's own check, before the
// database's foreign key; nothing is written.
TEST_F(MensagensDoBanco, AGroupThatIsNotOfTheFamilyIsRefusedBeforeTheDatabase) {
    test::ScriptedDialogsScope dialogs;
    abre();
    altera(100, [&](TF_SuprimentosDetalhe& d) {
        auto& c = d.controls();
        digitaESai(c.DBEdit5, QStringLiteral("99"), c.DBEditDesc);
        d.B_Grava->click();
        EXPECT_EQ(dialogs->texts(),
                  (QStringList{"ATENÇÃO: O grupo informado não está ativo !",
                               "ATENÇÃO: O grupo 99 não está cadastrado na família 10! Por favor, "
                               "verifique!"}));
        EXPECT_EQ(focado(), c.DBEdit5);
        EXPECT_TRUE(d.isVisible());
        d.MainTable->cancel();
        d.B_Sair->click();
    });
    EXPECT_EQ(value("SELECT codigo_grupo FROM quelt_mat.material WHERE codigo_material = 100"),
              "1");
}

// Refusals only the database can make (another clerk was quicker, a code the editor does not
// check, a number too large for its column) reach the error dialog as a sentence in the session's
// language; the server's text stays the technical message.
TEST_F(MensagensDoBanco, ARefusalOfTheDatabaseReadsAsASentenceInTheUsersLanguage) {
    enum class Recusa { AlmoxarifadoDeOutroAtendente, UnidadeInexistente, PesoGrandeDemais };
    struct Caso {
        Recusa recusa;
        int idioma;
        const char* mensagem;
        const char* tecnica;  // what the server's text names
    };
    const Caso casos[] = {
        {Recusa::AlmoxarifadoDeOutroAtendente, 1,
         "Já existe um registro em Almoxarifados do suprimento com Almoxarifado 4 e Suprimento "
         "100.",
         "estoque_pkey"},
        {Recusa::AlmoxarifadoDeOutroAtendente, 2,
         "Ya existe un registro en Almacenes del suministro con Almacén 4 y Suministro 100.",
         "estoque_pkey"},
        {Recusa::AlmoxarifadoDeOutroAtendente, 3,
         "A record with Warehouse 4 and Supply item 100 already exists in Warehouses of the "
         "supply item.",
         "estoque_pkey"},
        {Recusa::UnidadeInexistente, 1,
         "Não existe registro em Unidades de medida com Unidade de medida ZZ.",
         "material_codigo_unidade_medida_fkey"},
        {Recusa::UnidadeInexistente, 3,
         "There is no record in Units of measure with Unit of measure ZZ.",
         "material_codigo_unidade_medida_fkey"},
        {Recusa::PesoGrandeDemais, 1,
         "Um valor numérico é grande demais para o campo, que aceita no máximo 9 dígitos antes "
         "da vírgula.",
         "numeric field overflow"},
        {Recusa::PesoGrandeDemais, 2,
         "Un valor numérico es demasiado grande para el campo, que admite como máximo 9 dígitos "
         "antes de la coma.",
         "numeric field overflow"},
    };
    test::ScriptedDialogsScope dialogs;
    abre();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        exec(QStringLiteral("DELETE FROM quelt_mat.estoque WHERE codigo_almoxarifado = 4"));
        idioma(caso.idioma);
        std::vector<Mostrado> mostrados;
        altera(100, [&](TF_SuprimentosDetalhe& d) {
            auto& c = d.controls();
            if (caso.recusa == Recusa::AlmoxarifadoDeOutroAtendente) {
                entraNaAba(d, c.TabSheet3);
                // Another clerk gives the item the same warehouse after this list was read.
                exec(QStringLiteral(
                    "INSERT INTO quelt_mat.estoque (codigo_almoxarifado, codigo_material) "
                    "VALUES (4, 100)"));
                ModalScript sub;
                sub.then<TF_SuprimentosDetalheEnderecamento>(
                    [&](TF_SuprimentosDetalheEnderecamento& f) {
                        auto& e = f.controls();
                        digitaESai(e.DBEdit1, QStringLiteral("4"), e.DBEdit11);
                        digitaESai(e.DBEdit11, QStringLiteral("KG"), e.DBEdit7);
                        ModalScript dialogo;
                        esperaErro(dialogo, mostrados);
                        f.B_Grava->click();
                        EXPECT_TRUE(f.isVisible());
                        dialogs->answer(ui::Button::No);
                        f.B_Sair->click();
                    });
                c.b_Adiciona1->click();
            } else {
                if (caso.recusa == Recusa::UnidadeInexistente)
                    digitaESai(c.DBEdit11, QStringLiteral("ZZ"), c.DBEditDesc);
                else
                    d.MainTable->fieldByName(QStringLiteral("PESO_LIQUIDO")).setValue(1e10);
                ModalScript dialogo;
                esperaErro(dialogo, mostrados);
                d.B_Grava->click();
                EXPECT_TRUE(d.isVisible());
                d.MainTable->cancel();
            }
            d.B_Sair->click();
        });
        ASSERT_EQ(mostrados.size(), 1u);
        EXPECT_EQ(mostrados[0].mensagem, QString::fromUtf8(caso.mensagem));
        EXPECT_TRUE(mostrados[0].tecnica.contains(QLatin1String(caso.tecnica)))
            << mostrados[0].tecnica.toStdString();
    }
    EXPECT_EQ(value("SELECT codigo_unidade_medida || ' ' || peso_liquido FROM quelt_mat.material "
                    "WHERE codigo_material = 100"),
              "KG 1.000");
}

// A value that the column cannot compare with is refused by the search with the browse's own
// message, before the list is read; the same field with a value it can compare searches.
TEST_F(MensagensDoBanco, ASearchValueThatIsNoNumberOrNoDateIsRefusedBeforeTheSearch) {
    struct Caso {
        const char* campo;
        supplies::Operador operador;
        const char* valor;
        const char* mensagem;  // nullptr: the search runs
        int linhas;
    };
    const Caso casos[] = {
        {"CODIGO_MATERIAL", supplies::Operador::Igual, "abc",
         "O conteúdo \"abc\" não é um número válido para a pesquisa por Código Material. Por "
         "favor, verifique!",
         0},
        {"CODIGO_FAMILIA", supplies::Operador::Maior, "1,5",
         "O conteúdo \"1,5\" não é um número válido para a pesquisa por Código Familia. Por "
         "favor, verifique!",
         0},
        {"DATA_CRIACAO", supplies::Operador::MaiorIgual, "ontem",
         "O conteúdo \"ontem\" não é uma data válida para a pesquisa por Data Criação. Por "
         "favor, verifique!",
         0},
        {"DATA_ALTERACAO", supplies::Operador::Menor, "32/01/2024",
         "O conteúdo \"32/01/2024\" não é uma data válida para a pesquisa por Data Alteração. "
         "Por favor, verifique!",
         0},
        {"CODIGO_MATERIAL", supplies::Operador::Igual, "100", nullptr, 1},
        {"CODIGO_MATERIAL", supplies::Operador::Contendo, "abc", nullptr, 0},
        {"DATA_CRIACAO", supplies::Operador::Maior, "01/01/2000", nullptr, 2},
    };
    supplies::TF_Suprimentos& f = abre();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " " + caso.valor);
        test::ScriptedDialogsScope dialogs;
        test::ErrosTratados erros;
        f.ComboBox1->setCurrentIndex(f.ComboBox1->findData(QLatin1String(caso.campo)));
        f.ComboBox2->setCurrentIndex(int(caso.operador));
        f.Word_Search->setText(QString::fromUtf8(caso.valor));
        f.btnLocalizar->click();
        EXPECT_EQ(erros.texts, QStringList{});
        EXPECT_EQ(dialogs->texts(), caso.mensagem ? QStringList{QString::fromUtf8(caso.mensagem)}
                                                  : QStringList{});
        if (caso.mensagem) {
            EXPECT_EQ(focado(), f.Word_Search);
        }
        EXPECT_EQ(f.Q_Material->active() ? f.Q_Material->recordCount() : 0, caso.linhas);
    }
}

// A copy whose new code another clerk took between the dialog's check and the copy is refused by
// the database; the copy's message gives the reason in the clerk's words.
TEST_F(MensagensDoBanco, ACopyWhoseCodeAnotherClerkTookFirstSaysSo) {
    exec(QStringLiteral(R"SQL(
CREATE OR REPLACE FUNCTION public.outro_atendente() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF NEW.codigo_material = 7777 AND pg_trigger_depth() = 1 THEN
    INSERT INTO quelt_mat.material (codigo_material, nome) VALUES (7777, 'DO OUTRO ATENDENTE');
  END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER outro_atendente BEFORE INSERT ON quelt_mat.material
  FOR EACH ROW EXECUTE FUNCTION public.outro_atendente();
)SQL"));
    test::ScriptedDialogsScope dialogs;
    abre();
    {
        ModalScript modal;
        modal.then<supplies::TF_Copiar_Materiais>([&](supplies::TF_Copiar_Materiais& d) {
            test::typeText(d.edt_CodigoOrigem, QStringLiteral("100"));
            test::focusTo(d.edt_NovoCodigo);
            d.edt_NovoCodigo->setFocus(Qt::TabFocusReason);
            d.edt_NovoCodigo->selectAll();
            test::typeText(d.edt_NovoCodigo, QStringLiteral("7777"));
            d.SpeedButton2->click();
            EXPECT_TRUE(d.isVisible());
            d.SpeedButton1->click();
        });
        browse->btnCopiar->click();
    }
    exec(QStringLiteral("DROP TRIGGER outro_atendente ON quelt_mat.material"));
    EXPECT_EQ(dialogs->texts(),
              QStringList{"Problemas ao Copiar Material\nJá existe um registro em Suprimentos com "
                          "Código 7777."});
    EXPECT_EQ(value("SELECT count(*) FROM quelt_mat.material WHERE codigo_material = 7777"), "0");
}
