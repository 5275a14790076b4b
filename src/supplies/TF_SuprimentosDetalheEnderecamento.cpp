/*
 * Edits one row of the material's warehouse list: the warehouse, the storage address, the unit,
 * the identification and the stock fields, plus the material's classification radio group, which
 * is bound to the material editor's source rather than the row's. The constructor wires each code
 * edit to its lookup button and its exit handler through ligaCampo, and builds a tab order that is
 * rebuilt on every retranslation. Lookups go through procura, which writes the chosen code and
 * then runs the same exit handler that typing would. Each exit handler then fills the dependent
 * name columns from the database. The address exit checks the text against the row's warehouse and
 * aborts silently on an inactive address. A save reloads the material's warehouse query.
 */
#include "supplies/TF_SuprimentosDetalheEnderecamento.h"

#include <QEvent>
#include <QRadioButton>

#include "database/SharedRoutines.h"
#include "framework/LookupDialogs.h"
#include "platform/db/Sql.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/SilentAbort.h"
#include "supplies/CamposSubRegistro.h"
#include "supplies/TF_SuprimentosDetalhe.h"
#include "ui_TF_SuprimentosDetalhe.h"
#include "ui_TF_SuprimentosDetalheEnderecamento.h"

namespace trevalto::supplies {

using namespace subregistro;

TF_SuprimentosDetalheEnderecamento::TF_SuprimentosDetalheEnderecamento(
    TF_SuprimentosDetalhe& material)
    : TF_DetailGrid2(&material),
      material_(material),
      ui(std::make_unique<::Ui::TF_SuprimentosDetalheEnderecamento>()) {
    setObjectName(QStringLiteral("F_SuprimentosDetalheEnderecamento"));
    ui->setupUi(clientArea());
    adoptClientTitle();
    // As tall as its fields need.
    resize(width(), sizeHint().height());
    // The classification is the material's own: the group edits the material's row.
    ui->AdrockDBRadioGroup2->setDataSource(material.controls().rgClassificacao->dataSource());
    ui::bindControls(clientArea(), material.DS_Enderecamento);

    using Self = TF_SuprimentosDetalheEnderecamento;
    // liga turns the member-function pointers into the two callables that ligaCampo takes: one for
    // the button click and one for leaving the edit.
    auto liga = [this](ui::DBEdit* edit, QAbstractButton* botao, void (Self::*clique)(),
                       void (Self::*saida)()) {
        ligaCampo(
            this, edit, botao, [this, clique] { (this->*clique)(); },
            [this, saida] { (this->*saida)(); });
    };
    liga(ui->DBEdit1, ui->b_almoxarifado, &Self::b_almoxarifadoClick, &Self::DBEdit1Exit);
    liga(ui->DBEdit2, ui->b_enderecamento, &Self::b_enderecamentoClick, &Self::DBEdit2Exit);
    liga(ui->DBEdit11, ui->b_unidade, &Self::b_unidadeClick, &Self::DBEdit11Exit);
    liga(ui->DBEdit3, ui->b_identificacao, &Self::b_identificacaoClick, &Self::DBEdit3Exit);
    // This runs once here and again after each language change.
    ordemDeTabulacao();
}

TF_SuprimentosDetalheEnderecamento::~TF_SuprimentosDetalheEnderecamento() = default;

void TF_SuprimentosDetalheEnderecamento::ordemDeTabulacao() {
    // The radio group by its buttons (made anew with every translation of the group).
    QWidget* anterior = nullptr;
    // segue puts each widget after the one before it; the first widget only becomes the starting
    // point.
    auto segue = [&](QWidget* w) {
        if (anterior) setTabOrder(anterior, w);
        anterior = w;
    };
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->DBEdit1, ui->DBEdit2, ui->DBEdit11, ui->DBEdit7,
                                         ui->DBEdit8, ui->DBCheckBox1, ui->DBEdit3})
        segue(w);
    // The loop walks the buttons by index until button(i) returns null, so it covers any number of
    // buttons. With three buttons, indices 0 to 2 are chained after DBEdit3 and the loop stops at
    // 3.
    for (int i = 0; ui->AdrockDBRadioGroup2->button(i); ++i)
        segue(ui->AdrockDBRadioGroup2->button(i));
}

void TF_SuprimentosDetalheEnderecamento::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(clientArea());
        // Retranslation makes the group's buttons anew, so the tab chain is rebuilt right after
        // it.
        ordemDeTabulacao();
    }
    TF_DetailGrid2::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) setWindowTitle(clientArea()->windowTitle());
}

// --- show and save ----------------------------------------------------------------------------

