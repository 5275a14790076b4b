// Blocking and releasing an item with a reason, and copying an item under a new code, through
// the register's browse and its dialogs over the real stand-in database.

#include <gtest/gtest.h>

#include <QStatusBar>

#include <QClipboard>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>
#include <map>
#include <set>

#include "enviar_depois.h"
#include "material_fixture.h"
#include "module/LanguageDispatcher.h"
#include "platform/ui/NumEdit.h"
#include "supplies/TF_Copiar_Materiais.h"
#include "supplies/TF_Motivo_Bloqueio.h"
#include "support/screen_checks.h"

using namespace trevalto;
using test::escala;
using test::cortados;
using supplies::TF_Copiar_Materiais;
using supplies::TF_Motivo_Bloqueio;
using test::MaterialTest;

// Qt's own: offers a key to the shortcuts (and to a control that claims it) before the control.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods,
                                               const QString& text = QString(),
                                               bool autorep = false, ushort count = 1);

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
// Lists of texts print between brackets with `" | "` between items, so a failed comparison of
// dialogs->texts() shows each message apart; an empty list prints as [].
inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '[' << texts.join(QStringLiteral("\" | \"")).toStdString() << ']';
}

namespace {

// A key as the keyboard delivers it to the focused control: the shortcuts of its window first
// (Qt's own test keyboard does the same).
void teclaDoSistema(QWidget& janela, int key, Qt::KeyboardModifiers mods, const QString& text) {
    // When no control inside the window has focus, the window itself takes the key, so the key
    // always has a receiver.
    QWidget* foco = janela.focusWidget() ? janela.focusWidget() : &janela;
    // The shortcut override is offered first: when a shortcut of the window (or the focused
    // control claiming the key) consumes it, no key press follows. Otherwise the press goes to the
    // control, as with Qt's test keyboard.
    if (!qt_sendShortcutOverrideEvent(foco, 0, key, mods, text))
        test::pressKey(key, mods, text, foco);
    // Runs what the shortcut or the key press queued before the caller checks its effects.
    QApplication::processEvents();
}

// Reasons: two to block (one inactive), two to release (one inactive).
const char* const kMotivos = R"SQL(
DELETE FROM quelt_mat.motivo_bloqueio_material;
INSERT INTO quelt_mat.motivo_bloqueio_material (id_motivo_bloqueio_material, descricao, tipo,
  ativo) VALUES (1, 'AVARIA NO ESTOQUE', 'B', 1), (2, 'FORNECEDOR SUSPENSO', 'B', 0),
  (3, 'ESTOQUE REGULARIZADO', 'D', 1), (4, 'LIBERACAO ANTIGA', 'D', 0);
)SQL";

// What hangs from material 100 and from its billing product 50, so a copy has something of
// every kind to carry; material 101 has no billing product.
const char* const kDependentes = R"SQL(
UPDATE quelt_mat.material SET codigo_barra = '7891000100', preco_vista = 12.5, abc = 'A',
  nome = 'PARAFUSO SEXTAVADO M8 X 1,25 X 40 MM ACO CARBONO ZINCADO CLASSE 8.8 ROSCA TOTAL DIN 933',
  observacao = 'USO GERAL', data_criacao = TIMESTAMP '2020-01-02 03:04:05',
  usuario_criacao = 'CADASTRO' WHERE codigo_material = 100;
UPDATE quelt_ven.produto SET codigo_barra = '7891000100', preco_venda = 30, marca = 'TREVALTO',
  peso_bruto = 1.1, tipo = 'P' WHERE sequencial_produto = 50;
INSERT INTO quelt_mat.unidade_equivalente VALUES (9001, 100, 'CX', 12, 'E'), (9002, 100, 'UN', 0.5, 'A');
INSERT INTO quelt_mat.estoque (codigo_almoxarifado, codigo_material, codigo_unidade_medida,
  estoque_minimo, estoque_maximo, ativo, xyz) VALUES (2, 100, 'KG', 1, 9, 0, 'Z');
INSERT INTO quelt_mat.observacao_material VALUES
  (9001, 100, TIMESTAMP '2021-05-06 07:08:09', 'ANA', 'COMPRAR SO DO FORNECEDOR 501');
INSERT INTO quelt_mat.historico_bloqueio_material (id_historico_bloqueio_material,
  codigo_material, motivo, tipo, usuario) VALUES (9001, 100, 'TESTE', 'D', 'ANA');
INSERT INTO quelt_mat.estoque (codigo_almoxarifado, codigo_material, codigo_unidade_medida,
  estoque_minimo, estoque_maximo, ativo) VALUES (1, 101, 'UN', 100, 1000, 1);
INSERT INTO quelt_mat.unidade_equivalente VALUES (9003, 101, 'CX', 100, 'E');
DELETE FROM quelt_ven.composicao; DELETE FROM quelt_ven.composicao_rastreabilidade;
DELETE FROM quelt_ven.grupo_produto; DELETE FROM quelt_ven.produto_pcp;
DELETE FROM quelt_ven.composicao_certificado; DELETE FROM quelt_ven.tabela_nutricional;
DELETE FROM quelt_ven.produto_similar_pallet; DELETE FROM quelt_ven.cota_venda_produto;
INSERT INTO quelt_ven.composicao VALUES (9001, 50, 1, 77, 2.5, 1, 0, 10, 20), (9002, 50, 2, 78, 1, 0, 1, 5, 5);
INSERT INTO quelt_ven.composicao_rastreabilidade VALUES (9001, 50, 77);
INSERT INTO quelt_ven.grupo_produto VALUES (9001, 50, 78), (9002, 50, 79);
INSERT INTO quelt_ven.produto_pcp VALUES (9001, 50, 1, 'PARAFUSO', 'PARAFUSO M8'), (9002, 50, 3, 'SCREW', 'SCREW M8');
INSERT INTO quelt_ven.composicao_certificado VALUES (9001, 50, 'ACO', 1, 100);
INSERT INTO quelt_ven.tabela_nutricional VALUES (9001, 50, 'NAO SE APLICA', '0', '0', 1);
INSERT INTO quelt_ven.produto_similar_pallet VALUES (9001, 50, 80);
INSERT INTO quelt_ven.cota_venda_produto VALUES (9001, 50, 4);
)SQL";

// The tables hanging from a billing product: name, own key.
struct DoProduto {
    // Table name without its schema; the copy test prefixes it with quelt_ven.
    const char* tabela;
    // Column of the table's own key, which `linhas` strips so the origin product's rows and the
    // copy's rows compare equal.
    const char* chave;
};
// Each of these tables gets rows under product 50 from kDependentes, so the copy test can demand
// the same rows under the new product for every one of them.
const DoProduto kDoProduto[] = {
    {"composicao", "sequencial_composicao"},
    {"composicao_rastreabilidade", "id_composicao_rastreabilidade"},
    {"grupo_produto", "id_grupo_produto"},
    {"produto_pcp", "id_produto_pcp"},
    {"composicao_certificado", "id_composicao_certificado"},
    {"tabela_nutricional", "id_tabela_nutricional"},
    {"produto_similar_pallet", "id_produto_similar_pallet"},
    {"cota_venda_produto", "id_cota_venda_produto"},
};

