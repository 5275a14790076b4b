#pragma once

#include <memory>

#include "framework/TF_DetailGrid2.h"

namespace Ui {
class TF_SuprimentosDetalheObservacao;
}

namespace trevalto::ui {
class DataSource;
}

namespace trevalto::supplies {

class TF_SuprimentosDetalhe;

// Editor of one dated note of the item ("Material Detalhe Observação"): its code and its text
// of at most 200 characters. The date and the user are the database's; the list is read again
// when the editor closes, so that they show.
//
//     observacao->NovoRegistro(*material.Q_Observacao_Material);
class TF_SuprimentosDetalheObservacao : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_SuprimentosDetalheObservacao(TF_SuprimentosDetalhe& material,
                                    ui::DataSource* DS_Observacao_Material,
                                    QWidget* parent = nullptr);
    ~TF_SuprimentosDetalheObservacao() override;

    // --- handlers ---------------------------------------------------------------------------
    void FormShow() override;
    // The base's close (the question about unsaved changes); once the editor may close, the
    // note list is read again for the item.
    bool FormClose() override;

    Ui::TF_SuprimentosDetalheObservacao& controls() const { return *ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    TF_SuprimentosDetalhe& material_;
    std::unique_ptr<Ui::TF_SuprimentosDetalheObservacao> ui;
};

}  // namespace trevalto::supplies
