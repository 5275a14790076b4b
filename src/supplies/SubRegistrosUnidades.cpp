/*
 * Connects three sub-record lists of the material editor (purchase-unit conversions, equivalent
 * units and dated notes) to their update statements, row defaults, one-row editor forms and list
 * buttons. The constructor puts each of the editor's queries into cached updates through its
 * UpdateSql and hooks its afterInsert rule, plus a beforePost rule for conversions only. Add
 * buttons first ask the editor to prepare the list, while modify and delete buttons first check
 * that a row is shown. Each button then hands the query to its row editor. Every new row takes the
 * material code from the editor at the moment it is inserted.
 */
#include "supplies/SubRegistrosUnidades.h"

#include "database/SharedRoutines.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/SilentAbort.h"
#include "supplies/ListaSubRegistro.h"
#include "supplies/TF_SuprimentosDetalhe.h"
#include "supplies/TF_SuprimentosDetalheConversaoUnidade.h"
#include "supplies/TF_SuprimentosDetalheObservacao.h"
#include "supplies/TF_SuprimentosDetalheUnidadeEquivalente.h"
#include "ui_TF_SuprimentosDetalhe.h"

namespace trevalto::supplies {

// Parented to the editor, so it is destroyed with it; the editor's queries, data sources and
// controls must already exist, since they are dereferenced below.
SubRegistrosUnidades::SubRegistrosUnidades(TF_SuprimentosDetalhe& editor)
    : QObject(&editor), editor_(editor) {
    setObjectName(QStringLiteral("SubRegistrosUnidades"));

    // --- purchase-unit conversions: a null factor or flag is stored as 0 ---------------------
    Upd_Conversao_Unidade.insertSql = QStringLiteral(
        "insert /*PRG# 1733*/ into QUELT_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, "
        "UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO, UNIDADE_DEFAULT) values (:CODIGO_MATERIAL, "
        ":UNIDADE_MEDIDA_CONVERSAO, COALESCE(CAST(:FATOR_CONVERSAO AS numeric),0), "
        "COALESCE(CAST(:UNIDADE_DEFAULT AS numeric),0) )");
    // Rows are found by their old key pair, so changing the unit of a row rewrites that row's key
    // instead of adding a second row.
    Upd_Conversao_Unidade.modifySql = QStringLiteral(
        "update /*PRG# 1733*/ QUELT_MAT.CONVERSAO_UNIDADE set CODIGO_MATERIAL = :CODIGO_MATERIAL, "
        "UNIDADE_MEDIDA_CONVERSAO = :UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO = "
        ":FATOR_CONVERSAO, UNIDADE_DEFAULT = :UNIDADE_DEFAULT where CODIGO_MATERIAL = "
        ":OLD_CODIGO_MATERIAL and UNIDADE_MEDIDA_CONVERSAO = :OLD_UNIDADE_MEDIDA_CONVERSAO");
    Upd_Conversao_Unidade.deleteSql = QStringLiteral(
        "delete /*PRG# 1733*/ from QUELT_MAT.CONVERSAO_UNIDADE where CODIGO_MATERIAL = "
        ":OLD_CODIGO_MATERIAL and UNIDADE_MEDIDA_CONVERSAO = :OLD_UNIDADE_MEDIDA_CONVERSAO");
    db::Query& conversao = *editor.Q_Conversao_Unidade;
    conversao.setCachedUpdates(true);
    conversao.setUpdateObject(&Upd_Conversao_Unidade);
    conversao.fieldDef(QStringLiteral("FATOR_CONVERSAO")).displayFormat =
        QStringLiteral("##,##0.0000");
    // Only this list has a beforePost rule; equivalent units and notes post without any check
    // here.
    conversao.afterInsert = [this](db::Query& q) { Q_Conversao_UnidadeAfterInsert(q); };
    conversao.beforePost = [this](db::Query& q) { Q_Conversao_UnidadeBeforePost(q); };

    // --- equivalent units ---------------------------------------------------------------------
    Upd_Unidade_Equivalente.insertSql = QStringLiteral(
        "insert /*PRG# 1733*/ into QUELT_MAT.UNIDADE_EQUIVALENTE (ID_UNIDADE_EQUIVALENTE, "
        "CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, FATOR_CONVERSAO, METODO_CONVERSAO_UNIDADE) "
        "values (:ID_UNIDADE_EQUIVALENTE, :CODIGO_MATERIAL, :CODIGO_UNIDADE_MEDIDA, "
        ":FATOR_CONVERSAO, :METODO_CONVERSAO_UNIDADE)");
    // Keyed by ID alone, and unlike the conversion update this statement never rewrites
    // CODIGO_MATERIAL.
    Upd_Unidade_Equivalente.modifySql = QStringLiteral(
        "update /*PRG# 1733*/ QUELT_MAT.UNIDADE_EQUIVALENTE set CODIGO_UNIDADE_MEDIDA = "
        ":CODIGO_UNIDADE_MEDIDA, FATOR_CONVERSAO = :FATOR_CONVERSAO, METODO_CONVERSAO_UNIDADE = "
        ":METODO_CONVERSAO_UNIDADE where ID_UNIDADE_EQUIVALENTE = :OLD_ID_UNIDADE_EQUIVALENTE");
    Upd_Unidade_Equivalente.deleteSql = QStringLiteral(
        "delete /*PRG# 1733*/ from QUELT_MAT.UNIDADE_EQUIVALENTE where ID_UNIDADE_EQUIVALENTE = "
        ":OLD_ID_UNIDADE_EQUIVALENTE");
    db::Query& equivalente = *editor.Q_Unidade_Equivalente;
    equivalente.setCachedUpdates(true);
    equivalente.setUpdateObject(&Upd_Unidade_Equivalente);
    // Six decimals here, against four for the conversion factors above.
    equivalente.fieldDef(QStringLiteral("FATOR_CONVERSAO")).displayFormat =
        QStringLiteral(",0.000000");
    equivalente.afterInsert = [this](db::Query& q) { Q_Unidade_EquivalenteAfterInsert(q); };

    // --- dated notes: date and user are the database's ----------------------------------------
    Upd_Observacao_Material.insertSql = QStringLiteral(
        "insert /*PRG# 1733*/ into QUELT_MAT.OBSERVACAO_MATERIAL (ID_OBSERVACAO_MATERIAL, "
        "CODIGO_MATERIAL, OBSERVACAO) values (:ID_OBSERVACAO_MATERIAL, :CODIGO_MATERIAL, "
        ":OBSERVACAO)");
    Upd_Observacao_Material.modifySql = QStringLiteral(
        "update /*PRG# 1733*/ QUELT_MAT.OBSERVACAO_MATERIAL set CODIGO_MATERIAL = "
        ":CODIGO_MATERIAL, OBSERVACAO = :OBSERVACAO where ID_OBSERVACAO_MATERIAL = "
        ":OLD_ID_OBSERVACAO_MATERIAL");
    Upd_Observacao_Material.deleteSql = QStringLiteral(
        "delete /*PRG# 1733*/ from QUELT_MAT.OBSERVACAO_MATERIAL where ID_OBSERVACAO_MATERIAL = "
        ":OLD_ID_OBSERVACAO_MATERIAL");
    db::Query& observacao = *editor.Q_Observacao_Material;
    observacao.setCachedUpdates(true);
    observacao.setUpdateObject(&Upd_Observacao_Material);
    observacao.afterInsert = [this](db::Query& q) { Q_Observacao_MaterialAfterInsert(q); };

    // --- the editors of one row ---------------------------------------------------------------
    F_SuprimentosDetalheConversaoUnidade =
        new TF_SuprimentosDetalheConversaoUnidade(editor, editor.DS_Conversao_Unidade, &editor);
    F_SuprimentosDetalheUnidadeEquivalente =
        new TF_SuprimentosDetalheUnidadeEquivalente(editor, editor.DS_Unidade_Equivalente, &editor);
    F_SuprimentosDetalheObservacao =
        new TF_SuprimentosDetalheObservacao(editor, editor.DS_Observacao_Material, &editor);

    // --- the lists: buttons, menus, double clicks -----------------------------------------------
    Ui::TF_SuprimentosDetalhe& c = editor.controls();
    // The conversion list alone passes ComAceleradores; the notes list passes Sempre where the
    // other two pass SoComBotaoHabilitado. The ListaSubRegistro objects are not kept in any member
    // of this class.
    new ListaSubRegistro(
        editor, c.grdConversaoUnidade, {c.b_adiciona, [this] { b_adiciona_Click(); }},
        {c.b_modifica, [this] { b_modifica_Click(); }}, {c.b_exclui, [this] { b_exclui_Click(); }},
        ListaSubRegistro::SoComBotaoHabilitado, ListaSubRegistro::ComAceleradores);
    new ListaSubRegistro(editor, c.grdUnidadeEquivalente,
                         {c.b_add_equivalente, [this] { b_add_equivalente_Click(); }},
                         {c.b_upd_equivalente, [this] { b_upd_equivalente_Click(); }},
                         {c.b_del_equivalente, [this] { b_del_equivalente_Click(); }},
                         ListaSubRegistro::SoComBotaoHabilitado);
    new ListaSubRegistro(
        editor, c.grdObservacao, {c.b_AdicionaObservacao, [this] { b_AdicionaObservacao_Click(); }},
        {c.b_ModificaObservacao, [this] { b_ModificaObservacao_Click(); }},
        {c.b_ExcluiObservacao, [this] { b_ExcluiObservacao_Click(); }}, ListaSubRegistro::Sempre);
}

SubRegistrosUnidades::~SubRegistrosUnidades() = default;

// False for a null pointer, a closed query or an empty one, so modify and delete on an empty list
// open nothing.
bool SubRegistrosUnidades::temLinha(const db::Query* lista) {
    return lista && lista->active() && !lista->isEmpty();
}

// --- new rows and checks -------------------------------------------------------------------------

void SubRegistrosUnidades::Q_Conversao_UnidadeAfterInsert(db::Query& q) {
    // Filled as soon as the row is inserted, so it holds the editor's current code even for an
    // item that preparaAdicao has just saved.
    q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).setValue(editor_.codigoMaterial());
    // A new conversion is not the default unit until its editor sets the flag.
    q.fieldByName(QStringLiteral("UNIDADE_DEFAULT")).setValue(0);
}

