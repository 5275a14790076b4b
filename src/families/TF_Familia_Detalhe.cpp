/*
 * Edits the browse's current family row, writing into the record behind DS_Familia. Seven code
 * fields each get a lookup button, F3 and an exit handler. Each exit handler resolves the
 * description, and for some fields a stored key, from the database. An unknown warehouse, EFD type
 * or ICMS group clears its fields, shows a message and throws SilentAbort. FormShow installs
 * ConfirmaGravacaoFamilia as the commit hook, which pushes the family only when Tipo_Operacao is
 * "I" or "U" and EnviaWebHooks is "S". modoCompletar must run before the form is shown, because
 * FormShow reads the state it leaves to choose the starting field and tab.
 */
#include "families/TF_Familia_Detalhe.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "database/SharedRoutines.h"
#include "framework/LookupDialogs.h"
#include "framework/ValoresRegistro.h"
#include "integration/Push.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/SilentAbort.h"
#include "ui_TF_Familia_Detalhe.h"

namespace trevalto::families {

namespace {

// Null, or text that trims to nothing, counts as empty. For example, "  " is empty but "0" is not.
bool vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// Parses the trimmed text and falls back to 0 for anything unparsable. For example, " 12 " gives
// 12 and "abc" gives 0.
double numero(const QVariant& v) {
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 0;
}

}  // namespace

TF_Familia_Detalhe::TF_Familia_Detalhe(ui::DataSource* DS_Familia, QWidget* parent)
    : TF_DetailGrid2(parent), ui(std::make_unique<::Ui::TF_Familia_Detalhe>()) {
    setObjectName(QStringLiteral("F_Familia_Detalhe"));
    ui->setupUi(clientArea());
    adoptClientTitle();
    // From here on, the edits read and write the row that the browse's data source shows, so a
    // change here is a change to the browse's query record.
    ui::bindControls(clientArea(), DS_Familia);

    // The handler pairs matter: procura calls the same exit handler after a pick, so a lookup and
    // leaving the edit end in the same rule.
    ligaCampo(ui->DBEdit4, ui->b_identificacao, &TF_Familia_Detalhe::b_identificacaoClick,
              &TF_Familia_Detalhe::DBEdit4Exit);
    ligaCampo(ui->DBEdit5, ui->b_almoxarifado, &TF_Familia_Detalhe::b_almoxarifadoClick,
              &TF_Familia_Detalhe::DBEdit5Exit);
    ligaCampo(ui->DBEdit6, ui->b_unidade, &TF_Familia_Detalhe::b_unidadeClick,
              &TF_Familia_Detalhe::DBEdit6Exit);
    ligaCampo(ui->DBEdit1, ui->b_marca, &TF_Familia_Detalhe::b_marcaClick,
              &TF_Familia_Detalhe::DBEdit1Exit);
    ligaCampo(ui->edtTipoEFD, ui->btnTipoEFD, &TF_Familia_Detalhe::btnTipoEFDClick,
              &TF_Familia_Detalhe::edtTipoEFDExit);
    ligaCampo(ui->edtLinha, ui->b_Linha, &TF_Familia_Detalhe::b_LinhaClick,
              &TF_Familia_Detalhe::edtLinhaExit);
    ligaCampo(ui->edtGrupoICMS, ui->btnGrupoICMS, &TF_Familia_Detalhe::btnGrupoICMSClick,
              &TF_Familia_Detalhe::edtGrupoICMSExit);
    // The volume species is plain text: no list of its own.
}

void TF_Familia_Detalhe::alinhaRotulos() {
    // The edits of both groups of "Informações Iniciais" start at one column: the second
    // group's labels take the width the first group's column of labels has on screen.
    ui->produtoLayout->setColumnMinimumWidth(0, 0);
    // The old minimum was cleared just above so it cannot widen the measurement. Activating the
    // layout now makes cellRect reflect the current label texts, for example after a
    // retranslation.
    ui->tsInformacoesIniciais->layout()->activate();
    const QRect rotulo = ui->basicosLayout->cellRect(0, 0);
    // A rect that is not yet laid out leaves the second group's column at minimum 0.
    if (rotulo.isValid()) ui->produtoLayout->setColumnMinimumWidth(0, rotulo.width());
}

TF_Familia_Detalhe::~TF_Familia_Detalhe() = default;

void TF_Familia_Detalhe::ligaCampo(ui::DBEdit* edit, QAbstractButton* botao,
                                   void (TF_Familia_Detalhe::*clique)(),
                                   void (TF_Familia_Detalhe::*saida)()) {
    ui::guardedConnect(botao, &QAbstractButton::clicked, this,
                       [this, clique] { (this->*clique)(); });
    edit->onExit = [this, saida] { (this->*saida)(); };
    // F3 presses the field's lookup button when that button can be pressed.
    edit->onKeyDown = [botao](QKeyEvent* e) {
        // Only F3 alone, or F3 with the keypad flag, is handled. Shift+F3 and other combinations
        // return false and reach the edit.
        if (e->key() != Qt::Key_F3 || (e->modifiers() & ~Qt::KeypadModifier)) return false;
        if (botao->isEnabled()) botao->click();
        // The key counts as handled even when the button is disabled, so F3 never reaches the
        // edit.
        return true;
    };
}

void TF_Familia_Detalhe::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi may move the tab, so the index is saved and restored. The translated
        // labels change width, so the columns are realigned.
        const int atual = ui->PageControl1->currentIndex();
        ui->retranslateUi(clientArea());
        ui->PageControl1->setCurrentIndex(atual);
        alinhaRotulos();
    }
    TF_DetailGrid2::changeEvent(event);
    // The title is copied after the base class has handled the event, from the client area's
    // freshly translated title.
    if (event->type() == QEvent::LanguageChange) setWindowTitle(clientArea()->windowTitle());
}

