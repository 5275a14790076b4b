#pragma once

#include <QObject>

#include "platform/db/Query.h"

namespace trevalto::supplies {

class ListaSubRegistro;
class TF_SuprimentosDetalhe;
class TF_SuprimentosDetalheConversaoUnidade;
class TF_SuprimentosDetalheObservacao;
class TF_SuprimentosDetalheUnidadeEquivalente;

// Three sub-record lists of the material editor: the purchase-unit conversions ("Compra"), the
// equivalent units ("Geral") and the dated notes ("Observação"). Each list holds its changes in
// its query's cache and writes them through its update statements when its own editor saves;
// a new row takes its defaults from the list's after-insert rule. Adding a conversion or an
// equivalent unit saves the item first (a conversion without the default-unit check, so that
// a new item can receive its first one); a note is added without saving the item.
//
// Made by the material editor, which owns it:
//     new SubRegistrosUnidades(*this);
class SubRegistrosUnidades : public QObject {
    Q_OBJECT
public:
    explicit SubRegistrosUnidades(TF_SuprimentosDetalhe& editor);
    ~SubRegistrosUnidades() override;

    db::UpdateSql Upd_Conversao_Unidade;
    db::UpdateSql Upd_Unidade_Equivalente;
    db::UpdateSql Upd_Observacao_Material;

    // The editors of one row, made once with the material editor.
    TF_SuprimentosDetalheConversaoUnidade* F_SuprimentosDetalheConversaoUnidade;
    TF_SuprimentosDetalheUnidadeEquivalente* F_SuprimentosDetalheUnidadeEquivalente;
    TF_SuprimentosDetalheObservacao* F_SuprimentosDetalheObservacao;

    // --- list rules --------------------------------------------------------------------------
    void Q_Conversao_UnidadeAfterInsert(db::Query& q);
    void Q_Conversao_UnidadeBeforePost(db::Query& q);
    void Q_Unidade_EquivalenteAfterInsert(db::Query& q);
    void Q_Observacao_MaterialAfterInsert(db::Query& q);

    // --- the lists' buttons -------------------------------------------------------------------
    void b_adiciona_Click();
    void b_modifica_Click();
    void b_exclui_Click();
    void b_add_equivalente_Click();
    void b_upd_equivalente_Click();
    void b_del_equivalente_Click();
    void b_AdicionaObservacao_Click();
    void b_ModificaObservacao_Click();
    void b_ExcluiObservacao_Click();

private:
    // Whether the list shows a row to modify or delete.
    static bool temLinha(const db::Query* lista);

    TF_SuprimentosDetalhe& editor_;
};

}  // namespace trevalto::supplies
