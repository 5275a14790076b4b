#include "framework/TF_DetailGrid2.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "database/SharedRoutines.h"
#include "framework/Direitos.h"
#include "framework/GravacaoConcorrente.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/WindowLayout.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/ModalRunner.h"
#include "ui_TF_DetailGrid2.h"

namespace trevalto::framework {

namespace {

// Classes the read-only lock acts on: speed buttons, menu items and data grids, by exact class.
const char* const kSpeedButton = "QToolButton";
const char* const kMenuItem = "QAction";
const char* const kDataGrid = "trevalto::ui::DBGrid";

bool isClass(const QObject* o, const char* name) {
    return qstrcmp(o->metaObject()->className(), name) == 0;
}

}  // namespace

TF_DetailGrid2::TF_DetailGrid2(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<::Ui::TF_DetailGrid2>()) {
    ui_->setupUi(this);
    // What a small screen cannot show scrolls; the window keeps the user's size.
    (new ui::WindowLayout(this))->setScrollable(ui::scrollWhenShort(ui_->pnlClient));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    B_Novo = ui_->B_Novo;
    B_Grava = ui_->B_Grava;
    B_Sair = ui_->B_Sair;
    // Icons beside the texts; the buttons never take the focus (the control being edited
    // keeps it).
    ui::setUpToolBar(ui_->pnlToolBar);
    Novo1 = ui_->Novo1;
    Grava1 = ui_->Grava1;
    Sair1 = ui_->Sair1;
    Adiciona1 = ui_->Adiciona1;
    Modifica1 = ui_->Modifica1;
    Exclui1 = ui_->Exclui1;

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({Novo1, Grava1, Sair1});
    addActions({Novo1, Grava1, Sair1});
    setContextMenuPolicy(Qt::CustomContextMenu);
    ui::guardedConnect(this, &QWidget::customContextMenuRequested, this,
                       [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupMenu2->addActions({Adiciona1, Modifica1, Exclui1});

    using ui::guardedConnect;
    guardedConnect(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    guardedConnect(B_Grava, &QToolButton::clicked, this, [this] { B_GravaClick(); });
    guardedConnect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    guardedConnect(Novo1, &QAction::triggered, this, [this] { Novo1Click(); });
    guardedConnect(Grava1, &QAction::triggered, this, [this] { Grava1Click(); });
    guardedConnect(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });

    OnCommit = [](bool) {};
    SavedObjectsCount = 0;
    OnShow = [this] { FormShow(); };
    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyPress(e); });
}

TF_DetailGrid2::~TF_DetailGrid2() = default;

QWidget* TF_DetailGrid2::clientArea() const { return ui_->pnlClient; }

void TF_DetailGrid2::adoptClientTitle() {
    QWidget* client = clientArea();
    if (!client->windowTitle().isEmpty()) setWindowTitle(client->windowTitle());
    const QSize wanted(client->width(), client->height() + ui_->pnlToolBar->sizeHint().height());
    resize(wanted.expandedTo(size()));
}

void TF_DetailGrid2::bindPopupMenu2(QWidget* grid) { bindGridMenu(grid, PopupMenu2); }

void TF_DetailGrid2::bindGridMenu(QWidget* grid, QMenu* menu) {
    if (!grid || !menu) return;
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QPointer<QWidget> g(grid);
    QPointer<QMenu> m(menu);
    const QMetaObject::Connection popup = ui::guardedConnect(
        grid, &QWidget::customContextMenuRequested, this, [g, m](const QPoint& pos) {
            if (g && m) m->popup(g->mapToGlobal(pos));
        });
    // A grid has one menu: a later one takes the place of the one it had.
    for (GridMenu& gm : gridMenus_) {
        if (gm.grid != grid) continue;
        QObject::disconnect(gm.popup);
        gm.menu = m;
        gm.popup = popup;
        return;
    }
    gridMenus_.push_back({g, m, popup});
}

void TF_DetailGrid2::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        const QString title = windowTitle();
        ui_->retranslateUi(this);
        setWindowTitle(title);
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ui::guard([&] { FormActivate(); });
    }
    QDialog::changeEvent(event);
}