void TF_Familia_Detalhe::modoCompletar() {
    // Both the button and the menu item are disabled, so neither path can start a new family while
    // completing one.
    B_Novo->setEnabled(false);
    B_Novo->hide();
    Novo1->setEnabled(false);
    // Read-only, on the form's colour.
    ui->DBEdit12->setReadOnly(true);
    ui->DBEdit2->setReadOnly(true);
    ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(ui->tsGeral), false);
    ui->PageControl1->setCurrentWidget(ui->tsInformacoesIniciais);
}

void TF_Familia_Detalhe::focaCampo(QWidget* w) {
    // Hidden tabs are skipped, so a control on a hidden "Geral" never brings that tab back.
    for (int i = 0; i < ui->PageControl1->count(); ++i)
        if (ui->PageControl1->isTabVisible(i) && ui->PageControl1->widget(i)->isAncestorOf(w))
            ui->PageControl1->setCurrentIndex(i);
    if (ui::canFocus(w)) w->setFocus(Qt::OtherFocusReason);
}

// --- show, close, commit --------------------------------------------------------------------

QWidget* TF_Familia_Detalhe::primeiroACompletar() const {
    // Screen order decides which field is chosen. For example, with identification and warehouse
    // filled but unit empty, DBEdit6 is returned. An edit with no bound field is skipped.
    const ui::DBEdit* campos[] = {ui->DBEdit4,      ui->DBEdit5,         ui->DBEdit6,
                                  ui->DBEdit1,      ui->edtTipoEFD,      ui->edtLinha,
                                  ui->edtGrupoICMS, ui->edtEspecieVolume};
    for (const ui::DBEdit* e : campos)
        if (const db::Field* f = e->field(); f && vazio(f->value()))
            return const_cast<ui::DBEdit*>(e);
    return ui->DBEdit4;
}

void TF_Familia_Detalhe::FormShow() {
    // The name, read-only while the family is being completed, is not where the clerk starts
    // then: the first default still missing is.
    FirstTabField = ui->DBEdit2->isReadOnly() ? primeiroACompletar() : ui->DBEdit2;
    TF_DetailGrid2::FormShow();
    const int geral = ui->PageControl1->indexOf(ui->tsGeral);
    // Chosen after the base show: "Geral" normally, "Informações Iniciais" when modoCompletar has
    // hidden "Geral".
    ui->PageControl1->setCurrentWidget(
        ui->PageControl1->isTabVisible(geral) ? ui->tsGeral : ui->tsInformacoesIniciais);
    // The hook is reinstalled at every show, so it always targets this editor's record.
    OnCommit = [this](bool Excluindo) { ConfirmaGravacaoFamilia(Excluindo); };
    alinhaRotulos();
}

