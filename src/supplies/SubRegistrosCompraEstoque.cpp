/*
 * Connects the material editor's supplier list (Q_Fornecimento) and warehouse list
 * (Q_Enderecamento) to their dialogs, button bars and row rules. The constructor gives the
 * supplier query cached-update statements and attaches insert, post and scroll hooks to both
 * queries. It also builds the two dialogs and two ListaSubRegistro bars. A supplier row gets a
 * sequence key and the item's code when inserted, and is refused before posting when another row
 * repeats its supplier code. Removing a supplier deletes its rows directly and rereads the list. A
 * warehouse row is checked for company permission, for a repeated warehouse and for its typed
 * address; it may be changed or removed only through alteravel. Helper statements are built on
 * first use by consulta and kept in members.
 */
#include "supplies/SubRegistrosCompraEstoque.h"

#include <QAbstractButton>
#include <QToolButton>

#include "database/SharedRoutines.h"
#include "platform/db/Sql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/SilentAbort.h"
#include "supplies/CamposSubRegistro.h"
#include "supplies/ListaSubRegistro.h"
#include "supplies/TF_SuprimentosDetalhe.h"
#include "supplies/TF_SuprimentosDetalheEnderecamento.h"
#include "supplies/TF_SuprimentosDetalheFornecimento.h"
#include "ui_TF_SuprimentosDetalhe.h"
#include "ui_TF_SuprimentosDetalheEnderecamento.h"

