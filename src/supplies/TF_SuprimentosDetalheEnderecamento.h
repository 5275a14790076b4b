#pragma once

#include <memory>

#include "framework/TF_DetailGrid2.h"

namespace Ui {
class TF_SuprimentosDetalheEnderecamento;
}

namespace trevalto::supplies {

class TF_SuprimentosDetalhe;

// The editor of a material's stock settings in one warehouse ("Detalhes Endereçamento"): the
// warehouse (chosen only when the row is new), the storage address inside it, the unit, the
// minimum and maximum stock, whether the setting is active, the identification, and the
// material's own XYZ classification (the radio group edits the material, not the row). It edits
// the current row of the material editor's warehouse list; the list's rules (new-row values,
// the permitted warehouse and the address checked again before the row is written) run on the
// list's query.
//
//     F_SuprimentosDetalheEnderecamento->AlteraRegistro(*Q_Enderecamento);
class TF_SuprimentosDetalheEnderecamento : public framework::TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_SuprimentosDetalheEnderecamento(TF_SuprimentosDetalhe& material);
    ~TF_SuprimentosDetalheEnderecamento() override;

    void FormShow() override;
    // Saves and closes; the list is read again so that it shows the names of what was chosen.
    void B_GravaClick() override;
    void b_almoxarifadoClick();
    void DBEdit1Exit();
    void b_enderecamentoClick();
    void DBEdit2Exit();
    // Refuses an address that exists but is not active: the message, the focus back in the
    // address field, and a silent abort of what was going on.
    [[noreturn]] void recusaEnderecoInativo(const QString& texto);
    void b_unidadeClick();
    void DBEdit11Exit();
    void b_identificacaoClick();
    void DBEdit3Exit();

    Ui::TF_SuprimentosDetalheEnderecamento& controls() const { return *ui; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void ordemDeTabulacao();
    void procura(QWidget* edit, const char* coluna, const QString& sql, bool comPesquisa,
                 void (TF_SuprimentosDetalheEnderecamento::*saida)());

    TF_SuprimentosDetalhe& material_;
    std::unique_ptr<Ui::TF_SuprimentosDetalheEnderecamento> ui;
};

}  // namespace trevalto::supplies
