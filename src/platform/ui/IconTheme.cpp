#include "platform/ui/IconTheme.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLayout>
#include <QPalette>
#include <QToolButton>
#include <QWidget>

namespace trevalto::ui {

namespace {

// A theme name that names no real theme: Qt's default when the desktop gives none.
bool isBareTheme(const QString& name) { return name.isEmpty() || name == QLatin1String("hicolor"); }

// The folders of the freedesktop icon themes, in their order of precedence: the user's, then
// those of the XDG data folders.
QStringList freedesktopIconFolders() {
    QStringList folders;
    const QString home = QDir::homePath();
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty()) dataHome = home + QStringLiteral("/.local/share");
    folders << dataHome + QStringLiteral("/icons") << home + QStringLiteral("/.icons");
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty()) dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& d : dataDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << d + QStringLiteral("/icons");
    return folders;
}

}  // namespace

void installIconTheme() {
    // A platform without a desktop of its own (offscreen, minimal) looks for themes in the
    // program's resources only.
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder : freedesktopIconFolders())
        if (!paths.contains(folder) && QFileInfo(folder).isDir()) paths << folder;
    if (paths != QIcon::themeSearchPaths()) QIcon::setThemeSearchPaths(paths);

    const QString fallback = QString::fromLatin1(kFallbackIconTheme);
    if (isBareTheme(QIcon::fallbackThemeName())) QIcon::setFallbackThemeName(fallback);
    if (isBareTheme(QIcon::themeName())) QIcon::setThemeName(fallback);
}

void setUpToolBar(QWidget* panel) {
    if (!panel) return;
    // The same narrow band on every form.
    if (QLayout* l = panel->layout()) {
        l->setContentsMargins(4, 2, 4, 2);
        l->setSpacing(2);
    }
    for (QToolButton* b : panel->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
        // Disabled text faded well away from the enabled text: the state reads at a glance.
        QPalette p = b->palette();
        const QColor window = p.color(QPalette::Active, QPalette::Window);
        const QColor text = p.color(QPalette::Active, QPalette::ButtonText);
        const QColor faded = QColor::fromRgbF(float(text.redF() * 0.35 + window.redF() * 0.65),
                                              float(text.greenF() * 0.35 + window.greenF() * 0.65),
                                              float(text.blueF() * 0.35 + window.blueF() * 0.65));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, faded);
        p.setColor(QPalette::Disabled, QPalette::WindowText, faded);
        p.setColor(QPalette::Disabled, QPalette::Text, faded);
        b->setPalette(p);
    }
}

}  // namespace trevalto::ui
