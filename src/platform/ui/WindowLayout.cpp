/*
 * Keeps each window's size, named splitter states and grid column widths in per-user INI settings,
 * one group per window under the root key. An event filter on the window drives the cycle. The
 * first non-spontaneous show snapshots the designed layout, then every such show restores the
 * saved layout and places the window, and every non-spontaneous hide saves it. restoreDefault
 * drops the group and reapplies the snapshot. scrollWhenShort and setScrollable let one part of a
 * form scroll only when the screen cannot hold the whole window.
 */
#include "platform/ui/WindowLayout.h"

#include <QDataStream>
#include <QEvent>
#include <QIODevice>
#include <QShowEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QWidget>
#include <memory>

#include "platform/ui/DBGrid.h"

namespace trevalto::ui {

namespace {

const char* const kRoot = "janelas";

// QSettings reads '/' as a group separator, so it is replaced to keep each object one key deep:
// "a/b" becomes "a_b".
QString keyOf(const QObject* o) {
    QString k = o->objectName();
    return k.replace(QLatin1Char('/'), QLatin1Char('_'));
}

// Prefers the screen of the visible parent window, then the window's own screen, then the primary
// screen. The fixed rectangle is used only when no screen exists at all.
QRect availableFor(const QWidget* w) {
    const QWidget* parent = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    const QScreen* s = nullptr;
    if (parent && parent->isVisible()) s = parent->screen();
    if (!s) s = w->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1280, 720);
}

}  // namespace

std::unique_ptr<QSettings> layoutSettings(const QString& group) {
    auto s = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                         QStringLiteral("Trevalto"),
                                         QStringLiteral("suprimentos"));
    // With an empty group the settings stay at the root, which is what forgetLayouts and
    // restoreDefault need to remove whole groups.
    if (!group.isEmpty()) s->beginGroup(group);
    return s;
}

void forgetLayouts() {
    auto s = layoutSettings();
    s->remove(QLatin1String(kRoot));
}

WindowLayout::WindowLayout(QWidget* window, const QString& name)
    : QObject(window), window_(window), name_(name) {
    // of() looks up this fixed object name among the window's direct children. Being the window's
    // child, the layout is also deleted with it.
    setObjectName(QStringLiteral("WindowLayout"));
    window->installEventFilter(this);
}

