#pragma once

#include <memory>

#include "framework/TF_DetailGrid2.h"

namespace Ui {
class TF_SuprimentosDetalheConversaoUnidade;
}

namespace trevalto::ui {
class DataSource;
}

namespace trevalto::supplies {

class TF_SuprimentosDetalhe;

// Editor of one purchase-unit conversion of the item ("Detalhes Conversão Unidade Medida"): the
// purchase unit with its lookup (button or F3) and description, the factor to the item's unit
// and the default flag "Padrão". It edits the current row of the material editor's conversion
// list; the row of the item's own unit can only change its default flag. An item has at most
// one default purchase unit: saving a second one is refused.
//
//     conversao->NovoRegistro(*material.Q_Conversao_Unidade);
class TF_SuprimentosDetalheConversaoUnidade : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_SuprimentosDetalheConversaoUnidade(TF_SuprimentosDetalhe& material,
                                          ui::DataSource* DS_Conversao_Unidade,
                                          QWidget* parent = nullptr);
    ~TF_SuprimentosDetalheConversaoUnidade() override;

    // --- handlers ---------------------------------------------------------------------------
    void FormShow() override;
    void B_NovoClick() override;
    void B_GravaClick() override;
    void b_unidadeClick();
    void DBEdit11Exit();

    Ui::TF_SuprimentosDetalheConversaoUnidade& controls() const { return *ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    // Refuses the row when it is marked default and another unit of the item already is.
    void verificaPadrao();

    TF_SuprimentosDetalhe& material_;
    std::unique_ptr<Ui::TF_SuprimentosDetalheConversaoUnidade> ui;
};

}  // namespace trevalto::supplies
