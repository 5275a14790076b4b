#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/Query.h"

class QAction;
class QKeyEvent;
class QMenu;
class QTabWidget;
class QToolButton;

namespace Ui {
class TF_DetailGrid2;
}

namespace trevalto::framework {

// State of a component saved by the read-only lock.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;
    bool Enabled = false;
    bool ReadOnly = false;
    std::function<void()> OnShow;  // entry 0 only: the form's show handler
};

// Base of the modal editors of one record. The owner of a dataset (a browse form or a parent
// editor) hands it its own query; the editor edits the current record of that very query in
// place and saves it with the query's cached updates in one transaction, running the commit
// hook before the commit:
//
//     detalhe->Tipo_Operacao = "U";
//     detalhe->AlteraRegistro(*Q_Familia);
//
// A derived editor puts its .ui (data-aware controls bound to the owner's data source) into
// clientArea(), presets new records in the query's afterInsert, validates in its beforePost
// (showing a message and throwing SilentAbort refuses the record) and assigns OnCommit.
class TF_DetailGrid2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_DetailGrid2(QWidget* parent = nullptr);
    ~TF_DetailGrid2() override;

    // --- components -------------------------------------------------------------------------
    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* Sair1;
    // Menu for the sub-record grids of derived forms (no handlers in the base).
    QMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;
    QWidget* clientArea() const;
    void adoptClientTitle();
    // Makes PopupMenu2 the context menu of a sub-record grid; its shortcuts work while the
    // grid has the focus.
    void bindPopupMenu2(QWidget* grid);
    // The same with a menu of the derived form: the shortcuts of its enabled entries work
    // while the grid has the focus, before the form's own keys (Enter moving along a grid).
    // A grid bound again takes the new menu in place of the one it had.
    void bindGridMenu(QWidget* grid, QMenu* menu);
    // The form's tabs (the outermost tab widget of the client area), which Ctrl+Tab,
    // Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp change from any control; none when it has none.
    QTabWidget* formTabs() const;

    // --- fields -----------------------------------------------------------------------------
    QPointer<db::Query> MainTable;
    QPointer<QWidget> FirstTabField;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Commit hook: runs inside the save (false) or delete (true) transaction after the cached
    // changes were written and before the commit; a failure rolls the whole save back.
    std::function<void(bool Excluindo)> OnCommit;
    // The next activation switches the form to read-only.
    bool SaveObjectsNow = false;
    // State saved by the read-only lock: entry 0 the show handler, then the locked controls.
    // The table grows with the form: any number of controls can be locked and restored.
    std::vector<TSavedObject> SavedObjects;
    int SavedObjectsCount = 0;
    // The form's show handler (FormShow unless removed by the read-only lock).
    std::function<void()> OnShow;

    // --- operations -------------------------------------------------------------------------
    // A new record: when its insert fails (its presets threw), the insert is cancelled, the
    // cursor is back where it was, and the failure propagates before anything is shown.
    void NovoRegistro(db::Query& MTable);
    void AlteraRegistro(db::Query& MTable);
    void ExcluiRegistro(db::Query& MTable);
    // Shows the record without the save paths (B_Grava, B_Novo, Grava1, Novo1), which are
    // enabled again afterwards.
    void ConsultaRegistro(db::Query& MTable);
    virtual void Novo();
    virtual void Grava();
    void Altera();
    void Cancela();
    void ExecutaOnExit();

    // --- handlers ---------------------------------------------------------------------------
    virtual void FormShow();
    virtual void FormActivate();
    // Whether the form may close (asks about unsaved changes).
    virtual bool FormClose();
    virtual bool FormKeyPress(QKeyEvent* event);
    virtual void B_NovoClick();
    virtual void B_GravaClick();
    virtual void B_SairClick();
    void Novo1Click() { B_NovoClick(); }
    void Grava1Click() { B_GravaClick(); }
    void Sair1Click() { B_SairClick(); }

public slots:
    void reject() override;

signals:
    // A save was committed (Grava): what the browse reports in its status line.
    void gravado();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void readRights();
    // Novo, cancelled when it fails, with the cursor back on the row it was on.
    void novoOuDesfaz();
    void undoLock();
    void showModal();
    // The record as the form showed it (after the presets of a new record and the show
    // handler): what the user changed is what differs from it.
    void keepShownRecord();
    bool changedSinceShown() const;

    std::unique_ptr<::Ui::TF_DetailGrid2> ui_;
    struct GridMenu {
        QPointer<QWidget> grid;
        QPointer<QMenu> menu;
        QMetaObject::Connection popup;
    };
    std::vector<GridMenu> gridMenus_;
    QPointer<db::Query> shownTable_;
    int shownRow_ = -1;
    QVariantList shownValues_;
};

}  // namespace trevalto::framework
