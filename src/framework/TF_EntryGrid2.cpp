/*
 * Implements the browse base declared in TF_EntryGrid2.h. The constructor takes the .ui widgets
 * into the public members, builds PopupMenu1 and routes every button and menu action through the
 * handler guard to the virtual handlers. A key preview sends Enter to FormKeyPress. The first
 * non-spontaneous show runs FormShow, which reads the rights and opens MainTable. The filter and
 * print buttons work on MainTableFiltro and on the listing grids, and OrdenaPorColuna rewrites a
 * grid's statement to sort it by one column.
 */
#include "framework/TF_EntryGrid2.h"

#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QToolButton>

#include "framework/Direitos.h"
#include "framework/Listagem.h"
#include "framework/TF_FiltroGlobal.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/WindowLayout.h"
#include "platform/ui/KeyPreview.h"
#include "ui_TF_EntryGrid2.h"

namespace trevalto::framework {

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<::Ui::TF_EntryGrid2>()) {
    ui_->setupUi(this);
    new ui::WindowLayout(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    B_Novo = ui_->B_Novo;
    B_Altera = ui_->B_Altera;
    B_Exclui = ui_->B_Exclui;
    B_Filtro = ui_->B_Filtro;
    B_Print = ui_->B_Print;
    B_Sair = ui_->B_Sair;
    // Icons beside the texts; the buttons never take the focus (the control being edited
    // keeps it).
    ui::setUpToolBar(ui_->pnlToolBar);
    Novo1 = ui_->Novo1;
    Altera1 = ui_->Altera1;
    Exclui1 = ui_->Exclui1;
    Filtro1 = ui_->Filtro1;
    Imprime1 = ui_->Imprime1;
    Sair1 = ui_->Sair1;
    Permisses1 = ui_->Permisses1;
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // The status line joins the layout only when the .ui's top layout is a QVBoxLayout; otherwise
    // it stays an unplaced child.
    if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->addWidget(StatusBar);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({Novo1, Altera1, Exclui1});
    N1 = PopupMenu1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    PopupMenu1->addActions({Filtro1, Imprime1});
    N2 = PopupMenu1->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    PopupMenu1->addAction(Sair1);
    N3 = PopupMenu1->addSeparator();
    N3->setObjectName(QStringLiteral("N3"));
    PopupMenu1->addAction(Permisses1);
    // This action is built here rather than in the .ui, so retranslateUi does not reach it, and
    // changeEvent resets its text itself.
    RestauraLayout1 = new QAction(this);
    RestauraLayout1->setObjectName(QStringLiteral("RestauraLayout1"));
    RestauraLayout1->setText(tr("Restaurar layout padrão"));
    PopupMenu1->addAction(RestauraLayout1);
    // The menu's shortcuts work anywhere in the form.
    addActions({Novo1, Altera1, Exclui1, Filtro1, Imprime1, Sair1, Permisses1});
    setContextMenuPolicy(Qt::CustomContextMenu);
    ui::guardedConnect(this, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    using ui::guardedConnect;
    guardedConnect(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    guardedConnect(B_Altera, &QToolButton::clicked, this, [this] { B_AlteraClick(); });
    guardedConnect(B_Exclui, &QToolButton::clicked, this, [this] { B_ExcluiClick(); });
    guardedConnect(B_Filtro, &QToolButton::clicked, this, [this] { B_FiltroClick(); });
    guardedConnect(B_Print, &QToolButton::clicked, this, [this] { B_PrintClick(); });
    guardedConnect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    guardedConnect(Novo1, &QAction::triggered, this, [this] { Novo1Click(); });
    guardedConnect(Altera1, &QAction::triggered, this, [this] { Altera1Click(); });
    guardedConnect(Exclui1, &QAction::triggered, this, [this] { Exclui1Click(); });
    guardedConnect(Filtro1, &QAction::triggered, this, [this] { Filtro1Click(); });
    guardedConnect(Imprime1, &QAction::triggered, this, [this] { Imprime1Click(); });
    guardedConnect(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    guardedConnect(RestauraLayout1, &QAction::triggered, this, [this] { RestauraLayout1Click(); });

    // The preview sees keys before the focused control; a true return from FormKeyPress means the
    // key was consumed.
    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyPress(e); });
}

TF_EntryGrid2::~TF_EntryGrid2() {
    // The qualified call runs the base's FormDestroy. It goes through the handler guard like the
    // other handlers.
    ui::guard([&] { TF_EntryGrid2::FormDestroy(); });
}

QWidget* TF_EntryGrid2::clientArea() const { return ui_->pnlClient; }

void TF_EntryGrid2::mostraStatus(const QString& texto) { StatusBar->showMessage(texto); }

void TF_EntryGrid2::adoptClientTitle() {
    QWidget* client = clientArea();
    if (!client->windowTitle().isEmpty()) setWindowTitle(client->windowTitle());
    // Example: a 600x400 client with a 40-pixel toolbar hint asks for 600x440. expandedTo keeps
    // the larger of each side, so a form already at 640x420 becomes 640x440 and never shrinks.
    const QSize wanted(client->width(), client->height() + ui_->pnlToolBar->sizeHint().height());
    resize(wanted.expandedTo(size()));
}

void TF_EntryGrid2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimized. Skipping
    // them keeps the rights reading and the opening of MainTable from running again.
    if (!event->spontaneous()) ui::guard([&] { FormShow(); });
}

void TF_EntryGrid2::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi puts back the .ui's title, which would undo the one adoptClientTitle or
        // the derived form set.
        const QString title = windowTitle();
        ui_->retranslateUi(this);
        setWindowTitle(title);
        RestauraLayout1->setText(tr("Restaurar layout padrão"));
    }
    QDialog::changeEvent(event);
}