void TF_SuprimentosDetalheEnderecamento::FormShow() {
    // The warehouse is chosen when the row is new; afterwards it is the row's key.
    const bool novo = MainTable && MainTable->state() == db::DataSetState::Insert;
    // On an existing row, the warehouse edit is read-only, takes no focus and its button is
    // disabled, so the key cannot change.
    ui->DBEdit1->setReadOnly(!novo);
    ui->DBEdit1->setFocusPolicy(novo ? Qt::StrongFocus : Qt::NoFocus);
    ui->b_almoxarifado->setEnabled(novo);
    FirstTabField = novo ? static_cast<QWidget*>(ui->DBEdit1) : ui->DBEdit2;
    TF_DetailGrid2::FormShow();
}

void TF_SuprimentosDetalheEnderecamento::B_GravaClick() {
    // If the base save throws, the reload below is skipped and the list keeps its state.
    TF_DetailGrid2::B_GravaClick();
    material_.reabre(material_.Q_Enderecamento);
}

// --- lookups and exit rules ---------------------------------------------------------------------

void TF_SuprimentosDetalheEnderecamento::procura(
    QWidget* edit, const char* coluna, const QString& sql, bool comPesquisa,
    void (TF_SuprimentosDetalheEnderecamento::*saida)()) {
    if (!MainTable) return;
    if (ui::canFocus(edit)) edit->setFocus(Qt::OtherFocusReason);
    // Text typed into a DBEdit is written to the row first, so the search starts from the current
    // value.
    if (auto* e = qobject_cast<ui::DBEdit*>(edit)) e->updateRecord();
    const QVariant codigo = pesquisaGlobal(sql, comPesquisa);
    // A null result leaves the row unchanged and skips the exit handler.
    if (codigo.isNull()) return;
    // Writing the code and then calling the exit handler means that choosing and typing refresh
    // the names in the same way.
    define(MainTable, coluna, codigo);
    (this->*saida)();
}

void TF_SuprimentosDetalheEnderecamento::b_almoxarifadoClick() {
    // This is the only lookup here that passes comPesquisa as true, and its SQL has a :wordsearch
    // parameter. Only warehouses of permitted companies are listed.
    procura(ui->DBEdit1, "CODIGO_ALMOXARIFADO",
            QStringLiteral("select /*PRG# 1733*/ Nome \"Nome\", codigo_almoxarifado \"Código\" "
                           "from quelt_mat.v_almoxarifado  WHERE quelt.texto_pesquisa(Nome) like "
                           "quelt.texto_pesquisa(:wordsearch) AND "
                           "quelt.permissao_empresa(codigo_empresa) = 1 order by \"Nome\""),
            true, &TF_SuprimentosDetalheEnderecamento::DBEdit1Exit);
}

void TF_SuprimentosDetalheEnderecamento::DBEdit1Exit() {
    if (!MainTable) return;
    const QVariant v = valor(MainTable, "CODIGO_ALMOXARIFADO");
    // An empty code becomes a null key; any other code is converted to a number before both
    // lookups.
    const QVariant codigo = vazio(v) ? QVariant() : QVariant(numero(v));
    const QString tabela = QStringLiteral("Quelt_Mat.v_Almoxarifado");
    const QString chave = QStringLiteral("codigo_almoxarifado");
    // A warehouse of a company the user may not work with shows no name.
    define(MainTable, "NOME",
           database::BuscaValor(tabela, QStringLiteral("nome"), chave,
                                QStringLiteral("quelt.permissao_empresa(codigo_empresa) = 1"),
                                codigo));
    // CODIGO_EMPRESA is looked up without the permission filter, so it is filled even when NOME
    // stays empty because the company is not permitted.
    define(MainTable, "CODIGO_EMPRESA",
           database::BuscaValor(tabela, QStringLiteral("codigo_empresa"), chave, {}, codigo));
}

void TF_SuprimentosDetalheEnderecamento::b_enderecamentoClick() {
    if (!MainTable) return;
    if (ui::canFocus(ui->DBEdit2)) ui->DBEdit2->setFocus(Qt::OtherFocusReason);
    ui->DBEdit2->updateRecord();
    // The active addresses of the row's warehouse (none without a warehouse). The code is the
    // row's number, written as a number.
    const QVariant almoxarifado = valor(MainTable, "CODIGO_ALMOXARIFADO");
    // The code is pasted into the SQL text. With no warehouse, the condition becomes "= NULL",
    // which matches no row, so the list is empty. For warehouse 12 it reads "codigo_almoxarifado
    // =12   and ativo = 1".
    const QString codigo =
        vazio(almoxarifado) ? QStringLiteral("NULL") : db::formatNumber(numero(almoxarifado));
    // Only the description comes back and goes into ENDERECAMENTO; DBEdit2Exit then finds its ID.
    const QVariant endereco = framework::F_PesquisaGlobal2().Open(
        QStringLiteral("select /*PRG# 1733*/ Descricao \"Descrição\" from "
                       "quelt_mat.endereco_almoxarifado where codigo_almoxarifado =") +
            codigo + QStringLiteral("   and ativo = 1 "),
        1, 1, 1, framework::pgWordSearch);
    if (endereco.isNull()) return;
    define(MainTable, "ENDERECAMENTO", endereco);
    DBEdit2Exit();
}

