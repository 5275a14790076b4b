#pragma once

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <optional>

namespace trevalto::ui {

// Every message box, question and input box of the module goes through the current dialogs
// service, so that production shows Qt dialogs, a headless host answers on the console and tests
// script the answers.

// Plain: a message without an icon, under the application's title.
enum class MessageKind { Error, Warning, Information, Confirmation, Plain };

enum class Button { None, Ok, Cancel, Yes, No };

// The button sets a message can offer, in the order they appear.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };

struct Message {
    MessageKind kind = MessageKind::Information;
    QString caption;  // empty: the default caption of the kind
    QString text;
    Buttons buttons = Buttons::Ok;
    Button defaultButton = Button::None;  // None: the first button of the set
};

// Whether `button` belongs to `buttons`.
bool offers(Buttons buttons, Button button);

// The answer a message gets when the user just dismisses it: Cancel, else No, else OK.
Button dismissButton(Buttons buttons);

// Short texts for logs and test messages ("Erro", "Sim/Não"); translated.
QString kindName(MessageKind kind);
QString buttonName(Button button);
QString buttonsName(Buttons buttons);
// The text a dialog's button shows, with its Alt key: "&Sim", "&Não", "&Cancelar", "&OK".
QString buttonCaption(Button button);

class Dialogs {
    Q_DECLARE_TR_FUNCTIONS(trevalto::ui::Dialogs)

public:
    virtual ~Dialogs() = default;

    // Shows a message modally and returns the button that answered it (one of `m.buttons`).
    // The caption and default button are filled in before the service sees the message.
    Button message(Message m);

    // Shows an input box; the text typed, or nothing when the user cancelled.
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultText = {});

    // Default caption of each kind: "Erro", "Aviso", "Informação", "Confirmação"; a plain
    // message's is the application's title (its display name).
    static QString defaultCaption(MessageKind kind);

    // The current service of the process. Unless one was installed, the Qt service where a
    // QApplication runs on a real display, else the console service (offscreen or minimal
    // platform, or no QApplication); the choice is made at each use.
    static Dialogs& instance();
    // Whether there is no display to show a window on: no QApplication, or the offscreen or
    // minimal platform.
    static bool headless();
    // Installs `dialogs` as the current service (nullptr: back to the automatic choice) and
    // returns the one installed before. User-interface thread only.
    static std::shared_ptr<Dialogs> setInstance(std::shared_ptr<Dialogs> dialogs);

protected:
    // `m` has its caption and a default button that belongs to its buttons.
    virtual Button showMessage(const Message& m) = 0;
    virtual std::optional<QString> showInput(const QString& caption, const QString& prompt,
                                             const QString& defaultText) = 0;
};

// Shorthands on the current service.
void showError(const QString& text, const QString& caption = {});
void showWarning(const QString& text, const QString& caption = {});
void showInformation(const QString& text, const QString& caption = {});
// A plain message: no icon, the application's title as its caption.
void showPlainMessage(const QString& text);
// A confirmation; returns the button chosen.
Button ask(const QString& text, Buttons buttons = Buttons::YesNo,
           Button defaultButton = Button::None, const QString& caption = {});
std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                const QString& defaultText = {});

// Shows the message (OK only) and ends the operation silently (throws SilentAbort): the usual end
// of a rule violation.
[[noreturn]] void abortWith(MessageKind kind, const QString& text, const QString& caption = {});

}  // namespace trevalto::ui