// Each test starts from MaterialTest's database with the reasons of kMotivos and the dependent
// rows of kDependentes. The helpers press the browse's buttons with a scripted dialog, and the
// query helpers compare rows through their JSON form.
class BloqueioCopiaTest : public MaterialTest {
protected:
    // The base setup runs first; when it skipped the test or failed fatally, nothing here is
    // seeded.
    void SetUp() override {
        MaterialTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The reasons table is emptied and refilled, so ids 1 to 4 are the only reasons any test
        // sees: 1 blocks, 3 releases, and 2 and 4 are inactive.
        exec(QString::fromUtf8(kMotivos));
        // Material 100 gets one history row of type D here, which is why later counts of 100's
        // history start at 1.
        exec(QString::fromUtf8(kDependentes));
    }

    // "&Bloquear"/"Des&bloquear" on an item, the reason dialog driven by `drive`.
    void bloqueia(double codigo, std::function<void(TF_Motivo_Bloqueio&)> drive) {
        // A fatal failure while selecting (no such row) stops here, before the button is pressed
        // on the wrong row.
        seleciona(codigo);
        if (HasFatalFailure()) return;
        // The dialog's script is armed before the click, since the dialog opens from inside that
        // click; `drive` must close it, by OK or Cancel.
        test::ModalScript modal;
        modal.then<TF_Motivo_Bloqueio>(std::move(drive));
        // The same button blocks or releases: its text and the dialog's reason kind (B or D)
        // follow the selected row's situation.
        browse->b_bloquear->click();
    }
    // Types a reason and presses OK.
    static void motivo(TF_Motivo_Bloqueio& d, const QString& id) {
        // The id is only checked on OK; a refused id keeps the dialog open, so a driver passing
        // one must close the dialog itself.
        test::typeText(d.edtMotivo, id);
        d.B_OK->click();
    }

    // "&Copiar", the copy dialog driven by `drive`.
    void copia(std::function<void(TF_Copiar_Materiais&)> drive) {
        // The dialog opens proposing the browse's current row as its origin, so no row is selected
        // first.
        test::ModalScript modal;
        modal.then<TF_Copiar_Materiais>(std::move(drive));
        browse->btnCopiar->click();
    }
    // Types the origin in place of the one proposed and leaves it (the new code is proposed).
    static void origem(TF_Copiar_Materiais& d, const QString& codigo) {
        // Focusing first makes the later move to the new code count as leaving the edit, which
        // runs its exit check.
        test::focusTo(d.edt_CodigoOrigem);
        // Clearing drops the proposed origin, so the typed code stands alone rather than being
        // appended to it.
        d.edt_CodigoOrigem->clear();
        test::typeText(d.edt_CodigoOrigem, codigo);
        // Leaving the origin looks it up, shows its description and proposes the next free code,
        // 1002 when 1001 is taken.
        test::focusTo(d.edt_NovoCodigo);
    }
    static void novoCodigo(TF_Copiar_Materiais& d, const QString& codigo) {
        // Focus arrives as it would by Tab, and the whole proposal is then selected, so the typed
        // code replaces it.
        d.edt_NovoCodigo->setFocus(Qt::TabFocusReason);
        d.edt_NovoCodigo->selectAll();
        test::typeText(d.edt_NovoCodigo, codigo);
    }

    // Read from the database rather than from the browse: B is blocked, D is released.
    QString situacao(int codigo) {
        return value(QStringLiteral("SELECT situacao FROM quelt_mat.material WHERE "
                                    "codigo_material = %1")
                         .arg(codigo));
    }
    // The columns of two rows of a table that differ, as a sorted list.
    QString diferencas(const QString& tabela, const QString& chave, const QString& a,
                       const QString& b) {
        // Both rows become JSON, their columns are paired by name, and the names whose values
        // differ are kept. IS DISTINCT FROM counts null against a value as a difference. Example:
        // material 100 against 1002 gives
        // "codigo_material,data_criacao,papel_imune,usuario_criacao". The arguments go into the
        // text as they are, so the keys must be literals SQL accepts.
        return value(
            QStringLiteral("SELECT string_agg(s.key, ',' ORDER BY s.key) FROM jsonb_each((SELECT "
                           "to_jsonb(t) FROM %1 t WHERE %2 = %3)) s JOIN jsonb_each((SELECT "
                           "to_jsonb(t) FROM %1 t WHERE %2 = %4)) c ON c.key = s.key WHERE s.value "
                           "IS DISTINCT FROM c.value")
                .arg(tabela, chave, a, b));
    }
    // The rows of a table under a parent key, without their own key and the parent's, sorted.
    QString linhas(const QString& tabela, const QString& pai, const QString& chavePropria,
                   const QString& valorPai) {
        // Each row's own key and its parent key are dropped from the JSON, so rows of two parents
        // match when the rest does. The rows are sorted by text and joined by "|". COALESCE makes
        // no rows an empty string, which the callers test. For quelt_mat.estoque the parent is
        // also passed as the own key; removing it twice is harmless.
        return value(QStringLiteral("SELECT COALESCE(string_agg(j::text, '|' ORDER BY j::text), "
                                    "'') FROM (SELECT to_jsonb(t) - '%1' - '%2' j FROM %3 t "
                                    "WHERE %2 = %4) x")
                         .arg(chavePropria, pai, tabela, valorPai));
    }
    // A result that is not a number reads as 0, since QString::toInt fails to zero.
    int contagem(const QString& sql) { return value(sql).toInt(); }
};

// --- blocking ---------------------------------------------------------------------------------

TEST_F(BloqueioCopiaTest, BlockAndReleaseWriteTheHistoryAndTheSituationFollows) {
    test::ScriptedDialogsScope dialogs;
    // Opens the supplies register and returns its browse form, used below for buttons, status bar
    // and list.
    auto& f = abre();
    seleciona(101);  // a row that is not the first: the re-open must come back to it
    // Material 101 starts released, so the button offers to block.
    ASSERT_EQ(f.b_bloquear->text(), "&Bloquear");
    bloqueia(101, [&](TF_Motivo_Bloqueio& d) {
        EXPECT_EQ(d.windowTitle(), "Informe o motivo...");
        EXPECT_EQ(d.tipoMotivo(), "B");
        EXPECT_TRUE(d.edtMotivo->text().isEmpty());
        // Only the id is typed; its description is looked up when OK is pressed and is still shown
        // as the dialog closes.
        test::typeText(d.edtMotivo, QStringLiteral("1"));
        d.B_OK->click();
        EXPECT_EQ(d.txtMotivo->text(), "AVARIA NO ESTOQUE");
        // No truncated texts, no buttons without icons and no controls out of place in the filled
        // dialog.
        EXPECT_EQ(cortados(&d), QStringList{});
        EXPECT_EQ(test::semIcone(&d).join(", ").toStdString(), "");
        EXPECT_EQ(test::foraDoLugar(&d).toStdString(), "");
        test::screenshot(d, QStringLiteral("TF_Motivo_Bloqueio-preenchido") + escala());
    });
    EXPECT_EQ(situacao(101), "B");
    // The history keeps the reason's text, the kind, the database user (current_user) and the
    // reason's id.
    EXPECT_EQ(value("SELECT motivo || '/' || tipo || '/' || usuario || '/' || "
                    "id_motivo_bloqueio_material FROM quelt_mat.historico_bloqueio_material "
                    "WHERE codigo_material = 101"),
              "AVARIA NO ESTOQUE/B/" + value("SELECT current_user") + "/1");
    EXPECT_EQ(f.Q_Material->fieldByName("CODIGO_MATERIAL").asFloat(), 101) << "position kept";
    EXPECT_EQ(f.Q_Material->fieldByName("TIPO").asString(), "B") << "the list was re-read";
    // After the re-read the button follows the row's new situation and now offers to release.
    EXPECT_EQ(f.b_bloquear->text(), "Des&bloquear");
    EXPECT_EQ(f.StatusBar->currentMessage(), "Material 101 bloqueado.");

    // The release offers the reasons to release: a reason to block is not one of them.
    bloqueia(101, [&](TF_Motivo_Bloqueio& d) {
        // The row is blocked now, so the dialog asks for a releasing reason.
        EXPECT_EQ(d.tipoMotivo(), "D");
        test::typeText(d.edtMotivo, QStringLiteral("1"));
        // Reason 1 blocks, so OK refuses it: the dialog stays open and its description is emptied.
        d.B_OK->click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.txtMotivo->text().isEmpty());
        // Selecting all makes "3" replace the "1" left in the edit.
        d.edtMotivo->selectAll();
        motivo(d, QStringLiteral("3"));
    });
    EXPECT_EQ(dialogs->texts(),
              QStringList{"Atenção! O motivo 1 - AVARIA NO ESTOQUE é de bloqueio e não serve "
                          "para desbloquear. Por favor verifique!"});
    // The release is written too: two history rows for 101, one block and one release.
    EXPECT_EQ(situacao(101), "D");
    EXPECT_EQ(contagem("SELECT count(*) FROM quelt_mat.historico_bloqueio_material WHERE "
                       "codigo_material = 101"),
              2);
    EXPECT_EQ(f.Q_Material->fieldByName("CODIGO_MATERIAL").asFloat(), 101);
    EXPECT_EQ(f.b_bloquear->text(), "&Bloquear");
    EXPECT_EQ(f.StatusBar->currentMessage(), "Material 101 desbloqueado.");

    // The history keeps the reason's description of the moment.
    exec(
        "UPDATE quelt_mat.motivo_bloqueio_material SET descricao = 'OUTRA' WHERE "
        "id_motivo_bloqueio_material = 1");
    // Reason 1 renamed afterwards leaves the history's text as it was: the history holds a copy of
    // the description, not a reference read later.
    EXPECT_EQ(value("SELECT motivo FROM quelt_mat.historico_bloqueio_material WHERE "
                    "codigo_material = 101 AND tipo = 'B'"),
              "AVARIA NO ESTOQUE");
}

