/*
 * Edits one supplies item, the current row of the browse's DS_Material, and around it a set of
 * lists that belong to that item: conversions, suppliers, warehouse addressing, stock, equivalent
 * units, notes, product, blocking history and the change log. Almost every list takes the item's
 * code as its first parameter, so reabre and the loops in FormShow and PageControl1Change refill
 * it from codigoMaterial(). FormShow opens seven lists together in one exchange and hooks
 * ConfirmaGravacaoSuprimento into the commit. The stock and addressing lists open only when their
 * tab is entered, and the change log only on its own tab. mostrando_ is set while the program
 * itself changes tabs, so those changes neither load lists nor save. GravaPeloEditor lets tabs and
 * sub-registers write a new item before rows are added under it.
 */
#include "supplies/TF_SuprimentosDetalhe.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "database/SharedRoutines.h"
#include "integration/Push.h"
#include "platform/db/Sql.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/SilentAbort.h"
#include "supplies/CamposMaterial.h"
#include "supplies/MaterialRecord.h"
#include "supplies/ProdutoFaturamento.h"
#include "supplies/SubRegistrosCompraEstoque.h"
#include "supplies/SubRegistrosUnidades.h"
#include "supplies/TextosDoBanco.h"
#include "ui_TF_SuprimentosDetalhe.h"

