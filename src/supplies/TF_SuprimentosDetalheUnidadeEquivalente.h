#pragma once

#include <QString>
#include <memory>

#include "framework/TF_DetailGrid2.h"

namespace Ui {
class TF_SuprimentosDetalheUnidadeEquivalente;
}

namespace trevalto::ui {
class DataSource;
}

namespace trevalto::supplies {

class TF_SuprimentosDetalhe;

// Editor of one equivalent unit of the item ("Detalhes Unidade Equivalente"): the unit with its
// lookup (button or F3) and description, the factor, and the method: "Unidade Menor" (one item
// unit is the factor in this unit) or "Unidade Maior" (one of this unit is the factor in item
// units). "Proporção" reads the equivalence as a sentence, "1 CX = 12 KG", and follows the
// unit, the factor and the method as they are left.
//
//     equivalente->AlteraRegistro(*material.Q_Unidade_Equivalente);
class TF_SuprimentosDetalheUnidadeEquivalente : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_SuprimentosDetalheUnidadeEquivalente(TF_SuprimentosDetalhe& material,
                                            ui::DataSource* DS_Unidade_Equivalente,
                                            QWidget* parent = nullptr);
    ~TF_SuprimentosDetalheUnidadeEquivalente() override;

    // The proportion of the row: "1 " unit " = " factor " " other unit; "-" while the row has
    // no unit.
    QString proporcao() const;

    // --- handlers ---------------------------------------------------------------------------
    void FormShow() override;
    void b_unidadeClick();
    void DBEdit11Exit();
    void DBEdit1Exit();
    void AdrockDBRadioGroup4Click();

    Ui::TF_SuprimentosDetalheUnidadeEquivalente& controls() const { return *ui; }

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void atualizaProporcao();

    TF_SuprimentosDetalhe& material_;
    std::unique_ptr<Ui::TF_SuprimentosDetalheUnidadeEquivalente> ui;
};

}  // namespace trevalto::supplies