TEST_F(BloqueioCopiaTest, ReasonsRefusedKeepTheDialogOpenAndCancelWritesNothing) {
    // One refused reason id typed on a block, with the message it must raise.
    struct Caso {
        const char* digitado;
        const char* mensagem;
    };
    // Inactive reason 2 and unknown 99 get the same message; releasing reason 3 is named in its
    // message; an empty edit has a message of its own.
    const Caso casos[] = {
        {"", "Atenção! É obrigatório informar o motivo. Por favor verifique!"},
        {"2", "Atenção! Motivo não localizado. Por favor verifique!"},  // inactive
        {"3",  // a reason to release, named
         "Atenção! O motivo 3 - ESTOQUE REGULARIZADO é de desbloqueio e não serve para "
         "bloquear. Por favor verifique!"},
        {"99", "Atenção! Motivo não localizado. Por favor verifique!"},
    };
    abre();
    for (const Caso& c : casos) {
        // A fresh scope per case, so each case's messages start empty.
        test::ScriptedDialogsScope dialogs;
        bloqueia(100, [&](TF_Motivo_Bloqueio& d) {
            test::typeText(d.edtMotivo, QString::fromUtf8(c.digitado));
            d.B_OK->click();
            EXPECT_TRUE(d.isVisible()) << c.digitado;
            // Cancel after the refusal closes the dialog without writing anything.
            d.B_Cancela->click();
        });
        // value(0) gives an empty string when no message came, so a missing message fails the
        // comparison instead of reading out of range.
        EXPECT_EQ(dialogs->texts().value(0), QString::fromUtf8(c.mensagem)) << c.digitado;
    }
    // The single row is the one kDependentes seeded; no case added one.
    EXPECT_EQ(contagem("SELECT count(*) FROM quelt_mat.historico_bloqueio_material WHERE "
                       "codigo_material = 100"),
              1);
    // Still released after all four refusals.
    EXPECT_EQ(situacao(100), "D");
}

TEST_F(BloqueioCopiaTest, LookupListsTheActiveReasonsOfTheKindAndEnterConfirms) {
    abre();
    bloqueia(100, [&](TF_Motivo_Bloqueio& d) {
        // This lookup opens from inside the reason dialog, so it is scripted within the outer
        // script's driver.
        test::ModalScript lista;
        lista.then<framework::TF_PesquisaGlobal5>([](framework::TF_PesquisaGlobal5& p) {
            std::set<int> ids;
            for (int i = 0; i < p.Query->recordCount(); ++i)
                ids.insert(p.Query->valueAt(i, 0).toInt());
            // Only reason 1 is both active and of kind B; inactive 2 and releasing 3 and 4 are
            // left out.
            EXPECT_EQ(ids, std::set<int>{1});
            // The lookup opens searching the description, by containment.
            EXPECT_EQ(p.ComboBox1->currentText(), "Descrição");
            EXPECT_EQ(p.ComboBox2->currentText(), "Contendo");
            p.B_OK->click();
        });
        test::focusTo(d.edtMotivo);
        // F3 in the reason edit opens the lookup; the chosen id goes into the edit with its
        // description.
        test::pressKey(Qt::Key_F3, Qt::NoModifier, {}, d.edtMotivo);
        EXPECT_EQ(d.edtMotivo->Value(), 1);
        EXPECT_EQ(d.txtMotivo->text(), "AVARIA NO ESTOQUE");
        // Return confirms like OK, so the block is written without a click.
        test::pressKey(Qt::Key_Return, Qt::NoModifier, {}, d.edtMotivo);  // the menu's "&OK"
    });
    // Material 100 started released, so the block changed it to B.
    EXPECT_EQ(situacao(100), "B");
}

TEST_F(BloqueioCopiaTest, ReleaseOutsideTheNumberRangeIsRefused) {
    // Number ranges on: supplies from 1 to 5000, services only 900.
    exec(
        "UPDATE quelt.config_quelt SET faixa_numerica_ativar = 1, "
        "faixa_numerica_suprimento_ini = 1, faixa_numerica_suprimento_fim = 5000, "
        "faixa_numerica_servico_ini = 900, faixa_numerica_servico_fim = 900");
    // 5000 is on the edge, 5001 just past it, 5002 past it but released, and 901 is a service
    // outside 900 to 900.
    exec(
        "INSERT INTO quelt_mat.material (codigo_material, nome, tipo_material, codigo_familia, "
        "codigo_grupo, codigo_unidade_medida, codigo_almoxarifado, situacao) VALUES "
        "(5000, 'LIMITE', 'M', 10, 1, 'UN', 1, 'B'), (5001, 'FORA DA FAIXA', 'M', 10, 1, 'UN', "
        "1, 'B'), (5002, 'FORA DA FAIXA LIBERADO', 'M', 10, 1, 'UN', 1, 'D'), "
        "(901, 'SERVICO FORA', 'S', 10, 1, 'UN', 1, 'B')");
    // One press of the block button on a code, with the reason typed and the outcome expected.
    struct Caso {
        int codigo;
        bool servico;
        const char* motivo;
        const char* situacaoDepois;
        const char* mensagem;  // empty: allowed
    };
    // 5001 is over 5000 and its release is refused; 5000 is allowed, as the bounds are inclusive;
    // 5002 is blocked with reason 1 with no message, since only releasing is checked; 901 is
    // outside 900 to 900 and refused with the service wording.
    const Caso casos[] = {
        {5001, false, "3", "B",
         "Atenção: Não é permitido desbloquear este Material! O Código: 5001 está fora da faixa "
         "permitida 1 a 5000. Verifique nos Parâmetros de Suprimentos."},
        {5000, false, "3", "D", ""},
        {5002, false, "1", "B", ""},  // blocking is not checked
        {901, true, "3", "B",
         "Atenção: Não é permitido desbloquear este Serviço! O Código: 901 está fora da faixa "
         "permitida 900 a 900. Verifique nos Parâmetros de Suprimentos."},
    };
    for (const Caso& c : casos) {
        test::ScriptedDialogsScope dialogs;
        // `abre(true)` opens the services register, where 901 is listed.
        abre(c.servico);
        bloqueia(c.codigo, [&](TF_Motivo_Bloqueio& d) { motivo(d, QLatin1String(c.motivo)); });
        EXPECT_EQ(situacao(c.codigo), c.situacaoDepois) << c.codigo;
        // Messages are joined by "|", so an allowed case must raise none at all.
        EXPECT_EQ(dialogs->texts().join('|'), QString::fromUtf8(c.mensagem)) << c.codigo;
        // A non-empty message means a refused case: no history row may exist and the button must
        // still offer the release.
        if (*c.mensagem) {
            EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM "
                                              "quelt_mat.historico_bloqueio_material WHERE "
                                              "codigo_material = %1")
                                   .arg(c.codigo)),
                      0);
            // The row stays blocked, so the browse keeps offering the release.
            EXPECT_EQ(browse->b_bloquear->text(), "Des&bloquear");
        }
    }
}

