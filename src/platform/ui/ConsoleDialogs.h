#pragma once

#include <iosfwd>

#include "platform/ui/Dialogs.h"

namespace trevalto::ui {

// The service of a headless host: writes each message to a stream (standard error by default)
// and answers with the default button; an input box is answered with its default text.
class ConsoleDialogs : public Dialogs {
public:
    ConsoleDialogs();
    explicit ConsoleDialogs(std::ostream& out);

protected:
    Button showMessage(const Message& m) override;
    std::optional<QString> showInput(const QString& caption, const QString& prompt,
                                     const QString& defaultText) override;

private:
    std::ostream& out_;
};

}  // namespace trevalto::ui
