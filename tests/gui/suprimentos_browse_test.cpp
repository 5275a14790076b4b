// The supplies browse through the real form over the real stand-in database: the user's
// family/group pairs, the search with its fields and operators, the kind switch, the situation
// filter, the paging as the user scrolls, the row colours and the block button's caption,
// printing, the filter builder on Ctrl+F, and the register opened as the ERP opens it
// (Ex_F_Suprimentos): the clock comparison and the register the configuration does not enable.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QFile>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>
#include <set>

#include "database/SharedRoutines.h"
#include "framework/LookupDialogs.h"
#include "framework/TF_FiltroGlobal.h"
#include "framework_harness.h"
#include "module/ExFSuprimentos.h"
#include "module/LanguageDispatcher.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/NumEdit.h"
#include "supplies/PesquisaSuprimentos.h"
#include "supplies/TF_Motivo_Bloqueio.h"
#include "supplies/TF_Suprimentos.h"
#include "support/TestDb.h"
#include "support/gui_support.h"
#include "support/screen_checks.h"

using namespace trevalto;
using supplies::TF_Suprimentos;
using Codes = std::set<int>;

namespace {

// Two families; the session's user maintains the groups 1 and 2 of family 10, sees group 3
// without maintaining it, and has nothing of family 20. Codes 5 and 6 must never be listed.
const char* const kFixture = R"SQL(
DELETE FROM quelt_mat.material;
DELETE FROM quelt_mat.grupo_usuario;
DELETE FROM quelt_mat.grupo;
DELETE FROM quelt_mat.familia;
DELETE FROM quelt.config_quelt;
INSERT INTO quelt.config_quelt (id_config, ativa_cad_produto_suprimento) VALUES (1, 1);
INSERT INTO quelt_mat.unidade_medida VALUES ('UN', 'Unidade'), ('KG', 'Quilograma') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.almoxarifado (codigo_almoxarifado, nome) VALUES (1, 'CENTRAL') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.familia (codigo_familia, nome) VALUES (10, 'EPI'), (20, 'ELETRICA');
INSERT INTO quelt_mat.grupo (codigo_familia, codigo_grupo, nome) VALUES
  (10, 1, 'MAOS'), (10, 2, 'PES'), (10, 3, 'CABECA'), (20, 1, 'CABOS');
INSERT INTO quelt_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo, manutencao) VALUES
  (current_user, 10, 1, 1), (current_user, 10, 2, 1), (current_user, 10, 3, 0),
  ('outro_usuario', 20, 1, 1);
INSERT INTO quelt_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, codigo_classificacao, descricao)
  VALUES (901, '40151900', '77', 'Luvas'), (902, '64019900', '78', 'Botas') ON CONFLICT DO NOTHING;
INSERT INTO quelt_mat.material (codigo_material, tipo_material, codigo_familia, codigo_grupo, nome,
                                situacao, codigo_unidade_medida, codigo_almoxarifado, id_classificacao_fiscal,
                                xyz, data_criacao, usuario_criacao) VALUES
  (1, 'M', 10, 1, 'LUVA NITRILICA', 'D', 'UN', 1, 901, 'X', '2024-01-10 08:30:00', 'ANA'),
  (2, 'M', 10, 1, 'LUVA DE AÇO', 'B', 'UN', 1, NULL, 'Y', '2023-11-05 14:00:00', 'BRUNO'),
  (3, 'M', 10, 2, 'BOTA BRANCA', 'D', 'UN', 1, 902, 'X', '2023-05-02 10:00:00', 'ANA'),
  (4, 'M', 10, 2, 'bota preta', 'D', 'UN', 1, NULL, 'Z', '2022-03-04 09:00:00', 'ANA'),
  (5, 'M', 10, 3, 'LUVA ESCONDIDA', 'D', 'UN', 1, NULL, 'X', '2024-01-10 09:00:00', 'ANA'),
  (6, 'M', 20, 1, 'LUVA DE OUTRA FAMILIA', 'D', 'UN', 1, NULL, 'X', '2024-01-10 09:30:00', 'ANA'),
  (7, 'M', 10, 1, 'O''REILLY 50% _X_', 'D', 'KG', 1, NULL, 'X', '2022-08-01 08:00:00', 'CARLA'),
  (8, 'M', 10, 1, 'PARAFUSO 50 MM', 'D', 'UN', 1, NULL, 'X', '2022-08-01 08:00:00', 'CARLA'),
  (9, 'M', 10, 1, 'CABO '' OR ''A''=''A', 'D', 'UN', 1, NULL, 'X', '2022-08-01 08:00:00', 'CARLA'),
  (12, 'M', 10, 2, 'BOTINA', 'D', 'UN', 1, NULL, 'X', '2021-12-31 23:59:59', 'ANA'),
  (10, 'S', 10, 1, 'LAVAGEM DE UNIFORMES', 'D', 'UN', 1, NULL, NULL, '2024-02-01 08:00:00', 'ANA'),
  (11, 'S', 10, 2, 'CONSERTO DE LUVA', 'B', 'UN', 1, NULL, NULL, '2024-02-01 08:00:00', 'ANA');
)SQL";

// The materials ('M') of family 10, groups 1 and 2, which the user maintains: code 5 is in group
// 3, which the user sees but does not maintain; code 6 is in family 20; codes 10 and 11 are
// services. The blocked item 2 is listed.
const Codes kListaveis{1, 2, 3, 4, 7, 8, 9, 12};

// Each test starts from the fixture, written again in SetUp over the test database the base
// provides.
class SuprimentosTest : public test::DbTest {
protected:
    void SetUp() override {
        test::DbTest::SetUp();
        // When the base skipped the test (no database) or failed, neither the Qt application nor
        // the fixture is set up.
        if (IsSkipped() || HasFatalFailure()) return;
        test::qtApp();
        exec(QString::fromUtf8(kFixture));
    }
    void TearDown() override {
        // The form is destroyed first, so none of its queries outlives the base's teardown of the
        // database.
        form.reset();
        test::DbTest::TearDown();
    }

    // Each call replaces any form opened before, which is destroyed when the pointer is
    // reassigned.
    TF_Suprimentos& abre() {
        form = std::make_unique<TF_Suprimentos>();
        test::showActive(*form);
        return *form;
    }

    // Only the rows currently held are read, that is, the pages loaded so far and not the whole
    // result; a closed query gives an empty set.
    static Codes codigos(const TF_Suprimentos& f) {
        Codes out;
        db::Query& q = *f.Q_Material;
        if (!q.active()) return out;
        const int col = q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).index();
        for (int r = 0; r < q.recordCount(); ++r) out.insert(q.valueAt(r, col).toInt());
        return out;
    }

    // The search as the user makes it: the field (by its key), the operator, the value, then
    // "&Localizar".
    static void pesquisa(TF_Suprimentos& f, const char* campo, supplies::Operador op,
                         const QString& valor) {
        // The field is chosen by its item data (the column key), not by the caption shown;
        // ASSERT_GE here ends only this helper, not the test.
        const int i = f.ComboBox1->findData(QLatin1String(campo));
        ASSERT_GE(i, 0) << campo;
        f.ComboBox1->setCurrentIndex(i);
        // The operator combo's index is the Operador value.
        f.ComboBox2->setCurrentIndex(int(op));
        f.Word_Search->setText(valor);
        f.btnLocalizar->click();
    }

    static bool selecionaCodigo(TF_Suprimentos& f, int codigo) {
        // Moves the query's current record to the item and returns whether it is among the rows
        // held.
        return f.Q_Material->locate(QStringLiteral("CODIGO_MATERIAL"), {codigo});
    }

    std::unique_ptr<TF_Suprimentos> form;
};

// Records what reaches the application exception handler.
class HandledErrors {
public:
    // Installs a handler that collects each exception's text and keeps the one it replaced; the
    // destructor puts that one back, so the recorder has to be destroyed in the scope where it was
    // made.
    HandledErrors()
        : previous_(ui::setExceptionHandler(
              [this](const std::exception& e) { texts << QString::fromUtf8(e.what()); })) {}
    ~HandledErrors() { ui::setExceptionHandler(std::move(previous_)); }
    QStringList texts;

private:
    ui::ExceptionHandler previous_;
};

