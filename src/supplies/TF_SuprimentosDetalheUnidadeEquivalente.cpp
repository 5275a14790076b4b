/*
 * Edits one row of the equivalent-unit dataset bound through DS_Unidade_Equivalente and keeps
 * lbResultado showing that row's proportion against the unit of the parent material's MainTable
 * row. The constructor binds the controls and wires four paths: the lookup button, F3 on DBEdit11,
 * the method group, and leaving either edit. Each path ends in atualizaProporcao, which writes
 * proporcao() into the label. The group's buttons are filtered by this object, so focus leaving
 * the group also refreshes the label, and changeEvent installs the filter again after a
 * retranslation.
 */
#include "supplies/TF_SuprimentosDetalheUnidadeEquivalente.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <algorithm>

#include "database/SharedRoutines.h"
#include "framework/LookupDialogs.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyPreview.h"
#include "supplies/CamposSubRegistro.h"
#include "supplies/TF_SuprimentosDetalhe.h"
#include "ui_TF_SuprimentosDetalheUnidadeEquivalente.h"

namespace trevalto::supplies {

TF_SuprimentosDetalheUnidadeEquivalente::TF_SuprimentosDetalheUnidadeEquivalente(
    TF_SuprimentosDetalhe& material, ui::DataSource* DS_Unidade_Equivalente, QWidget* parent)
    : TF_DetailGrid2(parent),
      material_(material),
      ui(std::make_unique<Ui::TF_SuprimentosDetalheUnidadeEquivalente>()) {
    setObjectName(QStringLiteral("F_SuprimentosDetalheUnidadeEquivalente"));
    ui->setupUi(clientArea());
    // The designed width is read before adjustSize shrinks the form, and the resize keeps the
    // wider of the two; for example, designed 480 and adjusted 320 gives 480, with the adjusted
    // height.
    const int largura = clientArea()->width();
    adoptClientTitle();
    // As small as its few fields allow, as wide as designed.
    adjustSize();
    resize(std::max(width(), largura), height());
    ui::bindControls(clientArea(), DS_Unidade_Equivalente);

    ui::guardedConnect(ui->b_unidade, &QAbstractButton::clicked, this,
                       [this] { b_unidadeClick(); });
    ui::guardedConnect(ui->AdrockDBRadioGroup4, &ui::DBRadioGroup::itemClicked, this,
                       [this] { AdrockDBRadioGroup4Click(); });
    ui->DBEdit11->onExit = [this] { DBEdit11Exit(); };
    ui->DBEdit1->onExit = [this] { DBEdit1Exit(); };
    ui->DBEdit11->onKeyDown = [this](QKeyEvent* e) {
        // Only a plain F3 is taken (the keypad flag is ignored). It returns true even when the
        // button is disabled, so the key goes no further; any other key returns false and is
        // handled as usual.
        if (e->key() != Qt::Key_F3 || (e->modifiers() & ~Qt::KeypadModifier)) return false;
        if (ui->b_unidade->isEnabled()) ui->b_unidade->click();
        return true;
    };
    // Leaving the method group refreshes the proportion as well: its buttons are watched.
    for (int i = 0; ui->AdrockDBRadioGroup4->button(i); ++i)
        ui->AdrockDBRadioGroup4->button(i)->installEventFilter(this);
}

TF_SuprimentosDetalheUnidadeEquivalente::~TF_SuprimentosDetalheUnidadeEquivalente() = default;

void TF_SuprimentosDetalheUnidadeEquivalente::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // uic's retranslateUi also puts back designed label texts, which is why the proportion is
        // computed again below.
        ui->retranslateUi(clientArea());
        // The group makes its buttons anew with its translated items.
        for (int i = 0; ui->AdrockDBRadioGroup4->button(i); ++i)
            ui->AdrockDBRadioGroup4->button(i)->installEventFilter(this);
        atualizaProporcao();
    }
    TF_DetailGrid2::changeEvent(event);
    // The title is copied from the retranslated client area only after the base class has handled
    // the event.
    if (event->type() == QEvent::LanguageChange) setWindowTitle(clientArea()->windowTitle());
}

