/*
 * Edits one note row of the material through the given data source, sized to fit its fields but
 * never narrower than designed. When shown, focus starts in the memo with the cursor at the end of
 * the text. When closing, once the base allows it, any unsaved edit is cancelled and the material
 * editor reloads the note list.
 */
#include "supplies/TF_SuprimentosDetalheObservacao.h"

#include <QEvent>
#include <algorithm>

#include "platform/ui/DataControls.h"
#include "platform/ui/DataSource.h"
#include "supplies/TF_SuprimentosDetalhe.h"
#include "ui_TF_SuprimentosDetalheObservacao.h"

namespace trevalto::supplies {

TF_SuprimentosDetalheObservacao::TF_SuprimentosDetalheObservacao(
    TF_SuprimentosDetalhe& material, ui::DataSource* DS_Observacao_Material, QWidget* parent)
    : TF_DetailGrid2(parent),
      material_(material),
      ui(std::make_unique<Ui::TF_SuprimentosDetalheObservacao>()) {
    setObjectName(QStringLiteral("F_SuprimentosDetalheObservacao"));
    ui->setupUi(clientArea());
    const int largura = clientArea()->width();
    adoptClientTitle();
    // As small as its few fields allow, as wide as designed.
    adjustSize();
    // The width read before adjustSize is the lower bound, so shrinking the height never narrows
    // the form.
    resize(std::max(width(), largura), height());
    ui::bindControls(clientArea(), DS_Observacao_Material);
}

TF_SuprimentosDetalheObservacao::~TF_SuprimentosDetalheObservacao() = default;

void TF_SuprimentosDetalheObservacao::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) ui->retranslateUi(clientArea());
    TF_DetailGrid2::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) setWindowTitle(clientArea()->windowTitle());
}

void TF_SuprimentosDetalheObservacao::FormShow() {
    FirstTabField = ui->DBMemo1;
    TF_DetailGrid2::FormShow();
    // The cursor moves only after the base FormShow, so it acts on the memo as the base left it.
    ui->DBMemo1->moveCursor(QTextCursor::End);
}

bool TF_SuprimentosDetalheObservacao::FormClose() {
    // If the base refuses the close, the row and the list are left untouched.
    if (!TF_DetailGrid2::FormClose()) return false;
    // A note given up is not kept in the list either.
    if (MainTable && MainTable->modifying()) MainTable->cancel();
    // The editor's own table is reloaded when it has one; otherwise the material's note query is
    // reloaded.
    material_.reabre(MainTable ? MainTable.data() : material_.Q_Observacao_Material);
    return true;
}

}  // namespace trevalto::supplies