TEST_F(SuprimentosTest, OpensOnTheMaterialsOfTheUsersPairsWithTheSearchPanelReady) {
    test::ScriptedDialogsScope dialogs;
    HandledErrors errors;
    auto& f = abre();
    test::screenshot(f, QStringLiteral("TF_Suprimentos"));

    EXPECT_EQ(f.windowTitle(), "Cadastro de Suprimentos");
    EXPECT_LE(f.minimumSizeHint().width(), 800) << "the search panel fits a small screen";
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(codigos(f), kListaveis) << "materials of the user's maintained pairs only";
    // One page is loaded after opening.
    EXPECT_EQ(f.FPageIndex, 1);
    EXPECT_FALSE(f.RealizandoConsulta);
    // Sixteen search fields for materials and nine operators.
    EXPECT_EQ(f.ComboBox1->count(), 16);
    EXPECT_EQ(f.ComboBox1->currentText(), "Material");
    EXPECT_EQ(f.ComboBox2->count(), 9);
    EXPECT_EQ(f.ComboBox2->currentText(), "Contendo");
    EXPECT_EQ(f.cmbSituacao->currentText(), "Todas");
    EXPECT_TRUE(f.RadioButton1->isChecked());

    // The toolbar: print, search, the record actions, blocking and copying shown; filter
    // hidden (Ctrl+F stays); the permissions entry hidden.
    EXPECT_TRUE(f.B_Print->isEnabled());
    // The casts give the initializer list a single element type, since the buttons have different
    // classes.
    for (QWidget* w : {static_cast<QWidget*>(f.B_Print), static_cast<QWidget*>(f.btnLocalizar),
                       static_cast<QWidget*>(f.B_Sair), static_cast<QWidget*>(f.B_Novo),
                       static_cast<QWidget*>(f.B_Altera), static_cast<QWidget*>(f.B_Exclui),
                       static_cast<QWidget*>(f.b_bloquear), static_cast<QWidget*>(f.btnCopiar)})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    // The filter button is hidden, while its menu action stays visible and keeps Ctrl+F.
    EXPECT_TRUE(f.B_Filtro->isHidden());
    for (QAction* a : {f.Novo1, f.Altera1, f.Exclui1, f.Bloquear1, f.Copiar1})
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
    EXPECT_FALSE(f.Permisses1->isVisible());
    EXPECT_TRUE(f.Filtro1->isVisible());
    EXPECT_EQ(f.Filtro1->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    EXPECT_EQ(f.Bloquear1->shortcut(), QKeySequence(QStringLiteral("Ctrl+B")));
    EXPECT_EQ(f.Copiar1->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(f.AlterarFoco1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Tab")));

    // The grid: its columns in order with their widths, TIPO hidden, headers centred.
    ui::DBGrid* g = f.grdMaterialDBTableView1;
    const QStringList campos{
        "DESCRICAO_SITUACAO",      "CODIGO_MATERIAL",   "NOME",         "CODIGO_UNIDADE_MEDIDA",
        "DESCRICAO_IDENTIFICACAO", "FAMILIA",           "GRUPO",        "CODIGO_NCM",
        "CODIGO_ALMOXARIFADO",     "NOME_ALMOXARIFADO", "DATA_CRIACAO", "USUARIO_CRIACAO",
        "DATA_ALTERACAO",          "USUARIO_ALTERACAO", "TIPO"};
    // The widths cover the first 14 columns; a 0 skips the check for the situation column, and
    // TIPO, the 15th, is not checked because it is hidden.
    const QList<int> larguras{0, 90, 320, 78, 121, 138, 149, 73, 73, 110, 122, 136, 110, 170};
    ASSERT_EQ(g->columnCount(), campos.size());
    for (int i = 0; i < g->columnCount(); ++i) {
        EXPECT_EQ(g->column(i).fieldName, campos[i]);
        // Only the horizontal part of the alignment is compared, so the vertical one may be
        // anything.
        EXPECT_EQ(g->column(i).titleAlignment & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        if (i < larguras.size() && larguras[i] > 0) EXPECT_EQ(g->column(i).width, larguras[i]);
    }
    EXPECT_EQ(g->column(0).caption, "Situação");
    EXPECT_EQ(g->column(13).caption, "Usuário Alteração");
    EXPECT_FALSE(g->column(14).visible);
    EXPECT_TRUE(g->isColumnHidden(14));
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join('\n').toStdString();
}

// Each operator on the field kinds of the list: text, number and date-time.
TEST_F(SuprimentosTest, OperatorsCompareTheChosenColumnWithTheUpperCasedValue) {
    using supplies::Operador;
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    struct Caso {
        const char* campo;
        Operador op;
        const char* valor;
        Codes esperado;
    };
    // Worked cases: a code searched as text with "1" finds 1 and 12 but not the services 10 and
    // 11; "Diferente BOTA BRANCA" drops only 3; "z" on XYZ is upper-cased and finds 4; "ana" finds
    // the rows created by ANA; dates are day/month/year, and 5 and 6, also created on 10/01/2024,
    // stay out because they are not listable.
    const Caso casos[] = {
        {"NOME", Operador::Contendo, "LUVA", {1, 2}},
        {"NOME", Operador::Iniciado, "BOTA", {3, 4}},
        {"NOME", Operador::Finalizado, "AÇO", {2}},
        {"NOME", Operador::Igual, "BOTA BRANCA", {3}},
        {"NOME", Operador::Diferente, "BOTA BRANCA", {1, 2, 4, 7, 8, 9, 12}},
        {"NOME", Operador::Menor, "BOTA BRANCA", {}},
        {"CODIGO_MATERIAL", Operador::Menor, "3", {1, 2}},
        {"CODIGO_MATERIAL", Operador::MenorIgual, "3", {1, 2, 3}},
        {"CODIGO_MATERIAL", Operador::Maior, "8", {9, 12}},
        {"CODIGO_MATERIAL", Operador::MaiorIgual, "8", {8, 9, 12}},
        {"CODIGO_MATERIAL", Operador::Igual, "7", {7}},
        {"CODIGO_MATERIAL", Operador::Contendo, "1", {1, 12}},
        {"CODIGO_MATERIAL", Operador::Iniciado, "1", {1, 12}},
        {"CODIGO_MATERIAL", Operador::Finalizado, "2", {2, 12}},
        {"FAMILIA", Operador::Igual, "EPI", kListaveis},
        {"GRUPO", Operador::Contendo, "PE", {3, 4, 12}},
        {"CODIGO_NCM", Operador::Iniciado, "4015", {1}},
        {"XYZ", Operador::Igual, "z", {4}},
        {"UNIDADE_MEDIDA", Operador::Igual, "QUILOGRAMA", {}},
        {"USUARIO_CRIACAO", Operador::Igual, "ana", {1, 3, 4, 12}},
        {"DATA_CRIACAO", Operador::Contendo, "10/01/2024", {1}},
        {"DATA_CRIACAO", Operador::Iniciado, "05/11", {2}},
        {"DATA_CRIACAO", Operador::Finalizado, "23:59:59", {12}},
        {"DATA_CRIACAO", Operador::Menor, "01/01/2023", {4, 7, 8, 9, 12}},
        {"DATA_CRIACAO", Operador::MaiorIgual, "02/05/2023 10:00:00", {1, 2, 3}},
        {"DATA_CRIACAO", Operador::Igual, "10/01/2024 08:30:00", {1}},
    };
    for (const Caso& c : casos) {
        pesquisa(f, c.campo, c.op, QString::fromUtf8(c.valor));
        EXPECT_EQ(codigos(f), c.esperado)
            << c.campo << " " << supplies::TextoOperador(c.op).toStdString() << " " << c.valor;
        // The page index follows the row count; an empty result gives page 0.
        EXPECT_EQ(f.FPageIndex, supplies::PaginasDe(int(c.esperado.size())));
    }
    EXPECT_TRUE(dialogs->messages().empty()) << dialogs->texts().join('\n').toStdString();
}

TEST_F(SuprimentosTest, BlanksOnlyValueKeepsItsConditionAndLowerCaseFindsEveryCase) {
    using supplies::Operador;
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    // A value of blanks only still applies its condition: "Contendo" then matches every row with
    // an NCM (1 and 3, the only ones with a classification), while "Igual" matches nothing.
    pesquisa(f, "CODIGO_NCM", Operador::Contendo, QStringLiteral("   "));
    EXPECT_EQ(codigos(f), (Codes{1, 3})) << "only rows with an NCM";
    pesquisa(f, "CODIGO_NCM", Operador::Igual, QStringLiteral("   "));
    EXPECT_EQ(codigos(f), Codes{}) << "an empty value equals nothing";
    EXPECT_EQ(f.FPageIndex, 0);
    // A truly empty box adds no condition at all.
    pesquisa(f, "NOME", Operador::Contendo, QStringLiteral(""));
    EXPECT_EQ(codigos(f), kListaveis) << "an empty box adds no condition";

    // The value is trimmed and upper-cased to "LUVA NITRILICA" before the comparison.
    pesquisa(f, "NOME", Operador::Igual, QStringLiteral("  luva nitrilica "));
    EXPECT_EQ(codigos(f), Codes{1});
    // Upper-cased to "BOTA PRETA", the value no longer equals the stored lower-case name; the word
    // search ignores case and still finds it.
    pesquisa(f, "NOME", Operador::Igual, QStringLiteral("bota preta"));
    EXPECT_EQ(codigos(f), Codes{}) << "a comparison finds a lower-case name only as stored";
    pesquisa(f, "NOME", Operador::Contendo, QStringLiteral("bota preta"));
    EXPECT_EQ(codigos(f), Codes{4}) << "the search by a word finds it whatever its case";
    EXPECT_TRUE(dialogs->messages().empty());
}

TEST_F(SuprimentosTest, LikeOperatorsFindTextsWhateverTheAccentsAndLetterCase) {
    using supplies::Operador;
    test::ScriptedDialogsScope dialogs;
    // Items 13 and 14 add accented material names, and 15 an accented service name.
    exec(QStringLiteral(
        "INSERT INTO quelt_mat.material (codigo_material, tipo_material, codigo_familia, "
        "codigo_grupo, nome, situacao) VALUES (13, 'M', 10, 1, 'LUVA TÉRMICA', 'D'), "
        "(14, 'M', 10, 2, 'Calçado de Segurança', 'D'), (15, 'S', 10, 1, 'MANUTENÇÃO', 'D')"));
    auto& f = abre();
    struct Caso {
        const char* campo;
        Operador op;
        const char* valor;
        Codes esperado;
    };
    // The like operators ignore accents and case, while "Igual" compares the upper-cased value
    // with the name as stored: "luva termica" becomes "LUVA TERMICA", which lacks the accent, so
    // it finds nothing. "épi" finds every listable material plus 13 and 14, but not the service
    // 15.
    const Caso casos[] = {
        {"NOME", Operador::Contendo, "luva termica", {13}},
        {"NOME", Operador::Contendo, "LUVA TÉRMICA", {13}},
        {"NOME", Operador::Contendo, "Térmica", {13}},
        {"NOME", Operador::Contendo, "aco", {2}},
        {"NOME", Operador::Contendo, "AÇO", {2}},
        {"NOME", Operador::Contendo, "nitrílica", {1}},
        {"NOME", Operador::Contendo, "luva", {1, 2, 13}},
        {"NOME", Operador::Iniciado, "calcado de seg", {14}},
        {"NOME", Operador::Iniciado, "CALÇADO", {14}},
        {"NOME", Operador::Iniciado, "BOTA P", {4}},
        {"NOME", Operador::Iniciado, "térmica", {}},
        {"NOME", Operador::Finalizado, "SEGURANCA", {14}},
        {"FAMILIA", Operador::Contendo, "épi", {1, 2, 3, 4, 7, 8, 9, 12, 13, 14}},
        // the comparisons compare the name as stored
        {"NOME", Operador::Igual, "luva termica", {}},
        {"NOME", Operador::Igual, "LUVA TÉRMICA", {13}},
    };
    for (const Caso& c : casos) {
        pesquisa(f, c.campo, c.op, QString::fromUtf8(c.valor));
        EXPECT_EQ(codigos(f), c.esperado)
            << c.campo << " " << supplies::TextoOperador(c.op).toStdString() << " " << c.valor;
    }
    // Switching the kind keeps the last condition and applies it to services.
    f.RadioButton3->click();  // services: the condition kept, with their own names
    pesquisa(f, "NOME", Operador::Contendo, QStringLiteral("manutencao"));
    EXPECT_EQ(codigos(f), Codes{15});
    EXPECT_TRUE(dialogs->messages().empty()) << dialogs->texts().join('\n').toStdString();
}

// The plan of the browse's own statement on a register of twenty thousand items: a rare word
// is read from the trigram index over the name's search form, a common one along the code, and
// neither reads the whole table.
TEST_F(SuprimentosTest, NameSearchesUseTheIndexOfTheSearchFormAndNeverScanTheTable) {
    using supplies::Operador;
    test::ScriptedDialogsScope dialogs;
    // 20000 materials spread over families 30 to 39 and groups 1 to 5, all maintained by the user.
    // Only g = 7, 5007, 10007 and 15007 get the rare name, for codes 100007 to 115007; the other
    // 19996 all contain "SEXTAVADO".
    exec(QStringLiteral(
        "INSERT INTO quelt_mat.familia (codigo_familia, nome) "
        "SELECT 30 + f, 'FAMILIA ' || f FROM generate_series(0, 9) f;"
        "INSERT INTO quelt_mat.grupo (codigo_familia, codigo_grupo, nome) "
        "SELECT 30 + f, g, 'GRUPO ' || g FROM generate_series(0, 9) f, generate_series(1, 5) g;"
        "INSERT INTO quelt_mat.grupo_usuario (usuario, codigo_familia, codigo_grupo, manutencao) "
        "SELECT current_user, codigo_familia, codigo_grupo, 1 FROM quelt_mat.grupo "
        "WHERE codigo_familia >= 30;"
        "INSERT INTO quelt_mat.material (codigo_material, tipo_material, codigo_familia, "
        "codigo_grupo, nome, situacao) "
        "SELECT 100000 + g, 'M', 30 + g % 10, 1 + g / 10 % 5, CASE WHEN g % 5000 = 7 THEN "
        "'REFRATÔMETRO PORTÁTIL ' ELSE 'PARAFUSO SEXTAVADO ' END || g, 'D' "
        "FROM generate_series(1, 20000) g"));
    // as the autovacuum leaves them: the index's pending entries merged, the statistics read
    exec(QStringLiteral("VACUUM ANALYZE quelt_mat.material"));
    exec(QStringLiteral("ANALYZE quelt_mat.grupo_usuario"));
    auto& f = abre();
    // Builds EXPLAIN over the form's own statement, copying each form parameter onto the parameter
    // with the same name, and returns the plan lines joined; it runs inside a savepoint.
    const auto plano = [&f] {
        db::Query q(f.Q_Material->database());
        q.setSql(QStringLiteral("EXPLAIN (COSTS OFF) ") + f.Q_Material->sqlText());
        for (int i = 0; i < f.Q_Material->paramCount(); ++i)
            if (db::Param* p = q.findParam(f.Q_Material->param(i).name()))
                *p = f.Q_Material->param(i);
        q.openInSavepoint();
        QStringList linhas;
        for (int r = 0; r < q.recordCount(); ++r) linhas << q.valueAt(r, 0).toString();
        return linhas.join(QLatin1Char('\n'));
    };
    // A lower-case word without its accent still finds the four rare items through the trigram
    // index.
    pesquisa(f, "NOME", Operador::Contendo, QStringLiteral("refratometro"));
    EXPECT_EQ(codigos(f), (Codes{100007, 105007, 110007, 115007}));
    QString p = plano();
    EXPECT_TRUE(p.contains(QStringLiteral("Bitmap Index Scan on material_nome_pesquisa_trgm")))
        << p.toStdString();
    pesquisa(f, "NOME", Operador::Iniciado, QStringLiteral("REFRATÔMETRO"));
    EXPECT_EQ(f.Q_Material->recordCount(), 4);
    p = plano();
    EXPECT_TRUE(p.contains(QStringLiteral("Bitmap Index Scan on material_nome_pesquisa_trgm")))
        << p.toStdString();
    pesquisa(f, "NOME", Operador::Contendo, QStringLiteral("sextavado"));
    // Thousands of rows match, but only the first page of 100 is fetched, and the plan must still
    // avoid reading the whole table.
    EXPECT_EQ(f.Q_Material->recordCount(), 100);
    p = plano();
    EXPECT_FALSE(p.contains(QStringLiteral("Seq Scan on material"))) << p.toStdString();
    EXPECT_TRUE(dialogs->messages().empty()) << dialogs->texts().join('\n').toStdString();
}

TEST_F(SuprimentosTest, ValuesWithQuotesPercentSignsAndSqlFindOnlyWhatTheySay) {
    using supplies::Operador;
    test::ScriptedDialogsScope dialogs;
    HandledErrors errors;
    auto& f = abre();
    // "%" and "_" match only themselves: "50%" finds 7 but not 8, "PARAFUSO 50 MM". A quote-laden
    // value finds 9, whose name contains it literally, and the statement-like values find nothing.
    const std::pair<const char*, Codes> casos[] = {
        {"O'REILLY", {7}},    {"50%", {7}},  // not "50 MM"
        {"%", {7}},           {"_X_", {7}},         {"_", {7}},
        {"' OR 'A'='A", {9}}, {"') OR 1=1 --", {}}, {"'; DELETE FROM quelt_mat.material; --", {}},
    };
    for (const auto& [valor, esperado] : casos) {
        pesquisa(f, "NOME", Operador::Contendo, QString::fromUtf8(valor));
        EXPECT_EQ(codigos(f), esperado) << valor;
    }
    pesquisa(f, "NOME", Operador::Igual, QStringLiteral("CABO ' OR 'A'='A"));
    EXPECT_EQ(codigos(f), Codes{9});
    // The fixture's twelve items are all still there after the values that look like statements.
    EXPECT_EQ(value("SELECT count(*) FROM quelt_mat.material"), "12");
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join('\n').toStdString();
}

TEST_F(SuprimentosTest, OneCharacterDateIsRefusedAndLeavesTheGridEmpty) {
    using supplies::Operador;
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    // One character is accepted for a code search.
    pesquisa(f, "CODIGO_MATERIAL", Operador::Igual, QStringLiteral("7"));
    EXPECT_EQ(codigos(f), Codes{7}) << "one character is fine for a code";
    EXPECT_TRUE(dialogs->messages().empty());

    // Both date fields refuse a value that is one character after trimming " 1 ".
    for (const char* campo : {"DATA_CRIACAO", "DATA_ALTERACAO"}) {
        dialogs->clear();
        pesquisa(f, campo, Operador::Contendo, QStringLiteral(" 1 "));
        EXPECT_EQ(
            dialogs->texts(),
            QStringList{"Conteúdo muito pequeno para pesquisa por Data. Por favor, verifique!"});
        ASSERT_EQ(dialogs->messages().size(), 1u);
        EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Error);
        // The refusal puts back the base statement closed, so the list is empty, the page index is
        // 0, no search is flagged as running, and the focus returns to the value.
        EXPECT_FALSE(f.Q_Material->active()) << "the base statement put back closed the list";
        EXPECT_EQ(f.grdMaterialDBTableView1->model()->rowCount(), 0);
        EXPECT_EQ(f.FPageIndex, 0);
        EXPECT_FALSE(f.RealizandoConsulta);
        EXPECT_TRUE(f.Word_Search->hasFocus());
    }
    // The next search works again from the base statement.
    pesquisa(f, "DATA_CRIACAO", Operador::Contendo, QStringLiteral("2024"));
    EXPECT_EQ(codigos(f), Codes{1});
}

TEST_F(SuprimentosTest, SituationFilterAndTheBlockedRowsRedTextAndCaption) {
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    // setCurrentIndex does not emit activated, so the test emits it as a user's choice would;
    // index 1 is blocked only, index 2 is released only, index 0 is both.
    f.cmbSituacao->setCurrentIndex(1);
    emit f.cmbSituacao->activated(1);
    EXPECT_EQ(codigos(f), Codes{2});
    f.cmbSituacao->setCurrentIndex(2);
    emit f.cmbSituacao->activated(2);
    EXPECT_EQ(codigos(f), (Codes{1, 3, 4, 7, 8, 9, 12}));
    f.cmbSituacao->setCurrentIndex(0);
    emit f.cmbSituacao->activated(0);
    EXPECT_EQ(codigos(f), kListaveis);

    ui::DBGrid* g = f.grdMaterialDBTableView1;
    ASSERT_TRUE(selecionaCodigo(f, 2));
    // The row that locate made current; its grid row is used for the cell text and the painting
    // below.
    const int bloqueado = f.Q_Material->currentRow();
    EXPECT_EQ(g->cellText(bloqueado, 0), "Bloqueado");
    // The block button's caption follows the current row's situation, with "&" marking the
    // shortcut letter.
    EXPECT_EQ(f.b_bloquear->text(), "Des&bloquear");
    // Every toolbar action draws its icon from the theme, in both captions of the block button.
    EXPECT_EQ(test::semIcone(&f).join(", ").toStdString(), "");
    ASSERT_TRUE(selecionaCodigo(f, 1));
    const int liberado = f.Q_Material->currentRow();
    EXPECT_EQ(g->cellText(liberado, 0), "Desbloqueado");
    EXPECT_EQ(f.b_bloquear->text(), "&Bloquear");
    EXPECT_EQ(test::semIcone(&f).join(", ").toStdString(), "");
    test::screenshot(f, QStringLiteral("TF_Suprimentos-bloqueado"));

    // The situation the statement writes in Portuguese is shown in the user's language.
    {
        module::LanguageDispatcher idiomas;
        const struct {
            int idioma;
            const char* bloqueado;
            const char* liberado;
        } casos[] = {{2, "Bloqueado", "Desbloqueado"}, {3, "Blocked", "Unblocked"}};
        for (const auto& c : casos) {
            idiomas.setActiveLanguage(c.idioma);
            // The Portuguese situation returned by the statement is translated when shown; setting
            // language 1 back restores the Portuguese text.
            EXPECT_EQ(g->cellText(bloqueado, 0), QString::fromUtf8(c.bloqueado)) << c.idioma;
            EXPECT_EQ(g->cellText(liberado, 0), QString::fromUtf8(c.liberado)) << c.idioma;
        }
        test::screenshot(f, QStringLiteral("TF_Suprimentos-bloqueado-en"));
        idiomas.setActiveLanguage(1);
        EXPECT_EQ(g->cellText(bloqueado, 0), "Bloqueado");
    }

    // Asks the grid to fill in the colours of the name column for a record, with or without
    // selection.
    auto pinta = [&](int record, bool selected) {
        ui::CellStyle c;
        c.record = record;
        c.column = 2;
        c.selected = selected;
        g->customDrawCell(c);
        return c;
    };
    // Blocked items are drawn in red text only when not selected; a selected row of either kind is
    // white on dark blue.
    EXPECT_EQ(pinta(bloqueado, false).text, QColor(Qt::red));
    EXPECT_EQ(pinta(liberado, false).text, QColor(Qt::black));
    for (int r : {bloqueado, liberado}) {
        const ui::CellStyle s = pinta(r, true);
        EXPECT_EQ(s.text, QColor(Qt::white));
        EXPECT_EQ(s.background, QColor(0x0A, 0x24, 0x6A));
    }
    // Record 1, the second row, gets the grey background, and record 0 gets white.
    EXPECT_EQ(pinta(1, false).background, QColor(0xF1, 0xF0, 0xED)) << "even rows";
    EXPECT_EQ(pinta(0, false).background, QColor(Qt::white));
}

TEST_F(SuprimentosTest, KindSwitchKeepsTheConditionAndOffersTheServiceFields) {
    using supplies::Operador;
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    pesquisa(f, "NOME", Operador::Contendo, QStringLiteral("luva"));
    EXPECT_EQ(codigos(f), (Codes{1, 2}));

    f.RadioButton3->click();
    // "luva" is kept and now matches the service "CONSERTO DE LUVA".
    EXPECT_EQ(codigos(f), Codes{11}) << "services that hold the last condition";
    EXPECT_EQ(f.Word_Search->text(), "luva");
    ASSERT_EQ(f.ComboBox1->count(), 7);
    const QStringList servicos{
        "Código Serviço", "Serviço", "Código Familia", "Familia", "Código Grupo", "Grupo", "NCM"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(f.ComboBox1->itemText(i), servicos[i]);
    // Services offer seven fields; the default field is the service name, and the operator goes
    // back to the first one.
    EXPECT_EQ(f.ComboBox1->currentText(), "Serviço");
    EXPECT_EQ(f.ComboBox2->currentIndex(), 0);
    EXPECT_EQ(f.tipoMaterial(), "S");

    // An empty value lists both services.
    f.Word_Search->clear();
    f.btnLocalizar->click();
    EXPECT_EQ(codigos(f), (Codes{10, 11}));
    test::screenshot(f, QStringLiteral("TF_Suprimentos-servicos"));

    // Back on materials, the now empty value lists every listable material, and the sixteen
    // material fields come back.
    f.RadioButton1->click();
    EXPECT_EQ(codigos(f), kListaveis);
    EXPECT_EQ(f.ComboBox1->count(), 16);
    EXPECT_EQ(f.ComboBox1->currentText(), "Material");
}

TEST_F(SuprimentosTest, LeavingTheValueOrClosingAListSearches) {
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    f.ComboBox1->setCurrentIndex(1);
    // Typing alone runs no search; leaving the box does, with the default "Contendo": "bota" finds
    // 3 and 4 in any case.
    test::typeText(f.Word_Search, QStringLiteral("bota"));
    EXPECT_EQ(codigos(f), kListaveis) << "typing alone does not search";
    test::focusTo(f.grdMaterialDBTableView1);
    EXPECT_EQ(codigos(f), (Codes{3, 4}));

    f.ComboBox2->setCurrentIndex(int(supplies::Operador::Iniciado));
    f.Word_Search->setText(QStringLiteral("luva"));
    // Choosing an operator runs the search with the value already in the box: "Iniciado luva"
    // finds 1 and 2.
    emit f.ComboBox2->activated(f.ComboBox2->currentIndex());
    EXPECT_EQ(codigos(f), (Codes{1, 2}));

    // Enter in the value moves on to the next control: the value is left, the search runs.
    f.Word_Search->setFocus();
    // Processing events lets the box really take the focus before Return is pressed.
    QApplication::processEvents();
    f.Word_Search->setText(QStringLiteral("o'reilly"));
    test::pressKey(Qt::Key_Return);
    EXPECT_FALSE(f.Word_Search->hasFocus());
    EXPECT_EQ(codigos(f), Codes{7}) << "Iniciado O'REILLY";
    // "O'REILLY 50% _X_" does not end with "O'REILLY", so "Finalizado" finds nothing.
    f.ComboBox2->setCurrentIndex(int(supplies::Operador::Finalizado));
    emit f.ComboBox2->activated(f.ComboBox2->currentIndex());
    EXPECT_EQ(codigos(f), Codes{});
}

TEST_F(SuprimentosTest, TwoHundredFiftyRowsArriveInThreePagesAsTheUserScrollsAndStayThere) {
    exec(QStringLiteral(
        "INSERT INTO quelt_mat.material (codigo_material, tipo_material, codigo_familia, "
        "codigo_grupo, nome) SELECT 1000 + g, 'M', 10, 2, 'PAGINADO ' || g "
        "FROM generate_series(1, 250) g"));
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    // A window smaller than the maximised one keeps the 100 rows taller than the grid, so there is
    // something to scroll.
    f.setWindowState(Qt::WindowNoState);
    f.resize(900, 500);
    QApplication::processEvents();
    pesquisa(f, "NOME", supplies::Operador::Iniciado, QStringLiteral("PAGINADO"));
    ASSERT_EQ(f.Q_Material->recordCount(), 100);
    EXPECT_EQ(f.FPageIndex, 1);
    ui::DBGrid* g = f.grdMaterialDBTableView1;
    ASSERT_GT(g->visibleRecordCount(), 0);

    auto rolaAteOFim = [&] {
        g->scrollToBottom();
        QApplication::processEvents();
        QApplication::processEvents();
    };
    // Scrolling part of the way loads nothing.
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum() / 2);
    QApplication::processEvents();
    EXPECT_EQ(f.Q_Material->recordCount(), 100);

    // Record numbers count from 1: record 97 is row 96 of the view, and it keeps the focus after a
    // page is appended.
    f.Q_Material->setRecNo(97);
    rolaAteOFim();
    EXPECT_EQ(f.Q_Material->recordCount(), 200);
    EXPECT_EQ(f.FPageIndex, 2);
    EXPECT_EQ(f.Q_Material->recNo(), 97) << "the focused row stays focused";
    EXPECT_EQ(g->currentIndex().row(), 96);

    // The third page brings the last 50 rows; at 250 another scroll loads nothing more.
    rolaAteOFim();
    EXPECT_EQ(f.Q_Material->recordCount(), 250);
    EXPECT_EQ(f.FPageIndex, 3);

    rolaAteOFim();
    EXPECT_EQ(f.Q_Material->recordCount(), 250);
    EXPECT_EQ(f.FPageIndex, 3);
    for (int r = 0; r < 250; ++r) ASSERT_TRUE(g->recordShown(r)) << r;

    // A new search keeps the pages held (up to 300 rows) and shows the list from its top.
    pesquisa(f, "NOME", supplies::Operador::Contendo, QStringLiteral("PAGINADO 1"));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(f.Q_Material->recordCount(), 111) << "1, 10 to 19, 100 to 199";
    EXPECT_EQ(f.FPageIndex, 2);
    EXPECT_EQ(g->topRecord(), 0);
    EXPECT_TRUE(dialogs->messages().empty());
}

// Blocking changes the item's row, and the server keeps a changed row's new version wherever it
// finds room (at the end of a table whose pages are full). The list's own order keeps the item
// where it was: the re-open comes back to it, and the release that follows acts on it.
TEST_F(SuprimentosTest, BlockingAnItemOnTheSecondPageKeepsItAndTheReleaseActsOnIt) {
    // Motive 1 blocks ('B') and motive 3 releases ('D'). Codes 1999 down to 1650 are inserted in
    // reverse, so the table's physical order is the opposite of the code order.
    exec(QStringLiteral(
        "DELETE FROM quelt_mat.motivo_bloqueio_material;"
        "INSERT INTO quelt_mat.motivo_bloqueio_material (id_motivo_bloqueio_material, descricao, "
        "tipo, ativo) VALUES (1, 'AVARIA', 'B', 1), (3, 'REGULARIZADO', 'D', 1);"
        "DELETE FROM quelt_mat.historico_bloqueio_material;"
        // Inserted in the reverse order of their codes, in pages filled to the brim.
        "INSERT INTO quelt_mat.material (codigo_material, tipo_material, codigo_familia, "
        "codigo_grupo, nome, situacao) SELECT 2000 - g, 'M', 10, 2, 'PAGINADO ' || g, 'D' "
        "FROM generate_series(1, 350) g"));
    test::ScriptedDialogsScope dialogs;
    HandledErrors errors;
    auto& f = abre();
    f.setWindowState(Qt::WindowNoState);
    f.resize(900, 500);
    QApplication::processEvents();
    pesquisa(f, "NOME", supplies::Operador::Iniciado, QStringLiteral("PAGINADO"));
    ui::DBGrid* g = f.grdMaterialDBTableView1;
    g->scrollToBottom();
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(f.Q_Material->recordCount(), 200);

    // The rows come in the order of their codes, page after page.
    db::Query& q = *f.Q_Material;
    const int col = q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).index();
    // Counts the rows that are not in ascending code order from 1650, the lowest code inserted; 0
    // means the pages came in code order.
    auto foraDeOrdem = [&] {
        int n = 0;
        for (int r = 0; r < q.recordCount(); ++r) n += q.valueAt(r, col).toInt() != 1650 + r;
        return n;
    };
    EXPECT_EQ(foraDeOrdem(), 0);

    // Record 151 lies in the second page of 100.
    q.setRecNo(151);  // on the second page
    const int item = q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asInteger();
    // Scripts the motive dialog: checks whether it asks for a block or a release motive, types 1
    // or 3 to match, and confirms; then the block button opens that dialog.
    auto acao = [&](const char* tipoEsperado) {
        test::ModalScript modal;
        modal.then<supplies::TF_Motivo_Bloqueio>([&](supplies::TF_Motivo_Bloqueio& d) {
            EXPECT_EQ(d.tipoMotivo(), tipoEsperado);
            test::typeText(d.edtMotivo,
                           d.tipoMotivo() == "B" ? QStringLiteral("1") : QStringLiteral("3"));
            d.B_OK->click();
        });
        f.b_bloquear->click();
    };
    acao("B");
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asInteger(), item)
        << "the re-open comes back to the item blocked";
    EXPECT_EQ(q.fieldByName(QStringLiteral("TIPO")).asString(), "B");
    EXPECT_EQ(f.b_bloquear->text(), "Des&bloquear");
    // The list is re-read with the same 200 rows after the change, not cut back to one page.
    EXPECT_EQ(q.recordCount(), 200);
    EXPECT_EQ(foraDeOrdem(), 0) << "the same pages after the re-open";

    acao("D");
    EXPECT_EQ(q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).asInteger(), item);
    EXPECT_EQ(q.fieldByName(QStringLiteral("TIPO")).asString(), "D");
    EXPECT_EQ(f.b_bloquear->text(), "&Bloquear");
    // The history holds exactly the block and the release, in that order, both for the item.
    EXPECT_EQ(value(QStringLiteral("SELECT string_agg(codigo_material || ' ' || tipo, ', ' ORDER "
                                   "BY id_historico_bloqueio_material) FROM "
                                   "quelt_mat.historico_bloqueio_material")),
              QStringLiteral("%1 B, %1 D").arg(item))
        << "both rows are the item's, and no other item has one";
    // No other inserted item was blocked by mistake.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM quelt_mat.material WHERE situacao = "
                                   "'B' AND codigo_material > 1000")),
              "0");
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join('\n').toStdString();
}

