#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "platform/db/Query.h"

namespace trevalto::supplies {

class TF_SuprimentosDetalhe;

// The rules of a supply item around the browse's query Q_Material, which is at the same time
// the record the editor edits: the display formats of every open, the defaults and the code of
// a new item, the checks and derived values before it is written, what is written with it and
// after it, and what goes before a delete. The browse makes one and keeps it:
//     registro = new MaterialRecord(*Q_Material, Upd_Material,
//                                   [this] { return RadioButton1->isChecked(); }, this);
//     registro->setEditor(detalhe);
// It fills the update object with the item's statements and makes it the query's, turns cached
// updates on, declares the fields' display formats and installs the query's after-insert,
// before-post, after-post and before-delete handlers, each after a handler the browse had
// installed for the same event.
class MaterialRecord : public QObject {
    Q_OBJECT
public:
    // `materiais`: whether the browse shows materials ("Materiais" checked) rather than
    // services; a new item takes that kind.
    MaterialRecord(db::Query& Q_Material, db::UpdateSql& Upd_Material,
                   std::function<bool()> materiais, QObject* parent = nullptr);
    ~MaterialRecord() override;

    // The editor that edits the row (its fields, tabs and lists take part in the rules).
    void setEditor(TF_SuprimentosDetalhe* editor);
    TF_SuprimentosDetalhe* editor() const { return editor_; }

    db::Query& query() const { return *Q_Material_; }

    // The insert, update and delete statements of the item (Upd_Material).
    static db::UpdateSql statements();

    // Scratch flag of the after-post rule: whether the default warehouse had a stock row.
    int existeAlmoxarifadoEstoque = 0;

    // The display formats of the item's numbers, declared once: they hold on every open.
    static void declaraCampos(db::Query& q);

    // --- handlers of Q_Material ---------------------------------------------------------------
    void Q_MaterialAfterInsert(db::Query& q);
    void Q_MaterialBeforePost(db::Query& q);
    void Q_MaterialAfterPost(db::Query& q);
    void Q_MaterialBeforeDelete(db::Query& q);

    // Whether the row is a new item: being inserted, or posted into the cache but never
    // stored (a first save that rolled back).
    static bool novoItem(const db::Query& q);

private:
    double codigoProposto(bool material) const;
    static void leRegras(db::Query& q, db::Query& regras);
    void verificaFaixaNumerica(db::Query& q, const db::Query& regras);
    void atualizaProdutosFaturamento(db::Query& q);
    void criaEstoqueAlmoxarifadoPadrao(db::Query& q);

    QPointer<db::Query> Q_Material_;
    // The statements of every save, kept (parsed once).
    std::unique_ptr<db::Query> Q_Regras_, CriaEstoqueAlmoxarifadoPadrao_, Q_Produtos_;
    std::function<bool()> materiais_;
    QPointer<TF_SuprimentosDetalhe> editor_;
};

}  // namespace trevalto::supplies