bool TF_Familia_Detalhe::FormClose() {
    // A save made by the close question pushes nothing.
    Tipo_Operacao = QStringLiteral("N");
    EnviaWebHooks = QStringLiteral("N");
    return TF_DetailGrid2::FormClose();
}

void TF_Familia_Detalhe::ConfirmaGravacaoFamilia(bool Excluindo) {
    // Deletions never push, and without a table there is no code to send.
    if (Excluindo || !MainTable) return;
    // After FormClose sets "N", this returns at once.
    if (Tipo_Operacao != QLatin1String("I") && Tipo_Operacao != QLatin1String("U")) return;
    if (EnviaWebHooks != QLatin1String("S")) return;
    // Inside the save's transaction: a failure rolls the save back and the mark stays.
    const double codigo = MainTable->fieldByName(QStringLiteral("CODIGO_FAMILIA")).asFloat();
    // Clearing the mark only on success means a later save in the same session pushes again only
    // if something sets "S" back.
    if (integration::pushFamily(MainTable->database(), codigo, Tipo_Operacao))
        EnviaWebHooks = QStringLiteral("N");
}

// --- fields -----------------------------------------------------------------------------------

QVariant TF_Familia_Detalhe::valor(const char* coluna) const {
    return framework::valor(MainTable.data(), coluna);
}

void TF_Familia_Detalhe::define(const char* coluna, const QVariant& v) {
    framework::define(MainTable.data(), coluna, v);
}

void TF_Familia_Detalhe::procura(ui::DBEdit* edit, const char* coluna, const QString& sql,
                                 bool comPesquisa, void (TF_Familia_Detalhe::*saida)()) {
    if (!MainTable) return;
    if (ui::canFocus(edit)) edit->setFocus(Qt::OtherFocusReason);
    edit->updateRecord();
    // The global search dialog is shared, so its query is closed and its SQL replaced on every
    // lookup. ResultField 2 takes the second column, which is "Código" in every SQL passed here.
    framework::TF_PesquisaGlobal& p = framework::F_PesquisaGlobal();
    p.Query->close();
    p.Query->clearSql();
    p.Query->addSql(sql);
    p.ResultField = 2;
    // Only the warehouse lookup passes true; its SQL is the only one with a :wordsearch parameter.
    p.WordSearch = comPesquisa;
    const QVariant codigo = p.Open();
    // With no code returned, the record is untouched and the exit handler does not run.
    if (codigo.isNull()) return;
    define(coluna, codigo);
    (this->*saida)();
}

void TF_Familia_Detalhe::b_identificacaoClick() {
    procura(ui->DBEdit4, "CODIGO_IDENTIFICACAO",
            QStringLiteral("select descricao \"Descrição\", codigo_identificacao \"Código\" from "
                           "quelt_mat.identificacao "),
            false, &TF_Familia_Detalhe::DBEdit4Exit);
}

void TF_Familia_Detalhe::b_almoxarifadoClick() {
    // The warehouse list is the only one filtered by the typed word, normalised through
    // quelt.texto_pesquisa on both sides of the like.
    procura(ui->DBEdit5, "CODIGO_ALMOXARIFADO",
            QStringLiteral("select Nome \"Nome\", codigo_almoxarifado \"Código\" from "
                           "quelt_mat.v_almoxarifado  WHERE quelt.texto_pesquisa(Nome) like "
                           "quelt.texto_pesquisa(:wordsearch)  "),
            true, &TF_Familia_Detalhe::DBEdit5Exit);
}

void TF_Familia_Detalhe::b_unidadeClick() {
    procura(ui->DBEdit6, "CODIGO_UNIDADE_MEDIDA",
            QStringLiteral("select descricao \"Descrição\", codigo_unidade_medida \"Código\" from "
                           "quelt_mat.unidade_medida "),
            false, &TF_Familia_Detalhe::DBEdit6Exit);
}