TEST_F(SuprimentosTest, SortingByAColumnTitleLoadsNoPage) {
    exec(QStringLiteral(
        "INSERT INTO quelt_mat.material (codigo_material, tipo_material, codigo_familia, "
        "codigo_grupo, nome) SELECT 1000 + g, 'M', 10, 2, 'PAGINADO ' || g "
        "FROM generate_series(1, 250) g"));
    test::ScriptedDialogsScope dialogs;
    auto& f = abre();
    f.setWindowState(Qt::WindowNoState);
    f.resize(900, 500);
    QApplication::processEvents();
    pesquisa(f, "NOME", supplies::Operador::Iniciado, QStringLiteral("PAGINADO"));
    ASSERT_EQ(f.Q_Material->recordCount(), 100);
    ui::DBGrid* g = f.grdMaterialDBTableView1;

    // The view at the end of what is loaded, without a page load (as after a search).
    f.RealizandoConsulta = true;
    g->scrollToBottom();
    QApplication::processEvents();
    f.RealizandoConsulta = false;
    ASSERT_EQ(f.Q_Material->recordCount(), 100);

    // Two title clicks sort ascending and then descending, without loading any page.
    for (int vez = 0; vez < 2; ++vez) {
        g->clickTitle(2);  // "Descrição", ascending then descending
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(f.Q_Material->recordCount(), 100);
        EXPECT_EQ(f.FPageIndex, 1);
        EXPECT_FALSE(f.RealizandoConsulta);
    }
    EXPECT_EQ(g->sortColumn(), 2);
    EXPECT_EQ(g->sortOrder(), Qt::DescendingOrder);
    // Each name must not come before the next one in the locale's order, since the order is
    // descending.
    for (int r = 1; r < 100; ++r)
        EXPECT_GE(QString::localeAwareCompare(g->cellText(r - 1, 2), g->cellText(r, 2)), 0) << r;
}

