/*
 * A dialog that lists integration pending items and replays them. PendenciasModel holds the loaded
 * rows, each with an optional replay outcome, plus an index from log id to row so that outcomes
 * can be attached as each replay finishes. A QSortFilterProxyModel sorts the model by the kOrdem
 * role for the grid, so every grid row has to be mapped back to a model row before the model is
 * touched. Loading runs on the first show and again on search or refresh. A replay sends the
 * selected rows, or all rows, through reenviaTodas behind a progress window, writes each outcome
 * into the model, then shows the outcome column and a summary. The details pane reads the sent and
 * returned JSON of the current row from the database on demand.
 */
#include "integration/TF_PendenciasIntegracao.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <algorithm>
#include <set>

#include "integration/Icones.h"
#include "integration/Payloads.h"
#include "integration/Protocol.h"
#include "integration/TF_ProgressoIntegracao.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "ui_TF_PendenciasIntegracao.h"

namespace trevalto::integration {

namespace {

QIcon iconeDaClasse(ClassePendencia classe) {
    switch (classe) {
        case ClassePendencia::Cliente:
            return iconeTema("dialog-warning", QStyle::SP_MessageBoxWarning);
        case ClassePendencia::Servidor:
            return iconeTema({"network-error", "network-server"}, QStyle::SP_DriveNetIcon);
        case ClassePendencia::ConexaoRecusada:
            return iconeTema({"network-offline", "network-disconnect"}, QStyle::SP_DriveNetIcon);
        case ClassePendencia::Desconhecida:
            // Desconhecida breaks out of the switch and gets the generic error icon below.
            break;
    }
    return iconeTema("dialog-error", QStyle::SP_MessageBoxCritical);
}

QIcon iconeDoReenvio(ResultadoReenvio resultado) {
    switch (resultado) {
        case ResultadoReenvio::Resolvida:
            return iconeTema({"emblem-default", "dialog-ok-apply", "task-complete"},
                             QStyle::SP_DialogApplyButton);
        case ResultadoReenvio::FalhouDeNovo:
            return iconeTema("dialog-error", QStyle::SP_MessageBoxCritical);
        case ResultadoReenvio::RegistroExcluido:
            return iconeTema("edit-delete", QStyle::SP_TrashIcon);
        case ResultadoReenvio::SemDocumento:
        case ResultadoReenvio::RecursoInativo:
        case ResultadoReenvio::EmOutroEnvio:
            // SemDocumento, RecursoInativo and EmOutroEnvio all share the information icon below.
            break;
    }
    return iconeTema("dialog-information", QStyle::SP_MessageBoxInformation);
}

/// A JSON text laid out for reading; any other text as it is.
QString legivel(const QString& texto) {
    const QByteArray bytes = texto.toUtf8();
    // Parsing runs with exceptions disabled, so a malformed text comes back as a discarded value
    // instead of throwing.
    const Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    // A scalar such as a bare number or string also keeps its original text; only objects and
    // arrays are re-laid out.
    if (json.is_discarded() || !(json.is_object() || json.is_array())) return texto;
    // dump indents by two spaces and replaces invalid UTF-8 instead of throwing.
    return QString::fromStdString(json.dump(2, ' ', false, Json::error_handler_t::replace));
}

/// What a row is, in a few words: "Produtos 1234 (ALTERAÇÃO)".
QString descricao(const Pendencia& p) {
    // The three-string arg fills %1 to %3 in one pass, so a "%" inside recurso is never taken as a
    // placeholder.
    return QStringLiteral("%1 %2 (%3)").arg(p.recurso, p.chave, p.identificador);
}

}  // namespace

// --- model --------------------------------------------------------------------------------

void PendenciasModel::carrega(std::vector<Pendencia> linhas) {
    // The reset brackets the rebuild of both containers so that views drop stale indexes. Any
    // earlier replay outcomes are discarded. With a duplicate idLog, insert overwrites the earlier
    // entry, so porId_ points to the later row.
    beginResetModel();
    linhas_.clear();
    porId_.clear();
    linhas_.reserve(linhas.size());
    for (Pendencia& p : linhas) {
        porId_.insert(p.idLog, int(linhas_.size()));
        linhas_.push_back({std::move(p), std::nullopt});
    }
    endResetModel();
}

void PendenciasModel::defineReenvio(double idLog, const Reenvio& reenvio) {
    const auto it = porId_.constFind(idLog);
    // An outcome for an id that is no longer loaded, for example after a reload, is ignored.
    if (it == porId_.constEnd()) return;
    linhas_[size_t(*it)].reenvio = reenvio;
    // Every column of the row is repainted, because the outcome affects both the text and the icon
    // of the Reenvio_ column.
    emit dataChanged(index(*it, 0), index(*it, Colunas - 1));
}

int PendenciasModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(linhas_.size());
}

int PendenciasModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Colunas;
}

QVariant PendenciasModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Linha& l = linhas_[size_t(index.row())];
    const Pendencia& p = l.pendencia;
    const ClassePendencia classe = classeDe(p.situacao);
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case Recurso:
                    return p.recurso;
                case Operacao:
                    return p.identificador;
                case Chave:
                    return p.chave;
                case Data:
                    return p.momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
                case Situacao:
                    return p.situacao;
                case Classe:
                    return TextosPendencia::classe(classe);
                case Mensagem:
                    return TextosPendencia::mensagem(p);
                case Reenvio_:
                    // The column stays blank until a replay outcome exists for the row.
                    if (!l.reenvio) return {};
                    // A new failure says why; the other outcomes say it all themselves.
                    if (l.reenvio->resultado != ResultadoReenvio::FalhouDeNovo ||
                        l.reenvio->mensagem.isEmpty())
                        return TextosPendencia::resultado(l.reenvio->resultado);
                    return TextosPendencia::resultado(l.reenvio->resultado) + QStringLiteral(": ") +
                           l.reenvio->mensagem.simplified();
            }
            break;
        case Qt::ToolTipRole:
            if (index.column() == Mensagem) return p.mensagem;
            if (index.column() == Reenvio_ && l.reenvio)
                return TextosPendencia::explicacao(l.reenvio->resultado) +
                       (l.reenvio->mensagem.isEmpty() ? QString()
                                                      : QStringLiteral("\n") + l.reenvio->mensagem);
            break;
        case Qt::DecorationRole:
            if (index.column() == Classe) return iconeDaClasse(classe);
            if (index.column() == Reenvio_ && l.reenvio)
                return iconeDoReenvio(l.reenvio->resultado);
            break;
        case Qt::TextAlignmentRole:
            if (index.column() == Chave) return int(Qt::AlignRight | Qt::AlignVCenter);
            if (index.column() == Data) return int(Qt::AlignCenter);
            break;
        // kOrdem is the proxy's sort role. Keys that parse as numbers sort numerically (9 before
        // 10), and other keys sort as text. Dates sort by their QDateTime, because the dd/MM/yyyy
        // text would order by day first.
        case kOrdem:
            switch (index.column()) {
                case Chave: {
                    bool ok = false;
                    const double v = p.chave.toDouble(&ok);
                    return ok ? QVariant(v) : QVariant(p.chave);
                }
                case Data:
                    return p.momento;
                default:
                    return data(index, Qt::DisplayRole);
            }
    }
    return {};
}

QVariant PendenciasModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The vertical header shows no text.
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    switch (section) {
        case Recurso:
            return TF_PendenciasIntegracao::tr("Recurso");
        case Operacao:
            return TF_PendenciasIntegracao::tr("Operação");
        case Chave:
            return TF_PendenciasIntegracao::tr("Chave");
        case Data:
            return TF_PendenciasIntegracao::tr("Data");
        case Situacao:
            return TF_PendenciasIntegracao::tr("Situação");
        case Classe:
            return TF_PendenciasIntegracao::tr("Classe");
        case Mensagem:
            return TF_PendenciasIntegracao::tr("Mensagem");
        case Reenvio_:
            return TF_PendenciasIntegracao::tr("Reenvio");
    }
    return {};
}

// --- screen -------------------------------------------------------------------------------

