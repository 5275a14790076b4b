/*
 * Edits one row of the item's unit-conversion list inside the detail-grid frame. The constructor
 * builds the designed controls into the client area, binds them to the list's data source, and
 * wires the unit lookup button, the unit edit's exit and F3. FormShow disables the unit edit, its
 * button and DBEdit1 on the row whose unit equals the material editor's current unit code. Before
 * a new row or a save, verificaPadrao asks the database for another default unit of the same
 * material, and aborts silently after an error message if there is one.
 */
#include "supplies/TF_SuprimentosDetalheConversaoUnidade.h"

#include <QEvent>
#include <QKeyEvent>
#include <algorithm>

#include "database/SharedRoutines.h"
#include "framework/LookupDialogs.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/SilentAbort.h"
#include "supplies/CamposSubRegistro.h"
#include "supplies/TF_SuprimentosDetalhe.h"
#include "ui_TF_SuprimentosDetalheConversaoUnidade.h"

namespace trevalto::supplies {

TF_SuprimentosDetalheConversaoUnidade::TF_SuprimentosDetalheConversaoUnidade(
    TF_SuprimentosDetalhe& material, ui::DataSource* DS_Conversao_Unidade, QWidget* parent)
    : TF_DetailGrid2(parent),
      material_(material),
      ui(std::make_unique<Ui::TF_SuprimentosDetalheConversaoUnidade>()) {
    setObjectName(QStringLiteral("F_SuprimentosDetalheConversaoUnidade"));
    ui->setupUi(clientArea());
    // The designed width is read before adoptClientTitle and adjustSize, so the resize below can
    // keep at least that width.
    const int largura = clientArea()->width();
    adoptClientTitle();
    // As small as its few fields allow, as wide as designed.
    adjustSize();
    resize(std::max(width(), largura), height());
    ui::bindControls(clientArea(), DS_Conversao_Unidade);

    // The lookup runs from this button and also from F3 in the unit edit, which presses the same
    // button.
    ui::guardedConnect(ui->b_unidade, &QAbstractButton::clicked, this,
                       [this] { b_unidadeClick(); });
    ui->DBEdit11->onExit = [this] { DBEdit11Exit(); };
    // F3 presses the lookup button when it can be pressed.
    ui->DBEdit11->onKeyDown = [this](QKeyEvent* e) {
        // Only a plain F3 is taken; the keypad flag is ignored. Any other modifier returns false
        // and lets the key pass on, so Ctrl+F3 or Shift+F3 never opens the lookup.
        if (e->key() != Qt::Key_F3 || (e->modifiers() & ~Qt::KeypadModifier)) return false;
        if (ui->b_unidade->isEnabled()) ui->b_unidade->click();
        // A plain F3 is consumed even while the button is disabled, so on the item's own unit row
        // it simply does nothing.
        return true;
    };
}

TF_SuprimentosDetalheConversaoUnidade::~TF_SuprimentosDetalheConversaoUnidade() = default;

void TF_SuprimentosDetalheConversaoUnidade::changeEvent(QEvent* event) {
    // The client area is retranslated before the base handles the event, and the title is copied
    // from the retranslated client area only after the base has run.
    if (event->type() == QEvent::LanguageChange) ui->retranslateUi(clientArea());
    TF_DetailGrid2::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) setWindowTitle(clientArea()->windowTitle());
}