// ---- the whole list: server-side sort, paging after the last row, the count --------------------

class ListaInteiraTest : public SuprimentosTest {
protected:
    // 250 items whose names, dates of change and codes each sort differently; a fifth without
    // a date of change, some with the same name (the code decides between them).
    void SetUp() override {
        // 250 items, 1001 to 1250. The names repeat because (g * 37) % 90 takes only 90 values; g
        // = 3 gives "PAGINADO 021". Every seventh item is blocked. Codes divisible by 5 have no
        // change date; the rest add (code * 7919) % 400 hours, 119 for code 1001.
        SuprimentosTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec(QStringLiteral(
            "INSERT INTO quelt_mat.material (codigo_material, tipo_material, codigo_familia, "
            "codigo_grupo, nome, situacao) SELECT 1000 + g, 'M', 10, 2, "
            "'PAGINADO ' || lpad(((g * 37) % 90)::text, 3, '0'), CASE WHEN g % 7 = 0 THEN 'B' "
            "ELSE 'D' END FROM generate_series(1, 250) g;"
            "UPDATE quelt_mat.material SET data_alteracao = CASE WHEN codigo_material % 5 = 0 "
            "THEN NULL ELSE TIMESTAMP '2024-01-01' + ((codigo_material * 7919) % 400) * "
            "INTERVAL '1 hour' END WHERE codigo_material > 1000;"
            "ANALYZE quelt_mat.material"));
    }
    // Nothing in the base fixture starts with "PAGINADO", so the search holds the 250 items and
    // shows their first page.
    TF_Suprimentos& abreNaPesquisa() {
        auto& f = abre();
        f.setWindowState(Qt::WindowNoState);
        f.resize(900, 500);
        QApplication::processEvents();
        pesquisa(f, "NOME", supplies::Operador::Iniciado, QStringLiteral("PAGINADO"));
        QApplication::processEvents();
        return f;
    }
    // The codes of the rows held, in the grid's order.
    static std::vector<int> naOrdem(const TF_Suprimentos& f) {
        std::vector<int> out;
        db::Query& q = *f.Q_Material;
        const int col = q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).index();
        for (int r = 0; r < q.recordCount(); ++r) out.push_back(q.valueAt(r, col).toInt());
        return out;
    }
    // The items of the search as the server sorts all of them.
    std::vector<int> ordemDoServidor(const char* expressao) {
        const QString lista = value(QStringLiteral(
            "SELECT string_agg(codigo_material::text, ',' ORDER BY %1) FROM quelt_mat.material "
            "WHERE tipo_material = 'M' AND nome LIKE 'PAGINADO%'").arg(QLatin1String(expressao)));
        std::vector<int> out;
        for (const QString& c : lista.split(QLatin1Char(','))) out.push_back(c.toInt());
        return out;
    }
    // Scrolling to the bottom loads the next page; the two event rounds let the load and the
    // relayout run.
    static void proximaPagina(TF_Suprimentos& f) {
        f.grdMaterialDBTableView1->scrollToBottom();
        QApplication::processEvents();
        QApplication::processEvents();
    }
};