void TF_EntryGrid2::FormShow() {
    // MainTableFiltro falls back to MainTable. The statement current at show time becomes the base
    // that the filter dialog builds on.
    if (!MainTableFiltro) SetMaintableFiltro(MainTable);
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->sqlText();
    // The form paints before the queries run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    // Without update rights, B_Altera stays enabled but reads "Visualiza". The menu items then
    // copy the buttons' enabled states.
    B_Altera->setText(NO_Update ? tr("&Visualiza") : tr("&Altera"));
    B_Altera->setIcon(QIcon::fromTheme(NO_Update ? QStringLiteral("document-preview")
                                                 : QStringLiteral("document-edit")));
    B_Exclui->setEnabled(!NO_Delete);
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    if (MainTable) MainTable->open();
}

void TF_EntryGrid2::FormDestroy() {
    if (MainTable) MainTable->close();
}

bool TF_EntryGrid2::FormKeyPress(QKeyEvent* event) {
    // Only a plain Enter, or the keypad Enter, is handled. Any other modifier returns false, and
    // the key goes on to the control.
    if (event->type() != QEvent::KeyPress || !ui::isEnterKey(event) ||
        event->modifiers() & ~Qt::KeypadModifier)
        return false;
    // On a row of the list, Enter opens it as a double click does.
    if (auto* grid = qobject_cast<ui::DBGrid*>(focusWidget())) {
        const QModelIndex atual = grid->currentIndex();
        // With no current row, Enter is still consumed, and the focus stays on the grid.
        if (atual.isValid()) emit grid->doubleClicked(atual);
        return true;
    }
    ui::focusNextControl(this);
    return true;
}

void TF_EntryGrid2::B_FiltroClick() {
    if (!MainTableFiltro) return;
    const QString atual = MainTableFiltro->sqlText();
    std::vector<TF_FiltroGlobal::ParameterValue> parametros;
    QString criterio, ordem, novo;
    {
        // The scope destroys the dialog before the query is reopened; everything needed from it is
        // copied out first.
        TF_FiltroGlobal filtro(this);
        filtro.CaptionGrid = gridShowing(MainTableFiltro);
        filtro.SQL_MAINTABLE = SQL_INICIAL_Filtro;
        filtro.MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
        filtro.CONDICAO_EXTRA = ULTIMA_CONDICAO_EXTRA;
        filtro.setSortCommaText(ULTIMO_ORDER_BY_Filtro);
        novo = filtro.Filtro(*MainTableFiltro, false);
        parametros = filtro.ParametersValues;
        criterio = filtro.MemoWhere->toPlainText();
        ordem = filtro.sortCommaText();
    }
    // When the dialog returns the same statement, ignoring case, nothing is stored or reopened.
    // The criterion and sort from that run are then dropped.
    if (novo.compare(atual, Qt::CaseInsensitive) == 0) return;

    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    ui::BusyCursor busy;
    MainTableFiltro->setSql(novo);
    // Parameters are set after setSql because they belong to the new statement.
    for (const auto& p : parametros) {
        db::Param& param = MainTableFiltro->paramByName(p.name);
        param.setDataType(p.type);
        param.setValue(p.value);
    }
    MainTableFiltro->openInSavepoint();
}

