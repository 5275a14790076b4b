/*
 * Edits one row of the material's supplier list. The constructor binds the designed controls to
 * the list's data source, fills the unit drop-down from a unit query of its own, wires the
 * supplier edit to its lookup button and exit handler, and fixes the tab order. Each time the form
 * is shown, the unit query is reopened and focus starts at the supplier edit. Choosing a supplier
 * writes its code and then runs the same exit handler as leaving the edit; that handler fills
 * RAZAO_SOCIAL_FORNECEDOR from the database.
 */
#include "supplies/TF_SuprimentosDetalheFornecimento.h"

#include <QEvent>

#include "database/SharedRoutines.h"
#include "framework/LookupDialogs.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/KeyPreview.h"
#include "supplies/CamposSubRegistro.h"
#include "ui_TF_SuprimentosDetalheFornecimento.h"

namespace trevalto::supplies {

using namespace subregistro;

TF_SuprimentosDetalheFornecimento::TF_SuprimentosDetalheFornecimento(
    ui::DataSource* DS_Fornecimento, QWidget* parent)
    : TF_DetailGrid2(parent), ui(std::make_unique<::Ui::TF_SuprimentosDetalheFornecimento>()) {
    setObjectName(QStringLiteral("F_SuprimentosDetalheFornecimento"));
    ui->setupUi(clientArea());
    adoptClientTitle();
    // As tall as its fields need.
    resize(width(), sizeHint().height());

    // The query's Qt parent is the form, so it lives as long as the form does; it is opened only
    // in FormShow.
    Q_Unidade_Medida = new db::Query(database::kDataBase, this);
    Q_Unidade_Medida->setObjectName(QStringLiteral("Q_Unidade_Medida"));
    Q_Unidade_Medida->setSql(QStringLiteral(
        "select /*PRG# 1733*/ codigo_unidade_medida, descricao from quelt_mat.unidade_medida "
        "order by descricao"));
    // The drop-down takes its options from this query, which stays closed until the form is first
    // shown.
    ui->DBLookupComboBox1->setListQuery(Q_Unidade_Medida);
    ui::bindControls(clientArea(), DS_Fornecimento);

    ligaCampo(
        this, ui->DBEdit1, ui->b_fornecedor, [this] { b_fornecedorClick(); },
        [this] { DBEdit1Exit(); });
    ordemDeTabulacao();
}

TF_SuprimentosDetalheFornecimento::~TF_SuprimentosDetalheFornecimento() = default;

void TF_SuprimentosDetalheFornecimento::ordemDeTabulacao() {
    QWidget* anterior = nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->DBEdit1, ui->DBEdit2, ui->DBLookupComboBox1, ui->DBEdit3, ui->DBEdit4, ui->DBEdit5,
             ui->DBEdit6, ui->DBEdit7}) {
        if (anterior) setTabOrder(anterior, w);
        anterior = w;
    }
}

void TF_SuprimentosDetalheFornecimento::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) ui->retranslateUi(clientArea());
    TF_DetailGrid2::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) setWindowTitle(clientArea()->windowTitle());
}

void TF_SuprimentosDetalheFornecimento::FormShow() {
    // The units as they are now (a unit registered meanwhile is offered).
    Q_Unidade_Medida->close();
    Q_Unidade_Medida->open();
    FirstTabField = ui->DBEdit1;
    TF_DetailGrid2::FormShow();
}

void TF_SuprimentosDetalheFornecimento::b_fornecedorClick() {
    if (!MainTable) return;
    if (ui::canFocus(ui->DBEdit1)) ui->DBEdit1->setFocus(Qt::OtherFocusReason);
    // The typed text goes into the row before the lookup opens.
    ui->DBEdit1->updateRecord();
    const QVariant codigo = framework::F_PesquisaGlobal2().Open(
        QStringLiteral("SELECT /*PRG# 1733*/ razao_social \"Razão Social\", codigo_fornecedor "
                       "\"Código\", cgc \"CGC\", nome_fantasia \"Fantasia\" FROM "
                       "QUELT_MAT.Fornecedor"),
        2, 1, 1, framework::pgWordSearch);
    // A null result leaves the code as typed and skips the name refresh.
    if (codigo.isNull()) return;
    define(MainTable, "CODIGO_FORNECEDOR", codigo);
    DBEdit1Exit();
}

void TF_SuprimentosDetalheFornecimento::DBEdit1Exit() {
    if (!MainTable) return;
    // Typing and choosing both end here, so the name always follows the current code.
    const QVariant codigo = valor(MainTable, "CODIGO_FORNECEDOR");
    define(MainTable, "RAZAO_SOCIAL_FORNECEDOR",
           database::BuscaValor(QStringLiteral("Quelt_Mat.Fornecedor"),
                                QStringLiteral("Razao_Social"), QStringLiteral("codigo_fornecedor"),
                                {}, vazio(codigo) ? QVariant() : QVariant(numero(codigo))));
}

}  // namespace trevalto::supplies