// --- shortcuts ----------------------------------------------------------------------------------

TEST_F(BloqueioCopiaTest, ShortcutsOpenTheDialogsAndCopyInTheSearchFieldStaysTheClipboards) {
    // Material 100 is released here, so Ctrl+B below opens the blocking dialog.
    auto& f = abre();
    seleciona(100);
    // Shortcuts only fire in the active window, so the browse is shown and activated first.
    test::showActive(f);
    {
        test::ModalScript modal;
        modal.then<TF_Motivo_Bloqueio>([](TF_Motivo_Bloqueio& d) { d.B_Cancela->click(); });
        test::focusTo(f.grdMaterialDBTableView1);
        // Ctrl+B from the grid is a shortcut of the window and opens the reason dialog once; its
        // driver cancels it.
        teclaDoSistema(f, Qt::Key_B, Qt::ControlModifier, QStringLiteral("\x02"));
        EXPECT_EQ(modal.shown(), 1);
    }
    {
        test::ModalScript modal;
        // SpeedButton1 closes the copy dialog without copying.
        modal.then<TF_Copiar_Materiais>([](TF_Copiar_Materiais& d) { d.SpeedButton1->click(); });
        test::showActive(f);  // the reason dialog was the active window
        test::focusTo(f.grdMaterialDBTableView1);
        teclaDoSistema(f, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
        EXPECT_EQ(modal.shown(), 1);
    }
    {
        test::ModalScript modal;  // no dialog expected
        // With the search field focused, Ctrl+C must copy the field's text and open no dialog: the
        // field claims the key at the shortcut override.
        f.Word_Search->setText(QStringLiteral("PARAFUSO"));
        test::showActive(f);
        test::focusTo(f.Word_Search);
        // Selecting all gives the copy something to copy, so the clipboard holds the whole word.
        f.Word_Search->selectAll();
        teclaDoSistema(f, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
        EXPECT_EQ(modal.shown(), 0);
        EXPECT_EQ(QApplication::clipboard()->text(), "PARAFUSO");
    }
    // Every accelerator of the browse (toolbar and labels) is one letter of its own, in each
    // language, so Alt+letter does what its button or label says.
    module::LanguageDispatcher idiomas;
    for (const int idioma :
         {module::LanguageDispatcher::Portuguese, module::LanguageDispatcher::Spanish,
          module::LanguageDispatcher::English}) {
        // Switching the language retranslates the window's texts, their accelerators included.
        idiomas.setActiveLanguage(idioma);
        // Lets the retranslation take effect before the texts are read.
        QApplication::processEvents();
        // Each lowercase accelerator letter maps to the first text that claimed it.
        std::map<QChar, QString> letras;
        const auto marca = [&](const QString& texto) {
            const int i = texto.indexOf(QLatin1Char('&'));
            // A text without "&", or with "&" as its last character, has no accelerator and is
            // skipped.
            if (i < 0 || i + 1 >= texto.size()) return;
            // Lowercased, so "&B" and "&b" count as the same Alt key.
            const QChar l = texto.at(i + 1).toLower();
            // Checked before the insertion below, so a second text with the same letter fails
            // naming both texts.
            EXPECT_FALSE(letras.count(l))
                << "language " << idioma << ": Alt+" << QString(l).toStdString() << " is "
                << letras[l].toStdString() << " and " << texto.toStdString();
            letras[l] = texto;
        };
        for (QToolButton* b : f.findChildren<QToolButton*>())
            if (!b->isHidden() && b->isVisibleTo(&f)) marca(b->text());
        for (QLabel* l : f.findChildren<QLabel*>())
            if (l->buddy() && l->isVisibleTo(&f)) marca(l->text());
        // A floor of ten letters keeps an empty or partial scan from passing unnoticed.
        EXPECT_GE(letras.size(), 10u) << "language " << idioma;
    }
    // Portuguese is restored because later tests compare Portuguese texts.
    idiomas.setActiveLanguage(module::LanguageDispatcher::Portuguese);
}

// --- copying ------------------------------------------------------------------------------------

TEST_F(BloqueioCopiaTest, CopyCarriesTheItemAndItsBillingProductRowByRow) {
    // The new row's creation stamp and user are not carried, as the difference list below shows.
    exec(
        "INSERT INTO quelt_mat.material (codigo_material, nome, tipo_material, codigo_familia, "
        "codigo_grupo, codigo_unidade_medida, codigo_almoxarifado) VALUES (1001, 'OCUPADO', "
        "'M', 10, 1, 'UN', 1)");  // the sequence's next value is taken: it is skipped
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    copia([&](TF_Copiar_Materiais& d) {
        EXPECT_EQ(d.windowTitle(), "Copiar Material");
        origem(d, QStringLiteral("100"));
        EXPECT_EQ(d.txt_DescricaoOrigem->text(),
                  "PARAFUSO SEXTAVADO M8 X 1,25 X 40 MM ACO CARBONO ZINCADO CLASSE 8.8 ROSCA TOTAL "
                  "DIN 933");
        // The free-numbering proposal skips 1001, already taken, and lands on 1002.
        EXPECT_EQ(d.edt_NovoCodigo->Value(), 1002);
        EXPECT_EQ(cortados(&d), QStringList{});
        EXPECT_EQ(test::semIcone(&d).join(", ").toStdString(), "");
        EXPECT_EQ(test::foraDoLugar(&d).toStdString(), "");
        test::screenshot(d, QStringLiteral("TF_Copiar_Materiais-preenchido") + escala());
        // SpeedButton2 makes the copy; the dialog stays open for another one, and SpeedButton1
        // then closes it.
        d.SpeedButton2->click();
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open for the next copy";
        d.SpeedButton1->click();
    });
    ASSERT_EQ(dialogs->texts(),
              QStringList{"Operação concluída com sucesso! \nNovo Material cadastrado."});
    // The success message is an information box, judged by its caption.
    EXPECT_EQ(dialogs->messages()[0].message.caption, ".:: Informação ::.");
    EXPECT_EQ(f.StatusBar->currentMessage(), "Material 1002 copiado de 100.");

    // The material: what a copy does not carry is the creation stamp and the copied code.
    EXPECT_EQ(diferencas("quelt_mat.material", "codigo_material", "100", "1002"),
              "codigo_material,data_criacao,papel_imune,usuario_criacao");
    // The long name, the barcode and the situation D of material 100 are carried as they are.
    EXPECT_EQ(value("SELECT nome || '/' || codigo_barra || '/' || situacao FROM quelt_mat.material "
                    "WHERE codigo_material = 1002"),
              "PARAFUSO SEXTAVADO M8 X 1,25 X 40 MM ACO CARBONO ZINCADO CLASSE 8.8 ROSCA TOTAL DIN "
              "933/7891000100/D");
    // Its own rows.
    for (const auto& [tabela, chave] :
         {std::pair{"quelt_mat.unidade_equivalente", "id_unidade_equivalente"},
          std::pair{"quelt_mat.observacao_material", "id_observacao_material"},
          std::pair{"quelt_mat.estoque", "codigo_material"}}) {
        // The origin must have rows, or equal empty lists would pass; estoque has no own key in
        // this list, so its parent column is dropped instead.
        const QString origem = linhas(tabela, "codigo_material", chave, "100");
        EXPECT_FALSE(origem.isEmpty()) << tabela;
        EXPECT_EQ(linhas(tabela, "codigo_material", chave, "1002"), origem) << tabela;
    }
    // Not carried: conversions, suppliers, block history.
    for (const char* tabela : {"quelt_mat.conversao_unidade", "quelt_mat.material_fornecedor",
                               "quelt_mat.historico_bloqueio_material"})
        EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM %1 WHERE codigo_material = 1002")
                               .arg(QLatin1String(tabela))),
                  0)
            << tabela;

    // The billing product under a new key, with the new code as its code and barcode.
    const QString novoProduto =
        value("SELECT sequencial_produto FROM quelt_ven.produto WHERE codigo_material = 1002");
    // The copy of product 50 exists and has a key of its own.
    ASSERT_FALSE(novoProduto.isEmpty());
    EXPECT_NE(novoProduto, "50");
    // The new material's code becomes both the product's code and its barcode: 1002/1002.
    EXPECT_EQ(value(QStringLiteral("SELECT codigo_produto || '/' || codigo_barra FROM "
                                   "quelt_ven.produto WHERE sequencial_produto = %1")
                        .arg(novoProduto)),
              "1002/1002");
    // (The change stamp is the database's own: the new product has not been changed yet.)
    EXPECT_EQ(diferencas("quelt_ven.produto", "sequencial_produto", "50", novoProduto),
              "codigo_barra,codigo_material,codigo_produto,data_alteracao,sequencial_produto,"
              "usuario_alteracao");
    // The copied product has null change stamps, so their difference from product 50 comes from
    // 50's own values.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM quelt_ven.produto WHERE "
                                   "sequencial_produto = %1 AND data_alteracao IS NULL AND "
                                   "usuario_alteracao IS NULL")
                        .arg(novoProduto)),
              "1");
    // Each table hanging from product 50 must hold the same rows under the new product, compared
    // without the keys.
    for (const DoProduto& t : kDoProduto) {
        const QString tabela = QStringLiteral("quelt_ven.") + QLatin1String(t.tabela);
        const QString origem = linhas(tabela, "sequencial_produto", t.chave, "50");
        // Guards against a table seeded with nothing comparing equal to an empty copy.
        EXPECT_FALSE(origem.isEmpty()) << t.tabela;
        EXPECT_EQ(linhas(tabela, "sequencial_produto", t.chave, novoProduto), origem) << t.tabela;
    }

    // The copy was pushed as a new item.
    ASSERT_EQ(server->requestCount(), 1u);
    // One integration log row goes with the one request that pushed the copy.
    EXPECT_EQ(contagem("SELECT count(*) FROM quelt_mat.integracao_log"), 1);
    // The list is not re-read when the dialog closes; the next search shows the copy.
    EXPECT_FALSE(f.Q_Material->locate(QStringLiteral("CODIGO_MATERIAL"), {1002.0}));
    // A new search re-reads the list, and only then is 1002 in it.
    f.btnLocalizar->click();
    EXPECT_TRUE(f.Q_Material->locate(QStringLiteral("CODIGO_MATERIAL"), {1002.0}));
}

