/*
 * Implements two OK/Cancel dialog bases built from Designer forms. Each sets up its form, a window
 * layout and its toolbar, connects its buttons through guardedConnect to virtual click handlers,
 * and installs a KeyPreview that hands each key to FormKeyPress. TFilter's buttons only close the
 * dialog, while TFilter5's first take the focus away from the focused control and then accept or
 * reject. adoptClientTitle copies the client panel's title and grows the dialog to hold the panel
 * plus the toolbar.
 */
#include "framework/Filter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

#include "platform/ui/DBGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/HandlerGuard.h"
#include "platform/ui/IconTheme.h"
#include "platform/ui/WindowLayout.h"
#include "platform/ui/KeyPreview.h"
#include "ui_TFilter.h"
#include "ui_TFilter5.h"

namespace trevalto::framework {

namespace {

// Matches Enter or keypad Enter on key press with no modifier other than the keypad flag, so
// Shift+Enter and Ctrl+Enter are not taken.
bool plainEnter(const QKeyEvent* e) {
    return e->type() == QEvent::KeyPress && ui::isEnterKey(e) &&
           !(e->modifiers() & ~Qt::KeypadModifier);
}

// The dialog only grows: the panel's size plus the toolbar's height is expanded to the current
// size. An untitled panel leaves the dialog's title as it was.
void adopt(QDialog* dialog, QWidget* client, QWidget* toolBar) {
    if (!client->windowTitle().isEmpty()) dialog->setWindowTitle(client->windowTitle());
    const QSize wanted(client->width(), client->height() + toolBar->sizeHint().height());
    dialog->resize(wanted.expandedTo(dialog->size()));
}

}  // namespace

// --- TFilter ---------------------------------------------------------------------------------

TFilter::TFilter(QWidget* parent) : QDialog(parent), ui_(std::make_unique<::Ui::TFilter>()) {
    ui_->setupUi(this);
    new ui::WindowLayout(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The public button pointers point into the form, which ui_ owns for the dialog's lifetime.
    B_OK = ui_->B_OK;
    B_Cancela = ui_->B_Cancela;
    // Icons beside the texts; the buttons never take the focus (the control being edited
    // keeps it).
    ui::setUpToolBar(ui_->pnlToolBar);
    ui::guardedConnect(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    ui::guardedConnect(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyPress(e); });
}

TFilter::~TFilter() = default;

QWidget* TFilter::clientArea() const { return ui_->pnlClient; }
void TFilter::adoptClientTitle() { adopt(this, ui_->pnlClient, ui_->pnlToolBar); }

void TFilter::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        const QString title = windowTitle();
        // retranslateUi resets the window title to the form's own, so the current title, possibly
        // set by a derived dialog or by adoptClientTitle, is restored afterwards.
        ui_->retranslateUi(this);
        setWindowTitle(title);
    }
    QDialog::changeEvent(event);
}

void TFilter::B_OKClick() { close(); }
void TFilter::B_CancelaClick() { close(); }

bool TFilter::FormKeyPress(QKeyEvent* event) {
    if (!plainEnter(event)) return false;
    QWidget* focus = focusWidget();
    // In a data grid, Enter moves to the next column instead of leaving the grid; true marks the
    // key as handled.
    if (auto* grid = qobject_cast<ui::DBGrid*>(focus)) {
        grid->selectNextColumn();
        return true;
    }
    // In a multi-line editor, Enter is left to the editor so that it inserts a new line.
    if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) return false;
    ui::focusNextControl(this);
    return true;
}

// --- TFilter5 --------------------------------------------------------------------------------

TFilter5::TFilter5(QWidget* parent) : QDialog(parent), ui_(std::make_unique<::Ui::TFilter5>()) {
    ui_->setupUi(this);
    new ui::WindowLayout(this);
    SpeedButton2 = ui_->SpeedButton2;
    SpeedButton1 = ui_->SpeedButton1;
    // Icons beside the texts; the buttons never take the focus (the control being edited
    // keeps it).
    ui::setUpToolBar(ui_->pnlToolBar);
    ui::guardedConnect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    ui::guardedConnect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyPress(e); });
}

TFilter5::~TFilter5() = default;

QWidget* TFilter5::clientArea() const { return ui_->pnlClient; }
void TFilter5::adoptClientTitle() { adopt(this, ui_->pnlClient, ui_->pnlToolBar); }

void TFilter5::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        const QString title = windowTitle();
        ui_->retranslateUi(this);
        setWindowTitle(title);
    }
    QDialog::changeEvent(event);
}

bool TFilter5::leaveFocusedControl() {
    QWidget* focus = focusWidget();
    // When no control holds the focus at this moment, there is nothing to leave and the dialog may
    // go on.
    if (!focus || !focus->hasFocus()) return true;
    focus->clearFocus();
    // Once the focus is cleared, exitFailed on an EditHooks control tells whether its exit checks
    // failed; any other control counts as having passed.
    auto* hooks = dynamic_cast<ui::EditHooks*>(focus);
    return !(hooks && hooks->exitFailed);
}

void TFilter5::SpeedButton2Click() {
    if (!leaveFocusedControl()) return;
    accept();
}

void TFilter5::SpeedButton1Click() {
    // Cancel ignores the outcome and rejects even when the exit checks failed.
    leaveFocusedControl();
    reject();
}

bool TFilter5::FormKeyPress(QKeyEvent* event) {
    if (!plainEnter(event)) return false;
    if (auto* grid = qobject_cast<ui::DBGrid*>(focusWidget())) {
        grid->selectNextColumn();
        return true;
    }
    // Unlike TFilter, any exception from moving the focus is swallowed and the key still counts as
    // handled. Memos are not exempted here, so Enter moves on from them too.
    try {
        ui::focusNextControl(this);
    } catch (...) {
    }
    return true;
}

}  // namespace trevalto::framework
