#include "supplies/TF_Suprimentos.h"

#include <algorithm>

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QMenu>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

#include "database/SharedRoutines.h"
#include "framework/Direitos.h"
#include "framework/ExportaLista.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/WindowLayout.h"
#include "supplies/PesquisaSuprimentos.h"
#include "supplies/TextosDoBanco.h"
#include "ui_TF_Suprimentos.h"

namespace trevalto::supplies {

QPointer<TF_Suprimentos> F_Suprimentos;

namespace {

// The items of one kind in the family/group pairs the database user maintains, with the names of
// what they point to, in the order of their code: a total order, so that every page holds the
// same rows at every open and a re-open finds an item where it was (a changed row's new version
// goes elsewhere in the table). The index on kind and code serves it.
//
// The names are read per row by scalar subqueries on their tables' keys, as the items' view
// reads its own: planning a sorted join of the items with six more tables cost the server
// several times what reading the first page does.
const char* const kSqlMaterial =
    "SELECT /*PRG# 1731*/ M.*\n"
    " ,(SELECT L.DESCRICAO FROM QUELT_VEN.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = M.ID_LAYOUT_EXP)"
    " DESCRICAO_LAYOUT_EXP\n"
    " ,M.SITUACAO TIPO\n"
    " ,CASE M.SITUACAO WHEN 'D' THEN 'Desbloqueado' ELSE 'Bloqueado' END DESCRICAO_SITUACAO\n"
    " ,(SELECT T.CODIGO_TIPO_DEVOLUCAO FROM QUELT_MAT.TIPO_DEVOLUCAO T"
    " WHERE T.ID_TIPO_DEVOLUCAO = M.TIPO_DEVOLUCAO_DEFAULT) CODIGO_TIPO_DEVOLUCAO\n"
    " ,(SELECT T.DESCRICAO FROM QUELT_MAT.TIPO_DEVOLUCAO T"
    " WHERE T.ID_TIPO_DEVOLUCAO = M.TIPO_DEVOLUCAO_DEFAULT) DESCRICAO_TIPO_DEVOLUCAO\n"
    " ,(SELECT G.CODIGO_GRUPO_ICMS FROM QUELT_VEN.GRUPO_ICMS G"
    " WHERE G.SEQUENCIAL_GRUPO_ICMS = M.SEQUENCIAL_GRUPO_ICMS) CODIGO_GRUPO_ICMS\n"
    " ,(SELECT G.DESCRICAO FROM QUELT_VEN.GRUPO_ICMS G"
    " WHERE G.SEQUENCIAL_GRUPO_ICMS = M.SEQUENCIAL_GRUPO_ICMS) DESCRICAO\n"
    " ,(SELECT TI.CODIGO_TIPO_EFD FROM QUELT_FIS.TIPO_ITEM_EFD TI"
    " WHERE TI.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD) CODIGO_TIPO_EFD\n"
    " ,(SELECT TI.DESCRICAO FROM QUELT_FIS.TIPO_ITEM_EFD TI"
    " WHERE TI.ID_TIPO_ITEM_EFD = M.ID_TIPO_ITEM_EFD) DESC_TIPO_EFD\n"
    " ,(SELECT GI.CODIGO FROM QUELT_FIS.GENERO_ITEM GI"
    " WHERE GI.ID_GENERO_ITEM = M.ID_GENERO_ITEM) CODIGO_GENERO\n"
    " ,(SELECT SUBSTR(GI.DESCRICAO, 1, 150) FROM QUELT_FIS.GENERO_ITEM GI"
    " WHERE GI.ID_GENERO_ITEM = M.ID_GENERO_ITEM) DESC_GENERO\n"
    " ,(SELECT CI.CODIGO FROM QUELT_FIS.CLASSIFICACAO_ITEM_NFE CI"
    " WHERE CI.ID_CLASSIFICACAO_ITEM_NFE = M.ID_CLASSIFICACAO_ITEM_NFE) CODIGO_CLASSIFICACAO\n"
    " ,(SELECT SUBSTR(CI.DESCRICAO, 1, 150) FROM QUELT_FIS.CLASSIFICACAO_ITEM_NFE CI"
    " WHERE CI.ID_CLASSIFICACAO_ITEM_NFE = M.ID_CLASSIFICACAO_ITEM_NFE) DESC_CLASSIFICACAO\n"
    "FROM QUELT_MAT.V_MATERIAL M\n"
    "JOIN QUELT_MAT.GRUPO_USUARIO GU ON GU.CODIGO_FAMILIA = M.CODIGO_FAMILIA"
    " AND GU.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
    "WHERE GU.USUARIO = current_user\n"
    "AND GU.MANUTENCAO = 1\n"
    "AND M.TIPO_MATERIAL = :TIPO_MATERIAL\n"
    "AND M.SITUACAO = CASE WHEN :SITUACAO = 'T' THEN M.SITUACAO ELSE :SITUACAO END\n"
    "/* Clausula ORDER BY */\n"
    "ORDER BY M.CODIGO_MATERIAL";

// The settings group of the browse's layout, where its kind and search field are kept too.
const QString kGrupoLayout = QStringLiteral("janelas/F_Suprimentos");

// Colours of the grid (the original's style sheet "Windows Standard").
const QColor kSelecao(0x0A, 0x24, 0x6A);
const QColor kLinhaPar(0xF1, 0xF0, 0xED);
const QColor kCabecalho(0xDE, 0xDE, 0xBC);

// The grid's columns: field, caption (translated), width (0: as wide as its contents).
struct Coluna {
    const char* campo;
    const char* titulo;
    int largura;
    bool visivel = true;
};
const Coluna kColunas[] = {
    {"DESCRICAO_SITUACAO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Situação"), 0},
    {"CODIGO_MATERIAL", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Código"), 90},
    {"NOME", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Descrição"), 320},
    {"CODIGO_UNIDADE_MEDIDA", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Und."), 78},
    {"DESCRICAO_IDENTIFICACAO",
     QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Identificação"), 121},
    {"FAMILIA", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Família"), 138},
    {"GRUPO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Grupo"), 149},
    {"CODIGO_NCM", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "NCM"), 73},
    {"CODIGO_ALMOXARIFADO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Depósito"),
     73},
    {"NOME_ALMOXARIFADO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Almoxarifado"),
     110},
    {"DATA_CRIACAO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Data Criação"), 122},
    {"USUARIO_CRIACAO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Usuário Criação"),
     136},
    {"DATA_ALTERACAO", QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Data Alteração"),
     110},
    {"USUARIO_ALTERACAO",
     QT_TRANSLATE_NOOP("trevalto::supplies::TF_Suprimentos", "Usuário Alteração"), 170},
    {"TIPO", "TIPO", 40, false},
};