TEST_F(ListaInteiraTest, HeaderClicksSortTheWholeListBothWaysAcrossThreePages) {
    test::ScriptedDialogsScope dialogs;
    HandledErrors errors;
    auto& f = abreNaPesquisa();
    ui::DBGrid* g = f.grdMaterialDBTableView1;
    const struct {
        const char* campo;
        const char* asc;
        const char* desc;
    } casos[] = {
        {"CODIGO_MATERIAL", "codigo_material", "codigo_material DESC"},
        {"NOME", "nome, codigo_material", "nome DESC, codigo_material DESC"},
        // nulls last going up, first going down, as the server sorts them
        {"DATA_ALTERACAO", "data_alteracao, codigo_material",
         "data_alteracao DESC, codigo_material DESC"},
        {"DESCRICAO_SITUACAO", "situacao = 'D', codigo_material",
         "situacao = 'D' DESC, codigo_material DESC"},
    };
    for (const auto& c : casos) {
        const int coluna = g->columnOf(QLatin1String(c.campo));
        ASSERT_GE(coluna, 0) << c.campo;
        for (const bool desc : {false, true}) {
            // The code column starts ascending: its first click is the descending one.
            if (!(std::string(c.campo) == "CODIGO_MATERIAL" && !desc)) g->clickTitle(coluna);
            else f.ordenaPor(QLatin1String(c.campo), false);
            QApplication::processEvents();
            EXPECT_FALSE(f.RealizandoConsulta);
            EXPECT_EQ(g->sortColumn(), coluna) << c.campo;
            EXPECT_EQ(g->sortOrder(), desc ? Qt::DescendingOrder : Qt::AscendingOrder) << c.campo;
            // Each sort re-reads only the first page from the server and shows it from the top;
            // the next two pages must continue in the same order.
            ASSERT_EQ(f.Q_Material->recordCount(), 100) << c.campo << " the first page only";
            EXPECT_EQ(g->topRecord(), 0) << "a sort starts at the top of the list";
            proximaPagina(f);
            ASSERT_EQ(f.Q_Material->recordCount(), 200) << c.campo;
            proximaPagina(f);
            ASSERT_EQ(f.Q_Material->recordCount(), 250) << c.campo;
            // Ties are broken by the code in the sort's direction; the situation column sorts on
            // whether the item is released, so blocked items come first going up.
            EXPECT_EQ(naOrdem(f), ordemDoServidor(desc ? c.desc : c.asc))
                << c.campo << (desc ? " descending" : " ascending");
        }
    }
    // The sort holds across a search and the kind switch, and the pages after them.
    g->clickTitle(g->columnOf(QStringLiteral("NOME")));
    g->clickTitle(g->columnOf(QStringLiteral("NOME")));
    ASSERT_TRUE(f.ordemLista().descendente);
    pesquisa(f, "NOME", supplies::Operador::Iniciado, QStringLiteral("PAGINADO"));
    f.RadioButton3->click();
    f.RadioButton1->click();
    QApplication::processEvents();
    proximaPagina(f);
    proximaPagina(f);
    EXPECT_EQ(naOrdem(f), ordemDoServidor("nome DESC, codigo_material DESC"));
    EXPECT_EQ(g->sortColumn(), g->columnOf(QStringLiteral("NOME")));
    EXPECT_EQ(g->sortOrder(), Qt::DescendingOrder);
    test::screenshot(f, QStringLiteral("TF_Suprimentos-ordenado"));

    // What the whole list is, for a listing or an export: the search and the sort, no pages.
    db::Query lista(database::kDataBase);
    // The statement for the whole list, with the search and the sort and no pages, returns all 250
    // items in the server's order.
    f.preparaLista(lista);
    lista.open();
    std::vector<int> todos;
    for (int r = 0; r < lista.recordCount(); ++r)
        todos.push_back(lista.valueAt(r, lista.fieldByName(QStringLiteral("CODIGO_MATERIAL"))
                                             .index())
                            .toInt());
    EXPECT_EQ(todos, ordemDoServidor("nome DESC, codigo_material DESC"));
    EXPECT_TRUE(dialogs->messages().empty());
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join('\n').toStdString();
}