namespace trevalto::supplies {

using namespace subregistro;

namespace {

// Builds the query and sets its SQL only on the first call, keeping it in q so later calls reuse
// it. The sql argument is ignored once q exists. Every call closes the query, so the caller always
// gets one ready for binding and opening.
db::Query* consulta(std::unique_ptr<db::Query>& q, const QString& sql) {
    if (!q) {
        q = std::make_unique<db::Query>(database::kDataBase);
        q->setSql(sql);
    }
    q->close();
    return q.get();
}

// A number of a row bound as a number, an empty one as null.
void ligaNumero(db::Query& q, const char* parametro, const QVariant& v) {
    // An empty value becomes a null parameter. Any SQL comparison such as codigo = :codigo then
    // matches no row, so the lookups below find nothing for an empty code.
    db::Param& p = q.paramByName(QLatin1String(parametro));
    if (vazio(v))
        p.clear();
    else
        p.setAsFloat(numero(v));
}

}  // namespace

// Parented to the editor, so Qt deletes this object together with the editor.
SubRegistrosCompraEstoque::SubRegistrosCompraEstoque(TF_SuprimentosDetalhe& editor)
    : QObject(&editor), editor_(editor) {
    setObjectName(QStringLiteral("SubRegistrosCompraEstoque"));
    Ui::TF_SuprimentosDetalhe& c = editor.controls();

    // The supplier list writes through its own statements.
    Upd_Fornecimento.insertSql = QStringLiteral(
        "insert /*PRG# 1733*/ into QUELT_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, "
        "CODIGO_FORNECEDOR, CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
        "CODIGO_MATERIAL_FORNECEDOR, CATEGORIA, SUBCATEGORIA, GRUPO, SUBGRUPO) values "
        "(:SEQUENCIAL_MATERIAL_FORNECEDOR, :CODIGO_FORNECEDOR, :CODIGO_MATERIAL, :DESCRICAO, "
        ":CODIGO_UNIDADE_MEDIDA, :CODIGO_MATERIAL_FORNECEDOR, :CATEGORIA, :SUBCATEGORIA, :GRUPO, "
        ":SUBGRUPO)");
    // The where clause binds the row's previous key, so an edit still reaches the stored row.
    Upd_Fornecimento.modifySql = QStringLiteral(
        "update /*PRG# 1733*/ QUELT_MAT.MATERIAL_FORNECEDOR set CODIGO_FORNECEDOR = "
        ":CODIGO_FORNECEDOR, CODIGO_MATERIAL = :CODIGO_MATERIAL, DESCRICAO = :DESCRICAO, "
        "CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR = "
        ":CODIGO_MATERIAL_FORNECEDOR, CATEGORIA = :CATEGORIA, SUBCATEGORIA = :SUBCATEGORIA, "
        "GRUPO = :GRUPO, SUBGRUPO = :SUBGRUPO where SEQUENCIAL_MATERIAL_FORNECEDOR = "
        ":OLD_SEQUENCIAL_MATERIAL_FORNECEDOR");
    // The list removes a supplier with its own statement (all the supplier's rows of the item);
    // this one only names the row's key.
    Upd_Fornecimento.deleteSql = QStringLiteral(
        "delete /*PRG# 1733*/ from QUELT_MAT.MATERIAL_FORNECEDOR where "
        "SEQUENCIAL_MATERIAL_FORNECEDOR = :OLD_SEQUENCIAL_MATERIAL_FORNECEDOR");
    // With cached updates, inserts and edits stay in the query and are written later through
    // Upd_Fornecimento, not as each row is posted.
    db::Query* fornecimento = editor.Q_Fornecimento;
    fornecimento->setCachedUpdates(true);
    fornecimento->setUpdateObject(&Upd_Fornecimento);
    fornecimento->afterInsert = [this](db::Query& q) { Q_FornecimentoAfterInsert(q); };
    fornecimento->beforePost = [this](db::Query& q) { Q_FornecimentoBeforePost(q); };

    // Minimum and maximum stock show two decimals with thousands grouping.
    db::Query* enderecamento = editor.Q_Enderecamento;
    for (const char* nome : {"ESTOQUE_MINIMO", "ESTOQUE_MAXIMO"})
        enderecamento->fieldDef(QLatin1String(nome)).displayFormat =
            QStringLiteral("##,###,##0.00");
    enderecamento->afterInsert = [this](db::Query& q) { Q_EnderecamentoAfterInsert(q); };
    enderecamento->beforePost = [this](db::Query& q) { Q_EnderecamentoBeforePost(q); };
    enderecamento->afterScroll = [this](db::Query& q) { Q_EnderecamentoAfterScroll(q); };

    F_SuprimentosDetalheFornecimento =
        new TF_SuprimentosDetalheFornecimento(editor.DS_Fornecimento, &editor);
    F_SuprimentosDetalheEnderecamento = new TF_SuprimentosDetalheEnderecamento(editor);

    // The supplier bar uses Sempre; the warehouse bar uses SoComBotaoHabilitado.
    new ListaSubRegistro(
        editor, c.grdFornecedores,
        {c.btnAddMaterialFornecedor, [this] { btnAddMaterialFornecedorClick(); }},
        {c.btnAlterarMaterialFornecedor, [this] { btnAlterarMaterialFornecedorClick(); }},
        {c.btnExcluirMaterialFornecedor, [this] { btnExcluirMaterialFornecedorClick(); }},
        ListaSubRegistro::Sempre);
    new ListaSubRegistro(
        editor, c.grdEnderecamento, {c.b_Adiciona1, [this] { b_Adiciona1Click(); }},
        {c.b_Modifica1, [this] { b_Modifica1Click(); }},
        {c.b_Exclui1, [this] { b_Exclui1Click(); }}, ListaSubRegistro::SoComBotaoHabilitado);
    // A double click on the stock of a warehouse modifies that warehouse's settings, as the
    // warehouse list's own double click does (only while its modify button is enabled).
    ui::guardedConnect(c.grdEstoque, &QAbstractItemView::doubleClicked, this, [this] {
        // Controls and queries are read from editor_ at click time, not captured when the
        // connection is made.
        Ui::TF_SuprimentosDetalhe& c = editor_.controls();
        db::Query* estoque = editor_.Q_Estoque;
        db::Query* lista = editor_.Q_Enderecamento;
        // A read-only editor ignores the double click before any list is read.
        if (editor_.somenteLeitura()) return;
        // The warehouse list may not have been read yet if its tab was never entered.
        if (!lista->active()) editor_.reabre(lista);
        // A warehouse with stock but without settings of its own has nothing to modify: the
        // editor never opens on another warehouse's row.
        if (!estoque->active() || estoque->isEmpty() || lista->isEmpty() ||
            !lista->locate(QStringLiteral("CODIGO_ALMOXARIFADO"),
                           {estoque->fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).value()}))
            return;
        // locate has moved the warehouse list, and its scroll hook has set this button from
        // alteravel for the new row. The button therefore decides whether the modify goes ahead.
        if (c.b_Modifica1->isEnabled()) b_Modifica1Click();
    });
}