namespace trevalto::supplies {

namespace {

using ui::GridColumn;

// Builds one grid column with a centred title. Example: coluna("FATOR_CONVERSAO", tr("Fator
// Conversão"), 140, ",0.000000") gives a 140-wide column with six decimals and no summary; the
// format defaults to the empty string.
GridColumn coluna(const char* campo, const QString& titulo, int largura, const char* formato = "",
                  GridColumn::Summary resumo = GridColumn::Summary::None) {
    GridColumn c;
    c.fieldName = QLatin1String(campo);
    c.caption = titulo;
    c.width = largura;
    c.displayFormat = QLatin1String(formato);
    c.titleAlignment = Qt::AlignCenter;
    c.summary = resumo;
    return c;
}

// Creates a query on the kDataBase connection with `dono` as its QObject parent, so it is deleted
// together with the form.
db::Query* novaConsulta(QObject* dono, const char* nome, const QString& sql) {
    auto* q = new db::Query(database::kDataBase, dono);
    q->setObjectName(QLatin1String(nome));
    q->setSql(sql);
    return q;
}

}  // namespace

// The order of the steps matters here. criaConsultas must run before the bindings below, because
// DS_Produto, DS_Estoque and the other DS_* sources are null until it assigns them.
TF_SuprimentosDetalhe::TF_SuprimentosDetalhe(ui::DataSource* DS_Material, QWidget* parent)
    : TF_DetailGrid2(parent),
      DS_Material_(DS_Material),
      ui(std::make_unique<Ui::TF_SuprimentosDetalhe>()) {
    setObjectName(QStringLiteral("F_SuprimentosDetalhe"));
    ui->setupUi(clientArea());
    adoptClientTitle();
    criaConsultas();

    // The billing tab shows the product; the information box the stock figures; everything
    // else the browse's row.
    for (ui::DBEdit* e : {ui->DBEdit35, ui->DBEdit39}) e->setDataSource(DS_Produto);
    for (ui::DBText* t : {ui->DBTextLinha, ui->DBTextGrupoIcmsProduto})
        t->setDataSource(DS_Produto);
    ui->DBTextUltimaEntrada->setDataSource(DS_Informativo);
    ui->DBTextUltimaSaida->setDataSource(DS_Informativo);
    ui->DBTextEstoqueAtual->setDataSource(DS_Estoque);
    ui::bindControls(clientArea(), DS_Material);
    ui->grdUnidadeEquivalente->setDataSource(DS_Unidade_Equivalente);
    ui->grdEstoque->setDataSource(DS_Estoque);
    ui->grdEnderecamento->setDataSource(DS_Enderecamento);
    ui->grdConversaoUnidade->setDataSource(DS_Conversao_Unidade);
    ui->grdFornecedores->setDataSource(DS_Fornecimento);
    ui->grdObservacao->setDataSource(DS_Observacao_Material);
    ui->grdHistorico->setDataSource(DS_Historico);
    ui->grdBloqueio->setDataSource(DS_Bloqueio);
    for (ui::DBGrid* g : {ui->grdUnidadeEquivalente, ui->grdEnderecamento, ui->grdConversaoUnidade,
                          ui->grdFornecedores, ui->grdObservacao})
        bindPopupMenu2(g);
    // Runs after the grids have their sources. It runs again on every language change, because the
    // column titles are translated.
    defineColunas();

    using ui::guardedConnect;
    guardedConnect(ui->rgTipoMaterial, &ui::DBRadioGroup::itemClicked, this,
                   [this] { rgTipoMaterialClick(); });
    guardedConnect(ui->PageControl1, &QTabWidget::currentChanged, this,
                   [this](int index) { PageControl1Change(index); });
    guardedConnect(ui->btnPesquisarHistorico, &QPushButton::clicked, this,
                   [this] { btnPesquisarHistoricoClick(); });
    guardedConnect(ui->cbkPapelImune, &QCheckBox::clicked, this, [this] { cbkPapelImuneClick(); });
    // The exit rules of the code, ANP and barcode fields: a duplicate-code check, the enabling of
    // the ANP fields and a default barcode kind.
    ui->DBEdit1->onExit = [this] { DBEdit1Exit(); };
    ui->DBEditANP->onExit = [this] { DBEditANPExit(); };
    ui->DBEdit14->onExit = [this] { DBEdit14Exit(); };
    // The unit conversion, equivalent unit and note lists with their editors.
    subRegistrosUnidades = new SubRegistrosUnidades(*this);
    faturamento_ = new ProdutoFaturamento(*this);
    // The code fields that point into other registers: their lookups and exit rules.
    new CamposMaterial(*this);
    // The supplier and warehouse lists, their rules and their editors.
    new SubRegistrosCompraEstoque(*this);

    // Both calls are repeated in changeEvent after a retranslation, which rebuilds the labels and
    // the radio group buttons.
    ajustaLayout();
    ordemDeTabulacao();
    // Every tab shows its whole title, in any language: the window is as wide as they need.
    ui->PageControl1->tabBar()->setUsesScrollButtons(false);
    ui->PageControl1->tabBar()->setElideMode(Qt::ElideNone);
    // This runs after the sub-registers are built. The tool buttons they bound through ligaBotao
    // carry the kAcao mark and stay visible; every other tool button in the client area is hidden.
    for (QToolButton* b : clientArea()->findChildren<QToolButton*>()) mostra(b, true);
}

// Defined here, where the generated Ui class is complete, because the unique_ptr member needs the
// complete type to delete it.
TF_SuprimentosDetalhe::~TF_SuprimentosDetalhe() = default;

QTabWidget* TF_SuprimentosDetalhe::PageControl1() const { return ui->PageControl1; }

// --- datasets --------------------------------------------------------------------------------

void TF_SuprimentosDetalhe::criaConsultas() {
    // DESCRICAO_DEFAULT turns UNIDADE_DEFAULT into words: 0 gives 'Não' and any other value gives
    // 'Sim'. Like the other lists, the item code is its only parameter.
    Q_Conversao_Unidade = novaConsulta(
        this, "Q_Conversao_Unidade",
        QStringLiteral("SELECT /*PRG# 1733*/ V_CONVERSAO_UNIDADE.*, CASE UNIDADE_DEFAULT WHEN 0 "
                       "THEN 'Não' ELSE 'Sim' END DESCRICAO_DEFAULT FROM "
                       "QUELT_MAT.V_CONVERSAO_UNIDADE WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"));
    Q_Fornecimento = novaConsulta(
        this, "Q_Fornecimento",
        QStringLiteral("SELECT /*PRG# 1733*/ * FROM QUELT_MAT.V_MATERIAL_FORNECEDOR WHERE "
                       "CODIGO_MATERIAL = :codigo_material"));
    // One row for each warehouse where the item is stocked. It carries the warehouse name and
    // company, the optional address and identification (left joins), the unit description, and the
    // company permission computed per row.
    Q_Enderecamento = novaConsulta(
        this, "Q_Enderecamento",
        QStringLiteral(
            "SELECT /*PRG# 1733*/ E.*, CASE E.ATIVO WHEN 1 THEN 'Sim' ELSE 'Não' END ATIVADO, "
            "A.NOME, A.CODIGO_EMPRESA, EA.DESCRICAO ENDERECAMENTO, U.DESCRICAO "
            "DESCRICAO_UNIDADE_MEDIDA, I.DESCRICAO DESCRICAO_IDENTIFICACAO, "
            "(QUELT.permissao_empresa(A.CODIGO_EMPRESA)) Permissao FROM QUELT_MAT.ESTOQUE E "
            "JOIN QUELT_MAT.ALMOXARIFADO A ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO "
            "LEFT JOIN QUELT_MAT.ENDERECO_ALMOXARIFADO EA ON E.ID_ENDERECO_ALMOXARIFADO = "
            "EA.ID_ENDERECO_ALMOXARIFADO JOIN QUELT_MAT.UNIDADE_MEDIDA U ON "
            "U.CODIGO_UNIDADE_MEDIDA = E.CODIGO_UNIDADE_MEDIDA LEFT JOIN QUELT_MAT.IDENTIFICACAO "
            "I ON E.CODIGO_IDENTIFICACAO = I.CODIGO_IDENTIFICACAO WHERE E.CODIGO_MATERIAL = "
            ":MATERIAL"));
    // The modify and delete statements find the row by the OLD_ warehouse and material codes.
    // Because of that, an edit can move a row to another warehouse and still update the row it was
    // read from.
    Upd_Enderecamento.insertSql = QStringLiteral(
        "insert /*PRG# 1733*/ into QUELT_MAT.ESTOQUE (CODIGO_ALMOXARIFADO, CODIGO_MATERIAL, "
        "ID_ENDERECO_ALMOXARIFADO,ATIVO, CODIGO_UNIDADE_MEDIDA, ESTOQUE_MINIMO, ESTOQUE_MAXIMO, "
        "CODIGO_IDENTIFICACAO, XYZ) values (:CODIGO_ALMOXARIFADO, :CODIGO_MATERIAL, "
        ":ID_ENDERECO_ALMOXARIFADO,:ATIVO, :CODIGO_UNIDADE_MEDIDA, :ESTOQUE_MINIMO, "
        ":ESTOQUE_MAXIMO, :CODIGO_IDENTIFICACAO, :XYZ)");
    Upd_Enderecamento.modifySql = QStringLiteral(
        "update /*PRG# 1733*/ QUELT_MAT.ESTOQUE set CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO, "
        "CODIGO_MATERIAL = :CODIGO_MATERIAL, ID_ENDERECO_ALMOXARIFADO = "
        ":ID_ENDERECO_ALMOXARIFADO, ATIVO = :ATIVO, CODIGO_UNIDADE_MEDIDA = "
        ":CODIGO_UNIDADE_MEDIDA, ESTOQUE_MINIMO = :ESTOQUE_MINIMO, ESTOQUE_MAXIMO = "
        ":ESTOQUE_MAXIMO, CODIGO_IDENTIFICACAO = :CODIGO_IDENTIFICACAO, XYZ = :XYZ where "
        "CODIGO_ALMOXARIFADO = :OLD_CODIGO_ALMOXARIFADO and CODIGO_MATERIAL = "
        ":OLD_CODIGO_MATERIAL");
    Upd_Enderecamento.deleteSql = QStringLiteral(
        "delete /*PRG# 1733*/ from QUELT_MAT.ESTOQUE where CODIGO_ALMOXARIFADO = "
        ":OLD_CODIGO_ALMOXARIFADO and CODIGO_MATERIAL = :OLD_CODIGO_MATERIAL");
    // With cached updates, the addressing edits stay pending in the list until they are applied.
    // The update object supplies the three statements above for that.
    Q_Enderecamento->setCachedUpdates(true);
    Q_Enderecamento->setUpdateObject(&Upd_Enderecamento);
    Q_Unidade_Equivalente = novaConsulta(
        this, "Q_Unidade_Equivalente",
        QStringLiteral("SELECT /*PRG# 1733*/ UE.*, U.DESCRICAO DESCRICAO_UNIDADE_MEDIDA FROM "
                       "QUELT_MAT.UNIDADE_EQUIVALENTE UE, QUELT_MAT.UNIDADE_MEDIDA U WHERE "
                       "U.CODIGO_UNIDADE_MEDIDA = UE.CODIGO_UNIDADE_MEDIDA AND UE.CODIGO_MATERIAL "
                       "= :CODIGO_MATERIAL"));
    Q_Observacao_Material = novaConsulta(
        this, "Q_Observacao_Material",
        QStringLiteral("SELECT /*PRG# 1733*/ * FROM( SELECT ID_OBSERVACAO_MATERIAL, "
                       "CODIGO_MATERIAL, CAST(DATA AS date) DATA, USUARIO, OBSERVACAO FROM "
                       "QUELT_MAT.OBSERVACAO_MATERIAL WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL) O "
                       "ORDER BY DATA DESC, ID_OBSERVACAO_MATERIAL DESC"));
    Q_Produto = novaConsulta(
        this, "Q_Produto",
        QStringLiteral(
            "SELECT /*PRG# 1733*/ V.*, I.CODIGO_INSPECAO, I.DESCRICAO "
            "DESCRICAO_CERTIFICADO_INSPECAO, LE.DESCRICAO Descricao_Layout_Etq_Interna , "
            "C.CODIGO_CAMARA , C.DESCRICAO DESCRICAO_CAMARA , E.DESCRICAO DESCRICAO_ENDERECO , "
            "E.BUSCA CODIGO_ENDERECO FROM QUELT_VEN.V_PRODUTO V LEFT JOIN "
            "QUELT_PEC.INSPECAO_FEDERAL I ON I.ID_INSPECAO_FEDERAL = V.ID_INSPECAO_FEDERAL LEFT "
            "JOIN QUELT_VEN.LAYOUT_EXP LE ON V.ID_LAYOUT_ETQ_INTERNA = LE.ID_LAYOUT_EXP LEFT JOIN "
            "QUELT_MAT.CAMARA C ON V.ID_CAMARA = C.ID_CAMARA LEFT JOIN "
            "QUELT_MAT.ENDERECO_ALMOXARIFADO E ON V.ID_ENDERECO_ALMOXARIFADO = "
            "E.ID_ENDERECO_ALMOXARIFADO WHERE V.CODIGO_MATERIAL = :CODIGO_MATERIAL"));
    // One row per warehouse that has a balance record for the item, with its average cost and its
    // current quantity. ESTOQUE_TOTAL is the window sum over all those rows, so every row repeats
    // the same total, which DBTextEstoqueAtual shows.
    Q_Estoque = novaConsulta(
        this, "Q_Estoque",
        QStringLiteral(
            "SELECT /*PRG# 1733*/ t.*, sum(t.quantidade_atual) over () estoque_total FROM ( "
            "SELECT s.codigo_material, a.codigo_almoxarifado, a.nome nome_almoxarifado, "
            "a.codigo_empresa, quelt_mat.custo_medio(s.codigo_material, LOCALTIMESTAMP(0), "
            "a.codigo_empresa) custo_medio, "
            "quelt_mat.estoque_atual_almoxarifado(s.codigo_material,a.codigo_almoxarifado, "
            "LOCALTIMESTAMP(0)) quantidade_atual FROM (select distinct codigo_material, "
            "codigo_almoxarifado from QUELT_MAT.SALDO_ESTOQUE where codigo_material = "
            ":codigo_material) s, QUELT_MAT.ALMOXARIFADO a WHERE a.codigo_almoxarifado = "
            "s.codigo_almoxarifado ) t ORDER BY t.codigo_almoxarifado"));
    Q_Estoque->fieldDef(QStringLiteral("ESTOQUE_TOTAL")).displayFormat =
        QStringLiteral("##,###,##0.000");
    // A single row holding the dates of the last entry and the last exit. The item code appears
    // twice as :CODIGO_MATERIAL.
    Q_Informativo = novaConsulta(
        this, "Q_Informativo",
        QStringLiteral("select /*PRG# 1733*/ quelt_mat.data_ultima_entrada(:CODIGO_MATERIAL, "
                       "LOCALTIMESTAMP(0)) ultima_entrada, "
                       "quelt_mat.data_ultima_saida(:CODIGO_MATERIAL) ultima_saida"));
    // The blocking history in date order. TIPO 'B' reads 'Bloqueado' and any other value reads
    // 'Desbloqueado'.
    Q_Bloqueio = novaConsulta(
        this, "Q_Bloqueio",
        QStringLiteral("SELECT /*PRG# 1733*/ ID_HISTORICO_BLOQUEIO_MATERIAL, DATA, MOTIVO, CASE "
                       "TIPO WHEN 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END TIPO, USUARIO FROM "
                       "QUELT_mat.HISTORICO_BLOQUEIO_MATERIAL WHERE CODIGO_MATERIAL = "
                       ":CODIGO_MATERIAL ORDER BY DATA"));
    // Their words in the user's language.
    TextosDoBanco::aplica(*Q_Conversao_Unidade, {"DESCRICAO_DEFAULT"});
    TextosDoBanco::aplica(*Q_Enderecamento, {"ATIVADO"});
    TextosDoBanco::aplica(*Q_Bloqueio, {"TIPO"});
    // The item's entries in the change log, with the log key exposed as CODIGO_MATERIAL. Both
    // sides of the date test are cast to date, so the final day counts whole: a range from day 1
    // to day 31 includes a change made on day 31 at 17:45. The code is not the first parameter
    // here, so reabre cannot refill this list; btnPesquisarHistoricoClick sets it by name.
    Q_Historico = novaConsulta(
        this, "Q_Historico",
        QStringLiteral(
            "SELECT LOG.* FROM( SELECT LOG.CHAVE_TABELA CODIGO_MATERIAL, LOG.DATA_ALTERACAO, "
            "LOG.USUARIO, 'MATERIAL' NOME_TABELA, LOG.CHAVE_TABELA, LOG.NOME_CAMPO, "
            "LOG.VALOR_ANTERIOR, LOG.VALOR_ATUAL FROM QUELT.PARAMETRO_LOG LOG WHERE NOME_TABELA = "
            "'QUELT_MAT.MATERIAL' AND CAST(LOG.DATA_ALTERACAO AS date) BETWEEN "
            "CAST(:DATA_ALTERACAO_INICIAL AS date) AND CAST(:DATA_ALTERACAO_FINAL AS date) ) LOG "
            "WHERE LOG.CODIGO_MATERIAL = :CODIGO_MATERIAL AND LOG.NOME_CAMPO NOT IN "
            "('USUARIO_ALTERACAO', 'DATA_ALTERACAO') ORDER BY LOG.DATA_ALTERACAO DESC"));

    // Each data source has the form as its parent and wraps exactly one of the queries above.
    auto fonte = [this](db::Query* q) { return new ui::DataSource(q, this); };
    DS_Conversao_Unidade = fonte(Q_Conversao_Unidade);
    DS_Fornecimento = fonte(Q_Fornecimento);
    DS_Enderecamento = fonte(Q_Enderecamento);
    DS_Unidade_Equivalente = fonte(Q_Unidade_Equivalente);
    DS_Observacao_Material = fonte(Q_Observacao_Material);
    DS_Produto = fonte(Q_Produto);
    DS_Estoque = fonte(Q_Estoque);
    DS_Informativo = fonte(Q_Informativo);
    DS_Bloqueio = fonte(Q_Bloqueio);
    DS_Historico = fonte(Q_Historico);
}

// Sets the column titles, widths and formats of the eight lists. The stock grid sums
// QUANTIDADE_ATUAL in its footer.
void TF_SuprimentosDetalhe::defineColunas() {
    using S = GridColumn::Summary;
    ui->grdUnidadeEquivalente->setColumns(
        {coluna("DESCRICAO_UNIDADE_MEDIDA", tr("Unidade Medida"), 160),
         coluna("FATOR_CONVERSAO", tr("Fator Conversão"), 140, ",0.000000")});
    ui->grdEstoque->setColumns(
        {coluna("CODIGO_ALMOXARIFADO", tr("Almoxarifado"), 90),
         coluna("NOME_ALMOXARIFADO", tr("Descrição"), 220),
         coluna("CODIGO_EMPRESA", tr("Empresa"), 70),
         coluna("CUSTO_MEDIO", tr("Custo Médio"), 120, "#,0.000000"),
         coluna("QUANTIDADE_ATUAL", tr("Saldo"), 120, "##,###,##0.000", S::Sum)});
    ui->grdEnderecamento->setColumns(
        {coluna("CODIGO_ALMOXARIFADO", tr("Almoxarifado"), 90),
         coluna("NOME", tr("Descrição"), 140), coluna("ATIVADO", tr("Ativo"), 50),
         coluna("CODIGO_EMPRESA", tr("Empresa"), 65),
         coluna("ENDERECAMENTO", tr("Endereçamento"), 120),
         coluna("CODIGO_UNIDADE_MEDIDA", tr("Und"), 45),
         coluna("ESTOQUE_MINIMO", tr("Estoque Mínimo"), 110, "##,###,##0.00"),
         coluna("ESTOQUE_MAXIMO", tr("Estoque Máximo"), 110, "##,###,##0.00")});
    ui->grdConversaoUnidade->setColumns(
        {coluna("UNIDADE_MEDIDA", tr("Unidade Compra"), 220),
         coluna("FATOR_CONVERSAO", tr("Fator Conversão"), 150, "##,##0.0000"),
         coluna("DESCRICAO_DEFAULT", tr("Padrão"), 70)});
    ui->grdFornecedores->setColumns(
        {coluna("CODIGO_FORNECEDOR", tr("Fornecedor"), 80),
         coluna("RAZAO_SOCIAL_FORNECEDOR", tr("Razão Social"), 210),
         coluna("CODIGO_MATERIAL_FORNECEDOR", tr("Cod. Fabricante"), 110),
         coluna("DESCRICAO", tr("Descrição Material Fornecedor"), 220),
         coluna("CODIGO_UNIDADE_MEDIDA", tr("Und"), 45)});
    ui->grdObservacao->setColumns(
        {coluna("ID_OBSERVACAO_MATERIAL", tr("Código"), 70), coluna("DATA", tr("Data"), 90),
         coluna("USUARIO", tr("Usuário"), 110), coluna("OBSERVACAO", tr("Observação"), 400)});
    // The log key column stays in the grid but is hidden.
    GridColumn chave = coluna("CHAVE_TABELA", tr("Código"), 70);
    chave.visible = false;
    ui->grdHistorico->setColumns({coluna("DATA_ALTERACAO", tr("Data"), 150, "dd/MM/yyyy HH:mm:ss"),
                                  coluna("USUARIO", tr("Usuário"), 100),
                                  coluna("NOME_TABELA", tr("Tabela"), 80), chave,
                                  coluna("NOME_CAMPO", tr("Campo"), 150),
                                  coluna("VALOR_ANTERIOR", tr("Valor Anterior"), 140),
                                  coluna("VALOR_ATUAL", tr("Valor Novo"), 140)});
    ui->grdBloqueio->setColumns({coluna("DATA", tr("Data"), 150, "dd/MM/yyyy HH:mm:ss"),
                                 coluna("MOTIVO", tr("Motivo"), 360),
                                 coluna("TIPO", tr("Ação"), 100),
                                 coluna("USUARIO", tr("Usuário"), 110)});
}

// Lines up the label columns of the panels stacked in a tab. In the lambda, minimum widths are
// first reset to 0 so that sizeHint reflects the current text and not the previous minimum, which
// matters after a retranslation. Example: labels needing 80, 95 and 110 all get a minimum of 110.
void TF_SuprimentosDetalhe::ajustaLayout() {
    // The first column of the panels that stack in a tab lines up as one.
    auto alinha = [](std::initializer_list<QLabel*> rotulos) {
        for (QLabel* l : rotulos) l->setMinimumWidth(0);
        int largura = 0;
        for (QLabel* l : rotulos) largura = std::max(largura, l->sizeHint().width());
        for (QLabel* l : rotulos) l->setMinimumWidth(largura);
    };
    alinha({ui->lblIdentificacao, ui->lblMarca, ui->lblUnidade, ui->lblPesoBruto,
            ui->lblPesoLiquido, ui->lblClassificacaoFiscal, ui->lblCodigoNcm, ui->lblTipoEtiqueta,
            ui->lblDestacaIpi, ui->lblCodigoBarra});
    alinha({ui->lblDurabilidadeEpi, ui->lblTipoDevolucao, ui->lblAlmoxarifadoPadrao});
    alinha({ui->lblTipoEfd, ui->lblGenero, ui->lblClassificacaoNfe, ui->lblCodigoEx,
            ui->lblCodigoLst, ui->lblAliquotaIcms});
    // The ICMS group label is offset by GroupBox12's left margin so that its column meets the
    // column of lblAlmoxarifadoPadrao.
    ui->lblGrupoIcms->setMinimumWidth(ui->lblAlmoxarifadoPadrao->minimumWidth() -
                                      ui->GroupBox12->contentsMargins().left());
}

void TF_SuprimentosDetalhe::ordemDeTabulacao() {
    // The order of the form's fields, a radio group by its buttons (made anew with every
    // translation of the group).
    QWidget* anterior = nullptr;
    auto segue = [&](QWidget* w) {
        if (anterior) setTabOrder(anterior, w);
        anterior = w;
    };
    const auto& c = *ui;
    for (QWidget* w : std::initializer_list<QWidget*>{
             c.DBEdit1, c.DBEditDesc, c.DBEdit4, c.DBEdit5, c.rgTipoMaterial, c.PageControl1,
             // Geral
             c.DBEdit3, c.DBEdit15, c.DBEdit11, c.DBEdit19, c.DBEdit20, c.rgClassificacao,
             c.chkAplicacaoDireta, c.DBEdit10, c.DBEdit18, c.chkUtilizaLoteValidade,
             c.chkDestacaIpi, c.DBEdit14, c.cxRgTipoCodigoBarra, c.grdUnidadeEquivalente,
             c.memoObservacao,
             // Estoque
             c.grdEstoque, c.grdEnderecamento, c.dbeDurabilidadeEpi, c.rgValidacaoDurabilidade,
             c.DBEdit37, c.DBEdit13, c.DBEdit24, c.dbeCustoMercado,
             // Compra
             c.dbeLeadTime, c.dbeLoteEconomico, c.rgFormaCompra, c.grdConversaoUnidade,
             c.grdFornecedores,
             // Etiqueta
             c.dbeRazaoSocialFabricante, c.dbeCnpjFabricante, c.dbePaisOrigem, c.dbeComprimento,
             c.dbeComposicao1, c.dbeComposicao2, c.dbeComposicao3, c.dbeArquivo1, c.dbeArquivo2,
             c.dbeArquivo3, c.dbeArquivo4, c.dbeArquivo5,
             // Observação, Faturamento
             c.grdObservacao, c.DBCheckBox4, c.DBEdit35, c.DBEdit39,
             // Fiscal
             c.cbkPapelImune, c.edtNumeroRecopi, c.DBEditANP, c.edtDescricaoProdutoANP,
             c.edtPercGasNatural, c.DBEdit25, c.DBEdit40, c.DBEdit41, c.dbeCodigoEx, c.dbeCodigoLst,
             c.dbeAliquotaIcms,
             // Históricos
             c.edtDataInicial, c.edtDataFinal, c.btnPesquisarHistorico, c.grdHistorico,
             c.grdBloqueio}) {
        // A radio group enters the chain one button at a time. The loop stops at the first index
        // where button(i) returns null.
        if (auto* grupo = qobject_cast<ui::DBRadioGroup*>(w)) {
            for (int i = 0; grupo->button(i); ++i) segue(static_cast<QWidget*>(grupo->button(i)));
        } else {
            segue(w);
        }
    }
}

// Re-applies everything that depends on the texts: the translated UI, the column titles, the label
// widths and the tab order.
void TF_SuprimentosDetalhe::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(clientArea());
        defineColunas();
        ajustaLayout();
        ordemDeTabulacao();
    }
    TF_DetailGrid2::changeEvent(event);
}

