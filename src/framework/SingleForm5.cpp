/*
 * Lays out a simple form as a white toolbar panel above a body panel and adds a single-screen form
 * that closes on its exit button or Esc and turns Enter into navigation. The toolbar's horizontal
 * layout ends in a stretch: buttons added through addToolButton go in before it, from the left,
 * while the exit button is appended after it, at the right end. The single-screen form installs
 * itself as event filter on every widget below it, present or added later. Its filter hands an
 * unmodified Enter on the focused widget to handleEnter, which picks the next control or grid
 * column.
 */
#include "framework/SingleForm5.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/HandlerGuard.h"
#include "platform/ui/IconTheme.h"

namespace trevalto::framework {

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_Botoes = new QFrame(this);
    Panel_Botoes->setObjectName(QStringLiteral("Panel_Botoes"));
    Panel_Botoes->setAutoFillBackground(true);
    QPalette white = Panel_Botoes->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel_Botoes->setPalette(white);
    Panel_Botoes->setFrameShape(QFrame::StyledPanel);
    toolbar_ = new QHBoxLayout(Panel_Botoes);
    toolbar_->setContentsMargins(4, 4, 4, 4);
    // The stretch is added first, so index buttons_ always points just before it.
    toolbar_->addStretch(1);
    layout->addWidget(Panel_Botoes);

    Panel_Corpo = new QWidget(this);
    Panel_Corpo->setObjectName(QStringLiteral("Panel_Corpo"));
    // Stretch factor 1 gives the body all height the toolbar does not need.
    layout->addWidget(Panel_Corpo, 1);
}

namespace {

QToolButton* toolButton(QWidget* panel, const QString& objectName, const QString& iconName) {
    auto* b = new QToolButton(panel);
    b->setObjectName(objectName);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumSize(72, 28);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    if (!iconName.isEmpty()) b->setIcon(QIcon::fromTheme(iconName));
    // Applied again for each new button, so every button in the panel gets the toolbar setup.
    ui::setUpToolBar(panel);
    return b;
}

}  // namespace

QToolButton* TF_Global_Form5::addToolButton(const QString& objectName, const QString& iconName) {
    QToolButton* b = toolButton(Panel_Botoes, objectName, iconName);
    // From the left, before the stretch that keeps the closing button at the right end.
    toolbar_->insertWidget(buttons_++, b);
    return b;
}

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent) {
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);

    B_Sair = toolButton(Panel_Botoes, QStringLiteral("B_Sair"), QStringLiteral("application-exit"));
    // Appended after the stretch, so later addToolButton calls land to its left.
    toolbarLayout()->addWidget(B_Sair);

    Sair1 = new QAction(this);
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    addAction(Sair1);

    // Children made before this point did not pass through childEvent() of this class.
    for (QObject* child : children()) watch(child);
    ui::guardedConnect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });
    ui::guardedConnect(Sair1, &QAction::triggered, this, [this] { B_SairClick(); });
    // Qualified to make explicit which version runs here; overrides in derived classes are not
    // reached during construction anyway.
    TF_Single_Form5::retranslateUi();
}

void TF_Single_Form5::retranslateUi() {
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("Sair"));
}

void TF_Single_Form5::B_SairClick() { close(); }

void TF_Single_Form5::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslateUi();
    TF_Global_Form5::changeEvent(event);
}

void TF_Single_Form5::childEvent(QChildEvent* event) {
    // Only direct children of the form arrive here; deeper ones are caught by ChildAdded in
    // eventFilter.
    if (event->added()) watch(event->child());
    TF_Global_Form5::childEvent(event);
}

void TF_Single_Form5::watch(QObject* object) {
    if (!object->isWidgetType()) return;
    object->installEventFilter(this);
    for (QObject* child : object->children()) watch(child);
}

bool TF_Single_Form5::eventFilter(QObject* watched, QEvent* event) {
    // Keeps widgets nested at any depth watched as they are added; the event is never consumed.
    if (event->type() == QEvent::ChildAdded) {
        watch(static_cast<QChildEvent*>(event)->child());
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad modifier is masked so keypad Enter counts; Shift+Enter or Ctrl+Enter pass through
    // untouched.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    // An unhandled key bubbles up to parents, which are watched too; acting only on the focus
    // widget handles each press once.
    if (!target || target != QApplication::focusWidget()) return false;
    return ui::guard([&] { return handleEnter(target); }, false);
}

bool TF_Single_Form5::handleEnter(QWidget* target) {
    // The viewport of a grid or an editor receives the keys of its view.
    QWidget* w = target;
    // A viewport's parent is the view or editor that actually owns the keys.
    if (!qobject_cast<QAbstractItemView*>(w) && w->parentWidget() &&
        (qobject_cast<QAbstractItemView*>(w->parentWidget()) ||
         qobject_cast<QPlainTextEdit*>(w->parentWidget()) ||
         qobject_cast<QTextEdit*>(w->parentWidget())))
        w = w->parentWidget();
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return false;
    if (auto* grid = qobject_cast<QAbstractItemView*>(w)) {
        QAbstractItemModel* model = grid->model();
        const QModelIndex current = grid->currentIndex();
        // The key is consumed even when there is no cell to move to.
        if (!model || !current.isValid() || model->columnCount() == 0) return true;
        const int columns = model->columnCount();
        int column = current.column();
        // With 4 columns and column 3 current, the next is (3+1)%4 = 0; hidden columns are
        // skipped, and if all are hidden the loop comes back to 3.
        for (int step = 0; step < columns; ++step) {
            column = (column + 1) % columns;
            const auto* table = qobject_cast<QTableView*>(grid);
            if (!table || !table->isColumnHidden(column)) break;
        }
        grid->setCurrentIndex(model->index(current.row(), column));
        return true;
    }
    focusNextChild();
    return true;
}

}  // namespace trevalto::framework