SubRegistrosCompraEstoque::~SubRegistrosCompraEstoque() = default;

// --- suppliers ---------------------------------------------------------------------------------

void SubRegistrosCompraEstoque::btnAddMaterialFornecedorClick() {
    // The item is saved first: without a default purchase unit it is refused, and nothing opens.
    if (!editor_.preparaAdicao(editor_.Q_Fornecimento, 0)) return;
    // The dialog receives the supplier list itself and adds the new row to it.
    F_SuprimentosDetalheFornecimento->NovoRegistro(*editor_.Q_Fornecimento);
}

void SubRegistrosCompraEstoque::btnAlterarMaterialFornecedorClick() {
    db::Query* lista = editor_.Q_Fornecimento;
    // A closed or empty list has no row to change.
    if (!lista->active() || lista->isEmpty()) return;
    F_SuprimentosDetalheFornecimento->AlteraRegistro(*lista);
}

void SubRegistrosCompraEstoque::btnExcluirMaterialFornecedorClick() {
    db::Query* lista = editor_.Q_Fornecimento;
    if (!lista->active() || lista->isEmpty()) return;
    if (ui::ask(tr("Deseja excluir o(s) registro(s)?"), ui::Buttons::YesNo) != ui::Button::Yes)
        return;
    // Every row of this supplier for the item, at once: not through the list's cache, and
    // without the item's commit hook.
    db::Query* exclusao = consulta(
        exclusao_,
        QStringLiteral("DELETE /*PRG# 1733*/ FROM QUELT_MAT.Material_Fornecedor  WHERE "
                       "codigo_fornecedor in (:codigo_fornecedor)    AND codigo_material = "
                       ":codigo_material "));
    // Only the selected row's supplier is bound, so the in-list holds a single value.
    ligaNumero(*exclusao, "codigo_fornecedor", valor(lista, "CODIGO_FORNECEDOR"));
    ligaNumero(*exclusao, "codigo_material", editor_.codigoMaterial());
    db::Database& base = exclusao->database();
    // The database is made ready for a transaction before one is opened for the delete.
    base.requireUsableTransaction();
    db::Transaction transacao(base);
    exclusao->execSql();
    transacao.commit();
    // The list shows what is left.
    editor_.reabre(lista);
}

// The key comes from the sequence as soon as the row is inserted, so the cached row already has
// its key. The update statement's where clause and the duplicate check below both rely on it.
void SubRegistrosCompraEstoque::Q_FornecimentoAfterInsert(db::Query& q) {
    db::Query* sequencia = consulta(
        sequencia_, QStringLiteral("SELECT /*PRG# 1733*/ "
                                   "nextval('quelt_mat.sq_material_fornecedor') AS RESULT"));
    sequencia->open();
    const QVariant codigo = editor_.codigoMaterial();
    q.fieldByName(QStringLiteral("SEQUENCIAL_MATERIAL_FORNECEDOR"))
        .setValue(sequencia->fieldByName(QStringLiteral("RESULT")).value());
    sequencia->close();
    q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).setValue(codigo);
    // The supplier's material code starts as the item's own code, formatted by db::formatNumber,
    // or null when the item has no code.
    q.fieldByName(QStringLiteral("CODIGO_MATERIAL_FORNECEDOR"))
        .setValue(codigo.isNull() ? QVariant() : QVariant(db::formatNumber(codigo.toDouble())));
}

// Looks for another stored row with the same material, supplier and supplier's material code. The
// <> on the sequence excludes the row being posted. Only stored rows are seen here, not other rows
// still in the cache.
void SubRegistrosCompraEstoque::Q_FornecimentoBeforePost(db::Query& q) {
    db::Query* duplicado =
        consulta(duplicado_,
                 QStringLiteral("select /*PRG# 1733*/ 1 from quelt_mat.material_fornecedor where "
                                "codigo_material = :codigo_material and codigo_fornecedor = "
                                ":codigo_fornecedor and codigo_material_fornecedor = "
                                ":codigo_material_fornecedor and sequencial_material_fornecedor <> "
                                ":sequencial_material_fornecedor"));
    for (const char* numerico :
         {"codigo_material", "codigo_fornecedor", "sequencial_material_fornecedor"})
        ligaNumero(*duplicado, numerico, valor(&q, numerico));
    duplicado->paramByName(QStringLiteral("codigo_material_fornecedor"))
        .setAsString(valor(&q, "CODIGO_MATERIAL_FORNECEDOR").toString());
    duplicado->openInSavepoint();
    const bool existe = !duplicado->isEmpty();
    duplicado->close();
    // abortWith shows the error and stops the post, so the row stays in edit.
    if (existe)
        ui::abortWith(
            ui::MessageKind::Error,
            tr("Atenção! Este material já está cadastrado para este fornecedor! Por favor, "
               "verifique!"));
}