// --- helpers -----------------------------------------------------------------------------------

db::Field* TF_SuprimentosDetalhe::campo(const char* nome) const {
    // Null when there is no record or the record has no such field; every caller checks for that.
    return MainTable ? MainTable->findField(QLatin1String(nome)) : nullptr;
}

// A null QVariant when there is no record, no code field, or a new item with no code yet.
QVariant TF_SuprimentosDetalhe::codigoMaterial() const {
    const db::Field* f = campo("CODIGO_MATERIAL");
    return f ? f->value() : QVariant();
}

bool TF_SuprimentosDetalhe::emTela() const { return isVisible(); }

// Restores the previous value of mostrando_ rather than false. When this is called during
// FormShow, the flag then stays set until FormShow ends.
void TF_SuprimentosDetalhe::mostraAba(QWidget* aba, QWidget* foco) {
    if (aba && ui->PageControl1->currentWidget() != aba) {
        // A tab shown by the program is not a tab the user entered: its list is not re-read
        // and nothing is saved.
        const bool antes = mostrando_;
        mostrando_ = true;
        ui->PageControl1->setCurrentWidget(aba);
        mostrando_ = antes;
    }
    if (foco && ui::canFocus(foco)) foco->setFocus(Qt::OtherFocusReason);
}

// Refills a list for the current item; the list must take the code as its first parameter. A null
// code, as on a new item without a code, clears the parameter instead of setting it. A list
// without parameters is simply reopened.
void TF_SuprimentosDetalhe::reabre(db::Query* lista) {
    lista->close();
    if (lista->paramCount() > 0) {
        const QVariant codigo = codigoMaterial();
        if (codigo.isNull())
            lista->param(0).clear();
        else
            lista->param(0).setAsFloat(codigo.toDouble());
    }
    lista->open();
}