void TF_SuprimentosDetalheEnderecamento::DBEdit2Exit() {
    if (!MainTable) return;
    const QVariant texto = valor(MainTable, "ENDERECAMENTO");
    // An empty address returns at once; the stored ID is not cleared in that case.
    if (vazio(texto)) return;
    db::Query q(database::kDataBase);
    q.setSql(QStringLiteral(
        "select /*PRG# 1733*/ Descricao \"Descrição\", id_endereco_almoxarifado \"Código\", "
        "COALESCE(ativo,1) Status from quelt_mat.endereco_almoxarifado where descricao = "
        ":enderecamento and codigo_almoxarifado = :codigo_almoxarifado"));
    q.paramByName(QStringLiteral("enderecamento")).setAsString(texto.toString());
    const QVariant almoxarifado = valor(MainTable, "CODIGO_ALMOXARIFADO");
    // With no warehouse the parameter is cleared, so the equality cannot match and the address is
    // reported as not registered.
    if (vazio(almoxarifado))
        q.paramByName(QStringLiteral("codigo_almoxarifado")).clear();
    else
        q.paramByName(QStringLiteral("codigo_almoxarifado")).setAsFloat(numero(almoxarifado));
    q.openInSavepoint();
    // An unknown address clears both the ID and the text after the message.
    if (q.isEmpty()) {
        ui::showError(tr("Endereçamento não cadastrado no Sistema!"));
        define(MainTable, "ID_ENDERECO_ALMOXARIFADO", QVariant());
        define(MainTable, "ENDERECAMENTO", QVariant());
        return;
    }
    // COALESCE makes a null ativo count as active, so only an explicit 0 is refused. The refusal
    // throws, so the ID below is never written for an inactive address.
    if (q.fieldByName(QStringLiteral("Status")).asFloat() == 0)
        recusaEnderecoInativo(texto.toString());
    define(MainTable, "ID_ENDERECO_ALMOXARIFADO", q.fieldByName(QStringLiteral("Código")).value());
}

void TF_SuprimentosDetalheEnderecamento::recusaEnderecoInativo(const QString& texto) {
    ui::showError(tr("ATENÇÃO: Endereçamento %1, não está ativo no Sistema. Por favor verifique!")
                      .arg(texto));
    if (ui::canFocus(ui->DBEdit2)) ui->DBEdit2->setFocus(Qt::OtherFocusReason);
    throw ui::SilentAbort();
}

void TF_SuprimentosDetalheEnderecamento::b_unidadeClick() {
    // Here comPesquisa is false and the SQL has no filter, so every unit is listed.
    procura(ui->DBEdit11, "CODIGO_UNIDADE_MEDIDA",
            QStringLiteral("select /*PRG# 1733*/ descricao \"Descrição\", codigo_unidade_medida "
                           "\"Código\" from quelt_mat.unidade_medida "),
            false, &TF_SuprimentosDetalheEnderecamento::DBEdit11Exit);
}

void TF_SuprimentosDetalheEnderecamento::DBEdit11Exit() {
    if (!MainTable) return;
    const QVariant unidade = valor(MainTable, "CODIGO_UNIDADE_MEDIDA");
    define(MainTable, "DESCRICAO_UNIDADE_MEDIDA",
           database::BuscaValor(
               QStringLiteral("Quelt_Mat.Unidade_Medida"), QStringLiteral("descricao"),
               QStringLiteral("codigo_unidade_medida"), {},
               vazio(unidade) ? QVariant() : QVariant(unidade.toString().trimmed())));
}

void TF_SuprimentosDetalheEnderecamento::b_identificacaoClick() {
    procura(ui->DBEdit3, "CODIGO_IDENTIFICACAO",
            QStringLiteral("select /*PRG# 1733*/ descricao \"Descrição\", codigo_identificacao "
                           "\"Código\" from quelt_mat.identificacao "),
            false, &TF_SuprimentosDetalheEnderecamento::DBEdit3Exit);
}

void TF_SuprimentosDetalheEnderecamento::DBEdit3Exit() {
    if (!MainTable) return;
    const QVariant codigo = valor(MainTable, "CODIGO_IDENTIFICACAO");
    define(MainTable, "DESCRICAO_IDENTIFICACAO",
           database::BuscaValor(QStringLiteral("Quelt_Mat.Identificacao"),
                                QStringLiteral("descricao"), QStringLiteral("codigo_identificacao"),
                                {}, vazio(codigo) ? QVariant() : QVariant(numero(codigo))));
}

}  // namespace trevalto::supplies