void TF_DetailGrid2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    if (OnShow) ui::guard([&] { OnShow(); });
    ui::guard([&] { FormActivate(); });
    keepShownRecord();
}

void TF_DetailGrid2::keepShownRecord() {
    shownTable_ = nullptr;
    shownValues_.clear();
    if (!MainTable || !MainTable->active() || MainTable->currentRow() < 0) return;
    for (int f = 0; f < MainTable->fieldCount(); ++f) shownValues_ << MainTable->field(f).value();
    shownTable_ = MainTable;
    shownRow_ = MainTable->currentRow();
}

bool TF_DetailGrid2::changedSinceShown() const {
    if (!shownTable_ || shownTable_ != MainTable || shownRow_ != MainTable->currentRow() ||
        shownValues_.size() != MainTable->fieldCount())
        return true;
    for (int f = 0; f < MainTable->fieldCount(); ++f) {
        const db::Field& fld = MainTable->field(f);
        if (fld.value() != shownValues_[f]) return true;
    }
    return false;
}

// --- operations ------------------------------------------------------------------------------

void TF_DetailGrid2::readRights() {
    const Direitos d = LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

void TF_DetailGrid2::undoLock() {
    for (int i = 0; i < SavedObjectsCount && i < int(SavedObjects.size()); ++i) {
        TSavedObject& s = SavedObjects[size_t(i)];
        if (i == 0) {
            OnShow = s.OnShow;
            continue;
        }
        if (!s.SavedObject) continue;
        if (s.SavedClass == QLatin1String(kSpeedButton))
            static_cast<QWidget*>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String(kMenuItem))
            static_cast<QAction*>(s.SavedObject.data())->setEnabled(s.Enabled);
        else if (s.SavedClass == QLatin1String(kDataGrid))
            static_cast<ui::DBGrid*>(s.SavedObject.data())->setReadOnly(s.ReadOnly);
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::showModal() {
    ui::runModal(*this);
    if (MainTable && MainTable->modifying()) MainTable->cancel();
}

void TF_DetailGrid2::NovoRegistro(db::Query& MTable) {
    readRights();
    undoLock();
    MainTable = &MTable;
    SaveObjectsNow = false;
    novoOuDesfaz();
    showModal();
}

// A new record whose preset failed (its after-insert rules threw) is no record: the insert is
// cancelled and the cursor goes back to the row it was on, so the dataset holds nothing the user
// could take for a row, and the failure goes on to the caller.
void TF_DetailGrid2::novoOuDesfaz() {
    const db::Bookmark marca = MainTable->bookmark();
    try {
        Novo();
    } catch (...) {
        try {
            if (MainTable->state() == db::DataSetState::Insert) MainTable->cancel();
            if (!MainTable->modifying() && MainTable->bookmarkValid(marca))
                MainTable->gotoBookmark(marca);
        } catch (...) {
        }
        throw;
    }
}

void TF_DetailGrid2::AlteraRegistro(db::Query& MTable) {
    MainTable = &MTable;
    readRights();
    if (!OnShow && SavedObjectsCount > 0) OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    showModal();
}

void TF_DetailGrid2::ConsultaRegistro(db::Query& MTable) {
    MainTable = &MTable;
    readRights();
    const bool novo = B_Novo->isEnabled(), grava = B_Grava->isEnabled();
    const bool novo1 = Novo1->isEnabled(), grava1 = Grava1->isEnabled();
    B_Novo->setEnabled(false);
    B_Grava->setEnabled(false);
    Novo1->setEnabled(false);
    Grava1->setEnabled(false);
    struct Restore {
        TF_DetailGrid2* f;
        bool a, b, c, d;
        ~Restore() {
            f->B_Novo->setEnabled(a);
            f->B_Grava->setEnabled(b);
            f->Novo1->setEnabled(c);
            f->Grava1->setEnabled(d);
        }
    } restore{this, novo, grava, novo1, grava1};
    showModal();
}

void TF_DetailGrid2::ExcluiRegistro(db::Query& MTable) {
    if (ui::ask(tr("Deseja excluir registro?"), ui::Buttons::YesNo) != ui::Button::Yes) return;
    MainTable = &MTable;
    db::Database& base = MTable.database();
    // Work added to a transaction that already failed would be thrown away by its commit.
    base.requireUsableTransaction();
    if (!base.inTransaction()) base.startTransaction();
    try {
        MainTable->remove();
        MainTable->applyUpdates();
        if (OnCommit) OnCommit(true);
        if (base.inTransaction()) base.commit();
    } catch (...) {
        if (base.inTransaction()) {
            try {
                base.rollback();
            } catch (...) {
            }
        }
        Cancela();
        throw;
    }
    MainTable->commitUpdates();
}

void TF_DetailGrid2::Novo() { MainTable->insert(); }

void TF_DetailGrid2::Altera() { MainTable->edit(); }

void TF_DetailGrid2::Cancela() {
    if (MainTable) MainTable->cancelUpdates();
}

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    db::Database& base = MainTable->database();
    base.requireUsableTransaction();
    // The transaction (when none is open), in which a record another user's save holds is
    // waited for a bounded time only.
    db::LockWait espera(base, true);
    try {
        ui::DataSource::updateRecord(*MainTable);
        MainTable->post();
        MainTable->applyUpdates();
        if (OnCommit) OnCommit(false);
        if (base.inTransaction()) base.commit();
    } catch (...) {
        if (base.inTransaction()) {
            try {
                base.rollback();
            } catch (...) {
            }
        }
        try {
            Altera();
        } catch (...) {
        }
        // Another user changed the record meanwhile, or is writing it: said, nothing written.
        TrataGravacaoConcorrente(*MainTable, this);
        throw;
    }
    MainTable->commitUpdates();
    emit gravado();
}

void TF_DetailGrid2::ExecutaOnExit() {
    auto* edit = qobject_cast<ui::DBEdit*>(focusWidget());
    if (!edit) return;
    std::function<void()> handler = std::move(edit->onExit);
    edit->onExit = nullptr;
    auto restore = [&] {
        edit->onExit = handler;
        if (ui::canFocus(edit)) edit->setFocus(Qt::OtherFocusReason);
    };
    try {
        edit->updateRecord();
        if (handler) handler();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// --- handlers --------------------------------------------------------------------------------

void TF_DetailGrid2::FormShow() {
    try {
        if (FirstTabField && FirstTabField->isEnabled() && FirstTabField->isVisibleTo(this) &&
            FirstTabField->focusPolicy() != Qt::NoFocus)
            FirstTabField->setFocus(Qt::OtherFocusReason);
    } catch (...) {
    }
}

void TF_DetailGrid2::FormActivate() {
    if (!SaveObjectsNow) return;
    raise();
    if (SavedObjectsCount == 0) {
        // Entry 0: the show handler, taken away so that re-activations do not re-run it.
        SavedObjects.clear();
        SavedObjects.push_back(TSavedObject{nullptr, QString(), false, false, OnShow});
        SavedObjectsCount = 1;
        for (QObject* o : findChildren<QObject*>()) {
            // Components of the form carry names; Qt's own helper objects are left alone.
            const QString name = o->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("_q_")) ||
                name.startsWith(QLatin1String("qt_")))
                continue;
            TSavedObject s;
            s.SavedObject = o;
            s.SavedClass = QString::fromLatin1(o->metaObject()->className());
            if (isClass(o, kSpeedButton) && o != B_Sair) {
                s.Enabled = static_cast<QWidget*>(o)->isEnabled();
            } else if (isClass(o, kMenuItem) && o != Sair1) {
                s.Enabled = static_cast<QAction*>(o)->isEnabled();
            } else if (isClass(o, kDataGrid)) {
                s.ReadOnly = static_cast<ui::DBGrid*>(o)->isReadOnly();
            } else {
                continue;
            }
            SavedObjects.push_back(s);
            ++SavedObjectsCount;
        }
    }
    // Locking again a form already locked keeps the states saved the first time: they are the
    // ones to restore.
    OnShow = nullptr;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        TSavedObject& s = SavedObjects[size_t(i)];
        if (!s.SavedObject) continue;
        if (s.SavedClass == QLatin1String(kSpeedButton))
            static_cast<QWidget*>(s.SavedObject.data())->setEnabled(false);
        else if (s.SavedClass == QLatin1String(kMenuItem))
            static_cast<QAction*>(s.SavedObject.data())->setEnabled(false);
        else if (s.SavedClass == QLatin1String(kDataGrid))
            static_cast<ui::DBGrid*>(s.SavedObject.data())->setReadOnly(true);
    }
    SaveObjectsNow = false;
}

