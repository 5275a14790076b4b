/*
 * Sets the wait override cursor only under a QGuiApplication, and restores it only if an
 * application still exists.
 */
#include "platform/ui/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace trevalto::ui {

BusyCursor::BusyCursor()
    : active_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (active_) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor() {
    if (active_ && QCoreApplication::instance() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

}  // namespace trevalto::ui