// --- warehouses --------------------------------------------------------------------------------

void SubRegistrosCompraEstoque::b_Adiciona1Click() {
    // As with suppliers, the item is saved first; if that fails, the dialog is not opened.
    if (!editor_.preparaAdicao(editor_.Q_Enderecamento, 0)) return;
    F_SuprimentosDetalheEnderecamento->NovoRegistro(*editor_.Q_Enderecamento);
}

void SubRegistrosCompraEstoque::b_Modifica1Click() {
    db::Query* lista = editor_.Q_Enderecamento;
    // Pressed before the tab was entered, the list is read first; its row may then be one that
    // cannot be changed.
    if (!lista->active()) editor_.reabre(lista);
    // Rows of a company the user may not work with, and all rows in a read-only editor, are left
    // untouched.
    if (!alteravel(*lista)) return;
    F_SuprimentosDetalheEnderecamento->AlteraRegistro(*lista);
}

void SubRegistrosCompraEstoque::b_Exclui1Click() {
    db::Query* lista = editor_.Q_Enderecamento;
    if (!lista->active()) editor_.reabre(lista);
    if (!alteravel(*lista)) return;
    // A warehouse in which the item has moved keeps its settings.
    db::Query* movimentos = consulta(
        movimentos_,
        QStringLiteral("select /*PRG# 1733*/ 1 from Quelt_mat.conta_corrente_estoque where "
                       "codigo_material = :material and codigo_almoxarifado = :almoxarifado "
                       "LIMIT 1"));
    ligaNumero(*movimentos, "material", editor_.codigoMaterial());
    ligaNumero(*movimentos, "almoxarifado", valor(lista, "CODIGO_ALMOXARIFADO"));
    movimentos->openInSavepoint();
    const bool movimentado = !movimentos->isEmpty();
    movimentos->close();
    // The abort comes before ExcluiRegistro, so the dialog never sees a warehouse that has moved
    // stock.
    if (movimentado) ui::abortWith(ui::MessageKind::Error, tr("Este item não pode ser excluido! "));
    F_SuprimentosDetalheEnderecamento->ExcluiRegistro(*lista);
}

// A new warehouse row starts with zero minimum and maximum stock and is marked active (1).
void SubRegistrosCompraEstoque::Q_EnderecamentoAfterInsert(db::Query& q) {
    const db::Query* material = editor_.MainTable.data();
    q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).setValue(editor_.codigoMaterial());
    q.fieldByName(QStringLiteral("ESTOQUE_MINIMO")).setValue(0.0);
    q.fieldByName(QStringLiteral("ESTOQUE_MAXIMO")).setValue(0.0);
    q.fieldByName(QStringLiteral("ATIVO")).setValue(1.0);
    // The identification columns are copied from the item only when the row's query has them;
    // missing fields are skipped.
    for (const char* copia : {"CODIGO_IDENTIFICACAO", "XYZ", "DESCRICAO_IDENTIFICACAO"})
        if (db::Field* f = q.findField(QLatin1String(copia))) f->setValue(valor(material, copia));
}

