/*
 * Builds message and input dialogs on a pluggable service and keeps the small helpers that name
 * kinds and buttons. The free shorthands all call Dialogs::instance(), which returns the installed
 * service if there is one, else a static console or Qt service picked at that call.
 * Dialogs::message fills in the caption and default button before handing the message to the
 * subclass's showMessage. abortWith shows a message and then throws SilentAbort.
 */
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <utility>

#include "platform/ui/ConsoleDialogs.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/SilentAbort.h"

namespace trevalto::ui {

namespace {

// Function-local static holding the installed service; it starts empty, and while empty instance()
// makes the automatic choice.
std::shared_ptr<Dialogs>& installed() {
    static std::shared_ptr<Dialogs> dialogs;
    return dialogs;
}

// Default button when the caller's choice is not in the set: the first button shown, e.g.
// YesNoCancel gives Yes.
Button firstButton(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
        case Buttons::OkCancel:
            return Button::Ok;
        case Buttons::YesNo:
        case Buttons::YesNoCancel:
            return Button::Yes;
    }
    return Button::Ok;
}

}  // namespace

bool offers(Buttons buttons, Button button) {
    switch (buttons) {
        case Buttons::Ok:
            return button == Button::Ok;
        case Buttons::OkCancel:
            return button == Button::Ok || button == Button::Cancel;
        case Buttons::YesNo:
            return button == Button::Yes || button == Button::No;
        case Buttons::YesNoCancel:
            return button == Button::Yes || button == Button::No || button == Button::Cancel;
    }
    return false;
}

// Takes the most negative answer the set offers, e.g. YesNo gives No and Ok gives Ok.
Button dismissButton(Buttons buttons) {
    if (offers(buttons, Button::Cancel)) return Button::Cancel;
    if (offers(buttons, Button::No)) return Button::No;
    return Button::Ok;
}

// A plain message is named "Mensagem" here, not by its caption, which for Plain is the application
// title.
QString kindName(MessageKind kind) {
    if (kind == MessageKind::Plain) return Dialogs::tr("Mensagem");
    return Dialogs::defaultCaption(kind);
}

QString buttonName(Button button) {
    switch (button) {
        case Button::None:
            return QStringLiteral("-");
        case Button::Ok:
            return Dialogs::tr("OK");
        case Button::Cancel:
            return Dialogs::tr("Cancelar");
        case Button::Yes:
            return Dialogs::tr("Sim");
        case Button::No:
            return Dialogs::tr("Não");
    }
    return {};
}

QString buttonCaption(Button button) {
    switch (button) {
        case Button::None:
            return {};
        case Button::Ok:
            return Dialogs::tr("&OK");
        case Button::Cancel:
            return Dialogs::tr("&Cancelar");
        case Button::Yes:
            return Dialogs::tr("&Sim");
        case Button::No:
            return Dialogs::tr("&Não");
    }
    return {};
}

QString buttonsName(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return buttonName(Button::Ok);
        case Buttons::OkCancel:
            return buttonName(Button::Ok) + u'/' + buttonName(Button::Cancel);
        case Buttons::YesNo:
            return buttonName(Button::Yes) + u'/' + buttonName(Button::No);
        case Buttons::YesNoCancel:
            return buttonName(Button::Yes) + u'/' + buttonName(Button::No) + u'/' +
                   buttonName(Button::Cancel);
    }
    return {};
}

// Plain is the only kind whose caption depends on the running application.
QString Dialogs::defaultCaption(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error:
            return tr("Erro");
        case MessageKind::Warning:
            return tr("Aviso");
        case MessageKind::Information:
            return tr("Informação");
        case MessageKind::Confirmation:
            return tr("Confirmação");
        case MessageKind::Plain:
            // With no application object, applicationDisplayName() is not called and the caption
            // is empty.
            return QCoreApplication::instance() ? QGuiApplication::applicationDisplayName()
                                                : QString();
    }
    return {};
}

// The message is taken by value, so the caller's copy keeps its empty caption and its None
// default.
Button Dialogs::message(Message m) {
    if (m.caption.isEmpty()) m.caption = defaultCaption(m.kind);
    // None is in no set, so a None default always becomes the first button, e.g. YesNo gives Yes.
    if (!offers(m.buttons, m.defaultButton)) m.defaultButton = firstButton(m.buttons);
    return showMessage(m);
}

std::optional<QString> Dialogs::input(const QString& caption, const QString& prompt,
                                      const QString& defaultText) {
    return showInput(caption, prompt, defaultText);
}

bool Dialogs::headless() {
    // A QCoreApplication or QGuiApplication without widgets fails this cast, so it counts as
    // headless.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return true;
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

Dialogs& Dialogs::instance() {
    // An installed service wins even on a real display. Otherwise each static is built on the
    // first call that takes its branch.
    if (auto& current = installed()) return *current;
    if (headless()) {
        static ConsoleDialogs console;
        return console;
    }
    static QtDialogs qt;
    return qt;
}

std::shared_ptr<Dialogs> Dialogs::setInstance(std::shared_ptr<Dialogs> dialogs) {
    // The slot is swapped by reference, and the old service goes back to the caller, who can
    // reinstall it later.
    return std::exchange(installed(), std::move(dialogs));
}

void showError(const QString& text, const QString& caption) {
    Dialogs::instance().message({MessageKind::Error, caption, text});
}

void showWarning(const QString& text, const QString& caption) {
    Dialogs::instance().message({MessageKind::Warning, caption, text});
}

void showInformation(const QString& text, const QString& caption) {
    Dialogs::instance().message({MessageKind::Information, caption, text});
}

void showPlainMessage(const QString& text) {
    Dialogs::instance().message({MessageKind::Plain, {}, text});
}

Button ask(const QString& text, Buttons buttons, Button defaultButton, const QString& caption) {
    return Dialogs::instance().message(
        {MessageKind::Confirmation, caption, text, buttons, defaultButton});
}

std::optional<QString> inputBox(const QString& caption, const QString& prompt,
                                const QString& defaultText) {
    return Dialogs::instance().input(caption, prompt, defaultText);
}

// The brace list leaves buttons at Ok and default at None, so only OK is offered. The throw comes
// after the modal message returns.
void abortWith(MessageKind kind, const QString& text, const QString& caption) {
    Dialogs::instance().message({kind, caption, text});
    throw SilentAbort{};
}

}  // namespace trevalto::ui