bool TF_DetailGrid2::FormClose() {
    if (!MainTable) return true;
    ui::DataSource::updateRecord(*MainTable);
    // A record being inserted is asked about even without the right to change records: the
    // question only keeps the read-only view of an existing record from asking.
    const bool inserting = MainTable->state() == db::DataSetState::Insert;
    const bool readOnlyView = NO_Update && !inserting;
    // The record being inserted is not a pending update until it is posted: while inserting,
    // only what it holds counts.
    const bool pending = !inserting && MainTable->updatesPending();
    // What the form preset itself (a new record's defaults, its show handler) is not a
    // change of the user's.
    if (readOnlyView || !MainTable->cachedUpdates() ||
        (!pending && (!database::RegistroAlterado(MainTable) || !changedSinceShown())))
        return true;
    switch (ui::ask(tr("Dados alterados. Deseja gravar o registro?"), ui::Buttons::YesNoCancel)) {
        case ui::Button::Yes:
            Grava();
            return true;
        case ui::Button::No:
            Cancela();
            return true;
        default:
            return false;
    }
}

void TF_DetailGrid2::reject() {
    if (ui::guard([&] { return FormClose(); }, false)) QDialog::reject();
}

namespace {

// Ctrl+Tab / Ctrl+PgDn: +1 (the next tab); Ctrl+Shift+Tab / Ctrl+PgUp: -1; else 0.
int tabStep(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier) {
        if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown) return 1;
        if (event->key() == Qt::Key_PageUp) return -1;
    }
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) &&
        (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Tab))
        return -1;
    return 0;
}

}  // namespace