// A tool button added to the base's toolbar, looking like the base's own.
QToolButton* novoBotao(QToolButton* modelo, const char* nome, const char* icone) {
    auto* b = new QToolButton(modelo->parentWidget());
    b->setObjectName(QLatin1String(nome));
    b->setAutoRaise(modelo->autoRaise());
    b->setToolButtonStyle(modelo->toolButtonStyle());
    b->setIconSize(modelo->iconSize());
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(modelo->sizePolicy());
    if (!modelo->icon().isNull()) b->setIcon(QIcon::fromTheme(QLatin1String(icone)));
    return b;
}

}  // namespace

TF_Suprimentos::TF_Suprimentos(QWidget* parent)
    : TF_EntryGrid2(parent), ui(std::make_unique<::Ui::TF_Suprimentos>()) {
    setObjectName(QStringLiteral("F_Suprimentos"));
    ui->setupUi(clientArea());
    adoptClientTitle();
    grdMaterialDBTableView1 = ui->grdMaterialDBTableView1;
    RadioButton1 = ui->RadioButton1;
    RadioButton3 = ui->RadioButton3;
    ComboBox1 = ui->ComboBox1;
    ComboBox2 = ui->ComboBox2;
    Word_Search = ui->Word_Search;
    cmbSituacao = ui->cmbSituacao;

    Q_Material = new db::Query(database::kDataBase, this);
    Q_Material->setObjectName(QStringLiteral("Q_Material"));
    Q_Material->setSql(QString::fromLatin1(kSqlMaterial));
    Q_Material->setCachedUpdates(true);
    Q_Material->setUpdateObject(&Upd_Material);
    Q_Material->keyFields = QStringLiteral("CODIGO_MATERIAL");
    TextosDoBanco::aplica(*Q_Material, {"DESCRICAO_SITUACAO"});
    Q_Bloquear = new db::Query(database::kDataBase, this);
    Q_Bloquear->setObjectName(QStringLiteral("Q_Bloquear"));
    Q_VerificaEstoqueAlmoxarifado = new db::Query(database::kDataBase, this);
    Q_VerificaEstoqueAlmoxarifado->setObjectName(QStringLiteral("Q_VerificaEstoqueAlmoxarifado"));
    DS_Material = new ui::DataSource(Q_Material, this);
    DS_Material->setObjectName(QStringLiteral("DS_Material"));
    Q_Pagina = new db::Query(database::kDataBase, this);
    Q_Pagina->setObjectName(QStringLiteral("Q_Pagina"));
    Q_Contagem = new db::Query(database::kDataBase, this);
    Q_Contagem->setObjectName(QStringLiteral("Q_Contagem"));
    lblContagem = new QLabel(clientArea());
    lblContagem->setObjectName(QStringLiteral("lblContagem"));
    lblContagem->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (auto* corpo = qobject_cast<QBoxLayout*>(clientArea()->layout()))
        corpo->addWidget(lblContagem);

    for (int i = 0; i < kOperadores; ++i) ComboBox2->addItem(QString());
    montaBarraDeFerramentas();
    montaGrade();
    preencheCampos(QStringLiteral("M"));
    tipoAberto_ = QStringLiteral("M");
    setWindowState(windowState() | Qt::WindowMaximized);
    setSizeGripEnabled(true);

    // 1. The register must be enabled by the configuration.
    const QVariant ativa = database::ValorConfig(QStringLiteral("ATIVA_CAD_PRODUTO_SUPRIMENTO"));
    if (ativa.isNull() || ativa.toDouble() != 1) {
        ui::showError(
            tr("É necessário configurar o sistema para ativar a utilização deste cadastro! Ative o "
               "parâmetro \"Ativa Cadastro Produto/Suprimento\" nas Configurações do Sistema!\" "));
        vAtivaCadProdutoSuprimento = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }

    SQLMaterial = Q_Material->sqlText();
    MainTable = Q_Material;
    Q_Material->beforeOpen = [this](db::Query& q) { Q_MaterialBeforeOpen(q); };
    Q_Material->afterOpen = [this](db::Query& q) {
        const db::Field* tipo = q.findField(QLatin1String("TIPO"));
        colunaTipo_ = tipo ? tipo->index() : -1;
        codigosCarregados_.clear();
        const db::Field* codigo = q.findField(QLatin1String("CODIGO_MATERIAL"));
        for (int r = 0; codigo && r < q.recordCount(); ++r)
            codigosCarregados_.insert(qint64(q.valueAt(r, codigo->index()).toDouble()));
        const db::Param* paginas = q.findParam(QStringLiteral("PAGINA_INDEX"));
        fimDaLista_ = !paginas ||
                      q.recordCount() < paginas->value().toInt() * kLinhasPorPagina;
        agendaContagem();
    };
    Q_Material->afterClose = [this](db::Query&) { colunaTipo_ = -1; };
    Q_Material->afterScroll = [this](db::Query&) { Q_MaterialAfterScroll(); };
    FPageIndex = 1;
    grdMaterialDBTableView1->recordFilter = [this](int record) {
        return record <= FPageIndex * kLinhasPorPagina - 1;
    };
    grdMaterialDBTableView1->refilter();

    using ui::guardedConnect;
    guardedConnect(btnLocalizar, &QToolButton::clicked, this, [this] { btnLocalizarClick(); });
    guardedConnect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButton1Click(); });
    guardedConnect(RadioButton3, &QRadioButton::clicked, this, [this] { RadioButton3Click(); });
    // Closing a drop-down list searches (also when the entry stayed the same); stepping
    // through a closed list with the keys or the wheel does not: Enter picks the entry shown.
    for (QComboBox* lista : {ComboBox1, ComboBox2, cmbSituacao}) {
        guardedConnect(lista, &QComboBox::activated, this, [this] {
            if (!passoNaLista_) btnLocalizarClick();
        });
        lista->installEventFilter(this);
    }
    guardedConnect(ComboBox1, &QComboBox::activated, this, [this] { guardaPesquisa(); });
    Word_Search->installEventFilter(this);
    guardedConnect(grdMaterialDBTableView1, &ui::DBGrid::topRecordChanged, this,
                   [this](int top) { grdTopRecordChanged(top); });
    // A header click sorts the whole list on the server, not the rows loaded.
    grdMaterialDBTableView1->setInMemorySort(false);
    guardedConnect(grdMaterialDBTableView1, &ui::DBGrid::titleClicked, this,
                   [this](int column) { grdTitleClicked(column); });
    guardedConnect(grdMaterialDBTableView1, &QAbstractItemView::doubleClicked, this, [this] {
        if (B_Altera->isEnabled() && !B_Altera->isHidden()) B_Altera->click();
    });
    guardedConnect(btnExportar, &QToolButton::clicked, this, [this] { btnExportarClick(); });
    guardedConnect(Exportar1, &QAction::triggered, this, [this] { btnExportarClick(); });
    guardedConnect(AlterarFoco1, &QAction::triggered, this, [this] { ui::focusNextControl(this); });
    criaEditor();
    ligaBloqueioECopia();

    F_Suprimentos = this;
}