void TF_Familia_Detalhe::b_marcaClick() {
    procura(ui->DBEdit1, "CODIGO_MARCA",
            QStringLiteral(
                "select descricao \"Descrição\", codigo_marca \"Código\" from quelt_mat.marca "),
            false, &TF_Familia_Detalhe::DBEdit1Exit);
}

void TF_Familia_Detalhe::btnTipoEFDClick() {
    procura(ui->edtTipoEFD, "CODIGO_TIPO_EFD",
            QStringLiteral("SELECT T.DESCRICAO \"Descrição\", T.CODIGO_TIPO_EFD \"Código\" FROM "
                           "QUELT_FIS.TIPO_ITEM_EFD T ORDER BY T.DESCRICAO ASC"),
            false, &TF_Familia_Detalhe::edtTipoEFDExit);
}

void TF_Familia_Detalhe::b_LinhaClick() {
    procura(ui->edtLinha, "CODIGO_LINHA",
            QStringLiteral("SELECT descricao \"Descrição\", Codigo_Linha \"Código\" FROM "
                           "QUELT_VEN.Linha"),
            false, &TF_Familia_Detalhe::edtLinhaExit);
}

void TF_Familia_Detalhe::btnGrupoICMSClick() {
    procura(ui->edtGrupoICMS, "CODIGO_GRUPO_ICMS",
            QStringLiteral("SELECT G.DESCRICAO \"Descrição\", G.CODIGO_GRUPO_ICMS \"Código\" FROM "
                           "QUELT_VEN.GRUPO_ICMS G ORDER BY DESCRICAO ASC"),
            false, &TF_Familia_Detalhe::edtGrupoICMSExit);
}

// --- exit handlers -----------------------------------------------------------------------------

void TF_Familia_Detalhe::DBEdit4Exit() {
    // No empty or unknown check here: whatever BuscaValor returns replaces the description,
    // without a message.
    const QVariant codigo = valor("CODIGO_IDENTIFICACAO");
    define(
        "DESCRICAO_IDENTIFICACAO",
        database::BuscaValor(QStringLiteral("Quelt_Mat.Identificacao"), QStringLiteral("descricao"),
                             QStringLiteral("codigo_identificacao"), {}, codigo));
}

void TF_Familia_Detalhe::DBEdit5Exit() {
    const QVariant codigo = valor("CODIGO_ALMOXARIFADO");
    // An empty or zero code leaves the name as it was. For example, "0" or "abc" (numero gives 0)
    // returns here silently.
    if (vazio(codigo) || numero(codigo) == 0) return;
    const QVariant nome =
        database::BuscaValor(QStringLiteral("Quelt_Mat.v_Almoxarifado"), QStringLiteral("nome"),
                             QStringLiteral("codigo_almoxarifado"), {}, codigo);
    // The code is cleared too, so after a lookup the picked code does not survive. The abort stops
    // the handler chain after the message.
    if (nome.isNull()) {
        ui::showInformation(tr("Almoxarifado não cadastrado ou inativo no Sistema!"));
        define("NOME_ALMOXARIFADO", QVariant());
        define("CODIGO_ALMOXARIFADO", QVariant());
        throw ui::SilentAbort();
    }
    define("NOME_ALMOXARIFADO", nome);
}

void TF_Familia_Detalhe::DBEdit6Exit() {
    // Same rule as identification: the result replaces the description with no check or message.
    define("DESCRICAO_UNIDADE_MEDIDA",
           database::BuscaValor(
               QStringLiteral("Quelt_Mat.Unidade_Medida"), QStringLiteral("descricao"),
               QStringLiteral("codigo_unidade_medida"), {}, valor("CODIGO_UNIDADE_MEDIDA")));
}

void TF_Familia_Detalhe::DBEdit1Exit() {
    define("DESCRICAO_MARCA",
           database::BuscaValor(QStringLiteral("Quelt_Mat.Marca"), QStringLiteral("descricao"),
                                QStringLiteral("codigo_marca"), {}, valor("CODIGO_MARCA")));
}

