/*
 * Answers dialogs without a user: each message or input is written as one line to the stream
 * (standard error by default) and answered with its default button or default text.
 */
#include "platform/ui/ConsoleDialogs.h"

#include <iostream>

namespace trevalto::ui {

ConsoleDialogs::ConsoleDialogs() : out_(std::cerr) {}

ConsoleDialogs::ConsoleDialogs(std::ostream& out) : out_(out) {}

// One line per message: "[caption] text (buttons) -> answer".
Button ConsoleDialogs::showMessage(const Message& m) {
    QString line = u'[' + m.caption + QStringLiteral("] ") + m.text;
    // The button set and the answer are written only when the buttons are other than OK alone.
    if (m.buttons != Buttons::Ok)
        line += QStringLiteral(" (") + buttonsName(m.buttons) + QStringLiteral(") -> ") +
                buttonName(m.defaultButton);
    out_ << line.toStdString() << std::endl;
    return m.defaultButton;
}

std::optional<QString> ConsoleDialogs::showInput(const QString& caption, const QString& prompt,
                                                 const QString& defaultText) {
    out_ << (u'[' + caption + QStringLiteral("] ") + prompt + QStringLiteral(" -> \"") +
             defaultText + u'"')
                .toStdString()
         << std::endl;
    return defaultText;
}

}  // namespace trevalto::ui