void TF_SuprimentosDetalheConversaoUnidade::FormShow() {
    // The row of the item's own unit converts 1 to 1: only its default flag can change.
    const db::Field* unidade =
        MainTable ? MainTable->findField(QLatin1String("UNIDADE_MEDIDA_CONVERSAO")) : nullptr;
    const db::Field* propria =
        material_.MainTable ? material_.MainTable->findField(QLatin1String("CODIGO_UNIDADE_MEDIDA"))
                            : nullptr;
    // A null unit or a missing field counts as not the item's own unit, so the controls stay
    // enabled. Both codes are trimmed, so 'UN ' and 'UN' match.
    const bool daPropria = unidade && propria && !unidade->isNull() &&
                           unidade->asString().trimmed() == propria->asString().trimmed();
    for (QWidget* w : {static_cast<QWidget*>(ui->DBEdit11), static_cast<QWidget*>(ui->b_unidade),
                       static_cast<QWidget*>(ui->DBEdit1)})
        w->setEnabled(!daPropria);
    // The disabled unit edit cannot take focus, so on the item's own unit row the first field is
    // the default checkbox.
    FirstTabField = daPropria ? static_cast<QWidget*>(ui->DBCheckBox1) : ui->DBEdit11;
    // FirstTabField is set before the base FormShow runs, so the base sees this choice.
    TF_DetailGrid2::FormShow();
}

void TF_SuprimentosDetalheConversaoUnidade::verificaPadrao() {
    if (!MainTable) return;
    // What is being typed counts.
    ui::DataSource::updateRecord(*MainTable);
    const db::Field& padrao = MainTable->fieldByName(QStringLiteral("UNIDADE_DEFAULT"));
    // Only a flag of exactly 1 triggers the check; a null or 0 flag lets the row through with no
    // query.
    if (padrao.isNull() || padrao.asFloat() != 1) return;
    db::Query outra(database::kDataBase);
    // The row's own unit is excluded, so saving again the unit that is already the default is not
    // refused. LIMIT 1 is enough because only the existence of a row matters.
    outra.setSql(QStringLiteral(
        "SELECT /*PRG# 1733*/ 1 FROM QUELT_MAT.Conversao_Unidade WHERE (codigo_material = "
        ":material AND unidade_medida_conversao <> :unidade AND unidade_default = 1) LIMIT 1"));
    outra.paramByName(QStringLiteral("material"))
        .setValue(MainTable->fieldByName(QStringLiteral("CODIGO_MATERIAL")).value());
    outra.paramByName(QStringLiteral("unidade"))
        .setValue(MainTable->fieldByName(QStringLiteral("UNIDADE_MEDIDA_CONVERSAO")).value());
    outra.openInSavepoint();
    if (outra.isEmpty()) return;
    ui::showError(tr("Já existe uma outra unidade conversão marcada como default !"));
    if (ui::canFocus(ui->DBCheckBox1)) ui->DBCheckBox1->setFocus(Qt::OtherFocusReason);
    // The throw leaves B_NovoClick or B_GravaClick before the base step runs, so a refused row is
    // neither saved nor left for a new one.
    throw ui::SilentAbort();
}

void TF_SuprimentosDetalheConversaoUnidade::B_NovoClick() {
    // verificaPadrao throws on refusal, so the base new-row step runs only for an accepted row.
    verificaPadrao();
    TF_DetailGrid2::B_NovoClick();
}

void TF_SuprimentosDetalheConversaoUnidade::B_GravaClick() {
    verificaPadrao();
    TF_DetailGrid2::B_GravaClick();
}

void TF_SuprimentosDetalheConversaoUnidade::b_unidadeClick() {
    if (!MainTable) return;
    if (ui::canFocus(ui->DBEdit11)) ui->DBEdit11->setFocus(Qt::OtherFocusReason);
    // What was typed goes into the row first, so that leaving the edit keeps the unit chosen.
    ui->DBEdit11->updateRecord();
    // The description is refreshed only when a unit was actually chosen; a cancelled lookup leaves
    // the typed value as it is.
    if (subregistro::escolheUnidade(MainTable, "UNIDADE_MEDIDA_CONVERSAO")) DBEdit11Exit();
}

void TF_SuprimentosDetalheConversaoUnidade::DBEdit11Exit() {
    if (!MainTable) return;
    // Both typing and choosing end here, so UNIDADE_MEDIDA is filled through the same shared
    // helper either way.
    subregistro::descreveUnidade(MainTable, "UNIDADE_MEDIDA_CONVERSAO", "UNIDADE_MEDIDA");
}

}  // namespace trevalto::supplies
