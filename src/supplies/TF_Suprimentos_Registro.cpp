// The browse's record actions: the material editor and the record's rules around Q_Material.

#include <QRadioButton>
#include <QToolButton>

#include "supplies/MaterialRecord.h"
#include "supplies/TF_Suprimentos.h"
#include "supplies/TF_SuprimentosDetalhe.h"

namespace trevalto::supplies {

void TF_Suprimentos::criaEditor() {
    // The rules run after the browse's own handlers of the same events.
    registro = new MaterialRecord(
        *Q_Material, Upd_Material, [this] { return RadioButton1->isChecked(); }, this);
    detalhe = new TF_SuprimentosDetalhe(DS_Material, this);
    registro->setEditor(detalhe);
    setAcoesRegistroVisiveis(true);
}

void TF_Suprimentos::liberaEditor() {
    delete detalhe;
    detalhe = nullptr;
}

void TF_Suprimentos::B_NovoClick() {
    detalhe->Tipo_Operacao = QStringLiteral("I");
    detalhe->NovoRegistro(*Q_Material);
}

void TF_Suprimentos::B_AlteraClick() {
    TF_EntryGrid2::B_AlteraClick();
    if (Q_Material->isEmpty()) return;
    detalhe->Tipo_Operacao = QStringLiteral("U");
    detalhe->AlteraRegistro(*Q_Material);
}

void TF_Suprimentos::B_ExcluiClick() {
    TF_EntryGrid2::B_ExcluiClick();
    if (Q_Material->isEmpty()) return;
    detalhe->ExcluiRegistro(*Q_Material);
}

}  // namespace trevalto::supplies