// Other clerks change items while the list is being paged: a row already held whose new
// version sorts after the pages held is not shown twice, and every row stays listed once.
TEST_F(ListaInteiraTest, RowsChangedBetweenPageLoadsAreShownOnceAndNoneIsMissing) {
    test::ScriptedDialogsScope dialogs;
    HandledErrors errors;
    auto& f = abreNaPesquisa();
    ui::DBGrid* g = f.grdMaterialDBTableView1;
    g->clickTitle(g->columnOf(QStringLiteral("NOME")));
    ASSERT_EQ(f.Q_Material->recordCount(), 100);
    const std::vector<int> primeira = naOrdem(f);
    // Three rows of the first page renamed to sort at the end, the rows of the next pages
    // rewritten (their new versions elsewhere in the table).
    exec(QStringLiteral("UPDATE quelt_mat.material SET nome = 'PAGINADO ZZZ' WHERE "
                        "codigo_material IN (%1, %2, %3);"
                        "UPDATE quelt_mat.material SET usuario_alteracao = 'OUTRO' WHERE "
                        "codigo_material > 1000 AND codigo_material NOT IN (%4)")
             .arg(primeira[0]).arg(primeira[50]).arg(primeira[99])
             .arg(QString::number(primeira[0])));
    proximaPagina(f);
    // Between page loads, every name still in place gets a trailing space, so each of those rows
    // gets a new version again.
    exec(QStringLiteral("UPDATE quelt_mat.material SET nome = nome || ' ' WHERE codigo_material "
                        "> 1000 AND nome <> 'PAGINADO ZZZ'"));
    proximaPagina(f);
    proximaPagina(f);
    std::vector<int> todos = naOrdem(f);
    // All 250 rows end up held, the first page is unchanged, and each code from 1001 to 1250
    // appears exactly once.
    EXPECT_EQ(int(todos.size()), 250);
    EXPECT_EQ(std::vector<int>(todos.begin(), todos.begin() + 100), primeira)
        << "the rows held stay where they were";
    std::sort(todos.begin(), todos.end());
    std::vector<int> esperados(250);
    for (int i = 0; i < 250; ++i) esperados[size_t(i)] = 1001 + i;
    EXPECT_EQ(todos, esperados) << "every item once";
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join('\n').toStdString();
}

