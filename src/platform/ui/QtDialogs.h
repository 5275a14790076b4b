#pragma once

#include "platform/ui/Dialogs.h"

class QWidget;

namespace trevalto::ui {

// The production service: QMessageBox and QInputDialog, parented to the active modal dialog or
// else the active window, run through the modal runner (so tests can drive them too).
class QtDialogs : public Dialogs {
public:
    // The window a new dialog belongs to (may be null).
    static QWidget* dialogParent();

protected:
    Button showMessage(const Message& m) override;
    std::optional<QString> showInput(const QString& caption, const QString& prompt,
                                     const QString& defaultText) override;
};

}  // namespace trevalto::ui