TEST_F(BloqueioCopiaTest, CopyWithoutBillingProductCarriesOnlyTheItemsOwnRows) {
    test::ScriptedDialogsScope dialogs;
    abre();
    copia([&](TF_Copiar_Materiais& d) {
        origem(d, QStringLiteral("101"));
        // 4321 is typed over the proposal after the origin was left.
        novoCodigo(d, QStringLiteral("4321"));
        d.SpeedButton2->click();
        d.SpeedButton1->click();
    });
    EXPECT_EQ(dialogs->texts(),
              QStringList{"Operação concluída com sucesso! \nNovo Material cadastrado."});
    EXPECT_EQ(value("SELECT nome FROM quelt_mat.material WHERE codigo_material = 4321"),
              "ARRUELA LISA 8MM");
    // Material 101's single stock row and single equivalent unit, both seeded by kDependentes, are
    // carried.
    EXPECT_EQ(contagem("SELECT count(*) FROM quelt_mat.estoque WHERE codigo_material = 4321"), 1);
    EXPECT_EQ(contagem("SELECT count(*) FROM quelt_mat.unidade_equivalente WHERE "
                       "codigo_material = 4321"),
              1);
    // Without a billing product on 101, nothing is made under either the new material or the new
    // product code.
    EXPECT_EQ(contagem("SELECT count(*) FROM quelt_ven.produto WHERE codigo_material = 4321 OR "
                       "codigo_produto = 4321"),
              0);
    // Only product 50 remains in the whole table.
    EXPECT_EQ(contagem("SELECT count(*) FROM quelt_ven.produto"), 1);
}

TEST_F(BloqueioCopiaTest, UnreachableApiRollsTheCopyBackAndKeepsItsLogRow) {
    // The API is pointed at a local port nothing listens on, so the push of the copy fails.
    exec(QStringLiteral("UPDATE quelt_mat.integracao_api SET url = 'http://127.0.0.1:%1/webhooks/'")
             .arg(test::HttpTestServer::unusedPort()));
    test::ScriptedDialogsScope dialogs;
    abre();
    copia([&](TF_Copiar_Materiais& d) {
        origem(d, QStringLiteral("100"));
        novoCodigo(d, QStringLiteral("7777"));
        d.SpeedButton2->click();
        // The failed copy keeps the dialog open.
        EXPECT_TRUE(d.isVisible());
        d.SpeedButton1->click();
    });
    // Exactly one message, the error, and no success message after it.
    ASSERT_EQ(dialogs->messages().size(), 1u);
    const auto& m = dialogs->messages()[0].message;
    EXPECT_EQ(m.kind, ui::MessageKind::Error);
    EXPECT_EQ(m.caption, ".:: Erro ::.");
    EXPECT_TRUE(
        m.text.startsWith("Problemas ao Copiar Material\nErro ao comunicar com o WebHooks "))
        << m.text.toStdString();
    // Nothing of 7777 survives in any table the copy writes, its product's dependents included;
    // only product 50's rows remain.
    for (const char* sql :
         {"SELECT count(*) FROM quelt_mat.material WHERE codigo_material = 7777",
          "SELECT count(*) FROM quelt_mat.estoque WHERE codigo_material = 7777",
          "SELECT count(*) FROM quelt_mat.unidade_equivalente WHERE codigo_material = 7777",
          "SELECT count(*) FROM quelt_mat.observacao_material WHERE codigo_material = 7777",
          "SELECT count(*) FROM quelt_ven.produto WHERE codigo_material = 7777",
          "SELECT count(*) FROM quelt_ven.composicao WHERE sequencial_produto <> 50",
          "SELECT count(*) FROM quelt_ven.cota_venda_produto WHERE sequencial_produto <> 50"})
        EXPECT_EQ(contagem(QLatin1String(sql)), 0) << sql;
    // The log row of the failed push survives the copy's rollback.
    EXPECT_EQ(contagem("SELECT count(*) FROM quelt_mat.integracao_log"), 1);
}