void SubRegistrosUnidades::Q_Conversao_UnidadeBeforePost(db::Query& q) {
    // DESCRICAO_DEFAULT is set before the factor check, so it changes even when the post is
    // refused. Only exactly 1 reads as Sim: a null, 0 or 2 flag gives Não.
    const db::Field& padrao = q.fieldByName(QStringLiteral("UNIDADE_DEFAULT"));
    // The list's own words for the flag, as its statement reads them.
    q.fieldByName(QStringLiteral("DESCRICAO_DEFAULT"))
        .setValue(!padrao.isNull() && padrao.asFloat() == 1 ? QStringLiteral("Sim")
                                                            : QStringLiteral("Não"));
    const db::Field& fator = q.fieldByName(QStringLiteral("FATOR_CONVERSAO"));
    // The negated comparison also refuses a NaN factor. For example, 0.5 passes, while null, 0 and
    // -2 are refused.
    if (fator.isNull() || !(fator.asFloat() > 0)) {
        ui::showWarning(tr("Atenção! O Fator de Conversão tem que ser maior que zero"),
                        tr("Atenção"));
        // Thrown out of beforePost, it keeps the row from posting; the warning has already been
        // shown.
        throw ui::SilentAbort();
    }
}

void SubRegistrosUnidades::Q_Unidade_EquivalenteAfterInsert(db::Query& q) {
    // Unlike conversions, which are keyed by material and unit, these rows take their own key from
    // a sequence as soon as they are inserted.
    q.fieldByName(QStringLiteral("ID_UNIDADE_EQUIVALENTE"))
        .setValue(database::ProximaSequencia(QStringLiteral("quelt_mat.sq_unidade_equivalente")));
    q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).setValue(editor_.codigoMaterial());
    // A new equivalent unit starts with factor 0 and method E; nothing in this class checks the
    // factor of this list before posting.
    q.fieldByName(QStringLiteral("FATOR_CONVERSAO")).setValue(0);
    q.fieldByName(QStringLiteral("METODO_CONVERSAO_UNIDADE")).setValue(QStringLiteral("E"));
}

