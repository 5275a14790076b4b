#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace trevalto::ui {

// A form that previews keys: `handler` sees every key pressed in the form (in whichever of its
// controls has the focus) before the control does, and consumes it by returning true. The
// handler runs through the handler guard. It also sees the ShortcutOverride event that comes
// before a key press (event->type() tells): returning true for it keeps a window shortcut from
// taking the key, which then arrives as a key press.
//     new ui::KeyPreview(this, [this](QKeyEvent* e) { return FormKeyPress(e); });
class KeyPreview : public QObject {
public:
    using Handler = std::function<bool(QKeyEvent* event)>;
    // Owned by `form`.
    KeyPreview(QWidget* form, Handler handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> form_;
    Handler handler_;
};

// Whether a key is Enter (either key).
bool isEnterKey(const QKeyEvent* event);

// Moves the focus of a window to the next control in tab order that can take it.
void focusNextControl(QWidget* window);

// Whether a widget can take the focus now (enabled, shown, accepting focus).
bool canFocus(const QWidget* widget);

}  // namespace trevalto::ui