// The same copy with the API in the mode "gravar e enviar depois": the copy is made, the push
// of the new item waits as one pending row, the clerk is told the item was saved and will be
// sent, and the replay sends it once the API is back.
TEST_F(BloqueioCopiaTest, DeferredModeCopiesWhileTheApiIsDownAndTheReplaySendsIt) {
    // Puts the API in the "gravar e enviar depois" mode; the copy below runs while the API cannot
    // be reached.
    test::enviarDepois(conn.get());
    test::ScriptedDialogsScope dialogs;
    abre();
    copia([&](TF_Copiar_Materiais& d) {
        origem(d, QStringLiteral("100"));
        novoCodigo(d, QStringLiteral("7777"));
        d.SpeedButton2->click();
        d.SpeedButton1->click();
    });
    // Two messages in order: the warning that the push is pending, then the copy's success.
    ASSERT_EQ(dialogs->messages().size(), 2u) << dialogs->texts().join('\n').toStdString();
    EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Warning);
    EXPECT_TRUE(dialogs->messages()[0].message.text.startsWith(
        "O registro foi gravado. O envio para a API TrevaltoWebhooks ficou pendente"));
    EXPECT_EQ(dialogs->messages()[1].message.kind, ui::MessageKind::Information);
    EXPECT_EQ(contagem("SELECT count(*) FROM quelt_mat.material WHERE codigo_material = 7777"), 1);
    // One pending push: the new item 7777 as an insertion.
    EXPECT_EQ(test::pendentes(conn.get()), QStringList{"Produtos:7777:INCLUSÃO"});

    // The same mode, now pointed at the test server, so the replay can deliver.
    test::enviarDepois(conn.get(), QString::fromStdString(server->url()));
    // The replay resolves the one pending row and sends it as one request.
    EXPECT_EQ(test::reenviaPendentes(*db).resolvidas, 1);
    ASSERT_EQ(server->requestCount(), 1u);
    // The body names an insert with the new item's code as its integration id.
    EXPECT_NE(server->requests()[0].body.find(R"("operacao":"insert","id_integracao":7777,)"),
              std::string::npos)
        << server->requests()[0].body;
    // Once delivered, nothing is left pending.
    EXPECT_TRUE(test::pendentes(conn.get()).isEmpty());
}

TEST_F(BloqueioCopiaTest, ServiceCopyIsNotPushed) {
    test::ScriptedDialogsScope dialogs;
    // `abre(true)` opens the services register; the dialog's title and messages follow the kind.
    abre(true);
    copia([&](TF_Copiar_Materiais& d) {
        EXPECT_EQ(d.windowTitle(), "Copiar Serviço");
        // Service 900 is the origin; it is found here, though a materials register reports it as
        // not registered.
        origem(d, QStringLiteral("900"));
        EXPECT_EQ(d.txt_DescricaoOrigem->text(), "MANUTENCAO DE CALDEIRA");
        d.SpeedButton2->click();
        d.SpeedButton1->click();
    });
    EXPECT_EQ(dialogs->texts(),
              QStringList{"Operação concluída com sucesso! \nNovo Serviço cadastrado."});
    // The original service and its copy share the same name.
    EXPECT_EQ(contagem("SELECT count(*) FROM quelt_mat.material WHERE tipo_material = 'S' AND "
                       "nome = 'MANUTENCAO DE CALDEIRA'"),
              2);
    // Services are not pushed: no request and no log row.
    EXPECT_EQ(server->requestCount(), 0u);
    EXPECT_EQ(contagem("SELECT count(*) FROM quelt_mat.integracao_log"), 0);
}

TEST_F(BloqueioCopiaTest, TwoCopiesInARowProposeTwoNewCodes) {
    // The same two copies under free numbering and under number ranges.
    for (const bool faixas : {false, true}) {
        SCOPED_TRACE(faixas ? "number ranges" : "free numbering");
        // Range 2000 to 2999 for supplies, switched on only in the second pass.
        exec(QStringLiteral("UPDATE quelt.config_quelt SET faixa_numerica_ativar = %1, "
                            "faixa_numerica_suprimento_ini = 2000, "
                            "faixa_numerica_suprimento_fim = 2999")
                 .arg(faixas ? 1 : 0));
        test::ScriptedDialogsScope dialogs;
        abre();
        std::vector<double> codigos;
        copia([&](TF_Copiar_Materiais& d) {
            for (int i = 0; i < 2; ++i) {
                origem(d, QStringLiteral("101"));
                // The proposal is read after the origin is left, which is when it is made.
                codigos.push_back(d.edt_NovoCodigo->Value());
                d.SpeedButton2->click();
                // The origin is refocused and selected so the next pass starts the same way.
                test::focusTo(d.edt_CodigoOrigem);
                d.edt_CodigoOrigem->selectAll();
            }
            d.SpeedButton1->click();
        });
        ASSERT_EQ(codigos.size(), 2u);
        // The second proposal takes into account the copy the first one made.
        EXPECT_NE(codigos[0], codigos[1]);
        if (faixas) {
            EXPECT_EQ(codigos[0], 2000) << "an empty range starts at its start";
            EXPECT_EQ(codigos[1], 2001);
        }
        for (double c : codigos)
            EXPECT_EQ(value(QStringLiteral("SELECT nome FROM quelt_mat.material WHERE "
                                           "codigo_material = %1")
                                .arg(c)),
                      "ARRUELA LISA 8MM")
                << c;
        // One success message per copy, and nothing else.
        EXPECT_EQ(dialogs->texts().size(), 2);
    }
}