void TF_SuprimentosDetalhe::habilita(QWidget* w, bool on) { w->setEnabled(on); }

namespace {
const char* const kAcao = "trevalto_acao";
}

// Connects the click through guardedConnect and marks the button with kAcao so that mostra will
// let it show. It is shown now only if its parent is visible within the form.
void TF_SuprimentosDetalhe::ligaBotao(QAbstractButton* botao, std::function<void()> acao) {
    ui::guardedConnect(botao, &QAbstractButton::clicked, this, std::move(acao));
    botao->setProperty(kAcao, true);
    if (botao->parentWidget() && botao->parentWidget()->isVisibleTo(this)) botao->show();
}

void TF_SuprimentosDetalhe::mostra(QWidget* w, bool on) {
    // A lookup or list button that has nothing to do is never shown.
    if (qobject_cast<QToolButton*>(w) && !w->property(kAcao).toBool()) on = false;
    w->setVisible(on);
}

// Read-only only when the user lacks the update right and the record is not a new item. A new item
// can therefore still be filled in and saved.
bool TF_SuprimentosDetalhe::somenteLeitura() const {
    return NO_Update && MainTable && !MaterialRecord::novoItem(*MainTable);
}

void TF_SuprimentosDetalhe::congelaTipoECodigo(bool congelado) {
    // Frozen, the code stays legible (read-only look), not greyed out.
    ui->rgTipoMaterial->setReadOnly(congelado);
    ui->DBEdit1->setReadOnly(congelado);
}

