#pragma once

#include <QHash>
#include <QObject>
#include <QSize>
#include <memory>
#include <utility>
#include <vector>
#include <QPointer>
#include <QString>
#include <QWidget>

class QSettings;

namespace trevalto::ui {

class DBGrid;

// Where the user's layout of the screens is kept: the desktop's per-user settings
// ($XDG_CONFIG_HOME/Trevalto/suprimentos.conf on Linux), whichever application hosts the module.
// `group` opens the group of one window ("janelas/<name>").
std::unique_ptr<QSettings> layoutSettings(const QString& group = {});

// Forgets every remembered layout: the windows open as designed the next time.
void forgetLayouts();

// The layout a window keeps across openings, per user: its size (and its place, when it fits
// the screen), the state of its splitters and the widths of its grids' columns, saved when it
// is hidden and put back when it is shown. A window shown for the first time, or one whose
// remembered size does not fit the screen, takes its designed size within the screen's
// available geometry. Every window opens centred on its parent window (on the screen when it
// has none), inside the available geometry.
//
// Installed once on the window; `name` names its settings group (the object name when empty).
class WindowLayout : public QObject {
    Q_OBJECT
public:
    explicit WindowLayout(QWidget* window, const QString& name = {});

    // Saves the layout now (also done when the window is hidden).
    void save();
    // Puts the designed layout back and forgets the remembered one.
    void restoreDefault();
    // The scroll area (made by scrollWhenShort) that scrolls when the screen's available
    // geometry cannot hold the window whole; while it can, the area holds its content whole.
    void setScrollable(QWidget* area) { scrollable_ = area; }
    // The window this layout belongs to.
    static WindowLayout* of(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString group() const;
    void restore();
    void place();
    void saveDesigned();

    QPointer<QWidget> window_;
    QString name_;
    QByteArray designed_;   // the designed layout, taken at the first show
    QSize designedSize_;
    std::vector<std::pair<QPointer<DBGrid>, QHash<QString, int>>> designedWidths_;
    bool shownOnce_ = false;
    QPointer<QWidget> scrollable_;
    bool scrolls_ = false;
};

// Puts the widget in a scroll area at its place in its parent's layout (made when the form is,
// before it is shown), for WindowLayout::setScrollable. Returns the scroll area.
QWidget* scrollWhenShort(QWidget* widget);

}  // namespace trevalto::ui