void SubRegistrosUnidades::Q_Observacao_MaterialAfterInsert(db::Query& q) {
    // Notes get their own sequence key here; their date and user are never set on the client.
    q.fieldByName(QStringLiteral("ID_OBSERVACAO_MATERIAL"))
        .setValue(database::ProximaSequencia(QStringLiteral("QUELT_MAT.SQ_OBSERVACAO_MATERIAL")));
    q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).setValue(editor_.codigoMaterial());
}

// --- purchase-unit conversions -------------------------------------------------------------------

void SubRegistrosUnidades::b_adiciona_Click() {
    // The item is saved first without the default-unit check: a new item gets its first
    // conversion here.
    if (!editor_.preparaAdicao(editor_.Q_Conversao_Unidade, 1)) return;
    // Reached only when preparaAdicao accepted the list; the form then works on the new row of
    // this query.
    F_SuprimentosDetalheConversaoUnidade->NovoRegistro(*editor_.Q_Conversao_Unidade);
}

void SubRegistrosUnidades::b_modifica_Click() {
    // Modify and delete both need a shown row; the row editor then works on the query's current
    // record.
    if (!temLinha(editor_.Q_Conversao_Unidade)) return;
    F_SuprimentosDetalheConversaoUnidade->AlteraRegistro(*editor_.Q_Conversao_Unidade);
}