// --- save ----------------------------------------------------------------------------------------

void TF_SuprimentosDetalhe::Grava() {
    // When the base save throws, the supplier and addressing lists are refilled if they are open.
    // A failure while refilling is swallowed so that the original exception is the one rethrown.
    try {
        TF_DetailGrid2::Grava();
    } catch (...) {
        // The lists the save read inside its transaction show rows it rolled back.
        for (db::Query* lista : {Q_Fornecimento, Q_Enderecamento}) {
            if (!lista->active()) continue;
            try {
                reabre(lista);
            } catch (...) {
            }
        }
        throw;
    }
    // Committed: the item exists with its kind and code.
    congelaTipoECodigo(true);
}

// Joins the change date, with milliseconds, to the user as "yyyy-MM-dd HH:mm:ss.zzz|user".
QString TF_SuprimentosDetalhe::Carimbo(const QVariant& dataAlteracao,
                                       const QVariant& usuarioAlteracao) {
    return dataAlteracao.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) +
           QLatin1Char('|') + usuarioAlteracao.toString();
}

// Saves on behalf of a tab or sub-register. Tag is set to `tag` for the duration of the save, so
// ConfirmaGravacaoSuprimento can tell this save from a normal one, and it goes back to 0 whether
// the save succeeds or throws. Afterwards the record is put back in edit so the user can go on
// editing. Returns false, without saving, when somenteLeitura.
bool TF_SuprimentosDetalhe::GravaPeloEditor(int tag) {
    if (somenteLeitura()) return false;
    Tag = tag;
    try {
        if (!MainTable->modifying()) MainTable->edit();
        Grava();
    } catch (...) {
        Tag = 0;
        throw;
    }
    Tag = 0;
    MainTable->edit();
    return true;
}

