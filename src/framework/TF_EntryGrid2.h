#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>

#include "platform/db/Query.h"

class QAction;
class QKeyEvent;
class QMenu;
class QStatusBar;
class QToolButton;

namespace Ui {
class TF_EntryGrid2;
}

namespace trevalto::ui {
class DBGrid;
}

namespace trevalto::framework {

// Base of the register screens that list the records of one table: toolbar and keyboard menu,
// the user's rights, the opening of the browse query, the exchange with the filter dialog and
// the default listing. A derived browse puts its own .ui into clientArea(), sets MainTable in
// its constructor, overrides the button handlers it needs and hands MainTable to its detail
// form (TF_DetailGrid2):
//
//     TF_Familia::TF_Familia(QWidget* parent) : TF_EntryGrid2(parent), ui(new Ui::TF_Familia) {
//         ui->setupUi(clientArea());
//         adoptClientTitle();
//         MainTable = Q_Familia;
//         ...
//     }
//     void TF_Familia::B_NovoClick() {
//         detalhe->Tipo_Operacao = "I";
//         detalhe->NovoRegistro(*MainTable);
//     }
//
// Handlers are virtual: a derived form overrides one and calls the base's where the base has
// work of its own. Every handler runs through the handler guard.
class TF_EntryGrid2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr);
    ~TF_EntryGrid2() override;

    // --- components -------------------------------------------------------------------------
    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QToolButton* B_Filtro;
    QToolButton* B_Print;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* Sair1;
    QAction* Permisses1;
    // "Restaurar layout padrão": the window, its columns and what the form remembers as
    // designed.
    QAction* RestauraLayout1;
    QAction* N1;
    QAction* N2;
    QAction* N3;
    // The status line below the client area: what the last save, copy, block or release did.
    QStatusBar* StatusBar;
    // Shows a sentence in the status line until the next one.
    void mostraStatus(const QString& texto);
    // Where a derived form puts its own widgets (its .ui is set up on it).
    QWidget* clientArea() const;
    // Takes the client .ui's window title (and size) as the form's.
    void adoptClientTitle();

    // --- fields -----------------------------------------------------------------------------
    // The browse dataset; opened by FormShow, closed by FormDestroy.
    QPointer<db::Query> MainTable;
    // The dataset the filter dialog rewrites; MainTable when not set at show time.
    QPointer<db::Query> MainTableFiltro;
    // What B_PrintClick lists: a grid printed as a data grid (Grid), or as a table view
    // (cxGridTV, every column) or a banded view (cxGridBandTV, visible columns).
    QPointer<ui::DBGrid> Grid;
    QPointer<ui::DBGrid> cxGridTV;
    QPointer<ui::DBGrid> cxGridBandTV;
    QString SQL_INICIAL_Filtro;
    QString ULTIMO_CRITERIO_Filtro;
    QString ULTIMO_ORDER_BY_Filtro;
    QString ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    void SetMaintableFiltro(db::Query* query) { MainTableFiltro = query; }
    // The grid of this form that shows `query` (the listing's grid when it does), else nullptr:
    // whose column captions the filter dialog names the fields by.
    ui::DBGrid* gridShowing(const db::Query* query) const;
    QString GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    QString GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    // --- handlers ---------------------------------------------------------------------------
    // Reads the rights, sets the buttons and opens MainTable.
    virtual void FormShow();
    // Closes MainTable (also run by the destructor).
    virtual void FormDestroy();
    // Enter moves the focus to the next control. Returns whether the key was consumed.
    virtual bool FormKeyPress(QKeyEvent* event);
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_FiltroClick();
    virtual void B_PrintClick();
    virtual void B_SairClick();
    // Forgets the user's layout of this form and shows the designed one.
    virtual void RestauraLayout1Click();
    // Menu items click their buttons, whatever the buttons' own state.
    void Novo1Click() { B_NovoClick(); }
    void Altera1Click() { B_AlteraClick(); }
    void Exclui1Click() { B_ExcluiClick(); }
    void Filtro1Click() { B_FiltroClick(); }
    void Imprime1Click() { B_PrintClick(); }
    void Sair1Click() { B_SairClick(); }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::unique_ptr<::Ui::TF_EntryGrid2> ui_;
};

// Sorts a grid's query by one of its columns (the title click of a data grid): the statement
// is cut at its sort marker, or wrapped once when it has none, and gets
// "/* Clausula ORDER BY */" and "ORDER BY" the column's field (always ascending); the query is
// re-opened. When the query is the MainTableFiltro of the browse form that owns it, the sort
// becomes that form's ULTIMO_ORDER_BY_Filtro.
void OrdenaPorColuna(ui::DBGrid* Grid, int Column);

}  // namespace trevalto::framework
