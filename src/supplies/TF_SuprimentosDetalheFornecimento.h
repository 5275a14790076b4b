#pragma once

#include <memory>

#include "framework/TF_DetailGrid2.h"

namespace Ui {
class TF_SuprimentosDetalheFornecimento;
}

namespace trevalto::ui {
class DataSource;
}

namespace trevalto::supplies {

// The editor of one supplier of a material ("Detalhes Fornecimento"): the supplier (with its
// lookup and its name), the supplier's description, unit and code of the item, and its
// category, subcategory, group and subgroup. It edits the current row of the material editor's
// supplier list through the list's data source; the list's own rules (new-row values, the
// duplicate check) run on the list's query.
//
//     F_SuprimentosDetalheFornecimento->NovoRegistro(*Q_Fornecimento);
class TF_SuprimentosDetalheFornecimento : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_SuprimentosDetalheFornecimento(ui::DataSource* DS_Fornecimento,
                                               QWidget* parent = nullptr);
    ~TF_SuprimentosDetalheFornecimento() override;

    void FormShow() override;
    void b_fornecedorClick();
    void DBEdit1Exit();

    Ui::TF_SuprimentosDetalheFornecimento& controls() const { return *ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ordemDeTabulacao();

    std::unique_ptr<Ui::TF_SuprimentosDetalheFornecimento> ui;
    // The units the drop-down offers, read again each time the form is shown.
    db::Query* Q_Unidade_Medida;
};

}  // namespace trevalto::supplies