TF_Suprimentos::~TF_Suprimentos() {
    ui::guard([&] { TF_Suprimentos::FormDestroy(); });
}

void TF_Suprimentos::montaBarraDeFerramentas() {
    // The filter builder stays on Ctrl+F; its button and divider are not shown.
    B_Filtro->hide();
    if (auto* divisor = findChild<QFrame*>(QStringLiteral("Divisor1"))) divisor->hide();
    B_Print->setEnabled(true);

    b_bloquear = novoBotao(B_Sair, "b_bloquear", "object-locked");
    b_bloquear->setText(tr("&Bloquear"));
    b_bloquear->setToolTip(tr("Bloquear /Desbloquear Suprimentos"));
    btnCopiar = novoBotao(B_Sair, "btnCopiar", "edit-copy");
    btnCopiar->setText(tr("&Copiar"));
    btnCopiar->setToolTip(tr("Copiar Suprimentos"));
    btnLocalizar = novoBotao(B_Sair, "btnLocalizar", "view-refresh");
    btnLocalizar->setText(tr("&Localizar"));
    btnLocalizar->setToolTip(tr("Atualizar Tela"));
    btnExportar = novoBotao(B_Sair, "btnExportar", "document-export");
    divisorRegistro_ = new QFrame(B_Sair->parentWidget());
    divisorRegistro_->setObjectName(QStringLiteral("DivisorRegistro"));
    divisorRegistro_->setFrameShape(QFrame::VLine);
    divisorRegistro_->setFrameShadow(QFrame::Sunken);

    // Novo Altera Exclui Bloquear Copiar | Imprime Exportar Localizar | Sair
    if (auto* barra = qobject_cast<QHBoxLayout*>(B_Sair->parentWidget()->layout())) {
        barra->insertWidget(barra->indexOf(B_Exclui) + 1, b_bloquear);
        barra->insertWidget(barra->indexOf(b_bloquear) + 1, btnCopiar);
        barra->insertWidget(barra->indexOf(btnCopiar) + 1, divisorRegistro_);
        barra->insertWidget(barra->indexOf(B_Print) + 1, btnExportar);
        barra->insertWidget(barra->indexOf(btnExportar) + 1, btnLocalizar);
    }

    AlterarFoco1 = new QAction(this);
    AlterarFoco1->setObjectName(QStringLiteral("AlterarFoco1"));
    AlterarFoco1->setShortcut(QKeySequence(QStringLiteral("Ctrl+Tab")));
    Bloquear1 = new QAction(this);
    Bloquear1->setObjectName(QStringLiteral("Bloquear1"));
    Bloquear1->setShortcut(QKeySequence(QStringLiteral("Ctrl+B")));
    Copiar1 = new QAction(this);
    Copiar1->setObjectName(QStringLiteral("Copiar1"));
    Copiar1->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    Exportar1 = new QAction(this);
    Exportar1->setObjectName(QStringLiteral("Exportar1"));
    Exportar1->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    PopupMenu1->insertActions(N1, {Bloquear1, Copiar1});
    PopupMenu1->insertAction(N2, Exportar1);
    // "Alterar Foco" works by its shortcut and is not shown in the menu.
    addActions({AlterarFoco1, Bloquear1, Copiar1, Exportar1});
    Permisses1->setVisible(false);
    N3->setVisible(false);
    traduz();

    setAcoesRegistroVisiveis(false);
    setBloqueioVisivel(false);
    setCopiaVisivel(false);
}