void TF_Familia_Detalhe::edtTipoEFDExit() {
    const QVariant codigo = valor("CODIGO_TIPO_EFD");
    if (vazio(codigo)) {
        // No type: neither its name nor its key stays.
        define("DESCRICAO_TIPO_ITEM_EFD", QVariant());
        define("ID_TIPO_ITEM_EFD", QVariant());
        return;
    }
    // The code is sent as trimmed text, and the columns come back in list order: key first, then
    // description.
    const auto tipo = database::BuscaValores(
        QStringLiteral("QUELT_FIS.TIPO_ITEM_EFD"), QStringLiteral("ID_TIPO_ITEM_EFD, DESCRICAO"),
        QStringLiteral("CODIGO_TIPO_EFD"), {}, codigo.toString().trimmed());
    if (!tipo) {
        ui::showInformation(tr("Tipo EFD não localizado!"));
        define("ID_TIPO_ITEM_EFD", QVariant());
        define("DESCRICAO_TIPO_ITEM_EFD", QVariant());
        // Focus goes back to the EFD edit, switching to its tab, before the abort, so the clerk
        // lands on the wrong value.
        focaCampo(ui->edtTipoEFD);
        throw ui::SilentAbort();
    }
    // Index 0 is ID_TIPO_ITEM_EFD and index 1 is DESCRICAO, matching the column list above.
    define("ID_TIPO_ITEM_EFD", (*tipo)[0].value());
    define("DESCRICAO_TIPO_ITEM_EFD", (*tipo)[1].value());
}

void TF_Familia_Detalhe::edtGrupoICMSExit() {
    const QVariant codigo = valor("CODIGO_GRUPO_ICMS");
    if (vazio(codigo)) {
        define("DESCRICAO_GRUPO_ICMS", QVariant());
        define("SEQUENCIAL_GRUPO_ICMS", QVariant());
        return;
    }
    const auto grupo = database::BuscaValores(
        QStringLiteral("QUELT_VEN.GRUPO_ICMS"), QStringLiteral("SEQUENCIAL_GRUPO_ICMS, DESCRICAO"),
        QStringLiteral("CODIGO_GRUPO_ICMS"), {}, numero(codigo));
    if (!grupo) {
        ui::showInformation(tr("Grupo ICMS não localizado!"));
        define("SEQUENCIAL_GRUPO_ICMS", QVariant());
        define("DESCRICAO_GRUPO_ICMS", QVariant());
        focaCampo(ui->edtGrupoICMS);
        throw ui::SilentAbort();
    }
    define("SEQUENCIAL_GRUPO_ICMS", (*grupo)[0].value());
    define("DESCRICAO_GRUPO_ICMS", (*grupo)[1].value());
}

void TF_Familia_Detalhe::edtLinhaExit() {
    const QString codigo = valor("CODIGO_LINHA").toString().trimmed();
    // The description is looked up before the empty check. For an empty code it is overwritten
    // with null just below.
    define("DESCRICAO_LINHA",
           database::BuscaValor(QStringLiteral("QUELT_VEN.Linha"), QStringLiteral("Descricao"),
                                QStringLiteral("Codigo_Linha"), {}, codigo));
    // The code itself is cleared too, so a code of blanks becomes null rather than staying as
    // text.
    if (codigo.isEmpty()) {
        define("CODIGO_LINHA", QVariant());
        define("DESCRICAO_LINHA", QVariant());
        define("SEQUENCIAL_LINHA", QVariant());
        return;
    }
    db::Query q(database::kDataBase);
    q.setSql(QStringLiteral(
        "SELECT LINHA.SEQUENCIAL_LINHA FROM QUELT_VEN.LINHA WHERE CODIGO_LINHA = :CODIGO_LINHA"));
    // The trimmed text is bound, so " L1 " searches "L1".
    q.paramByName(QStringLiteral("CODIGO_LINHA")).setAsString(codigo);
    q.openInSavepoint();
    // A code of no line keeps 0, without a message.
    define("SEQUENCIAL_LINHA", q.isEmpty() ? QVariant(0.0) : q.field(0).value());
}

}  // namespace trevalto::families
