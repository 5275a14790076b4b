/*
 * Connects the code fields of the material detail editor to their lookup lists and to the columns
 * those codes fill in. For each code column, liga hooks a button, the F3 key and the edit's exit
 * to the same handlers. A lookup returns the chosen code, procura writes it into the editor's main
 * table row and calls the column's exit method, and the exit methods fill the dependent
 * description and id columns through BuscaValor lookups via porNumero or porTexto. The family exit
 * also opens the family editor to complete the family and, for a new item, copies the family's
 * defaults and runs the exits of those columns. All reads and writes go through registro(), the
 * editor's MainTable.
 */
#include "supplies/CamposMaterial.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QToolButton>

#include "database/SharedRoutines.h"
#include "families/TF_Familia.h"
#include "framework/LookupDialogs.h"
#include "framework/ValoresRegistro.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SilentAbort.h"
#include "supplies/MaterialRecord.h"
#include "supplies/TF_SuprimentosDetalhe.h"
#include "ui_TF_SuprimentosDetalhe.h"

namespace trevalto::supplies {

namespace {

using framework::F_PesquisaGlobal;
using framework::F_PesquisaGlobal2;

// F_PesquisaGlobal on a statement: the code is its second column.
QVariant pesquisaGlobal(const QString& sql, bool comPesquisa,
                        std::function<void(db::Query&)> parametros = {}) {
    // The global lookup dialog is reused, so its query is closed and its SQL cleared before the
    // new statement is added; parameters are bound only after the SQL is in place.
    framework::TF_PesquisaGlobal& p = F_PesquisaGlobal();
    p.Query->close();
    p.Query->clearSql();
    p.Query->addSql(sql);
    if (parametros) parametros(*p.Query);
    // Every statement given to this helper lists the name or description first and the code
    // second, so the second column is the one returned.
    p.ResultField = 2;
    p.WordSearch = comPesquisa;
    // A null result means nothing was chosen, and procura then leaves the row untouched.
    return p.Open();
}

// F_PesquisaGlobal2 on a statement: the code is its first column, the search on `coluna`.
QVariant pesquisaGlobal2(const QString& sql, int coluna = 2) {
    return F_PesquisaGlobal2().Open(sql, 1, coluna, 1, framework::pgWordSearch);
}

// A null value or a text of only blanks counts as empty.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// A code as the number it holds (0 when empty or not a number).
double numero(const QVariant& v) {
    if (v.isNull()) return 0;
    bool ok = false;
    // Example: " 12 " gives 12, while "A1" or an empty text gives 0.
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 0;
}

}  // namespace

// The editor is the QObject parent, so this object is destroyed together with the editor.
CamposMaterial::CamposMaterial(TF_SuprimentosDetalhe& editor) : QObject(&editor), editor_(editor) {
    setObjectName(QStringLiteral("CamposMaterial"));
    Ui::TF_SuprimentosDetalhe& c = editor.controls();
    // Binds the session's company number to :empresa; only the warehouse lookup uses it.
    const auto empresa = [](db::Query& q) {
        q.paramByName(QStringLiteral("empresa")).setAsInteger(database::EmpresaAtual());
    };

    liga(
        c.DBEdit4, c.b_familia, "CODIGO_FAMILIA",
        [] {
            return pesquisaGlobal(
                QStringLiteral("select /*PRG# 1733*/ nome \"Nome\", codigo_familia "
                               "\"Código\" from quelt_mat.familia "),
                false);
        },
        &CamposMaterial::DBEdit4Exit);
    liga(
        c.DBEdit5, c.b_grupo, "CODIGO_GRUPO",
        [this] {
            // The family is read when the button is pressed and copied into the binder, so the
            // groups listed are the active ones of the row's current family.
            const QVariant familia = valor("CODIGO_FAMILIA");
            return pesquisaGlobal(
                QStringLiteral(
                    "select /*PRG# 1733*/ nome \"Nome\", codigo_grupo \"Código\" from "
                    "quelt_mat.grupo  where codigo_familia = :familia    and ativo          "
                    "= 1 "),
                false, [familia](db::Query& q) {
                    q.paramByName(QStringLiteral("familia")).setValue(familia);
                });
        },
        &CamposMaterial::DBEdit5Exit);
    liga(
        c.DBEdit3, c.b_identificacao, "CODIGO_IDENTIFICACAO",
        [] {
            return pesquisaGlobal(
                QStringLiteral("select /*PRG# 1733*/ descricao \"Descrição\", codigo_identificacao "
                               "\"Código\" from quelt_mat.identificacao "),
                false);
        },
        &CamposMaterial::DBEdit3Exit);
    liga(
        c.DBEdit15, c.b_marca, "CODIGO_MARCA",
        [] {
            return pesquisaGlobal(
                QStringLiteral(
                    "select /*PRG# 1733*/ descricao \"Nome\", codigo_marca \"Código\" from "
                    "quelt_mat.marca  WHERE quelt.texto_pesquisa(Descricao) like "
                    "quelt.texto_pesquisa(:wordsearch) "),
                true);
        },
        &CamposMaterial::DBEdit15Exit);
    liga(
        c.DBEdit11, c.b_unidade, "CODIGO_UNIDADE_MEDIDA",
        [] {
            return pesquisaGlobal(
                QStringLiteral(
                    "select /*PRG# 1733*/ descricao \"Descrição\", codigo_unidade_medida "
                    "\"Código\" from quelt_mat.unidade_medida "),
                false);
        },
        &CamposMaterial::DBEdit11Exit);
    // Only the warehouses of the session's company (its number bound).
    liga(
        c.DBEdit13, c.b_almoxarifado, "CODIGO_ALMOXARIFADO",
        [empresa] {
            return pesquisaGlobal(
                QStringLiteral(
                    "select /*PRG# 1733*/ Nome \"Nome\", codigo_almoxarifado \"Código\" from "
                    "quelt_mat.v_almoxarifado  WHERE quelt.texto_pesquisa(Nome) like "
                    "quelt.texto_pesquisa(:wordsearch)  AND "
                    "CODIGO_EMPRESA = :empresa"),
                true, empresa);
        },
        &CamposMaterial::DBEdit13Exit);
    liga(
        c.DBEdit10, c.b_classificacao_fiscal, "CODIGO_CLASSIFICACAO_FISCAL",
        [] {
            // The search runs on the third column, the description, rather than the default second
            // column.
            return pesquisaGlobal2(
                QStringLiteral("Select /*PRG# 1733*/ CODIGO_CLASSIFICACAO \"Código\", codigo_ncm "
                               "\"Código NCM\", substr(DESCRICAO,1,255) \"Descrição\" From "
                               "Quelt_Fis.CLASSIFICACAO_FISCAL"),
                3);
        },
        &CamposMaterial::DBEdit10Exit);
    liga(
        c.DBEdit18, c.b_layout_exp, "ID_LAYOUT_EXP",
        [] {
            return pesquisaGlobal2(QStringLiteral(
                "Select /*PRG# 1733*/ ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\", "
                "CODIGO_EMPRESA \"Empresa\" From Quelt_Ven.LAYOUT_EXP Where ATIVO = 1"));
        },
        &CamposMaterial::DBEdit18Exit);
    // The return types of the session's company.
    liga(
        c.DBEdit37, c.b_Devolucao, "CODIGO_TIPO_DEVOLUCAO",
        [] {
            // The company here comes from a database function inside the SQL, not from a bound
            // parameter as in the warehouse lookup.
            return pesquisaGlobal2(QStringLiteral(
                "Select /*PRG# 1733*/ codigo_tipo_devolucao \"Código\", DESCRICAO \"Descrição\", "
                "CODIGO_EMPRESA \"Empresa\" From Quelt_mat.tipo_devolucao Where CODIGO_EMPRESA = "
                "COALESCE(QUELT.PKG_QUELT_Get_Empresa(), 0)"));
        },
        &CamposMaterial::DBEdit37Exit);
    liga(
        c.DBEdit24, c.B_ICMS, "CODIGO_GRUPO_ICMS",
        [] {
            const QVariant v = pesquisaGlobal(
                QStringLiteral("SELECT /*PRG# 1733*/ descricao \"Descrição\", Codigo_Grupo_Icms "
                               "\"Código\" FROM QUELT_VEN.Grupo_Icms"),
                false);
            // The ICMS group code is turned into a number, so a non-numeric code becomes 0; a null
            // result stays null, so a cancel still changes nothing.
            return v.isNull() ? v : QVariant(numero(v));
        },
        &CamposMaterial::DBEdit24Exit);
    liga(
        c.DBEdit25, c.SpeedButton10, "CODIGO_TIPO_EFD",
        [] {
            return pesquisaGlobal2(
                QStringLiteral("Select /*PRG# 1733*/ codigo_tipo_efd \"Código\", descricao "
                               "\"Descrição\" From quelt_fis.tipo_item_efd"));
        },
        &CamposMaterial::DBEdit25Exit);
    liga(
        c.DBEdit40, c.SpeedButton11, "CODIGO_GENERO",
        [] {
            return pesquisaGlobal2(
                QStringLiteral("Select /*PRG# 1733*/ codigo \"Código\", substr(descricao,1,150) "
                               "\"Descrição\" From quelt_fis.Genero_Item"));
        },
        &CamposMaterial::DBEdit40Exit);
    liga(
        c.DBEdit41, c.SpeedButton12, "CODIGO_CLASSIFICACAO",
        [] {
            return pesquisaGlobal2(
                QStringLiteral("Select /*PRG# 1733*/ codigo \"Código\", substr(descricao,1,150) "
                               "\"Descrição\" From quelt_fis.Classificacao_Item_Nfe"));
        },
        &CamposMaterial::DBEdit41Exit);
}

CamposMaterial::~CamposMaterial() = default;

// --- the pattern -------------------------------------------------------------------------------

void CamposMaterial::liga(ui::DBEdit* edit, QAbstractButton* botao, const char* coluna,
                          Consulta consulta, void (CamposMaterial::*saida)()) {
    // The button runs the full lookup; the edit's exit runs only the column's exit method, with no
    // lookup.
    editor_.ligaBotao(
        botao, [this, edit, coluna, consulta, saida] { procura(edit, coluna, consulta, saida); });
    edit->onExit = [this, saida] { (this->*saida)(); };
    edit->onKeyDown = [this, edit, botao, coluna, consulta, saida](QKeyEvent* e) {
        // F3 combined with any modifier other than the keypad one is left to default handling. A
        // plain F3 is always consumed, even when the lookup cannot run.
        if (e->key() != Qt::Key_F3 || (e->modifiers() & ~Qt::KeypadModifier)) return false;
        // The same list as the button, when the button can be pressed.
        if (botao->isEnabled() && !edit->isReadOnly()) procura(edit, coluna, consulta, saida);
        return true;
    };
}

void CamposMaterial::procura(ui::DBEdit* edit, const char* coluna, const Consulta& consulta,
                             void (CamposMaterial::*saida)()) {
    // With no row there is nowhere to write a code, so nothing happens.
    if (!registro()) return;
    // Focus moves to the edit only when it can take it, that is, when it is enabled and visible.
    if (edit->isEnabled() && edit->isVisible()) edit->setFocus(Qt::OtherFocusReason);
    // What was typed goes into the row first, so that the code chosen is not overwritten
    // when the edit is left.
    edit->updateRecord();
    const QVariant codigo = consulta();
    // On a cancelled lookup the row is left as it was and the exit method is not run.
    if (codigo.isNull()) return;
    // The exit method runs after the code is written, so it fills the dependent columns from the
    // new code.
    define(coluna, codigo);
    (this->*saida)();
}

// Every read and write of this class goes through this row, and the result may be null.
db::Query* CamposMaterial::registro() const { return editor_.MainTable.data(); }

QVariant CamposMaterial::valor(const char* coluna) const {
    return framework::valor(registro(), coluna);
}

void CamposMaterial::define(const char* coluna, const QVariant& v) {
    framework::define(registro(), coluna, v);
}

QVariant CamposMaterial::porNumero(const char* tabela, const char* campos, const char* chave,
                                   const char* coluna, const QString& condicao) const {
    // An empty code is looked up with a null key; any other code is looked up as its number, with
    // condicao as an extra filter.
    const QVariant v = valor(coluna);
    return database::BuscaValor(QLatin1String(tabela), QLatin1String(campos), QLatin1String(chave),
                                condicao, vazio(v) ? QVariant() : QVariant(numero(v)));
}

QVariant CamposMaterial::porTexto(const char* tabela, const char* campos, const char* chave,
                                  const char* coluna) const {
    // Same as porNumero, except that the key is the code's trimmed text and no extra condition is
    // used.
    const QVariant v = valor(coluna);
    return database::BuscaValor(QLatin1String(tabela), QLatin1String(campos), QLatin1String(chave),
                                {}, vazio(v) ? QVariant() : QVariant(v.toString().trimmed()));
}

// --- family ----------------------------------------------------------------------------------

void CamposMaterial::DBEdit4Exit() {
    db::Query* q = registro();
    if (!q) return;
    const QVariant codigo = valor("CODIGO_FAMILIA");
    // When the code is empty, the family editor is not opened and nothing is changed.
    if (vazio(codigo)) return;  // no family: neither part finds one
    const double familia = numero(codigo);

    // 1. A family that lacks one of its own defaults is completed first (in its editor).
    {
        // The family editor exists only inside this block, so it is gone before step 2 reads the
        // family.
        families::TF_Familia completa(&editor_);
        completa.ValidarAbrirModoEdicao(familia);
    }

    // 2. The family's name, and its defaults for a new item.
    db::Query f(database::kDataBase);
    f.setSql(QStringLiteral(
        "SELECT /*PRG# 1733*/ F.* ,L.CODIGO_LINHA ,G.CODIGO_GRUPO_ICMS ,T.CODIGO_TIPO_EFD FROM "
        "QUELT_MAT.FAMILIA F LEFT JOIN QUELT_VEN.LINHA L ON L.SEQUENCIAL_LINHA = "
        "F.SEQUENCIAL_LINHA LEFT JOIN QUELT_VEN.GRUPO_ICMS G ON G.SEQUENCIAL_GRUPO_ICMS = "
        "F.SEQUENCIAL_GRUPO_ICMS LEFT JOIN QUELT_FIS.TIPO_ITEM_EFD T ON T.ID_TIPO_ITEM_EFD = "
        "F.ID_TIPO_ITEM_EFD WHERE F.CODIGO_FAMILIA = :CODIGO_FAMILIA"));
    f.paramByName(QStringLiteral("CODIGO_FAMILIA")).setAsFloat(familia);
    f.openInSavepoint();
    // When no family has this code, FAMILIA and the defaults are left unchanged.
    if (f.isEmpty()) return;
    // Reads a column of the family row by its name.
    auto de = [&f](const char* nome) { return f.fieldByName(QLatin1String(nome)).value(); };

    define("FAMILIA", de("nome"));
    // The family name is written for every item, but the defaults are copied only into a new item.
    if (!MaterialRecord::novoItem(*q)) return;  // an existing item keeps its own values

    // Each default is copied only when the family has one, meaning a non-empty text for unit and
    // EFD type or a nonzero number for the others, and the column's exit then fills in its
    // description.
    if (!vazio(de("codigo_unidade_medida"))) {
        define("CODIGO_UNIDADE_MEDIDA", de("codigo_unidade_medida"));
        DBEdit11Exit();
    }
    if (numero(de("codigo_almoxarifado")) != 0) {
        define("CODIGO_ALMOXARIFADO", de("codigo_almoxarifado"));
        DBEdit13Exit();
    }
    // XYZ has no exit method, so only the value is copied.
    if (!vazio(de("classificacao_xyz"))) define("XYZ", de("classificacao_xyz"));
    if (numero(de("codigo_identificacao")) != 0) {
        define("CODIGO_IDENTIFICACAO", de("codigo_identificacao"));
        DBEdit3Exit();
    }
    if (numero(de("codigo_marca")) != 0) {
        define("CODIGO_MARCA", de("codigo_marca"));
        DBEdit15Exit();
    }
    if (!vazio(de("codigo_tipo_efd"))) {
        define("CODIGO_TIPO_EFD", de("codigo_tipo_efd"));
        DBEdit25Exit();
    }
    // These three are copied even when the family leaves them null, which overwrites whatever the
    // row held.
    define("APLICACAO_DIRETA", de("aplicacao_direta"));
    define("FORMA_COMPRA", de("forma_compra"));
    define("LEAD_TIME", de("lead_time"));
}

// --- the other fields --------------------------------------------------------------------------

void CamposMaterial::DBEdit5Exit() {
    if (!registro()) return;
    const QVariant familia = valor("CODIGO_FAMILIA");
    // Without a family the group name is cleared and no lookup is made.
    if (vazio(familia)) {
        define("GRUPO", QVariant());
        return;
    }
    const QVariant grupo = valor("CODIGO_GRUPO");
    db::Query g(database::kDataBase);
    g.setSql(
        QStringLiteral("select /*PRG# 1733*/ nome, ativo from quelt_mat.grupo g where "
                       "codigo_familia = :familia and codigo_grupo = :grupo"));
    g.paramByName(QStringLiteral("familia")).setAsFloat(numero(familia));
    // An empty group code binds a null parameter, so this query's row carries no group name.
    if (vazio(grupo))
        g.paramByName(QStringLiteral("grupo")).clear();
    else
        g.paramByName(QStringLiteral("grupo")).setAsFloat(numero(grupo));
    g.openInSavepoint();
    const bool existe = !g.isEmpty();
    define("GRUPO", existe ? g.fieldByName(QStringLiteral("nome")).value() : QVariant());
    // The active flag is read only when a row was found; a missing group counts as inactive.
    const bool ativo = existe && g.fieldByName(QStringLiteral("ativo")).asFloat() != 0;
    // The message only; the save refuses an inactive group.
    if (!ativo && numero(grupo) != 0)
        ui::showError(tr("ATENÇÃO: O grupo informado não está ativo !"));
}

void CamposMaterial::DBEdit3Exit() {
    // The identification code is looked up as a number.
    define("DESCRICAO_IDENTIFICACAO", porNumero("Quelt_Mat.Identificacao", "descricao",
                                                "codigo_identificacao", "CODIGO_IDENTIFICACAO"));
}

void CamposMaterial::DBEdit15Exit() {
    define("DESCRICAO_MARCA",
           porNumero("Quelt_Mat.Marca", "descricao", "codigo_marca", "CODIGO_MARCA"));
}

void CamposMaterial::DBEdit11Exit() {
    // The unit code is a text key, so porTexto is used.
    define("UNIDADE_MEDIDA", porTexto("Quelt_Mat.Unidade_Medida", "descricao",
                                      "codigo_unidade_medida", "CODIGO_UNIDADE_MEDIDA"));
}

void CamposMaterial::DBEdit13Exit() {
    // A warehouse of another company shows no name.
    define(
        "NOME_ALMOXARIFADO",
        porNumero("Quelt_Mat.v_Almoxarifado", "nome", "codigo_almoxarifado", "CODIGO_ALMOXARIFADO",
                  QStringLiteral("CODIGO_EMPRESA = QUELT.PKG_QUELT_Get_Empresa()")));
}

void CamposMaterial::DBEdit10Exit() {
    // The NCM is never typed: it comes from the classification.
    if (vazio(valor("CODIGO_CLASSIFICACAO_FISCAL"))) {
        // ID_CLASSIFICACAO_FISCAL is not cleared here.
        define("DESCRICAO_CLASSIFICACAO_FISCAL", QVariant());
        define("CODIGO_NCM", QVariant());
        return;
    }
    const char* tabela = "QUELT_FIS.CLASSIFICACAO_FISCAL";
    // Three lookups on the same classification row read its description (first 255 characters),
    // its id and its NCM.
    define("DESCRICAO_CLASSIFICACAO_FISCAL",
           porTexto(tabela, "SUBSTR(DESCRICAO,1,255)", "CODIGO_CLASSIFICACAO",
                    "CODIGO_CLASSIFICACAO_FISCAL"));
    define("ID_CLASSIFICACAO_FISCAL",
           porTexto(tabela, "id_classificacao_fiscal", "CODIGO_CLASSIFICACAO",
                    "CODIGO_CLASSIFICACAO_FISCAL"));
    define("CODIGO_NCM", porTexto("QUELT_FIS.Classificacao_Fiscal", "CODIGO_NCM",
                                  "Codigo_Classificacao", "CODIGO_CLASSIFICACAO_FISCAL"));
}

QString CamposMaterial::layoutInativo(const QString& layout) {
    // The layout's text is put in place of %1.
    return tr("O Layout (%1) encontra-se inativo! Por favor, verifique! ").arg(layout);
}

void CamposMaterial::DBEdit18Exit() {
    const QVariant layout = valor("ID_LAYOUT_EXP");
    // An empty layout skips the check. The abort comes before the description is written, so
    // DESCRICAO_LAYOUT_EXP keeps its old value.
    if (!vazio(layout) && database::LayoutExpAtivo(numero(layout)) == 0) {
        ui::showError(layoutInativo(layout.toString()));
        // The edit keeps the focus.
        throw ui::SilentAbort();
    }
    define("DESCRICAO_LAYOUT_EXP",
           porNumero("QUELT_VEN.LAYOUT_EXP", "DESCRICAO", "ID_LAYOUT_EXP", "ID_LAYOUT_EXP"));
}

void CamposMaterial::DBEdit37Exit() {
    // Of any company: the save checks the company.
    if (vazio(valor("CODIGO_TIPO_DEVOLUCAO"))) {
        define("DESCRICAO_TIPO_DEVOLUCAO", QVariant());
        return;
    }
    define("DESCRICAO_TIPO_DEVOLUCAO", porNumero("QUELT_MAT.TIPO_DEVOLUCAO", "DESCRICAO",
                                                 "CODIGO_TIPO_DEVOLUCAO", "CODIGO_TIPO_DEVOLUCAO"));
}

void CamposMaterial::DBEdit24Exit() {
    // The stored sequence of the group is derived by the save.
    define("DESCRICAO",
           porTexto("QUELT_VEN.Grupo_Icms", "Descricao", "Codigo_Grupo_Icms", "CODIGO_GRUPO_ICMS"));
}

void CamposMaterial::DBEdit25Exit() {
    const char* tabela = "quelt_fis.tipo_item_efd";
    // Two lookups on the EFD type row read its description and its id.
    define("DESC_TIPO_EFD", porTexto(tabela, "descricao", "codigo_tipo_efd", "CODIGO_TIPO_EFD"));
    define("ID_TIPO_ITEM_EFD",
           porTexto(tabela, "Id_Tipo_Item_Efd", "codigo_tipo_efd", "CODIGO_TIPO_EFD"));
}

void CamposMaterial::DBEdit40Exit() {
    const char* tabela = "quelt_fis.Genero_Item";
    // Two lookups on the genre row read its description and its id.
    define("DESC_GENERO", porTexto(tabela, "descricao", "codigo", "CODIGO_GENERO"));
    define("ID_GENERO_ITEM", porTexto(tabela, "id_genero_item", "codigo", "CODIGO_GENERO"));
}

void CamposMaterial::DBEdit41Exit() {
    const char* tabela = "quelt_fis.Classificacao_Item_Nfe";
    // Two lookups on the NF-e classification row read its description and its id.
    define("DESC_CLASSIFICACAO", porTexto(tabela, "descricao", "codigo", "CODIGO_CLASSIFICACAO"));
    define("ID_CLASSIFICACAO_ITEM_NFE",
           porTexto(tabela, "id_classificacao_item_nfe", "codigo", "CODIGO_CLASSIFICACAO"));
}

}  // namespace trevalto::supplies