// The filter builder's statement wraps the browse's: the sort and the pages of the browse do not
// rewrite it (its rows held are sorted, as before); the next search brings the browse's own
// list back, sorted by the server again.
TEST_F(ListaInteiraTest, AListTheFilterBuilderMadeIsSortedAsHeldUntilTheNextSearch) {
    test::ScriptedDialogsScope dialogs;
    HandledErrors errors;
    auto& f = abreNaPesquisa();
    ui::DBGrid* g = f.grdMaterialDBTableView1;
    db::Query& q = *f.Q_Material;
    // Wrapping the browse's statement in an outer select, as the filter builder does, makes it a
    // statement that the browse does not rewrite.
    q.setSql(QStringLiteral("SELECT * FROM ( ") + q.sqlText() +
             QStringLiteral(") X where (x.codigo_material > 1000)"));
    q.openInSavepoint();
    const int lidas = q.recordCount();
    ASSERT_GT(lidas, 50);
    const int nome = g->columnOf(QStringLiteral("NOME"));
    g->clickTitle(nome);
    g->clickTitle(nome);
    QApplication::processEvents();
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join('\n').toStdString();
    // The sort reorders the rows already held; it does not re-read or load any page.
    EXPECT_EQ(q.recordCount(), lidas);
    EXPECT_EQ(g->sortOrder(), Qt::DescendingOrder);
    for (int r = 1; r < q.recordCount(); ++r)
        EXPECT_GE(g->cellText(r - 1, nome), g->cellText(r, nome)) << r;

    pesquisa(f, "NOME", supplies::Operador::Iniciado, QStringLiteral("PAGINADO"));
    proximaPagina(f);
    proximaPagina(f);
    // The next search goes back to the browse's own statement, sorted by code on the server.
    EXPECT_EQ(naOrdem(f), ordemDoServidor("codigo_material")) << "the browse's own sort again";
    EXPECT_EQ(g->sortColumn(), g->columnOf(QStringLiteral("CODIGO_MATERIAL")));
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join('\n').toStdString();
}

TEST_F(ListaInteiraTest, TheCountLineSaysHowManyItemsTheListHolds) {
    test::ScriptedDialogsScope dialogs;
    HandledErrors errors;
    auto& f = abreNaPesquisa();
    QApplication::processEvents();
    EXPECT_EQ(f.totalItens(), 250);
    EXPECT_TRUE(f.totalExato());
    // The label shows the rows held against the total, and returns to the first page's 100 after a
    // sort.
    EXPECT_EQ(f.lblContagem->text(), "100 de 250 itens");
    proximaPagina(f);
    EXPECT_EQ(f.lblContagem->text(), "200 de 250 itens");
    f.grdMaterialDBTableView1->clickTitle(2);
    QApplication::processEvents();
    EXPECT_EQ(f.lblContagem->text(), "100 de 250 itens") << "a sort keeps the count";

    pesquisa(f, "NOME", supplies::Operador::Iniciado, QStringLiteral("PAGINADO 01"));
    QApplication::processEvents();
    const QString n = value(QStringLiteral(
        "SELECT count(*) FROM quelt_mat.material WHERE nome LIKE 'PAGINADO 01%'"));
    // Fewer than a page match, so both numbers in the label are the server's count.
    EXPECT_EQ(f.lblContagem->text(), QStringLiteral("%1 de %1 itens").arg(n));
    f.cmbSituacao->setCurrentIndex(1);
    emit f.cmbSituacao->activated(1);
    QApplication::processEvents();
    const QString b = value(QStringLiteral(
        "SELECT count(*) FROM quelt_mat.material WHERE nome LIKE 'PAGINADO 01%' AND situacao = 'B'"));
    EXPECT_EQ(f.lblContagem->text(), QStringLiteral("%1 de %1 itens").arg(b));
    pesquisa(f, "NOME", supplies::Operador::Iniciado, QStringLiteral("NADA DISSO"));
    QApplication::processEvents();
    // An empty result is shown as "Nenhum item", not as zeros.
    EXPECT_EQ(f.lblContagem->text(), "Nenhum item");

    // Above what is counted, the planner's estimate, said to be one.
    f.cmbSituacao->setCurrentIndex(0);
    // The new situation index takes effect with the next search. With no exact count allowed, the
    // total becomes the planner's estimate, marked as approximate in the label.
    f.contagemExataAte = 0;
    pesquisa(f, "NOME", supplies::Operador::Iniciado, QStringLiteral("PAGINADO"));
    QApplication::processEvents();
    EXPECT_FALSE(f.totalExato());
    EXPECT_GT(f.totalItens(), 100) << "more than the rows held";
    EXPECT_TRUE(f.lblContagem->text().startsWith(QStringLiteral("100 de cerca de ")))
        << f.lblContagem->text().toStdString();
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join('\n').toStdString();
}

TEST_F(SuprimentosTest, ReopeningKeepsThePositionAndPrintingListsTheGrid) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    auto& f = abre();
    ASSERT_TRUE(selecionaCodigo(f, 4));
    exec(QStringLiteral(
        "UPDATE quelt_mat.material SET nome = 'BOTA PRETA' WHERE codigo_material = 4"));
    // The re-read brings the changed name and stays on the same item.
    f.ReabreMantendoPosicao();
    EXPECT_EQ(f.Q_Material->fieldByName(QStringLiteral("CODIGO_MATERIAL")).asInteger(), 4);
    EXPECT_EQ(f.Q_Material->fieldByName(QStringLiteral("NOME")).asString(), "BOTA PRETA");

    modal.then<QPrintPreviewDialog>(
        [&](QPrintPreviewDialog& d) {
            // The listing of a grid view: titled "Listagem " + the form's caption, previewed as
            // "Visualização".
            EXPECT_EQ(d.printer()->docName(), "Listagem Cadastro de Suprimentos");
            EXPECT_EQ(d.windowTitle(), "Visualização");
            // While the preview is open no page loads on scroll, and the flag is cleared once
            // printing ends.
            EXPECT_TRUE(f.RealizandoConsulta) << "scrolling loads no page while printing";
            d.reject();
        },
        QStringLiteral("TF_Suprimentos-listagem"));
    f.Imprime1->trigger();
    EXPECT_EQ(modal.shown(), 1);
    EXPECT_FALSE(f.RealizandoConsulta);
}

// The listing (Imprime, Ctrl+P) through the real form, written as PDF from its preview and read
// back with pdftotext: every column of the grid, each title and each cell whole, none printed
// over its neighbour.
TEST_F(SuprimentosTest, TheListingHoldsEveryColumnOfTheGrid) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    auto& f = abre();
    // The PDF goes next to the screenshots, under the screenshot's name with the extension
    // changed.
    const QString pdf = test::screenshotPath(QStringLiteral("TF_Suprimentos-listagem"))
                            .replace(QStringLiteral(".png"), QStringLiteral(".pdf"));
    QFile::remove(pdf);
    modal.then<QPrintPreviewDialog>([&](QPrintPreviewDialog& d) {
        d.printer()->setOutputFormat(QPrinter::PdfFormat);
        d.printer()->setOutputFileName(pdf);
        // Emitting paintRequested renders the listing into the PDF printer without going through
        // the preview's own buttons.
        emit d.paintRequested(d.printer());
        d.reject();
    });
    f.Imprime1->trigger();
    ASSERT_EQ(modal.shown(), 1);

    QProcess leitor;
    // With "-layout", pdftotext keeps the columns on their lines, and "-" sends the text to
    // standard output.
    leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(leitor.waitForFinished(60000) && leitor.exitCode() == 0)
        << "pdftotext (poppler-utils) did not read " << pdf.toStdString();
    // Ligatures ("ﬁ") read back as the letters they join.
    const QStringList linhas = QString::fromUtf8(leitor.readAllStandardOutput())
                                   .normalized(QString::NormalizationForm_KC)
                                   .split(QLatin1Char('\n'));
    ui::DBGrid* g = f.grdMaterialDBTableView1;
    // Each title on a line of its own page and each cell on the line of its record: a text
    // printed over another one comes back mixed with it.
    auto achado = [&](const QString& texto) {
        for (const QString& l : linhas)
            if (l.contains(texto)) return true;
        return false;
    };
    for (int c = 0; c < g->columnCount(); ++c) {
        const QString titulo =
            g->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_TRUE(achado(titulo)) << "title " << titulo.toStdString();
        for (int r = 0; r < f.Q_Material->recordCount(); ++r) {
            // Empty cells have nothing to find and are skipped.
            const QString celula = g->cellText(r, c).trimmed();
            if (!celula.isEmpty())
                EXPECT_TRUE(achado(celula))
                    << titulo.toStdString() << " of record " << r << ": " << celula.toStdString();
        }
    }
}