WindowLayout* WindowLayout::of(QWidget* window) {
    return window ? window->findChild<WindowLayout*>(QStringLiteral("WindowLayout"),
                                                     Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QString WindowLayout::group() const {
    QString n = name_.isEmpty() ? keyOf(window_) : name_;
    // Fallback order: the given name, then the window's object name, then its class name without
    // namespaces, then "janela". For example, an unnamed window of class ns::Form gets the group
    // "janelas/Form".
    if (n.isEmpty()) n = QString::fromLatin1(window_->metaObject()->className()).section(QStringLiteral("::"), -1);
    return QLatin1String(kRoot) + QLatin1Char('/') + (n.isEmpty() ? QStringLiteral("janela") : n);
}

bool WindowLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        // Only non-spontaneous events count, so showing and hiding done by the window system
        // neither restores nor saves.
        if (event->type() == QEvent::Show && !static_cast<QShowEvent*>(event)->spontaneous()) {
            // The designed layout has to be taken before the first restore changes it.
            if (!shownOnce_) {
                shownOnce_ = true;
                saveDesigned();
            }
            restore();
            place();
        } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
            save();
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowLayout::saveDesigned() {
    designedSize_ = window_->size();
    QByteArray state;
    QDataStream out(&state, QIODevice::WriteOnly);
    // Only named splitters are written, as name/state pairs that restoreDefault reads back in the
    // same order.
    for (QSplitter* sp : window_->findChildren<QSplitter*>())
        if (!sp->objectName().isEmpty()) out << keyOf(sp) << sp->saveState();
    designed_ = state;
    designedWidths_.clear();
    // Widths are kept by field name per grid. Grids are held through QPointer, so restoreDefault
    // skips a grid that has since been deleted.
    for (DBGrid* g : window_->findChildren<DBGrid*>()) {
        QHash<QString, int> widths;
        for (int c = 0; c < g->columnCount(); ++c) widths[g->column(c).fieldName] = g->column(c).width;
        designedWidths_.emplace_back(g, widths);
    }
}

void WindowLayout::save() {
    // Nothing is saved before the first show. A window that was never shown cannot overwrite the
    // stored layout with its initial size.
    if (!window_ || !shownOnce_) return;
    auto s = layoutSettings(group());
    // The size of a maximised or full-screen window is not stored, so the remembered normal size
    // survives.
    if (!(window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        s->setValue(QStringLiteral("tamanho"), window_->size());
    for (QSplitter* sp : window_->findChildren<QSplitter*>())
        if (!sp->objectName().isEmpty())
            s->setValue(QStringLiteral("divisoes/") + keyOf(sp), sp->saveState());
    // The widths of the grids' columns by their fields, so a grid whose columns change keeps
    // the others; the fill column by the width it is given, not the spare room it takes.
    for (DBGrid* g : window_->findChildren<DBGrid*>()) {
        if (g->objectName().isEmpty()) continue;
        for (int c = 0; c < g->columnCount(); ++c) {
            const GridColumn& col = g->column(c);
            if (!col.visible || col.fieldName.isEmpty()) continue;
            const int largura =
                c == g->fillColumn() ? g->definedWidth(c) : g->horizontalHeader()->sectionSize(c);
            s->setValue(QStringLiteral("colunas/%1/%2").arg(keyOf(g), col.fieldName), largura);
        }
    }
}

void WindowLayout::restore() {
    auto s = layoutSettings(group());
    const QRect room = availableFor(window_);
    // The part that may scroll holds its content whole while the screen has room for the
    // window; on a screen too small for it, it scrolls.
    if (auto* area = qobject_cast<QScrollArea*>(scrollable_.data()); area && area->widget()) {
        // The previous state is kept so the scroll bar's width is added only when the window
        // switches into scrolling.
        const bool rolava = scrolls_;
        QWidget* conteudo = area->widget();
        // The area's minimum is raised to its content's minimum plus the frame on both sides, so
        // the window's minimumSizeHint covers the whole content with the bars off.
        area->setMinimumSize(conteudo->minimumSizeHint().expandedTo(conteudo->minimumSize()) +
                             QSize(2 * area->frameWidth(), 2 * area->frameWidth()));
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (window_->layout()) window_->layout()->activate();
        const QSize minimo = window_->minimumSizeHint();
        // The window scrolls when its whole minimum exceeds the available geometry on either axis.
        scrolls_ = minimo.width() > room.width() || minimo.height() > room.height();
        if (!scrolls_) {
            // The window grows to hold the content whole, and the area is scrolled back to its
            // origin.
            window_->resize(window_->size().expandedTo(minimo));
            area->horizontalScrollBar()->setValue(0);
            area->verticalScrollBar()->setValue(0);
        }
        if (scrolls_) {
            // Dropping the minimum lets the window shrink to the screen; the bars then appear as
            // needed.
            area->setMinimumSize(0, 0);
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            if (window_->layout()) window_->layout()->activate();
            window_->resize(window_->size().boundedTo(room.size()));
            if (!rolava) {
                // Room for the scroll bar beside what it scrolls.
                const int barra = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
                window_->resize(QSize(window_->width() + barra, window_->height()).boundedTo(room.size()));
            }
        }
    }
    // A saved size is widened to the current minimum and clipped to the screen; with no saved size
    // the value is invalid. Example: saved 400x300, minimum 500x200, room 1920x1040 gives 500x300.
    const QSize kept = s->value(QStringLiteral("tamanho")).toSize();
    if (kept.isValid() && !(window_->windowState() & Qt::WindowMaximized))
        window_->resize(kept.expandedTo(window_->minimumSizeHint()).boundedTo(room.size()));
    else if (!(window_->windowState() & Qt::WindowMaximized))
        window_->resize(window_->size().boundedTo(room.size()));
    for (QSplitter* sp : window_->findChildren<QSplitter*>()) {
        const QByteArray state = s->value(QStringLiteral("divisoes/") + keyOf(sp)).toByteArray();
        // Splitters with nothing stored keep their state. save never writes unnamed splitters, so
        // their lookup finds nothing.
        if (!state.isEmpty()) sp->restoreState(state);
    }
    for (DBGrid* g : window_->findChildren<DBGrid*>()) {
        if (g->objectName().isEmpty()) continue;
        s->beginGroup(QStringLiteral("colunas/") + keyOf(g));
        bool mudou = false;
        for (int c = 0; c < g->columnCount(); ++c) {
            GridColumn& col = g->column(c);
            const int largura = s->value(col.fieldName).toInt();
            // Missing keys read as 0 through toInt and are skipped, as are unchanged widths.
            // refreshColumns runs only when some width changed.
            if (col.fieldName.isEmpty() || largura <= 0 || largura == col.width) continue;
            col.width = largura;
            mudou = true;
        }
        s->endGroup();
        if (mudou) g->refreshColumns();
    }
}

void WindowLayout::place() {
    if (window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QRect room = availableFor(window_);
    QRect frame(QPoint(), window_->size().boundedTo(room.size()));
    const QWidget* parent = window_->parentWidget() ? window_->parentWidget()->window() : nullptr;
    // The window is centred on the parent window's geometry when that window is visible, otherwise
    // on the screen's available area. The frame was already bounded to the room's size, so the
    // shifts below can always fit it.
    const QPoint centre = parent && parent->isVisible() ? parent->geometry().center() : room.center();
    frame.moveCenter(centre);
    // Inside the screen's available geometry.
    if (frame.right() > room.right()) frame.moveRight(room.right());
    if (frame.bottom() > room.bottom()) frame.moveBottom(room.bottom());
    if (frame.left() < room.left()) frame.moveLeft(room.left());
    if (frame.top() < room.top()) frame.moveTop(room.top());
    window_->move(frame.topLeft());
}

void WindowLayout::restoreDefault() {
    // The stored group is removed even when the window is gone. The size is reset only if the
    // first show took a snapshot, since designedSize_ is invalid before it.
    layoutSettings()->remove(group());
    if (!window_) return;
    if (designedSize_.isValid() && !(window_->windowState() & Qt::WindowMaximized))
        window_->resize(designedSize_.boundedTo(availableFor(window_).size()));
    // designed_ is empty before the first show, so this loop does nothing then. Every splitter
    // whose key matches a stored name gets that state.
    QDataStream in(designed_);
    while (!in.atEnd()) {
        QString name;
        QByteArray state;
        in >> name >> state;
        for (QSplitter* sp : window_->findChildren<QSplitter*>())
            if (keyOf(sp) == name) sp->restoreState(state);
    }
    // Only columns whose field was in the snapshot get their width back; columns added later keep
    // their current width.
    for (const auto& [grid, widths] : designedWidths_) {
        DBGrid* g = grid;
        if (!g) continue;
        for (int c = 0; c < g->columnCount(); ++c) {
            const auto w = widths.constFind(g->column(c).fieldName);
            if (w != widths.constEnd()) g->column(c).width = *w;
        }
        g->refreshColumns();
    }
    // Placed again because the size may have changed.
    place();
}

QWidget* scrollWhenShort(QWidget* widget) {
    QWidget* parent = widget->parentWidget();
    QLayout* layout = parent ? parent->layout() : nullptr;
    // The area takes the widget's parent and size policy, so it occupies the same room in the
    // layout.
    auto* area = new QScrollArea(parent);
    area->setObjectName(widget->objectName() + QStringLiteral("_rolagem"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // Not a stop of the tab chain: the fields inside it are.
    area->setFocusPolicy(Qt::NoFocus);
    area->setSizePolicy(widget->sizePolicy());
    // replaceWidget returns the layout item that held the widget, and it is deleted here. With no
    // parent layout, the area is not put into any layout.
    if (layout) delete layout->replaceWidget(widget, area);
    // setWidget moves the widget into the area. Since the area resizes its widget, the content
    // follows the area's size.
    area->setWidget(widget);
    return area;
}

}  // namespace trevalto::ui