// The base class's result is always returned, so the focus event still reaches the button; the
// refresh runs inside ui::guard, as the connected handlers do through guardedConnect.
bool TF_SuprimentosDetalheUnidadeEquivalente::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Out of the group, not from one of its buttons to another.
        QWidget* proximo = QApplication::focusWidget();
        if (!proximo || !ui->AdrockDBRadioGroup4->isAncestorOf(proximo))
            ui::guard([&] { AdrockDBRadioGroup4Click(); });
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// Any method other than "A" is read as "E". With row unit CX, material unit KG and factor 12, "A"
// gives "1 CX = 12 KG" and "E" gives "1 KG = 12 CX". With no material unit, an empty string stands
// in its place.
QString TF_SuprimentosDetalheUnidadeEquivalente::proporcao() const {
    if (!MainTable || !MainTable->active()) return QStringLiteral("-");
    const db::Field& unidade = MainTable->fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA"));
    if (unidade.isNull() || unidade.asString().trimmed().isEmpty()) return QStringLiteral("-");
    const db::Field* daMaterial =
        material_.MainTable ? material_.MainTable->findField(QLatin1String("CODIGO_UNIDADE_MEDIDA"))
                            : nullptr;
    const QString linha = unidade.asString().trimmed();
    const QString propria = daMaterial ? daMaterial->asString().trimmed() : QString();
    const QString fator = ui::editTextOf(MainTable->fieldByName(QStringLiteral("FATOR_CONVERSAO")));
    // "E": the row's unit is the smaller one; "A": the larger one.
    const bool maior =
        MainTable->fieldByName(QStringLiteral("METODO_CONVERSAO_UNIDADE")).asString() ==
        QLatin1String("A");
    const QString& uma = maior ? linha : propria;
    const QString& outra = maior ? propria : linha;
    return QStringLiteral("1 ") + uma + QStringLiteral(" = ") + fator + QLatin1Char(' ') + outra;
}

void TF_SuprimentosDetalheUnidadeEquivalente::atualizaProporcao() {
    ui->lbResultado->setText(proporcao());
}

void TF_SuprimentosDetalheUnidadeEquivalente::FormShow() {
    FirstTabField = ui->DBEdit11;
    TF_DetailGrid2::FormShow();
    atualizaProporcao();
}

void TF_SuprimentosDetalheUnidadeEquivalente::AdrockDBRadioGroup4Click() { atualizaProporcao(); }

void TF_SuprimentosDetalheUnidadeEquivalente::DBEdit1Exit() { atualizaProporcao(); }

void TF_SuprimentosDetalheUnidadeEquivalente::b_unidadeClick() {
    if (!MainTable) return;
    // Focus goes to the unit edit before the lookup, so its exit handler runs when the user moves
    // on.
    if (ui::canFocus(ui->DBEdit11)) ui->DBEdit11->setFocus(Qt::OtherFocusReason);
    // What was typed goes into the row first, so that leaving the edit keeps the unit chosen.
    ui->DBEdit11->updateRecord();
    // The description and proportion are refreshed only when a unit was actually chosen; a
    // cancelled lookup leaves the row as it was.
    if (subregistro::escolheUnidade(MainTable, "CODIGO_UNIDADE_MEDIDA")) DBEdit11Exit();
}

// Fills DESCRICAO_UNIDADE_MEDIDA from the code now in the row; it is called both on leaving the
// edit and after a lookup.
void TF_SuprimentosDetalheUnidadeEquivalente::DBEdit11Exit() {
    if (!MainTable) return;
    subregistro::descreveUnidade(MainTable, "CODIGO_UNIDADE_MEDIDA", "DESCRICAO_UNIDADE_MEDIDA");
    atualizaProporcao();
}

}  // namespace trevalto::supplies
