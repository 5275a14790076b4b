/*
 * Implements the two dialog hooks with real Qt dialogs. Each call builds a QMessageBox or
 * QInputDialog on the stack under dialogParent(), runs it through runModal, and maps the outcome
 * back to the service's own Button or optional text. Captions always come from buttonCaption, so
 * the Qt standard buttons are used only for their roles.
 */
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/ModalRunner.h"

namespace trevalto::ui {

namespace {

// Each message kind maps to one box icon. The return after the switch covers a value outside the
// enumeration.
QMessageBox::Icon iconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error:
            return QMessageBox::Critical;
        case MessageKind::Warning:
            return QMessageBox::Warning;
        case MessageKind::Information:
            return QMessageBox::Information;
        case MessageKind::Confirmation:
            return QMessageBox::Question;
        case MessageKind::Plain:
            return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

// Only Button::None has no standard button, so it falls through to NoButton.
QMessageBox::StandardButton standardOf(Button button) {
    switch (button) {
        case Button::Ok:
            return QMessageBox::Ok;
        case Button::Cancel:
            return QMessageBox::Cancel;
        case Button::Yes:
            return QMessageBox::Yes;
        case Button::No:
            return QMessageBox::No;
        case Button::None:
            break;
    }
    return QMessageBox::NoButton;
}

}  // namespace

QWidget* QtDialogs::dialogParent() {
    // A dialog opened while another modal dialog is running is parented to that dialog, so it
    // stacks above it rather than under the main window.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

Button QtDialogs::showMessage(const Message& m) {
    QMessageBox box(dialogParent());
    box.setIcon(iconOf(m.kind));
    box.setWindowTitle(m.caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(m.text);

    // This fixed order decides how the buttons are added. Only the buttons that offers() accepts
    // are added, and a default is set only when the default button is among them.
    const Button order[] = {Button::Ok, Button::Yes, Button::No, Button::Cancel};
    for (Button b : order) {
        if (!offers(m.buttons, b)) continue;
        QPushButton* push = box.addButton(standardOf(b));
        push->setText(buttonCaption(b));
        if (b == m.defaultButton) box.setDefaultButton(push);
    }

    runModal(box);
    // standardButton maps the clicked push button back to its role. A null clickedButton gives
    // NoButton and so reaches the default branch.
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Ok:
            return Button::Ok;
        case QMessageBox::Cancel:
            return Button::Cancel;
        case QMessageBox::Yes:
            return Button::Yes;
        case QMessageBox::No:
            return Button::No;
        default:
            // Closed without a button (the window's close box with no escape button).
            return dismissButton(m.buttons);
    }
}

std::optional<QString> QtDialogs::showInput(const QString& caption, const QString& prompt,
                                            const QString& defaultText) {
    QInputDialog dialog(dialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setOkButtonText(buttonCaption(Button::Ok));
    dialog.setCancelButtonText(buttonCaption(Button::Cancel));
    // Any result other than Accepted (Cancel, the close box, Escape) gives nullopt. An accepted
    // empty text therefore stays distinct from a cancel.
    if (runModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
}

}  // namespace trevalto::ui