void TF_Suprimentos::montaGrade() {
    ui::DBGrid* g = grdMaterialDBTableView1;
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPixelSize(11);
    g->setFont(fonte);
    g->verticalHeader()->setDefaultSectionSize(QFontMetrics(fonte).height() + 6);
    QPalette cores = g->palette();
    cores.setColor(QPalette::Base, Qt::white);
    cores.setColor(QPalette::Highlight, kSelecao);
    cores.setColor(QPalette::HighlightedText, Qt::white);
    cores.setColor(QPalette::Inactive, QPalette::Highlight, kSelecao);
    cores.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
    g->setPalette(cores);
    QPalette cabecalho = g->horizontalHeader()->palette();
    cabecalho.setColor(QPalette::Button, kCabecalho);
    cabecalho.setColor(QPalette::Window, kCabecalho);
    g->horizontalHeader()->setPalette(cabecalho);
    g->setDataSource(DS_Material);
    g->customDrawCell = [this](ui::CellStyle& cell) { desenhaCelula(cell); };
}

void TF_Suprimentos::traduz() {
    std::vector<ui::GridColumn> colunas;
    for (const Coluna& c : kColunas) {
        ui::GridColumn col;
        col.fieldName = QLatin1String(c.campo);
        col.caption = c.visivel ? tr(c.titulo) : QLatin1String(c.titulo);
        col.width = c.largura;
        col.visible = c.visivel;
        col.titleAlignment = Qt::AlignHCenter | Qt::AlignVCenter;
        colunas.push_back(col);
    }
    grdMaterialDBTableView1->setColumns(std::move(colunas));
    btnCopiar->setText(tr("&Copiar"));
    btnLocalizar->setText(tr("&Localizar"));
    btnLocalizar->setToolTip(tr("Atualizar Tela"));
    btnExportar->setText(tr("E&xportar"));
    btnExportar->setToolTip(tr("Exportar a lista para uma planilha (CSV ou XLSX)"));
    Exportar1->setText(tr("E&xportar"));
    // The operators in their list order; the comparisons are the same in every language.
    const QString operadores[kOperadores] = {
        tr("Contendo"),      tr("Iniciado"),       tr("Finalizado"),
        QStringLiteral("="), QStringLiteral("<"),  QStringLiteral("<="),
        QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    for (int i = 0; i < kOperadores && i < ComboBox2->count(); ++i)
        ComboBox2->setItemText(i, operadores[i]);
    AlterarFoco1->setText(tr("Alterar Foco"));
    Bloquear1->setText(tr("&Bloquear"));
    Copiar1->setText(tr("&Copiar"));
    aplicaDireitos();
    Q_MaterialAfterScroll();
}

// Blocking and releasing change the item: they need the right to change records; a copy makes a
// new item: it needs the right to add them. Without it the button and its menu entry are
// disabled, the button's hint saying why.
void TF_Suprimentos::aplicaDireitos() {
    b_bloquear->setEnabled(!NO_Update);
    Bloquear1->setEnabled(!NO_Update);
    b_bloquear->setToolTip(NO_Update ? framework::TextoSemDireito(framework::Direito::Alterar)
                                     : tr("Bloquear /Desbloquear Suprimentos"));
    btnCopiar->setEnabled(!NO_Insert);
    Copiar1->setEnabled(!NO_Insert);
    btnCopiar->setToolTip(NO_Insert ? framework::TextoSemDireito(framework::Direito::Incluir)
                                    : tr("Copiar Suprimentos"));
}

void TF_Suprimentos::changeEvent(QEvent* event) {
    TF_EntryGrid2::changeEvent(event);
    if (event->type() != QEvent::LanguageChange || !ui) return;
    const int campo = ComboBox1->currentIndex();
    const int situacao = cmbSituacao->currentIndex();
    ui->retranslateUi(clientArea());
    setWindowTitle(clientArea()->windowTitle());
    cmbSituacao->setCurrentIndex(situacao);
    preencheCampos(tipoAberto_);
    ComboBox1->setCurrentIndex(campo);
    B_Print->setEnabled(true);
    traduz();
}

void TF_Suprimentos::setAcoesRegistroVisiveis(bool visiveis) {
    for (QToolButton* b : {B_Novo, B_Altera, B_Exclui}) b->setVisible(visiveis);
    for (QAction* a : {Novo1, Altera1, Exclui1}) a->setVisible(visiveis);
    atualizaSeparadores();
}

void TF_Suprimentos::setBloqueioVisivel(bool visivel) {
    b_bloquear->setVisible(visivel);
    Bloquear1->setVisible(visivel);
    atualizaSeparadores();
}

void TF_Suprimentos::setCopiaVisivel(bool visivel) {
    btnCopiar->setVisible(visivel);
    Copiar1->setVisible(visivel);
    atualizaSeparadores();
}

void TF_Suprimentos::atualizaSeparadores() {
    bool algum = false;
    for (QToolButton* b : {B_Novo, B_Altera, B_Exclui, b_bloquear, btnCopiar})
        algum = algum || !b->isHidden();
    divisorRegistro_->setVisible(algum);
    N1->setVisible(Novo1->isVisible() || Altera1->isVisible() || Exclui1->isVisible() ||
                   Bloquear1->isVisible() || Copiar1->isVisible());
}

void TF_Suprimentos::preencheCampos(const QString& tipo) {
    const QSignalBlocker bloqueio(ComboBox1);
    ComboBox1->clear();
    for (const CampoPesquisa& c : CamposPesquisa(tipo))
        ComboBox1->addItem(tr(c.rotulo), QLatin1String(c.chave));
}

QString TF_Suprimentos::tipoMaterial() const {
    return RadioButton1->isChecked() ? QStringLiteral("M") : QStringLiteral("S");
}

// 2. Show.
void TF_Suprimentos::FormShow() {
    if (!vAtivaCadProdutoSuprimento) return;
    RealizandoConsulta = false;
    // The kind and the search field the user had the last time.
    const auto guardado = ui::layoutSettings(kGrupoLayout);
    if (guardado->value(QStringLiteral("tipo")).toString() == QLatin1String("S") &&
        !RadioButton3->isChecked()) {
        RadioButton3->setChecked(true);
        preencheCampos(QStringLiteral("S"));
    }
    const int campo = ComboBox1->findData(guardado->value(QStringLiteral("campo")));
    ComboBox1->setCurrentIndex(campo >= 0 ? campo : 1);
    ComboBox2->setCurrentIndex(0);
    Q_Material->close();
    Q_Material->openInSavepoint();
    Q_MaterialAfterScroll();
    TF_EntryGrid2::FormShow();
    aplicaDireitos();
    btnLocalizarClick();
}

void TF_Suprimentos::FormDestroy() {
    if (!vAtivaCadProdutoSuprimento) return;
    TF_EntryGrid2::FormDestroy();
    liberaEditor();
}

// 3. Before every open: the statement held limited to the pages wanted, and the parameters.
void TF_Suprimentos::Q_MaterialBeforeOpen(db::Query& q) {
    if (FPageIndex == 0) FPageIndex = 1;
    const QString embrulhado = EmbrulhaPaginas(q.sqlText());
    if (embrulhado != q.sqlText()) q.setSql(embrulhado);
    // The list's own statement comes sorted by the server: the grid shows that sort (and
    // sorts nothing in memory).
    if (listaPropria())
        grdMaterialDBTableView1->setSortMarker(
            grdMaterialDBTableView1->columnOf(ordem_.campo),
            ordem_.descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    tipoAberto_ = tipoMaterial();
    q.paramByName(QStringLiteral("TIPO_MATERIAL")).setAsString(tipoAberto_);
    const int situacao = cmbSituacao->currentIndex();
    q.paramByName(QStringLiteral("SITUACAO"))
        .setAsString(situacao == 0   ? QStringLiteral("T")
                     : situacao == 1 ? QStringLiteral("B")
                                     : QStringLiteral("D"));
    q.paramByName(QStringLiteral("PAGINA_INDEX")).setAsInteger(FPageIndex);
}

// 4. Search.
void TF_Suprimentos::btnLocalizarClick() {
    if (!vAtivaCadProdutoSuprimento) return;
    RealizandoConsulta = true;
    ui::BusyCursor busy;
    const auto fim = qScopeGuard([this] {
        RealizandoConsulta = false;
        FPageIndex = PaginasDe(Q_Material->active() ? Q_Material->recordCount() : 0);
    });
    // The kind of the statement held decides which field an entry means.
    const db::Param* tipo = Q_Material->findParam(QStringLiteral("TIPO_MATERIAL"));
    const QString tipoConsulta =
        tipo && !tipo->isNull() ? tipo->value().toString() : tipoMaterial();
    Q_Material->setSql(SQLMaterial);
    const CampoPesquisa& campo = NomeCampo(ComboBox1->currentData().toString(), tipoConsulta);
    const QString digitado = Word_Search->text();
    if (digitado.trimmed().size() == 1 && campo.tipo == TipoColuna::DataHora) {
        ui::showError(tr("Conteúdo muito pequeno para pesquisa por Data. Por favor, verifique!"));
        Word_Search->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int operador = std::max(0, ComboBox2->currentIndex());
    if (!digitado.isEmpty() &&
        !ValorPesquisavel(Q_Material->database(), campo, Operador(operador), digitado)) {
        ui::showError((campo.tipo == TipoColuna::DataHora
                           ? tr("O conteúdo \"%1\" não é uma data válida para a pesquisa por %2. "
                                "Por favor, verifique!")
                           : tr("O conteúdo \"%1\" não é um número válido para a pesquisa por "
                                "%2. Por favor, verifique!"))
                          .arg(digitado.trimmed(), ComboBox1->currentText()));
        Word_Search->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!digitado.isEmpty()) {
        const Condicao condicao = Predicado(campo, Operador(operador), digitado);
        Q_Material->setSql(AcrescentaCondicao(Q_Material->sqlText(), condicao.sql));
        Q_Material->paramByName(QLatin1String(kParametroValor)).setValue(condicao.valor);
    }
    // The list keeps its sort; a search ("Atualizar Tela") counts it again.
    Q_Material->setSql(TrocaOrdem(Q_Material->sqlText(), ordem_));
    contado_.clear();
    Q_Material->close();
    Q_Material->openInSavepoint();
    voltaAoTopo();
}

// A list opened anew starts at its top, without counting as a scroll to the end (the view would
// otherwise keep its old position, clamped to the end of the new rows).
void TF_Suprimentos::voltaAoTopo() {
    const QScopedValueRollback<bool> semPaginas(carregandoPagina_, true);
    grdMaterialDBTableView1->scrollToTop();
}

// 5. Kind switch.
void TF_Suprimentos::RadioButton1Click() { trocaTipo(QStringLiteral("M")); }
void TF_Suprimentos::RadioButton3Click() { trocaTipo(QStringLiteral("S")); }

void TF_Suprimentos::trocaTipo(const QString& tipo) {
    if (!vAtivaCadProdutoSuprimento || tipo == tipoAberto_) return;
    {
        ui::BusyCursor busy;
        Q_Material->close();
        Q_Material->openInSavepoint();
        voltaAoTopo();
    }
    preencheCampos(tipo);
    ComboBox1->setCurrentIndex(1);
    ComboBox2->setCurrentIndex(0);
    guardaPesquisa();
}

void TF_Suprimentos::guardaPesquisa() {
    const auto guardado = ui::layoutSettings(kGrupoLayout);
    guardado->setValue(QStringLiteral("tipo"), tipoMaterial());
    guardado->setValue(QStringLiteral("campo"), ComboBox1->currentData());
}

// 6.2 Scrolled to the end of what is loaded: the next page.
void TF_Suprimentos::grdTopRecordChanged(int top) {
    if (!vAtivaCadProdutoSuprimento || RealizandoConsulta || carregandoPagina_ || paginaPendente_ ||
        !Q_Material->active())
        return;
    if (top != Q_Material->recordCount() - grdMaterialDBTableView1->visibleRecordCount()) return;
    // Loaded once the scroll that asked for it has ended.
    paginaPendente_ = true;
    QTimer::singleShot(0, this, [this] { ui::guard([this] { carregaProximaPagina(); }); });
}

void TF_Suprimentos::carregaProximaPagina() {
    paginaPendente_ = false;
    if (RealizandoConsulta || !Q_Material->active()) return;
    carregandoPagina_ = true;
    const auto fim = qScopeGuard([this] { carregandoPagina_ = false; });
    ui::BusyCursor busy;
    if (carregaPorChave()) return;
    // A statement without its sort (one the filter builder made): the pages held and one more,
    // read again.
    const int focado = Q_Material->currentRow();
    ++FPageIndex;
    Q_Material->close();
    Q_Material->openInSavepoint();
    grdMaterialDBTableView1->refilter();
    if (focado >= 0 && focado < Q_Material->recordCount()) Q_Material->setRecNo(focado + 1);
    if (Q_Material->recordCount() > 0) FPageIndex = PaginasDe(Q_Material->recordCount());
}

// The next page read after the last row held, by the list's sort key and code: as fast at any
// depth as the first page. False when the statement does not carry the list's sort.
bool TF_Suprimentos::carregaPorChave() {
    db::Query& q = *Q_Material;
    const QString sqlLista = DesembrulhaPaginas(q.sqlText());
    const db::Field* codigo = q.findField(QLatin1String("CODIGO_MATERIAL"));
    const db::Field* chave = q.findField(ordem_.campo);
    if (!listaPropria() || !codigo || !chave) return false;
    if (q.isEmpty() || fimDaLista_) return true;  // nothing after the last row
    if (codigosCarregados_.size() != q.recordCount()) {  // a row added or removed here
        codigosCarregados_.clear();
        for (int r = 0; r < q.recordCount(); ++r)
            codigosCarregados_.insert(qint64(q.valueAt(r, codigo->index()).toDouble()));
    }
    const int ultima = q.recordCount() - 1;
    const QVariant valorChave = q.valueAt(ultima, chave->index());
    const QVariant valorCodigo = q.valueAt(ultima, codigo->index());
    int faltam = kLinhasPorPagina;
    // The page's rows are shown as they come in.
    FPageIndex = PaginasDe(q.recordCount() + kLinhasPorPagina);
    for (const QString& condicao : CondicoesSeguintes(ordem_, valorChave.isNull())) {
        Q_Pagina->close();
        Q_Pagina->setSql(SqlPaginaSeguinte(sqlLista, condicao, faltam));
        for (int i = 0; i < Q_Pagina->paramCount(); ++i) {
            db::Param& p = Q_Pagina->param(i);
            if (p.name().compare(QLatin1String(kParametroChave), Qt::CaseInsensitive) == 0)
                p.setValue(valorChave);
            else if (p.name().compare(QLatin1String(kParametroCodigo), Qt::CaseInsensitive) == 0)
                p.setValue(valorCodigo);
            else if (const db::Param* daLista = q.findParam(p.name())) {
                p.setDataType(daLista->dataType());
                p.setValue(daLista->value());
            }
        }
        Q_Pagina->openInSavepoint();
        const int lidas = Q_Pagina->recordCount();
        const int coluna = Q_Pagina->fieldByName(QStringLiteral("CODIGO_MATERIAL")).index();
        // A row changed since a page before took it there and the row's new version here:
        // it is shown once, where it was.
        std::vector<bool> novas(static_cast<size_t>(lidas), false);
        for (int r = 0; r < lidas; ++r) {
            const qint64 c = qint64(Q_Pagina->valueAt(r, coluna).toDouble());
            novas[size_t(r)] = !codigosCarregados_.contains(c);
            codigosCarregados_.insert(c);
        }
        q.appendFrom(*Q_Pagina, [&](int r) { return novas[size_t(r)]; });
        faltam -= lidas;
        if (faltam <= 0) break;
    }
    fimDaLista_ = faltam > 0;
    FPageIndex = std::max(1, PaginasDe(q.recordCount()));
    mostraContagem();
    return true;
}

// --- sort ---------------------------------------------------------------------------------------

void TF_Suprimentos::grdTitleClicked(int column) {
    ui::DBGrid* g = grdMaterialDBTableView1;
    if (column < 0 || column >= g->columnCount()) return;
    const QString campo = g->column(column).fieldName;
    if (!listaPropria()) {
        // A statement the filter builder made: its rows held are sorted, as before.
        if (g->columnField(column)) {
            const QScopedValueRollback<bool> sem(RealizandoConsulta, true);
            const bool mesma = g->sortColumn() == column && g->sortOrder() == Qt::AscendingOrder;
            g->sortInMemory(column, mesma ? Qt::DescendingOrder : Qt::AscendingOrder);
        }
        return;
    }
    if (ExpressaoOrdem(campo).isEmpty()) return;
    const bool mesma = campo.compare(ordem_.campo, Qt::CaseInsensitive) == 0;
    ordenaPor(campo, mesma && !ordem_.descendente);
}

// Whether the statement held is the browse's own (its base, a search condition, its sort), the
// one its sort and pages rewrite; the filter builder's is not.
bool TF_Suprimentos::listaPropria() const {
    const QString sql = DesembrulhaPaginas(Q_Material->sqlText());
    QString base = SQLMaterial.left(SQLMaterial.lastIndexOf(QLatin1String(kMarcaOrdem)));
    while (base.endsWith(QLatin1Char('\n'))) base.chop(1);
    const int marca = sql.lastIndexOf(QLatin1String(kMarcaOrdem));
    return !base.isEmpty() && sql.startsWith(base) && marca >= 0 &&
           sql.mid(marca) == QLatin1String(kMarcaOrdem) + QLatin1Char('\n') + ClausulaOrdem(ordem_);
}

void TF_Suprimentos::ordenaPor(const QString& campo, bool descendente) {
    if (!vAtivaCadProdutoSuprimento || ExpressaoOrdem(campo).isEmpty() || !listaPropria()) return;
    RealizandoConsulta = true;
    const auto fim = qScopeGuard([this] {
        RealizandoConsulta = false;
        grdMaterialDBTableView1->setSortMarker(
            grdMaterialDBTableView1->columnOf(ordem_.campo),
            ordem_.descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    ui::BusyCursor busy;
    ordem_ = OrdemLista{campo, descendente};
    const bool aberta = Q_Material->active();
    // The sorted list from its first page.
    Q_Material->setSql(TrocaOrdem(DesembrulhaPaginas(Q_Material->sqlText()), ordem_));
    if (!aberta) return;
    FPageIndex = 1;
    Q_Material->openInSavepoint();
    voltaAoTopo();
    FPageIndex = PaginasDe(Q_Material->recordCount());
}

void TF_Suprimentos::preparaLista(db::Query& q) const {
    q.setSql(DesembrulhaPaginas(Q_Material->sqlText()));
    for (int i = 0; i < q.paramCount(); ++i)
        if (const db::Param* p = Q_Material->findParam(q.param(i).name())) {
            q.param(i).setDataType(p->dataType());
            q.param(i).setValue(p->value());
        }
}

// --- count --------------------------------------------------------------------------------------

// Counted once the first page is shown, and again only when the list's statement or its values
// change (not for a page, nor for a sort).
void TF_Suprimentos::agendaContagem() {
    const quint64 geracao = ++geracaoContagem_;
    QTimer::singleShot(0, this, [this, geracao] {
        if (geracao == geracaoContagem_) ui::guard([this] { contaItens(); });
    });
}

void TF_Suprimentos::contaItens() {
    if (!Q_Material->active()) {
        total_ = -1;
        contado_.clear();
        mostraContagem();
        return;
    }
    Q_Contagem->close();
    preparaLista(*Q_Contagem);
    const QString sqlLista = Q_Contagem->sqlText();
    Q_Contagem->setSql(SqlContagem(sqlLista));
    QString assinatura = Q_Contagem->sqlText();
    for (int i = 0; i < Q_Contagem->paramCount(); ++i)
        assinatura += QLatin1Char('\x1f') + Q_Contagem->param(i).value().toString();
    if (assinatura == contado_ && total_ >= 0) {
        mostraContagem();
        return;
    }
    if (fimDaLista_) {  // the whole list is held
        total_ = Q_Material->recordCount();
        totalExato_ = true;
    } else if (!listaPropria()) {
        // The filter builder's statement holds the browse's pages inside it: not counted.
        total_ = -1;
    } else {
        // The planner's estimate first: counting a list of millions costs what reading them
        // does.
        db::Query plano(Q_Material->database());
        preparaLista(plano);
        plano.setSql(QStringLiteral("EXPLAIN ") + plano.sqlText());
        plano.openInSavepoint();
        static const QRegularExpression linhas(QStringLiteral("rows=(\\d+)"));
        const auto m = linhas.match(plano.isEmpty() ? QString() : plano.field(0).asString());
        const qint64 estimativa = m.hasMatch() ? m.captured(1).toLongLong() : 0;
        if (estimativa > contagemExataAte) {
            total_ = std::max<qint64>(estimativa, Q_Material->recordCount() + 1);
            totalExato_ = false;
        } else {
            Q_Contagem->openInSavepoint();
            total_ = qint64(Q_Contagem->field(0).asFloat());
            totalExato_ = true;
            Q_Contagem->close();
        }
    }
    contado_ = assinatura;
    mostraContagem();
}

void TF_Suprimentos::mostraContagem() {
    if (!lblContagem) return;
    if (!Q_Material->active() || total_ < 0) {
        lblContagem->clear();
        return;
    }
    // The whole list held: its count is what is held.
    if (fimDaLista_ && Q_Material->recordCount() != total_) {
        total_ = Q_Material->recordCount();
        totalExato_ = true;
    }
    lblContagem->setText(TextoContagem(Q_Material->recordCount(), total_, totalExato_));
}

// 7. Row drawing.
bool TF_Suprimentos::linhaBloqueada(int record) const {
    if (colunaTipo_ < 0 || !Q_Material->active() || record < 0 ||
        record >= Q_Material->recordCount())
        return false;
    return Q_Material->valueAt(record, colunaTipo_).toString() == QLatin1String("B");
}

void TF_Suprimentos::desenhaCelula(ui::CellStyle& cell) const {
    if (cell.selected) {
        cell.text = Qt::white;
        cell.background = kSelecao;
        return;
    }
    cell.text = linhaBloqueada(cell.record) ? QColor(Qt::red) : QColor(Qt::black);
    cell.background = cell.record % 2 == 1 ? kLinhaPar : QColor(Qt::white);
}

void TF_Suprimentos::Q_MaterialAfterScroll() {
    if (!b_bloquear) return;
    const bool bloqueado =
        Q_Material->active() && !Q_Material->isEmpty() && linhaBloqueada(Q_Material->currentRow());
    b_bloquear->setText(bloqueado ? tr("Des&bloquear") : tr("&Bloquear"));
    if (!b_bloquear->icon().isNull())
        b_bloquear->setIcon(QIcon::fromTheme(bloqueado ? QStringLiteral("object-unlocked")
                                                       : QStringLiteral("object-locked")));
}

// 10. Print.
void TF_Suprimentos::B_PrintClick() {
    RealizandoConsulta = true;
    const auto fim = qScopeGuard([this] { RealizandoConsulta = false; });
    cxGridTV = grdMaterialDBTableView1;
    TF_EntryGrid2::B_PrintClick();
}

// The whole list, not only its pages loaded: the statement held without the pages' limit, with
// its search condition, its order and its parameters.
void TF_Suprimentos::btnExportarClick() {
    if (!vAtivaCadProdutoSuprimento || !Q_Material->active()) return;
    const QString nome = (tipoAberto_ == QLatin1String("M") ? RadioButton1 : RadioButton3)->text();
    framework::ExportaGrade(this, *grdMaterialDBTableView1, DesembrulhaPaginas(Q_Material->sqlText()),
                            *Q_Material, QString(nome).remove(QLatin1Char('&')));
}

// 11. Re-open keeping the position: the same item, found by its code (the list's order keeps it
// on the page it was on).
void TF_Suprimentos::ReabreMantendoPosicao() {
    const bool havia = Q_Material->active() && !Q_Material->isEmpty();
    const QVariant codigo =
        havia ? Q_Material->fieldByName(QStringLiteral("CODIGO_MATERIAL")).value() : QVariant();
    Q_Material->close();
    Q_Material->openInSavepoint();
    if (!codigo.isNull() && !Q_Material->isEmpty())
        Q_Material->locate(QStringLiteral("CODIGO_MATERIAL"), {codigo});
}

namespace {

// A key that moves a closed drop-down list to another entry.
bool passoDeLista(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
    switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return !e->text().isEmpty() && e->text().at(0).isPrint();
    }
}

}  // namespace

bool TF_Suprimentos::FormKeyPress(QKeyEvent* event) {
    QWidget* foco = focusWidget();
    // Leaving the situation list searches by itself.
    if (event->type() == QEvent::KeyPress && ui::isEnterKey(event) &&
        !(event->modifiers() & ~Qt::KeypadModifier) && (foco == ComboBox1 || foco == ComboBox2))
        btnLocalizarClick();
    return TF_EntryGrid2::FormKeyPress(event);
}

// Leaving the value or the situation list searches; entering or clicking the value selects it.
bool TF_Suprimentos::eventFilter(QObject* watched, QEvent* event) {
    auto* lista = qobject_cast<QComboBox*>(watched);
    if ((lista == ComboBox1 || lista == ComboBox2 || lista == cmbSituacao) &&
        (event->type() == QEvent::Wheel ||
         (event->type() == QEvent::KeyPress && passoDeLista(static_cast<QKeyEvent*>(event))))) {
        // The list steps to another entry (arrows, type-ahead, wheel) without searching.
        const QScopedValueRollback<bool> passo(passoNaLista_, true);
        return static_cast<QObject*>(lista)->event(event);
    }
    if (watched == Word_Search &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease)) {
        QTimer::singleShot(0, Word_Search, [w = QPointer<QLineEdit>(Word_Search)] {
            if (w && w->hasFocus()) w->selectAll();
        });
    } else if ((watched == Word_Search || watched == cmbSituacao) &&
               event->type() == QEvent::FocusOut) {
        const auto* foco = static_cast<QFocusEvent*>(event);
        const auto* w = static_cast<QWidget*>(watched);
        // Leaving for a pop-up, another window or a closing form is not leaving the control.
        if (foco->reason() != Qt::PopupFocusReason &&
            foco->reason() != Qt::ActiveWindowFocusReason && w->isVisible() && isVisible())
            ui::guard([this] { btnLocalizarClick(); });
    }
    return TF_EntryGrid2::eventFilter(watched, event);
}

}  // namespace trevalto::supplies