// True only for an open list whose first parameter equals the current code as a number. It is
// false for a closed list, a null code or a list still holding another item.
bool TF_SuprimentosDetalhe::listaDoItem(db::Query* lista) const {
    const QVariant codigo = codigoMaterial();
    return lista->active() && !codigo.isNull() && lista->paramCount() > 0 &&
           !lista->param(0).isNull() && lista->param(0).value().toDouble() == codigo.toDouble();
}

// Writes the item first, so the rows to be added have an item to belong to. The list is then
// refilled only if it shows something else.
bool TF_SuprimentosDetalhe::preparaAdicao(db::Query* lista, int tag) {
    if (!GravaPeloEditor(tag)) return false;
    if (!listaDoItem(lista)) reabre(lista);
    return true;
}

// Runs as OnCommit, inside the save's transaction, and does nothing on a delete. Both queries are
// built on the first save and reused afterwards.
void TF_SuprimentosDetalhe::ConfirmaGravacaoSuprimento(bool Excluindo) {
    if (Excluindo) return;
    db::Query& material = *MainTable;
    const double codigo = codigoMaterial().toDouble();

    // In one exchange: the suppliers of the family and group linked to an item without any,
    // and whether it has a default purchase unit (unless the save only opens the way to adding
    // one).
    if (!vinculo_) {
        vinculo_ = std::make_unique<db::Query>(database::kDataBase);
        // The insert copies the suppliers of the item's family and group only when the item has no
        // supplier at all (NOT EXISTS). RETURNING yields one row per link made, so a non-empty
        // result means suppliers were added.
        vinculo_->setSql(QStringLiteral(
            "INSERT /*PRG# 1733*/ INTO QUELT_MAT.Material_Fornecedor "
            "(sequencial_material_fornecedor, codigo_fornecedor, codigo_material, descricao, "
            "codigo_unidade_medida, codigo_material_fornecedor) SELECT "
            "nextval('quelt_mat.sq_material_fornecedor'), gf.codigo_fornecedor, "
            ":codigo_material, :descricao, :codigo_unidade_medida, :codigo_material_fornecedor "
            "FROM QUELT_MAT.Grupo_Fornecedor gf WHERE gf.codigo_familia = :codigo_familia AND "
            "gf.codigo_grupo = :codigo_grupo AND NOT EXISTS (select 1 from "
            "quelt_mat.material_fornecedor mf where mf.codigo_material = :codigo_material) "
            "RETURNING sequencial_material_fornecedor"));
        conversao_ = std::make_unique<db::Query>(database::kDataBase);
        conversao_->setSql(
            QStringLiteral("SELECT /*PRG# 1733*/ 1 FROM QUELT_MAT.Conversao_Unidade WHERE "
                           "(codigo_material = :material AND unidade_default = 1) LIMIT 1"));
    }
    db::Query& vinculo = *vinculo_;
    db::Query& conversao = *conversao_;
    vinculo.close();
    conversao.close();
    vinculo.paramByName(QStringLiteral("codigo_material")).setAsFloat(codigo);
    // The supplier's own code for the item starts out as the item code written as text.
    vinculo.paramByName(QStringLiteral("codigo_material_fornecedor"))
        .setAsString(db::formatNumber(codigo));
    vinculo.paramByName(QStringLiteral("descricao"))
        .setAsString(material.fieldByName(QStringLiteral("NOME")).asString());
    vinculo.paramByName(QStringLiteral("codigo_unidade_medida"))
        .setAsString(material.fieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).asString());
    vinculo.paramByName(QStringLiteral("codigo_familia"))
        .setValue(material.fieldByName(QStringLiteral("CODIGO_FAMILIA")).value());
    vinculo.paramByName(QStringLiteral("codigo_grupo"))
        .setValue(material.fieldByName(QStringLiteral("CODIGO_GRUPO")).value());
    conversao.paramByName(QStringLiteral("material")).setAsFloat(codigo);
    // The supplier list shows the item's rows as read at show: it is read again only when the
    // save linked suppliers (or it shows another item).
    const bool fornecedoresDoItem = listaDoItem(Q_Fornecimento);
    // A normal save (Tag 0) reads both queries in one exchange. A save started by a tab or
    // sub-register runs only the link, skipping the default-unit check.
    if (Tag == 0)
        db::Query::openTogether({&vinculo, &conversao});
    else
        vinculo.open();
    if (!vinculo.isEmpty() || !fornecedoresDoItem) reabre(Q_Fornecimento);
    // A normal save of an item with no conversion marked as default is stopped with an error.
    if (Tag == 0 && conversao.isEmpty())
        ui::abortWith(ui::MessageKind::Error,
                      tr("É necessário ter uma unidade conversão marcada como default !"));

    // The push, inside the transaction: a refusal rolls the save back and the mark stays for
    // the next save.
    if ((Tipo_Operacao == QLatin1String("I") || Tipo_Operacao == QLatin1String("U")) &&
        EnviaWebHooks == QLatin1String("S")) {
        if (integration::pushMaterial(material.database(), codigo, Tipo_Operacao))
            EnviaWebHooks = QStringLiteral("N");
    }
}