// What the clerk set is there at the next opening: the kind, the search field and the widths
// of the columns; "Restaurar layout padrão" puts the designed ones back.
TEST_F(SuprimentosTest, TheLayoutIsRememberedAcrossTwoOpeningsUntilRestored) {
    test::ScriptedDialogsScope dialogs;
    {
        auto& f = abre();
        f.RadioButton3->click();
        const int campo = f.ComboBox1->findData(QStringLiteral("CODIGO_MATERIAL"));
        ASSERT_GE(campo, 0);
        f.ComboBox1->setCurrentIndex(campo);
        emit f.ComboBox1->activated(campo);
        ui::DBGrid* g = f.grdMaterialDBTableView1;
        g->horizontalHeader()->resizeSection(g->columnOf(QStringLiteral("CODIGO_MATERIAL")), 157);
        // Closing the form stores its layout; resetting the pointer destroys it before the second
        // opening.
        f.close();
        form.reset();
    }
    auto& f = abre();
    ui::DBGrid* g = f.grdMaterialDBTableView1;
    const int codigo = g->columnOf(QStringLiteral("CODIGO_MATERIAL"));
    EXPECT_TRUE(f.RadioButton3->isChecked()) << "services, as left";
    // The services kind comes back, and with it the listing of 10 and 11.
    EXPECT_EQ(codigos(f), (Codes{10, 11}));
    EXPECT_EQ(f.ComboBox1->currentData().toString(), "CODIGO_MATERIAL");
    EXPECT_EQ(g->horizontalHeader()->sectionSize(codigo), 157);

    f.RestauraLayout1->trigger();
    // Restoring the layout puts the code column back to its designed width of 90.
    EXPECT_EQ(g->horizontalHeader()->sectionSize(codigo), 90) << "the designed width";
    f.close();
    form.reset();
    auto& outra = abre();
    EXPECT_TRUE(outra.RadioButton1->isChecked()) << "materials, as designed";
    // After the restore, the next opening starts on materials with the name field, index 1.
    EXPECT_EQ(outra.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(outra.grdMaterialDBTableView1->horizontalHeader()->sectionSize(codigo), 90);
}

TEST_F(SuprimentosTest, FilterBuilderStillOpensOnTheBrowseQuery) {
    test::ScriptedDialogsScope dialogs;
    test::ModalScript modal;
    auto& f = abre();
    const QString antes = f.Q_Material->sqlText();
    modal.then<framework::TF_FiltroGlobal>([&](framework::TF_FiltroGlobal& d) {
        // The browse query's fields by the grid's captions only, each caption once; the
        // fields the grid does not show are not offered by their technical names.
        for (const char* campo : {"Código", "Descrição", "Data Criação", "Situação"})
            EXPECT_EQ(d.ListFieldWhere->findItems(QString::fromUtf8(campo), Qt::MatchExactly).size(),
                      1)
                << campo;
        for (int i = 0; i < d.ListFieldWhere->count(); ++i) {
            const QString texto = d.ListFieldWhere->item(i)->text();
            // No offered field may show an underscore or parenthesis, the marks of a column or
            // expression name rather than a caption.
            EXPECT_FALSE(texto.contains(QLatin1Char('_')) || texto.contains(QLatin1Char('(')))
                << texto.toStdString();
        }
        EXPECT_EQ(d.ListFieldWhere->count(), 15) << "the grid's columns, TIPO included";
        d.reject();
    });
    f.Filtro1->trigger();
    EXPECT_EQ(modal.shown(), 1);
    // Cancelling leaves the statement untouched and the rows as they were.
    EXPECT_EQ(f.Q_Material->sqlText(), antes) << "cancelled: nothing re-read";
    EXPECT_EQ(codigos(f), kListaveis);
}

// ---- Ex_F_Suprimentos -------------------------------------------------------------------------

class ExFSuprimentosTest : public SuprimentosTest {
protected:
    // The server's clock now (read before the call, so the call's own reading is later).
    QDateTime servidor() {
        // The server's local time is formatted as an ISO text so that QDateTime can parse it.
        return QDateTime::fromString(
            value("SELECT to_char(LOCALTIMESTAMP(0), 'YYYY-MM-DD\"T\"HH24:MI:SS')"), Qt::ISODate);
    }
};

TEST_F(ExFSuprimentosTest, ModalComparesTheClocksAndFreesTheFormModelessDoesNot) {
    test::ScriptedDialogsScope dialogs;
    int mostrados = 0;
    QPointer<QDialog> ultimo;
    // Every form shown is counted and tracked through a QPointer, which becomes null once the form
    // is deleted; the runner returns Rejected without running a loop.
    ui::ScopedModalRunner runner([&](QDialog& d) {
        ++mostrados;
        ultimo = &d;
        EXPECT_EQ(d.objectName(), "F_Suprimentos");
        return int(QDialog::Rejected);
    });
    // Three hours apart passes; one second more does not.
    const QDateTime agora = servidor();
    ASSERT_TRUE(agora.isValid());
    // The local clock three hours ahead of the server is accepted; three hours and one second
    // behind is refused with a warning, and no form is shown or kept.
    module::Ex_F_Suprimentos(true, [&] { return agora.addSecs(3 * 3600); });
    EXPECT_EQ(mostrados, 1);
    EXPECT_TRUE(ultimo.isNull()) << "freed before returning";
    EXPECT_TRUE(dialogs->messages().empty());

    module::Ex_F_Suprimentos(true, [&] { return agora.addSecs(-(3 * 3600 + 1)); });
    EXPECT_EQ(mostrados, 1) << "not shown";
    EXPECT_EQ(dialogs->texts(),
              QStringList{"Data/hora do servidor é muito diferente do computador local."});
    EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Warning);
    EXPECT_TRUE(supplies::F_Suprimentos.isNull());

    // Not modal: shown without any comparison, days apart; kept after the call.
    dialogs->clear();
    // The modeless form is shown without any clock check, even five days off, and stays alive
    // after the call, so the test closes and deletes it.
    module::Ex_F_Suprimentos(false, [&] { return agora.addDays(-5); });
    EXPECT_EQ(mostrados, 1);
    ASSERT_FALSE(supplies::F_Suprimentos.isNull());
    EXPECT_TRUE(supplies::F_Suprimentos->isVisible());
    EXPECT_EQ(codigos(*supplies::F_Suprimentos), kListaveis);
    EXPECT_TRUE(dialogs->messages().empty());
    supplies::F_Suprimentos->close();
    delete supplies::F_Suprimentos.data();
}

TEST_F(ExFSuprimentosTest, DisabledRegisterSaysSoAndClosesItselfWithoutListing) {
    // A null parameter disables the register, and renaming the view makes any listing query fail,
    // which would reach the error recorder.
    exec(QStringLiteral("UPDATE quelt.config_quelt SET ativa_cad_produto_suprimento = NULL"));
    // Nothing of the list may run: the items' view is out of reach.
    exec(QStringLiteral("ALTER VIEW quelt_mat.v_material RENAME TO v_material_fora"));
    // The guard renames the view back even when an assertion ends the test early.
    const auto devolve = qScopeGuard(
        [&] { exec(QStringLiteral("ALTER VIEW quelt_mat.v_material_fora RENAME TO v_material")); });
    test::ScriptedDialogsScope dialogs;
    HandledErrors errors;
    int mostrados = 0;
    ui::ScopedModalRunner runner([&](QDialog& d) {
        ++mostrados;
        // Running the form's own loop lets it close itself during that loop.
        return d.exec();  // its own loop: the form closes itself in it
    });
    module::Ex_F_Suprimentos(true, [] { return QDateTime::currentDateTime(); });
    EXPECT_EQ(mostrados, 1);
    EXPECT_EQ(dialogs->texts(),
              QStringList{"É necessário configurar o sistema para ativar a utilização deste "
                          "cadastro! Ative o parâmetro \"Ativa Cadastro Produto/Suprimento\" nas "
                          "Configurações do Sistema!\" "});
    EXPECT_EQ(dialogs->messages()[0].message.kind, ui::MessageKind::Error);
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join('\n').toStdString();
    EXPECT_TRUE(supplies::F_Suprimentos.isNull());

    // Not modal: the same, the form closes as soon as events run.
    dialogs->clear();
    // The modeless form closes itself once the queued events run, with the same single message and
    // no exception.
    module::Ex_F_Suprimentos(false, [] { return QDateTime::currentDateTime(); });
    QApplication::processEvents();
    QApplication::processEvents();
    bool aberto = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        aberto = aberto || (w->objectName() == "F_Suprimentos" && w->isVisible());
    EXPECT_FALSE(aberto);
    EXPECT_EQ(dialogs->messages().size(), 1u);
    EXPECT_TRUE(errors.texts.isEmpty()) << errors.texts.join('\n').toStdString();
}

}  // namespace