// The form's tabs: the outermost tab widget of its client area.
QTabWidget* TF_DetailGrid2::formTabs() const {
    for (QTabWidget* tabs : clientArea()->findChildren<QTabWidget*>()) {
        bool outermost = true;
        for (QWidget* p = tabs->parentWidget(); p && p != clientArea(); p = p->parentWidget())
            if (qobject_cast<QTabWidget*>(p)) outermost = false;
        if (outermost && tabs->window() == this) return tabs;
    }
    return nullptr;
}

bool TF_DetailGrid2::FormKeyPress(QKeyEvent* event) {
    QWidget* focus = focusWidget();
    // Ctrl+Tab and Ctrl+PgDn change the form's tab from any control (a grid or a memo too).
    if (const int step = tabStep(event)) {
        QTabWidget* tabs = formTabs();
        if (!tabs || tabs->count() < 2) return false;
        if (event->type() != QEvent::KeyPress) return true;
        const int n = tabs->count();
        for (int i = 1; i < n; ++i) {
            const int next = ((tabs->currentIndex() + step * i) % n + n) % n;
            if (!tabs->isTabVisible(next) || !tabs->isTabEnabled(next)) continue;
            tabs->setCurrentIndex(next);
            break;
        }
        return true;
    }
    // A sub-record menu's shortcuts, while its grid has the focus.
    for (const GridMenu& gm : gridMenus_) {
        if (!gm.grid || !gm.menu || focus != gm.grid) continue;
        const QKeySequence pressed(event->keyCombination());
        for (QAction* a : gm.menu->actions()) {
            if (!a->isEnabled() || !a->shortcuts().contains(pressed)) continue;
            if (event->type() == QEvent::KeyPress) a->trigger();
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress || !ui::isEnterKey(event) ||
        event->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (auto* grid = qobject_cast<ui::DBGrid*>(focus)) {
        grid->selectNextColumn();
        return true;
    }
    if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) return false;
    ui::focusNextControl(this);
    return true;
}

void TF_DetailGrid2::B_NovoClick() {
    Grava();
    novoOuDesfaz();
    if (OnShow) OnShow();
    keepShownRecord();
}

void TF_DetailGrid2::B_GravaClick() {
    Grava();
    close();
}

void TF_DetailGrid2::B_SairClick() { close(); }

}  // namespace trevalto::framework