// --- show and close ------------------------------------------------------------------------------

void TF_SuprimentosDetalhe::FormShow() {
    const bool antes = mostrando_;
    mostrando_ = true;
    struct Fim {
        bool& flag;
        bool valor;
        ~Fim() { flag = valor; }
    } fim{mostrando_, antes};

    // 1. The label tab is never offered.
    const int etiqueta = ui->PageControl1->indexOf(ui->TabSheet2);
    ui->PageControl1->setTabVisible(etiqueta, false);
    ui->TabSheet2->setEnabled(false);
    // Remembered so that DBEdit1Exit can put the code back when a duplicate is typed.
    CodigoInicial = codigoMaterial();

    // 2. Kind and code are editable only for a new item.
    const bool inserindo = MainTable && MainTable->state() == db::DataSetState::Insert;
    congelaTipoECodigo(!inserindo);
    FirstTabField = inserindo ? static_cast<QWidget*>(ui->DBEdit1) : ui->DBEditDesc;

    // 3. and 4.
    TF_DetailGrid2::FormShow();
    // From this point every commit of the record runs the supplier link, the default-unit check
    // and the push. Tag starts from a normal save.
    OnCommit = [this](bool Excluindo) { ConfirmaGravacaoSuprimento(Excluindo); };
    Tag = 0;

    // 5. The lists of the item, in one exchange with the server.
    for (db::Query* lista : {Q_Conversao_Unidade, Q_Fornecimento, Q_Informativo, Q_Bloqueio,
                             Q_Unidade_Equivalente, Q_Observacao_Material, Q_Produto}) {
        lista->close();
        const QVariant codigo = codigoMaterial();
        if (codigo.isNull())
            lista->param(0).clear();
        else
            lista->param(0).setAsFloat(codigo.toDouble());
    }
    db::Query::openTogether({Q_Conversao_Unidade, Q_Fornecimento, Q_Informativo, Q_Bloqueio,
                             Q_Unidade_Equivalente, Q_Observacao_Material, Q_Produto});
    // The stock, addressing and log lists are opened only from their tabs. Closing them here keeps
    // the previous item's rows from showing.
    Q_Estoque->close();
    Q_Enderecamento->close();
    Q_Historico->close();
    CarimbosDosProdutos.clear();

    // 6. The general tab, the layout of the kind.
    habilita(ui->chkAplicacaoDireta, true);
    ui->PageControl1->setCurrentWidget(ui->TabSheet1);
    layoutPorTipo();
    habilita(ui->chkAplicacaoDireta, true);
    ui->GroupBox12->setVisible(true);

    // 7. Billing: the product's controls follow the check box; the button says what it does.
    faturamento_->atualizaControles();

    // 8.
    if (ui::canFocus(ui->DBEditDesc)) ui->DBEditDesc->setFocus(Qt::OtherFocusReason);

    // 9. The change history of the last 30 days.
    const QDate hoje = database::DataServidor().date();
    ui->edtDataInicial->setDate(hoje.addDays(-30));
    ui->edtDataFinal->setDate(hoje);
    ui->grdHistorico->recordFilter = nullptr;
    ui->grdHistorico->refilter();

    // 10.
    regraAnp(false);
    regraPapelImune();

    // The lookup and list buttons show only when they have something to do.
    for (QToolButton* b : clientArea()->findChildren<QToolButton*>()) mostra(b, true);
}

// Clears the operation and push marks, drops any edit in progress and cancels rows still pending
// in the cache. It always allows the close.
bool TF_SuprimentosDetalhe::FormClose() {
    Tipo_Operacao = QStringLiteral("N");
    EnviaWebHooks = QStringLiteral("N");
    if (MainTable) {
        if (MainTable->modifying()) MainTable->cancel();
        // A row posted into the cache by a save that rolled back was never stored.
        if (MainTable->cachedUpdates() && MainTable->updatesPending()) Cancela();
    }
    return true;
}

// --- layout by kind and enable rules
// ---------------------------------------------------------------

void TF_SuprimentosDetalhe::layoutPorTipo() {
    // itemIndex -1 (no kind chosen) counts as a material. Both tabs and the fiscal fields are
    // always shown; the weights and the IPI panels only for a material.
    const bool material = ui->rgTipoMaterial->itemIndex() <= 0;
    for (QWidget* w : {ui->TabSheet3, ui->TabSheet7})
        ui->PageControl1->setTabVisible(ui->PageControl1->indexOf(w), true);
    ui->chkUtilizaLoteValidade->setVisible(false);
    ui->Panel20->setVisible(false);
    for (QWidget* w :
         {static_cast<QWidget*>(ui->pnlClassificacaoFiscal), static_cast<QWidget*>(ui->DBEdit10),
          static_cast<QWidget*>(ui->DBEdit14), static_cast<QWidget*>(ui->panel18)})
        w->setVisible(true);
    mostra(ui->b_classificacao_fiscal, true);
    for (QWidget* w :
         {static_cast<QWidget*>(ui->lblPesoBruto), static_cast<QWidget*>(ui->DBEdit19),
          static_cast<QWidget*>(ui->lblPesoLiquido), static_cast<QWidget*>(ui->DBEdit20),
          static_cast<QWidget*>(ui->Panel10), static_cast<QWidget*>(ui->Pnl_DestacaIpiBaseImposto)})
        w->setVisible(material);
    if (material) habilita(ui->chkAplicacaoDireta, true);
}

void TF_SuprimentosDetalhe::rgTipoMaterialClick() { layoutPorTipo(); }

