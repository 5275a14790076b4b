#pragma once

#include <QObject>
#include <memory>

#include "platform/db/Query.h"

namespace trevalto::supplies {

class TF_SuprimentosDetalhe;
class TF_SuprimentosDetalheFornecimento;
class TF_SuprimentosDetalheEnderecamento;

// Two lists of the material editor and their rules: the item's suppliers ("Compra",
// "Fornecedores") and its stock settings per warehouse ("Estoque", "Almoxarifados"). Each list
// is written through its update object when its own editor saves; adding a row saves the item
// first (which, without a default purchase unit, is refused and opens nothing). A supplier is
// removed with all its rows of the item at once; a warehouse of a company the user may not work
// with is listed but cannot be changed or removed, nor chosen; a warehouse row with stock
// movements is never removed.
//
// Made by the editor, which owns it (and with it the two editor forms):
//     new SubRegistrosCompraEstoque(*this);
class SubRegistrosCompraEstoque : public QObject {
    Q_OBJECT
public:
    explicit SubRegistrosCompraEstoque(TF_SuprimentosDetalhe& editor);
    ~SubRegistrosCompraEstoque() override;

    db::UpdateSql Upd_Fornecimento;
    TF_SuprimentosDetalheFornecimento* F_SuprimentosDetalheFornecimento;
    TF_SuprimentosDetalheEnderecamento* F_SuprimentosDetalheEnderecamento;

    // --- the lists' buttons ------------------------------------------------------------------
    void btnAddMaterialFornecedorClick();
    void btnAlterarMaterialFornecedorClick();
    void btnExcluirMaterialFornecedorClick();
    void b_Adiciona1Click();
    void b_Modifica1Click();
    void b_Exclui1Click();

    // --- the lists' dataset rules ------------------------------------------------------------
    void Q_FornecimentoAfterInsert(db::Query& q);
    void Q_FornecimentoBeforePost(db::Query& q);
    void Q_EnderecamentoAfterInsert(db::Query& q);
    void Q_EnderecamentoBeforePost(db::Query& q);
    void Q_EnderecamentoAfterScroll(db::Query& q);

private:
    // Whether the current warehouse row may be changed or removed.
    bool alteravel(const db::Query& q) const;

    TF_SuprimentosDetalhe& editor_;
    // Statements run for every row, kept (parsed once).
    std::unique_ptr<db::Query> sequencia_, duplicado_, almoxarifado_, endereco_, movimentos_,
        exclusao_;
};

}  // namespace trevalto::supplies
