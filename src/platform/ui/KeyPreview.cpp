#include "platform/ui/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/ui/HandlerGuard.h"

namespace trevalto::ui {

KeyPreview::KeyPreview(QWidget* form, Handler handler)
    : QObject(form), form_(form), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    if (qApp) qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::ShortcutOverride) || !form_ || !handler_) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != form_) return false;
    // A key travels from the focused control up to its parents; the form sees it once, on
    // its way to the control that has the focus.
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != form_)
        target = form_->focusWidget() ? form_->focusWidget() : form_.data();
    if (w != target) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (press) return guard([&] { return handler_(key); }, true);
    // A key the form takes is not a shortcut of the window.
    if (!guard([&] { return handler_(key); }, false)) return false;
    key->accept();
    return true;
}

bool isEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool canFocus(const QWidget* widget) {
    return widget && widget->isEnabled() && widget->isVisible() &&
           widget->focusPolicy() != Qt::NoFocus;
}

void focusNextControl(QWidget* window) {
    QWidget* current = window->focusWidget();
    if (!current) current = window;
    for (QWidget* w = current->nextInFocusChain(); w && w != current; w = w->nextInFocusChain()) {
        if (w->window() == window && canFocus(w) && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace trevalto::ui