ui::DBGrid* TF_EntryGrid2::gridShowing(const db::Query* query) const {
    if (!query) return nullptr;
    // The listing grids come first, so when several grids show the query, the printed one names
    // the fields. After them, any DBGrid child that shows it is taken.
    for (ui::DBGrid* g : {Grid.data(), cxGridTV.data(), cxGridBandTV.data()})
        if (g && g->dataSet() == query) return g;
    for (ui::DBGrid* g : findChildren<ui::DBGrid*>())
        if (g->dataSet() == query) return g;
    return nullptr;
}

void TF_EntryGrid2::B_PrintClick() {
    const QString titulo = tr("Listagem ") + windowTitle();
    // Only the first of the three listing grids that is set is printed. With none set, nothing
    // happens.
    if (Grid) {
        TF_Listagem listagem;
        listagem.CriaRelatorio(Grid);
        listagem.setTitle(titulo);
        listagem.Preview(this);
    } else if (cxGridTV) {
        TF_Listagem5 listagem;
        listagem.CriaRelatorio(cxGridTV, TF_Listagem5::View::TableView);
        listagem.setTitle(titulo);
        listagem.Preview(this);
    } else if (cxGridBandTV) {
        TF_Listagem5 listagem;
        listagem.CriaRelatorio(cxGridBandTV, TF_Listagem5::View::BandedView);
        listagem.setTitle(titulo);
        listagem.Preview(this);
    }
}

void TF_EntryGrid2::B_SairClick() { close(); }

void TF_EntryGrid2::RestauraLayout1Click() {
    // of finds the WindowLayout that the constructor installed; when there is none, the click does
    // nothing.
    if (ui::WindowLayout* layout = ui::WindowLayout::of(this)) layout->restoreDefault();
}

// ---------------------------------------------------------------------------------------------

void OrdenaPorColuna(ui::DBGrid* Grid, int Column) {
    // A null grid or a column outside 0..columnCount-1 leaves the query untouched.
    if (!Grid || Column < 0 || Column >= Grid->columnCount()) return;
    ui::BusyCursor busy;
    db::Query* query = Grid->dataSet();
    const db::Field* field = Grid->columnField(Column);
    if (!query || !field) return;
    // The field's own name, as the statement's result spells it.
    QString name = field->fieldName();
    // Embedded double quotes are doubled: a field named a"b becomes "a""b".
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const QString quoted = QLatin1Char('"') + name + QLatin1Char('"');
    const QString marker = QStringLiteral("/* Clausula ORDER BY */");

    const QString text = query->sqlText();
    QStringList lines;
    const int at = text.indexOf(marker);
    if (at >= 0) {
        // Everything from the marker on is dropped, so each sort replaces the previous ORDER BY
        // instead of stacking a new one. A trailing empty line before the marker is removed so
        // that lines do not pile up.
        lines = text.left(at).split(QLatin1Char('\n'));
        if (lines.last().trimmed().isEmpty()) lines.removeLast();
    } else {
        // The first sort wraps the whole statement as derived table X. The ORDER BY then names a
        // result column, even when the statement has its own ORDER BY.
        lines << QStringLiteral("SELECT * FROM (") << text.split(QLatin1Char('\n'))
              << QStringLiteral(") X");
    }
    lines << marker << QStringLiteral("ORDER BY ") + quoted;
    query->setSql(lines);
    query->openInSavepoint();
    // The header marker always shows ascending, matching the ORDER BY, which gives no direction.
    Grid->setSortMarker(Column, Qt::AscendingOrder);
    // Only the owner's filter dataset records the sort, so the filter dialog opens next time with
    // this column as the order.
    if (auto* form = qobject_cast<TF_EntryGrid2*>(query->parent());
        form && form->MainTableFiltro == query)
        form->ULTIMO_ORDER_BY_Filtro = quoted;
}

}  // namespace trevalto::framework