void SubRegistrosUnidades::b_exclui_Click() {
    if (!temLinha(editor_.Q_Conversao_Unidade)) return;
    F_SuprimentosDetalheConversaoUnidade->ExcluiRegistro(*editor_.Q_Conversao_Unidade);
}

// --- equivalent units ----------------------------------------------------------------------------

void SubRegistrosUnidades::b_add_equivalente_Click() {
    // The item's save checks its default purchase unit: without one nothing opens.
    if (!editor_.preparaAdicao(editor_.Q_Unidade_Equivalente, 0)) return;
    F_SuprimentosDetalheUnidadeEquivalente->NovoRegistro(*editor_.Q_Unidade_Equivalente);
}

void SubRegistrosUnidades::b_upd_equivalente_Click() {
    if (!temLinha(editor_.Q_Unidade_Equivalente)) return;
    F_SuprimentosDetalheUnidadeEquivalente->AlteraRegistro(*editor_.Q_Unidade_Equivalente);
}

void SubRegistrosUnidades::b_del_equivalente_Click() {
    if (!temLinha(editor_.Q_Unidade_Equivalente)) return;
    F_SuprimentosDetalheUnidadeEquivalente->ExcluiRegistro(*editor_.Q_Unidade_Equivalente);
}

// --- dated notes: never a save of the item -------------------------------------------------------

void SubRegistrosUnidades::b_AdicionaObservacao_Click() {
    // Unlike the other two add buttons there is no preparaAdicao. When listaDoItem reports that
    // the notes list is not the current item's, the list is reopened, and the new note opens in
    // either case.
    db::Query* lista = editor_.Q_Observacao_Material;
    if (!editor_.listaDoItem(lista)) editor_.reabre(lista);
    F_SuprimentosDetalheObservacao->NovoRegistro(*lista);
}

void SubRegistrosUnidades::b_ModificaObservacao_Click() {
    if (!temLinha(editor_.Q_Observacao_Material)) return;
    F_SuprimentosDetalheObservacao->AlteraRegistro(*editor_.Q_Observacao_Material);
}

void SubRegistrosUnidades::b_ExcluiObservacao_Click() {
    if (!temLinha(editor_.Q_Observacao_Material)) return;
    F_SuprimentosDetalheObservacao->ExcluiRegistro(*editor_.Q_Observacao_Material);
}

}  // namespace trevalto::supplies