void SubRegistrosCompraEstoque::Q_EnderecamentoBeforePost(db::Query& q) {
    auto& campos = F_SuprimentosDetalheEnderecamento->controls();
    // 1. A warehouse of a company the user may work with.
    db::Query* almoxarifado = consulta(
        almoxarifado_,
        QStringLiteral("select /*PRG# 1733*/ Nome \"Nome\", codigo_almoxarifado \"Código\" from "
                       "quelt_mat.v_almoxarifado WHERE quelt.permissao_empresa(codigo_empresa) = "
                       "1 and codigo_almoxarifado = :codigo"));
    // An empty warehouse code binds as null, finds no row, and is refused as not permitted.
    const QVariant codigo = valor(&q, "CODIGO_ALMOXARIFADO");
    ligaNumero(*almoxarifado, "codigo", codigo);
    almoxarifado->openInSavepoint();
    const bool permitido = !almoxarifado->isEmpty();
    almoxarifado->close();
    if (!permitido) {
        ui::showError(tr("ATENÇÃO: Almoxarifado inexistente ou a empresa não tem permissão !"));
        if (ui::canFocus(campos.DBEdit1)) campos.DBEdit1->setFocus(Qt::OtherFocusReason);
        // SilentAbort stops the post without a second message, since the error has already been
        // shown.
        throw ui::SilentAbort();
    }

    // The item has one row per warehouse: a warehouse already in its list is refused here,
    // before the database refuses the row's key.
    if (q.state() == db::DataSetState::Insert && !codigo.isNull()) {
        const int coluna = q.fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).index();
        for (int linha = 0; linha < q.recordCount(); ++linha) {
            const QVariant outro = linha == q.currentRow() ? QVariant() : q.valueAt(linha, coluna);
            if (outro.isNull() || outro.toDouble() != codigo.toDouble()) continue;
            ui::showError(tr("Atenção! Este material já está cadastrado no almoxarifado %1! Por "
                             "favor, verifique!")
                              .arg(db::formatNumber(codigo.toDouble())));
            if (ui::canFocus(campos.DBEdit1)) campos.DBEdit1->setFocus(Qt::OtherFocusReason);
            throw ui::SilentAbort();
        }
    }

    // 2. The address as typed, looked up again: an inactive one is refused, an unknown one
    // leaves the row without an address.
    db::Query* endereco = consulta(
        endereco_,
        QStringLiteral("select /*PRG# 1733*/ Descricao \"Descrição\", id_endereco_almoxarifado "
                       "\"Código\", COALESCE(ativo,1) Status from "
                       "quelt_mat.endereco_almoxarifado where descricao = :enderecamento and "
                       "codigo_almoxarifado = :codigo"));
    // The address is matched by its exact description within the row's warehouse.
    const QVariant texto = valor(&q, "ENDERECAMENTO");
    endereco->paramByName(QStringLiteral("enderecamento")).setAsString(texto.toString());
    ligaNumero(*endereco, "codigo", codigo);
    endereco->openInSavepoint();
    QVariant id;
    bool ativo = true;
    // An address not found leaves id null and ativo true. COALESCE makes a stored null status
    // count as active (1).
    if (!endereco->isEmpty()) {
        ativo = endereco->fieldByName(QStringLiteral("Status")).asFloat() != 0;
        id = endereco->fieldByName(QStringLiteral("Código")).value();
    }
    endereco->close();
    // recusaEnderecoInativo receives the typed text of an address whose status is 0.
    if (!ativo) F_SuprimentosDetalheEnderecamento->recusaEnderecoInativo(texto.toString());
    // The row keeps the looked-up address id, or null when the description matched nothing.
    q.fieldByName(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).setValue(id);
}

bool SubRegistrosCompraEstoque::alteravel(const db::Query& q) const {
    // Only a warehouse of a company the user may work with is changed or removed (and only by
    // a user who may change the item).
    const db::Field* permissao = q.active() ? q.findField(QLatin1String("PERMISSAO")) : nullptr;
    // Requires an open, non-empty list whose row has a PERMISSAO field equal to 1. A null or 0
    // value, a missing field or a read-only editor all give false.
    return permissao && !q.isEmpty() && !permissao->isNull() && permissao->asFloat() == 1 &&
           !editor_.somenteLeitura();
}

// On each scroll, the modify and delete buttons follow alteravel for the new current row.
void SubRegistrosCompraEstoque::Q_EnderecamentoAfterScroll(db::Query& q) {
    const bool pode = alteravel(q);
    Ui::TF_SuprimentosDetalhe& c = editor_.controls();
    c.b_Modifica1->setEnabled(pode);
    c.b_Exclui1->setEnabled(pode);
}

}  // namespace trevalto::supplies
