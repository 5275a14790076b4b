#include "platform/ui/IconTheme.h"

#include <QApplication>
#include <QLayout>
#include <QPalette>
#include <QToolButton>
#include <QWidget>

namespace trevalto::ui {

namespace {

// A theme name that names no real theme: Qt's default when the desktop gives none.
bool isBareTheme(const QString& name) { return name.isEmpty() || name == QLatin1String("hicolor"); }

}  // namespace

void installIconTheme() {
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
        if (!b->icon().isNull()) {
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setIconSize(QSize(kToolBarIconSize, kToolBarIconSize));
        }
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