TEST_F(BloqueioCopiaTest, RefusalsBeforeTheCopyWriteNothing) {
    // Range 1 to 5000, applied only in the cases that switch ranges on.
    exec(
        "UPDATE quelt.config_quelt SET faixa_numerica_suprimento_ini = 1, "
        "faixa_numerica_suprimento_fim = 5000");
    // One refused copy: how the dialog is filled and the messages expected, in order.
    struct Caso {
        const char* nome;
        bool faixas;
        const char* origem;  // typed, then left
        const char* novo;    // typed over the proposal (nullptr: kept), or pasted when it has
                             // letters
        QStringList mensagens;
    };
    // 101 is already in use. An empty origin is refused on OK. Unknown 555 and service 900 are
    // reported when the origin is left and again on OK. 6000 is over 5000 with ranges on. "12AB"
    // and a twelve-digit code fail the code's own form.
    const Caso casos[] = {
        {"code in use", false, "100", "101", {"Código digitado já existe."}},
        {"no origin",
         false,
         "",
         "4000",
         {"Operação não realizada!\nCadastro de origem deve ser informado."}},
        {"unknown origin",
         false,
         "555",
         "4000",
         {"Material não cadastrado.",
          "Operação não realizada!\nCadastro de origem deve ser informado."}},
        {"a service as the origin of a material",
         false,
         "900",
         "4000",
         {"Material não cadastrado.",
          "Operação não realizada!\nCadastro de origem deve ser informado."}},
        {"outside the range",
         true,
         "100",
         "6000",
         {"ATENÇÃO: Não é permitido gravar este Suprimento! O Código: 6000 está fora da faixa "
          "permitida 1 a 5000. Verifique nos Parâmetros de Suprimentos."}},
        {"letters",
         false,
         "100",
         "12AB",
         {"Código inválido: \"12AB\". Informe um número inteiro de 1 a %1."}},
        {"too large",
         false,
         "100",
         "123456789012",
         {"Código inválido: \"123456789012\". Informe um número inteiro de 1 a %1."}},
    };
    // The number of materials before any case; no case may change it.
    const int materiais = contagem("SELECT count(*) FROM quelt_mat.material");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Ranges are switched on or off per case before the register opens.
        exec(QStringLiteral("UPDATE quelt.config_quelt SET faixa_numerica_ativar = %1")
                 .arg(c.faixas ? 1 : 0));
        test::ScriptedDialogsScope dialogs;
        abre();
        copia([&](TF_Copiar_Materiais& d) {
            origem(d, QLatin1String(c.origem));
            // A code with capital letters is pasted, not typed, so the text reaches the edit as it
            // is.
            if (QString(QLatin1String(c.novo)).contains(QRegularExpression("[A-Z]"))) {
                QApplication::clipboard()->setText(QLatin1String(c.novo));
                d.edt_NovoCodigo->setFocus();
                d.edt_NovoCodigo->selectAll();
                d.edt_NovoCodigo->paste();
            } else {
                novoCodigo(d, QLatin1String(c.novo));
            }
            // OK refuses, and the dialog must stay open after every refusal.
            d.SpeedButton2->click();
            EXPECT_TRUE(d.isVisible());
            // The new code is emptied before SpeedButton1 closes the dialog.
            d.edt_NovoCodigo->clear();
            d.SpeedButton1->click();
        });
        QStringList esperadas = c.mensagens;
        // "%1" is filled with 9999999999 in the test's locale, without decimals, so the expected
        // text matches the locale's digit grouping.
        for (QString& m : esperadas)
            if (m.contains(QLatin1String("%1")))
                m = m.arg(QLocale().toString(9999999999.0, 'f', 0));
        EXPECT_EQ(dialogs->texts(), esperadas);
        EXPECT_EQ(contagem("SELECT count(*) FROM quelt_mat.material"), materiais);
        // A refused copy pushes nothing.
        EXPECT_EQ(server->requestCount(), 0u);
    }
}

// "&OK" with nothing in the dialog: the checks of the copy speak in their order, so the dialog asks
// for the origin (or, with number ranges on, refuses the new code outside the range first); the
// check of the codes' own form comes after them. The same with the new code emptied by hand.
TEST_F(BloqueioCopiaTest, UntouchedDialogAsksForTheOriginFirst) {
    exec(
        "UPDATE quelt.config_quelt SET faixa_numerica_suprimento_ini = 1, "
        "faixa_numerica_suprimento_fim = 5000");
    // One press of OK on an emptied dialog, with the single message expected and its kind.
    struct Caso {
        const char* nome;
        bool faixas;
        bool novoVazio;  // the new code's field emptied, the focus left in it
        const char* mensagem;
        ui::MessageKind tipo;
    };
    // Without ranges the missing origin is reported first, as information; with ranges on, the
    // empty new code reads as 0, outside 1 to 5000, and is refused first, as an error.
    const Caso casos[] = {
        {"untouched", false, false,
         "Operação não realizada!\nCadastro de origem deve ser informado.",
         ui::MessageKind::Information},
        {"new code emptied", false, true,
         "Operação não realizada!\nCadastro de origem deve ser informado.",
         ui::MessageKind::Information},
        {"untouched with number ranges", true, false,
         "ATENÇÃO: Não é permitido gravar este Suprimento! O Código: 0 está fora da faixa "
         "permitida 1 a 5000. Verifique nos Parâmetros de Suprimentos.",
         ui::MessageKind::Error},
    };
    // The number of materials before any case; no case may change it.
    const int materiais = contagem("SELECT count(*) FROM quelt_mat.material");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("UPDATE quelt.config_quelt SET faixa_numerica_ativar = %1")
                 .arg(c.faixas ? 1 : 0));
        test::ScriptedDialogsScope dialogs;
        abre();
        copia([&](TF_Copiar_Materiais& d) {
            // The dialog opens on the browse's row; emptied, it is the dialog of a browse
            // without one.
            d.edt_CodigoOrigem->clear();
            // The new code is emptied too, so no proposal is left.
            d.edt_NovoCodigo->clear();
            // The field is entered as by Tab and emptied again, so the focus sits in the empty
            // field when OK is pressed.
            if (c.novoVazio) {
                d.edt_NovoCodigo->setFocus(Qt::TabFocusReason);
                d.edt_NovoCodigo->clear();
            }
            d.SpeedButton2->click();
            EXPECT_TRUE(d.isVisible());
            d.SpeedButton1->click();
        });
        ASSERT_EQ(dialogs->texts(), QStringList{QString::fromUtf8(c.mensagem)});
        // The kind distinguishes the two refusals: information for the origin, error for the
        // range.
        EXPECT_EQ(dialogs->messages()[0].message.kind, c.tipo);
        EXPECT_EQ(contagem("SELECT count(*) FROM quelt_mat.material"), materiais);
    }
}

// --- rights -------------------------------------------------------------------------------------