TF_PendenciasIntegracao::TF_PendenciasIntegracao(db::Database& db, QWidget* parent,
                                                 const IntegrationSettings& settings)
    : QDialog(parent),
      ui(std::make_unique<Ui::TF_PendenciasIntegracao>()),
      db_(db),
      settings_(settings) {
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);

    ui->btnPesquisar->setIcon(iconeTema("edit-find", QStyle::SP_FileDialogContentsView));
    ui->btnDetalhes->setIcon(iconeTema("document-properties", QStyle::SP_FileDialogDetailedView));
    ui->btnReenviar->setIcon(iconeTema("mail-send", QStyle::SP_ArrowForward));
    ui->btnReenviarTodas->setIcon(
        iconeTema({"mail-send-receive", "document-send"}, QStyle::SP_ArrowForward));
    ui->btnAtualizar->setIcon(iconeTema("view-refresh", QStyle::SP_BrowserReload));
    ui->btnFechar->setIcon(iconeTema("window-close", QStyle::SP_DialogCloseButton));
    ui->btnAtualizar->setShortcut(QKeySequence(Qt::Key_F5));

    const QDate hoje = QDate::currentDate();
    // The default period covers the last 30 days, but the dates are used only while chkPeriodo is
    // checked.
    ui->dtDe->setDate(hoje.addDays(-30));
    ui->dtAte->setDate(hoje);

    ordem_ = new QSortFilterProxyModel(this);
    ordem_->setSourceModel(&modelo_);
    ordem_->setSortRole(PendenciasModel::kOrdem);
    ui->grdPendencias->setModel(ordem_);
    // Rows open sorted newest first.
    ui->grdPendencias->sortByColumn(PendenciasModel::Data, Qt::DescendingOrder);
    QHeaderView* cabecalho = ui->grdPendencias->horizontalHeader();
    cabecalho->setDefaultAlignment(Qt::AlignCenter);
    // The message takes the spare width; once the outcome of a replay shows, the outcome does
    // (see mostraColunaReenvio).
    cabecalho->setStretchLastSection(false);
    cabecalho->setSectionResizeMode(QHeaderView::Interactive);
    cabecalho->setSectionResizeMode(PendenciasModel::Mensagem, QHeaderView::Stretch);
    ui->grdPendencias->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ui->memEnvio->setFont(fixa);
    ui->memRetorno->setFont(fixa);
    // The details pane stays hidden until btnDetalhes is toggled on.
    ui->tabDetalhes->setVisible(false);
    ui->splDetalhes->setStretchFactor(0, 3);
    ui->splDetalhes->setStretchFactor(1, 2);

    using ui::guardedConnect;
    guardedConnect(ui->btnPesquisar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    // Refresh (F5) and search run the same load with the current filter.
    guardedConnect(ui->btnAtualizar, &QPushButton::clicked, this, [this] { btnPesquisarClick(); });
    guardedConnect(ui->btnReenviar, &QPushButton::clicked, this, [this] { btnReenviarClick(); });
    guardedConnect(ui->btnReenviarTodas, &QPushButton::clicked, this,
                   [this] { btnReenviarTodasClick(); });
    guardedConnect(ui->btnDetalhes, &QPushButton::toggled, this,
                   [this](bool on) { btnDetalhesClick(on); });
    connect(ui->btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->chkPeriodo, &QCheckBox::toggled, this, [this](bool on) {
        ui->dtDe->setEnabled(on);
        ui->dtAte->setEnabled(on);
    });
    // The current row can change without the selection changing and the other way round, so both
    // signals refresh the details.
    guardedConnect(ui->grdPendencias->selectionModel(), &QItemSelectionModel::selectionChanged,
                   this, [this] {
                       atualizaBotoes();
                       if (ui->btnDetalhes->isChecked()) mostraDetalhes();
                   });
    guardedConnect(ui->grdPendencias->selectionModel(), &QItemSelectionModel::currentRowChanged,
                   this, [this] {
                       if (ui->btnDetalhes->isChecked()) mostraDetalhes();
                   });
    // The model is still empty here, so both replay buttons start disabled and the total reads
    // "Nenhuma pendência".
    atualizaBotoes();
    atualizaTotal();
}

TF_PendenciasIntegracao::~TF_PendenciasIntegracao() = default;

int TF_PendenciasIntegracao::linhaDoModelo(int linhaDaGrade) const {
    // Maps a displayed, sorted row back to its model row; column 0 is enough because rows map as a
    // whole.
    return ordem_->mapToSource(ordem_->index(linhaDaGrade, 0)).row();
}

void TF_PendenciasIntegracao::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // carregada_ limits loading to the first show, so the constructor does no database work and
    // re-showing the dialog does not reload.
    if (carregada_) return;
    carregada_ = true;
    ui::guard([this] {
        carregaRecursos();
        btnPesquisarClick();
    });
}