// An ANP code that is null or only spaces counts as empty. An empty code clears the mix percentage
// and the ANP description, putting the record in edit if needed, and disables both editors. With
// `focar`, a filled-in code moves focus to the description.
void TF_SuprimentosDetalhe::regraAnp(bool focar) {
    db::Field* anp = campo("CODIGO_PRODUTO_ANP");
    if (!anp) return;
    const bool vazio = anp->isNull() || anp->asString().trimmed().isEmpty();
    if (vazio) {
        for (const char* nome : {"ANP_PERCENTUAL_MIXGN", "DESCRICAO_PRODUTO_ANP"}) {
            db::Field* f = campo(nome);
            if (f && !f->isNull()) {
                if (!MainTable->modifying()) MainTable->edit();
                f->clear();
            }
        }
    }
    habilita(ui->edtPercGasNatural, !vazio);
    habilita(ui->edtDescricaoProdutoANP, !vazio);
    if (!vazio && focar && ui::canFocus(ui->edtDescricaoProdutoANP))
        ui->edtDescricaoProdutoANP->setFocus(Qt::OtherFocusReason);
}

// Immune paper and the ANP data exclude each other. When checked, the three ANP fields are cleared
// and disabled and the RECOPI number is enabled. When unchecked, the RECOPI number is cleared and
// disabled. Nothing runs while the form is hidden.
void TF_SuprimentosDetalhe::regraPapelImune() {
    if (!emTela() || !MainTable) return;
    const bool imune = ui->cbkPapelImune->isChecked();
    auto limpa = [this](const char* nome) {
        db::Field* f = campo(nome);
        if (!f || f->isNull()) return;
        if (!MainTable->modifying()) MainTable->edit();
        f->clear();
    };
    if (imune) {
        for (const char* nome :
             {"CODIGO_PRODUTO_ANP", "DESCRICAO_PRODUTO_ANP", "ANP_PERCENTUAL_MIXGN"})
            limpa(nome);
    } else {
        limpa("NUMERO_RECOPI");
    }
    habilita(ui->edtNumeroRecopi, imune);
    for (QWidget* w :
         {static_cast<QWidget*>(ui->DBEditANP), static_cast<QWidget*>(ui->edtDescricaoProdutoANP),
          static_cast<QWidget*>(ui->edtPercGasNatural)})
        habilita(w, !imune);
}

void TF_SuprimentosDetalhe::cbkPapelImuneClick() { regraPapelImune(); }

void TF_SuprimentosDetalhe::DBEditANPExit() { regraAnp(true); }

void TF_SuprimentosDetalhe::DBEdit14Exit() {
    // A barcode typed with no barcode kind chosen gets the first kind. A kind already chosen is
    // kept.
    if (ui->DBEdit14->text().isEmpty() || ui->cxRgTipoCodigoBarra->itemIndex() >= 0) return;
    ui->cxRgTipoCodigoBarra->setItemIndex(0);
}

// Runs only while the code is editable, which means a new item. A code already on the server shows
// an error, restores CodigoInicial and returns focus to the field. SilentAbort then ends the
// handler without a second message.
void TF_SuprimentosDetalhe::DBEdit1Exit() {
    if (ui->DBEdit1->isReadOnly() || !ui::canFocus(ui->DBEdit1)) return;
    db::Field* codigo = campo("CODIGO_MATERIAL");
    if (!codigo || codigo->isNull()) return;
    db::Query q(database::kDataBase);
    q.setSql(QStringLiteral(
        "select /*PRG# 1731*/ 1 from quelt_mat.material where codigo_material = :codigo_material"));
    q.paramByName(QStringLiteral("codigo_material")).setValue(codigo->value());
    q.open();
    if (q.isEmpty()) return;
    ui::showError(tr("ATENÇÃO: Já existe um material cadastrado com este código!"));
    codigo->setValue(CodigoInicial);
    ui->DBEdit1->setFocus(Qt::OtherFocusReason);
    throw ui::SilentAbort();
}

// --- tabs and the change history ---------------------------------------------------------------

void TF_SuprimentosDetalhe::PageControl1Change(int index) {
    // Ignored while the program changes tabs, and when there is no record.
    if (mostrando_ || !MainTable) return;
    QWidget* aba = ui->PageControl1->widget(index);
    if (aba == ui->TabSheet3) {
        // Entering the stock tab re-reads the stock and addressing lists every time, together in
        // one exchange.
        for (db::Query* lista : {Q_Estoque, Q_Enderecamento}) {
            lista->close();
            const QVariant codigo = codigoMaterial();
            if (codigo.isNull())
                lista->param(0).clear();
            else
                lista->param(0).setAsFloat(codigo.toDouble());
        }
        db::Query::openTogether({Q_Estoque, Q_Enderecamento});
    } else if (aba == ui->TabSheet5) {
        // A new item is written here for the first time, without a default purchase unit, so
        // that its conversions can be added.
        GravaPeloEditor(1);
        reabre(Q_Conversao_Unidade);
    } else if (aba == ui->tabHistorico) {
        btnPesquisarHistoricoClick();
    }
}

void TF_SuprimentosDetalhe::btnPesquisarHistoricoClick() {
    // Both dates are required, and a range that ends before it starts is refused with a message.
    const QDate inicial = ui->edtDataInicial->date(), final_ = ui->edtDataFinal->date();
    if (!inicial.isValid() || !final_.isValid())
        ui::abortWith(ui::MessageKind::Information, tr("Informe uma data inicial e final."));
    if (final_ < inicial)
        ui::abortWith(ui::MessageKind::Information,
                      tr("A data inicial não pode ser maior que a data final."));
    Q_Historico->close();
    // The code is passed as text through ValorComoTexto. Both dates go in at midnight; the query
    // casts them to dates, so the final day is still included whole.
    Q_Historico->paramByName(QStringLiteral("CODIGO_MATERIAL"))
        .setAsString(database::ValorComoTexto(codigoMaterial()));
    Q_Historico->paramByName(QStringLiteral("DATA_ALTERACAO_INICIAL"))
        .setAsDateTime(QDateTime(inicial, QTime(0, 0)));
    Q_Historico->paramByName(QStringLiteral("DATA_ALTERACAO_FINAL"))
        .setAsDateTime(QDateTime(final_, QTime(0, 0)));
    Q_Historico->open();
}

}  // namespace trevalto::supplies