// Blocking and releasing change the item and need the right to change records; a copy makes an
// item and needs the right to add them. Without it the button and its shortcut are disabled (the
// hint says why); a right taken away while the register is open refuses the action when it is
// asked for, with the same message, and nothing is written.
TEST_F(BloqueioCopiaTest, BlockReleaseAndCopyFollowTheUsersRights) {
    // Material 101 starts blocked, so its press below is a release.
    exec("UPDATE quelt_mat.material SET situacao = 'B' WHERE codigo_material = 101");
    // semIncluir and semAlterar are 0 or 1, written as no_insert and no_update; bloqueia and copia
    // tell which actions must work.
    struct Caso {
        const char* nome;
        int semIncluir, semAlterar;
        bool bloqueia, copia;  // allowed
    };
    // Blocking needs the right to change, copying the right to add; the four cases cover every
    // pair.
    const Caso casos[] = {
        {"every right", 0, 0, true, true},
        {"no change", 0, 1, false, true},
        {"no insert", 1, 0, true, false},
        {"neither", 1, 1, false, false},
    };
    // The refusal text, also used as the disabled button's hint.
    const QString semAlterar =
        QStringLiteral("Usuário sem permissão para alterar registros neste cadastro.");
    const QString semIncluir =
        QStringLiteral("Usuário sem permissão para incluir registros neste cadastro.");
    // Replaces the session user's rights row; deleting always stays allowed.
    auto direitos = [&](int semInc, int semAlt) {
        exec(QStringLiteral("DELETE FROM quelt.usuario_direito WHERE usuario = session_user;"
                            "INSERT INTO quelt.usuario_direito (usuario, no_insert, no_update, "
                            "no_delete) VALUES (session_user, %1, %2, 0)")
                 .arg(semInc)
                 .arg(semAlt));
    };
    auto materiais = [&] { return contagem("SELECT count(*) FROM quelt_mat.material"); };
    auto historico = [&] {
        return contagem("SELECT count(*) FROM quelt_mat.historico_bloqueio_material");
    };
    // Rights are set before each opening, since the enabled state is read on opening.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        direitos(c.semIncluir, c.semAlterar);
        const int itens = materiais();
        auto& f = abre();
        // The toolbar button and its menu action, which carries the shortcut, must agree.
        EXPECT_EQ(f.b_bloquear->isEnabled(), c.bloqueia);
        EXPECT_EQ(f.Bloquear1->isEnabled(), c.bloqueia);
        EXPECT_EQ(f.btnCopiar->isEnabled(), c.copia);
        EXPECT_EQ(f.Copiar1->isEnabled(), c.copia);
        // An allowed button keeps its usual hint; a disabled one explains the missing right.
        EXPECT_EQ(f.b_bloquear->toolTip(),
                  c.bloqueia ? QStringLiteral("Bloquear /Desbloquear Suprimentos") : semAlterar);
        EXPECT_EQ(f.btnCopiar->toolTip(),
                  c.copia ? QStringLiteral("Copiar Suprimentos") : semIncluir);
        if (!c.bloqueia && !c.copia) test::screenshot(f, QStringLiteral("TF_Suprimentos-sem-direitos"));

        // Ctrl+B and Ctrl+C open nothing where the button is disabled.
        const int antes = historico();
        {
            test::ScriptedDialogsScope dialogs;
            test::ModalScript modal;
            // Scripts are queued only for the actions expected to open a dialog, in the order they
            // are triggered: reason first, then copy.
            if (c.bloqueia)
                modal.then<TF_Motivo_Bloqueio>(
                    [](TF_Motivo_Bloqueio& d) { motivo(d, QStringLiteral("1")); });
            if (c.copia)
                modal.then<TF_Copiar_Materiais>([](TF_Copiar_Materiais& d) {
                    origem(d, QStringLiteral("100"));
                    d.SpeedButton2->click();
                    d.SpeedButton1->click();
                });
            // Material 100, released, is the target of both triggers.
            seleciona(100);
            f.Bloquear1->trigger();
            f.Copiar1->trigger();
        }
        // A disabled action changes nothing: 100 stays released, with no history row and no new
        // material.
        EXPECT_EQ(situacao(100), c.bloqueia ? "B" : "D");
        EXPECT_EQ(historico(), antes + (c.bloqueia ? 1 : 0));
        EXPECT_EQ(materiais(), itens + (c.copia ? 1 : 0));
        // The release likewise.
        {
            test::ScriptedDialogsScope dialogs;
            test::ModalScript modal;
            if (c.bloqueia)
                modal.then<TF_Motivo_Bloqueio>(
                    [](TF_Motivo_Bloqueio& d) { motivo(d, QStringLiteral("3")); });
            // Material 101 was blocked at the start of this pass, so this press would release it
            // with reason 3.
            seleciona(101);
            f.b_bloquear->click();
            EXPECT_EQ(situacao(101), c.bloqueia ? "D" : "B");
            // A disabled button raises no message; an allowed release raises none either.
            EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('|').toStdString();
        }
        // Put back the situations the allowed actions changed.
        exec("UPDATE quelt_mat.material SET situacao = 'D' WHERE codigo_material = 100;"
             "UPDATE quelt_mat.material SET situacao = 'B' WHERE codigo_material = 101;");
    }

    // Every right at opening, taken away before the click: refused with the message.
    direitos(0, 0);
    // Opened with every right, so both buttons start enabled.
    auto& f = abre();
    ASSERT_TRUE(f.b_bloquear->isEnabled() && f.btnCopiar->isEnabled());
    // The rights are taken away after opening; the buttons stay enabled and the check must happen
    // at the click.
    direitos(1, 1);
    const int antes = historico();
    for (QToolButton* b : {f.b_bloquear, f.btnCopiar}) {
        test::ScriptedDialogsScope dialogs;
        // An empty script, used only to prove that no dialog opens.
        test::ModalScript nenhum;
        seleciona(100);
        b->click();
        EXPECT_EQ(nenhum.shown(), 0) << b->objectName().toStdString();
        // The block button reports the missing right to change, the copy button the missing right
        // to add.
        EXPECT_EQ(dialogs->texts(),
                  QStringList{b == f.b_bloquear ? semAlterar : semIncluir});
        EXPECT_EQ(dialogs->messages().at(0).message.kind, ui::MessageKind::Warning);
    }
    // Neither refused action wrote anything.
    EXPECT_EQ(historico(), antes);
    EXPECT_EQ(situacao(100), "D");
    // The copy dialog already open when the right goes: its "&OK" refuses, nothing is copied.
    direitos(0, 0);
    // Materials and requests are counted before the copy, so the refusal can be shown to add
    // nothing.
    const int itens = materiais();
    const auto enviados = server->requestCount();
    test::ScriptedDialogsScope dialogs;
    copia([&](TF_Copiar_Materiais& d) {
        origem(d, QStringLiteral("100"));
        // The right to add goes while the dialog is open, after the origin was chosen.
        direitos(1, 0);
        // OK checks the right again, refuses with the message, and the dialog stays open.
        d.SpeedButton2->click();
        EXPECT_TRUE(d.isVisible());
        d.SpeedButton1->click();
    });
    EXPECT_EQ(dialogs->texts(), QStringList{semIncluir});
    EXPECT_EQ(materiais(), itens);
    // The refused copy pushed nothing.
    EXPECT_EQ(server->requestCount(), enviados);
}

TEST_F(BloqueioCopiaTest, OriginLookupListsTheKindAndTheProductsAndFillsTheDescription) {
    abre();
    copia([&](TF_Copiar_Materiais& d) {
        test::ModalScript lista;
        lista.then<framework::TF_PesquisaGlobal5>([](framework::TF_PesquisaGlobal5& p) {
            std::set<QString> codigos;
            for (int i = 0; i < p.Query->recordCount(); ++i)
                codigos.insert(p.Query->valueAt(i, 0).toString());
            // The list holds both materials' codes; the products' codes are listed along with
            // them.
            EXPECT_EQ(codigos, (std::set<QString>{"100", "101"})) << "materials and products";
            // The lookup opens with "Finalizado" as its search mode.
            EXPECT_EQ(p.ComboBox2->currentText(), "Finalizado");
            // The row is found by its "Código" column, and OK takes it.
            ASSERT_TRUE(p.Query->locate(QStringLiteral("Código"), {QStringLiteral("101")}));
            p.B_OK->click();
        });
        test::focusTo(d.edt_CodigoOrigem);
        test::pressKey(Qt::Key_F3, Qt::NoModifier, {}, d.edt_CodigoOrigem);
        // The chosen code goes into the origin with its description, and a new code is proposed.
        EXPECT_EQ(d.edt_CodigoOrigem->Value(), 101);
        EXPECT_EQ(d.txt_DescricaoOrigem->text(), "ARRUELA LISA 8MM");
        // The proposal is above 1000, beyond the fixture's codes.
        EXPECT_GT(d.edt_NovoCodigo->Value(), 1000);
        d.SpeedButton1->click();
    });
}

TEST(CopiarMateriais, NeedsTheKind) {
    // A QApplication must exist before any widget is built.
    test::qtApp();
    // An empty second argument is refused at construction with std::invalid_argument, before any
    // dialog is shown.
    EXPECT_THROW(TF_Copiar_Materiais(nullptr, QString()), std::invalid_argument);
}

}  // namespace