void TF_PendenciasIntegracao::carregaRecursos() {
    const QString atual = ui->cbRecurso->currentData().toString();
    ui->cbRecurso->clear();
    ui->cbRecurso->addItem(tr("(todos)"), QString());
    for (const QString& nome : recursosIntegracao(db_)) ui->cbRecurso->addItem(nome, nome);
    const int i = ui->cbRecurso->findData(atual);
    ui->cbRecurso->setCurrentIndex(i < 0 ? 0 : i);
}

void TF_PendenciasIntegracao::btnPesquisarClick() {
    ui::BusyCursor ocupado;
    FiltroPendencias filtro;
    filtro.recurso = ui->cbRecurso->currentData().toString();
    // Dates are set only while the period box is checked; otherwise the filter's de and ate keep
    // their defaults.
    if (ui->chkPeriodo->isChecked()) {
        filtro.de = ui->dtDe->date();
        filtro.ate = ui->dtAte->date();
    }
    // Replaces every row, which also drops any replay outcomes shown so far.
    modelo_.carrega(listaPendencias(db_, filtro));
    ajustaColunas();
    // Makes the first displayed row current and selected, which under the default sort is the
    // newest.
    if (modelo_.rowCount() > 0)
        ui->grdPendencias->selectionModel()->setCurrentIndex(
            ordem_->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    atualizaBotoes();
    atualizaTotal();
    if (ui->btnDetalhes->isChecked()) mostraDetalhes();
}

void TF_PendenciasIntegracao::ajustaColunas() {
    QTableView* grade = ui->grdPendencias;
    for (int c : {PendenciasModel::Recurso, PendenciasModel::Operacao, PendenciasModel::Chave,
                  PendenciasModel::Data, PendenciasModel::Situacao, PendenciasModel::Classe})
        grade->resizeColumnToContents(c);
    // The outcome of a replay shows once there is one; until then the message has the room.
    grade->setColumnHidden(PendenciasModel::Reenvio_, true);
    grade->horizontalHeader()->setSectionResizeMode(PendenciasModel::Reenvio_,
                                                    QHeaderView::Interactive);
    grade->horizontalHeader()->setSectionResizeMode(PendenciasModel::Mensagem,
                                                    QHeaderView::Stretch);
}

void TF_PendenciasIntegracao::mostraColunaReenvio() {
    QTableView* grade = ui->grdPendencias;
    QHeaderView* cabecalho = grade->horizontalHeader();
    // Only the first reveal after a load narrows the message to 32 widths of "x" and fixes its
    // width; later replays keep whatever widths the user has set.
    if (grade->isColumnHidden(PendenciasModel::Reenvio_)) {
        // The message keeps a readable width; the outcome takes the rest, or as much as its
        // texts need (the grid then scrolls sideways).
        const int letra = grade->fontMetrics().horizontalAdvance(QLatin1Char('x'));
        cabecalho->setSectionResizeMode(PendenciasModel::Mensagem, QHeaderView::Interactive);
        grade->setColumnWidth(PendenciasModel::Mensagem, letra * 32);
        grade->setColumnHidden(PendenciasModel::Reenvio_, false);
    }
    cabecalho->setSectionResizeMode(PendenciasModel::Reenvio_, QHeaderView::Interactive);
    grade->resizeColumnToContents(PendenciasModel::Reenvio_);
    int usada = 0;
    for (int c = 0; c < PendenciasModel::Colunas; ++c)
        if (c != PendenciasModel::Reenvio_ && !grade->isColumnHidden(c))
            usada += grade->columnWidth(c);
    // For example, if the other visible columns use 700 px and the outcome needs 200 px in a 1000
    // px viewport, the outcome stretches to fill the remaining 300 px; if it needs 400 px, it
    // keeps its content width and the grid scrolls.
    if (usada + grade->columnWidth(PendenciasModel::Reenvio_) <= grade->viewport()->width())
        cabecalho->setSectionResizeMode(PendenciasModel::Reenvio_, QHeaderView::Stretch);
}

void TF_PendenciasIntegracao::btnReenviarClick() {
    // The set keeps each model row once and in ascending model order, so the replay follows model
    // order, not the sorted display order.
    std::set<int> linhas;
    for (const QModelIndex& i : ui->grdPendencias->selectionModel()->selectedRows())
        linhas.insert(ordem_->mapToSource(i).row());
    reenviaLinhas(std::vector<int>(linhas.begin(), linhas.end()));
}

void TF_PendenciasIntegracao::btnReenviarTodasClick() {
    // Every model row is listed in model order, whatever the selection or sorting.
    std::vector<int> linhas(size_t(modelo_.rowCount()));
    for (int i = 0; i < modelo_.rowCount(); ++i) linhas[size_t(i)] = i;
    reenviaLinhas(linhas);
}

void TF_PendenciasIntegracao::reenviaLinhas(const std::vector<int>& linhasDoModelo) {
    std::vector<Pendencia> pendencias;
    for (int linha : linhasDoModelo) {
        // A row already resolved by a replay is not sent again.
        const auto& r = modelo_.reenvio(linha);
        // Only Resolvida rows are skipped; rows with any other outcome are tried again.
        if (r && r->resultado == ResultadoReenvio::Resolvida) continue;
        pendencias.push_back(modelo_.pendencia(linha));
    }
    // When nothing is left to send, no progress window or message appears.
    if (pendencias.empty()) return;

    ProgressoIntegracao progresso(kApiWebhooks);
    progresso.iniciaLote(int(pendencias.size()));
    AcompanhaReenvio acompanha;
    // Shows the 1-based position, the batch size and the row's description in the progress window
    // before each send.
    acompanha.antes = [&](int posicao, int, const Pendencia& p) {
        progresso.item(posicao, descricao(p));
    };
    acompanha.depois = [&](int, int, const Pendencia& p, const Reenvio& r) {
        // Each outcome is stored as soon as it arrives, so the grid shows results as the batch
        // goes on; the return value passes the progress window's cancel state back to
        // reenviaTodas.
        modelo_.defineReenvio(p.idLog, r);
        return !progresso.cancelado();
    };
    const ResumoReenvio resumo =
        reenviaTodas(db_, std::move(pendencias), settings_, &progresso, acompanha);
    progresso.encerra();
    mostraColunaReenvio();
    atualizaBotoes();
    if (ui->btnDetalhes->isChecked()) mostraDetalhes();
    // The run is reported as cancelled if either the summary or the progress window says it was.
    const QString texto = resumo.cancelado || progresso.cancelado()
                              ? tr("Reenvio cancelado. %1").arg(TextosPendencia::resumo(resumo))
                              : tr("Reenvio concluído. %1").arg(TextosPendencia::resumo(resumo));
    ui::showInformation(texto);
}

void TF_PendenciasIntegracao::btnDetalhesClick(bool mostrar) {
    ui->tabDetalhes->setVisible(mostrar);
    if (mostrar) mostraDetalhes();
}

void TF_PendenciasIntegracao::mostraDetalhes() {
    // Details follow the current index, not the whole selection; when there is no current row,
    // both panes are cleared.
    const QModelIndex atual = ui->grdPendencias->selectionModel()->currentIndex();
    if (!atual.isValid()) {
        ui->memEnvio->clear();
        ui->memRetorno->clear();
        return;
    }
    ui::BusyCursor ocupado;
    const Pendencia& p = modelo_.pendencia(ordem_->mapToSource(atual).row());
    // When detalhePendencia returns nothing, both panes are emptied rather than left showing the
    // previous row.
    const std::optional<DetalhePendencia> d = detalhePendencia(db_, p.idLog);
    ui->memEnvio->setPlainText(d ? legivel(d->jsonEnvio) : QString());
    ui->memRetorno->setPlainText(d ? legivel(d->jsonRetorno) : QString());
}

void TF_PendenciasIntegracao::atualizaBotoes() {
    const bool selecionadas = ui->grdPendencias->selectionModel()->hasSelection();
    ui->btnReenviar->setEnabled(selecionadas);
    // Replay-all needs only loaded rows and ignores the selection.
    ui->btnReenviarTodas->setEnabled(modelo_.rowCount() > 0);
}

void TF_PendenciasIntegracao::atualizaTotal() {
    ui->lblTotal->setText(modelo_.rowCount() == 0
                              ? tr("Nenhuma pendência")
                              : tr("Pendências listadas: %1").arg(modelo_.rowCount()));
}

void TF_PendenciasIntegracao::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        if (ui->cbRecurso->count() > 0) ui->cbRecurso->setItemText(0, tr("(todos)"));
        atualizaTotal();
    }
    QDialog::changeEvent(event);
}

}  // namespace trevalto::integration
