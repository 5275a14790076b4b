// The browse's record actions: the material editor and the record's rules around Q_Material.

#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

#include "supplies/MaterialRecord.h"
#include "supplies/TF_Suprimentos.h"
#include "supplies/TF_SuprimentosDetalhe.h"

namespace trevalto::supplies {

// The lambda reads RadioButton1 at each call, so the record's rules follow the kind chosen at that
// moment rather than at creation.
void TF_Suprimentos::criaEditor() {
    // The rules run after the browse's own handlers of the same events.
    registro = new MaterialRecord(
        *Q_Material, Upd_Material, [this] { return RadioButton1->isChecked(); }, this);
    detalhe = new TF_SuprimentosDetalhe(DS_Material, this);
    registro->setEditor(detalhe);
    setAcoesRegistroVisiveis(true);
    // Each save records the current code; a single editor session may save more than once, and
    // depoisDoEditor uses only the last.
    connect(detalhe, &framework::TF_DetailGrid2::gravado, this, [this] {
        if (const db::Field* f = Q_Material->findField(QLatin1String("CODIGO_MATERIAL")))
            gravados_.push_back(f->asFloat());
    });
}

// "S" names a service; any other kind is named a material. For example, 42.0 with "S" gives
// "Serviço 42".
QString TF_Suprimentos::nomeItem(double codigo, const QString& tipo) const {
    const QString numero = QString::number(codigo, 'f', 0);
    return tipo == QLatin1String("S") ? tr("Serviço %1").arg(numero)
                                      : tr("Material %1").arg(numero);
}

// Nothing happens unless a save was recorded. Otherwise the list is reopened, the last saved code
// is located, and the save is reported in the status line.
void TF_Suprimentos::depoisDoEditor() {
    if (gravados_.empty()) return;
    const double codigo = gravados_.back();
    gravados_.clear();
    ReabreMantendoPosicao();
    Q_Material->locate(QStringLiteral("CODIGO_MATERIAL"), {codigo});
    mostraStatus(tr("%1 gravado.").arg(nomeItem(codigo, tipoAberto_)));
}

void TF_Suprimentos::liberaEditor() {
    delete detalhe;
    detalhe = nullptr;
}

void TF_Suprimentos::B_NovoClick() {
    detalhe->Tipo_Operacao = QStringLiteral("I");
    gravados_.clear();
    // gravados_ is cleared first, so only this session's saves count; the guard still runs
    // depoisDoEditor if the editor throws.
    const auto fim = qScopeGuard([this] { depoisDoEditor(); });
    detalhe->NovoRegistro(*Q_Material);
}

void TF_Suprimentos::B_AlteraClick() {
    TF_EntryGrid2::B_AlteraClick();
    // The base class's handler runs first; on an empty list the editor is not opened.
    if (Q_Material->isEmpty()) return;
    detalhe->Tipo_Operacao = QStringLiteral("U");
    gravados_.clear();
    const auto fim = qScopeGuard([this] { depoisDoEditor(); });
    detalhe->AlteraRegistro(*Q_Material);
}

void TF_Suprimentos::B_ExcluiClick() {
    TF_EntryGrid2::B_ExcluiClick();
    if (Q_Material->isEmpty()) return;
    detalhe->ExcluiRegistro(*Q_Material);
}

}  // namespace trevalto::supplies
