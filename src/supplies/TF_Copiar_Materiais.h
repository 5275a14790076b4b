#pragma once

#include <QString>
#include <memory>

#include "framework/Filter.h"
#include "platform/db/Query.h"

class QLabel;

namespace Ui {
class TF_Copiar_Materiais;
}

namespace trevalto::ui {
class TNumEdit;
}

namespace trevalto::supplies {

// Creates a material or a service as a copy of an existing one under a new code, with its
// equivalent units, warehouse settings and notes, and, when the origin has a billing product,
// a copy of the product and of what hangs from it. The new code is proposed when the origin is
// left: the next value of the material sequence not yet used, or, with number ranges on, the
// next code of the kind's range. One copy is one transaction; a new material is pushed to the
// integration API inside it, so a failed push leaves nothing of the copy (but its log row).
// The dialog stays open after a copy, ready for the next one.
class TF_Copiar_Materiais : public framework::TFilter5 {
    Q_OBJECT
    // The code of the last copy made, for whoever drives the dialog (the stand-in host): a
    // refused or failed copy leaves it as it was.
    Q_PROPERTY(double ultimoCodigoCopiado MEMBER ultimoCodigoCopiado)
public:
    // vNomeTela: "Material" or "Serviço" (throws std::invalid_argument when empty or else).
    TF_Copiar_Materiais(QWidget* parent, const QString& vNomeTela);
    ~TF_Copiar_Materiais() override;

    // --- components -----------------------------------------------------------------------
    db::Query* Q_DescricaoMaterial;
    db::Query* Q_InsereMaterial;
    db::Query* Q_InsereUnidadeEquivalente;
    db::Query* Q_InsereEstoque;
    db::Query* Q_InsereObsMaterial;
    db::Query* Q_InsereProduto;
    db::Query* Q_InsereComposicao;
    db::Query* Q_InsereComposicaoRastreabilidade;
    db::Query* Q_InsereGrupoProdutos;
    db::Query* Q_InsereProdutoPCP;
    db::Query* Q_InsereComposicaoCertificado;
    db::Query* Q_InsereTabelaNutricional;
    db::Query* Q_InsereProdSimilarPallet;
    db::Query* Q_InsereCotaVendaProduto;
    QLabel* Label1;
    QLabel* Label2;
    ui::TNumEdit* edt_CodigoOrigem;
    ui::TNumEdit* edt_NovoCodigo;
    QToolButton* b_CodigoOrigem;
    QLabel* txt_DescricaoOrigem;

    // --- fields ---------------------------------------------------------------------------
    QString vChamou;          // "Material" or "Serviço"
    double vSQ_Material = 0;  // the new code
    bool geraNumero = true;   // a new code is still to be proposed
    // The code of the last copy made (0 before the first).
    double ultimoCodigoCopiado = 0;
    // The code it was copied from.
    double ultimaOrigemCopiada = 0;

    // --- handlers -------------------------------------------------------------------------
    void b_CodigoOrigemClick();
    void edt_CodigoOrigemExit();
    void edt_NovoCodigoExit();
    // The copy.
    void SpeedButton2Click() override;
    // Enter in the new code, the last field, makes the copy.
    bool FormKeyPress(QKeyEvent* event) override;
    // Opens with `codigo` (the browse's selected item) as the origin, its description shown
    // and the new code proposed as leaving the field does.
    void propoeOrigem(double codigo);

protected:
    void changeEvent(QEvent* event) override;

private:
    // "M" or "S".
    QString letraTipo() const;
    // The kind as the user reads it ("Material" / "Serviço", translated).
    QString nomeTipo() const;
    void traduz();
    // The numbering ranges are on (FAIXA_NUMERICA_ATIVAR = 1).
    static bool faixaNumericaAtiva();
    // Refuses a code whose text holds anything but digits and separators, or that is not a
    // whole number from `minimo` to the largest code (a warning naming that range; ends the
    // operation); the second form lets values from `aceito` on pass.
    void validaCodigo(ui::TNumEdit* edit, double minimo) const {
        validaCodigo(edit, minimo, minimo);
    }
    void validaCodigo(ui::TNumEdit* edit, double minimo, double aceito) const;
    bool materialExiste(double codigo) const;
    void propoeCodigo();
    void abreDescricao();
    // Steps run inside the copy's transaction; throw on any failure.
    void copia(double origem, double novo);
    void EnviaProdutoWebHooks(double codigoNovo);

    std::unique_ptr<::Ui::TF_Copiar_Materiais> ui_;
};

}  // namespace trevalto::supplies
