#pragma once

#include <deque>
#include <functional>
#include <variant>
#include <vector>

#include "platform/ui/Dialogs.h"

namespace trevalto::ui {

// The service for tests: records every message and input box, and answers from a script.
//
// A message that offers only OK is answered OK without using the script. Every other message
// (a question) and every input box takes the next scripted answer. A question or input box with
// no answer left, or whose next answer does not fit (a button the message does not offer, a
// button for an input box), is a fault of the test: it is recorded in problems(), passed to the
// reporter, and answered by dismissing (Cancel, else No; a cancelled input box).
class ScriptedDialogs : public Dialogs {
public:
    struct MessageRecord {
        Message message;  // as shown: caption and default button filled in
        Button answer = Button::None;
    };
    struct InputRecord {
        QString caption;
        QString prompt;
        QString defaultText;
        std::optional<QString> answer;
    };
    using Reporter = std::function<void(const QString& problem)>;

    ScriptedDialogs() = default;
    explicit ScriptedDialogs(Reporter reporter) : reporter_(std::move(reporter)) {}

    // Queues the answer to the next question.
    ScriptedDialogs& answer(Button button);
    // Queues the text typed into the next input box.
    ScriptedDialogs& type(const QString& text);
    // Queues the cancellation of the next input box.
    ScriptedDialogs& cancelInput();

    const std::vector<MessageRecord>& messages() const { return messages_; }
    const std::vector<InputRecord>& inputs() const { return inputs_; }
    // The texts of the messages shown, in order.
    QStringList texts() const;
    // Answers scripted and not used yet.
    std::size_t pendingAnswers() const { return script_.size(); }
    const QStringList& problems() const { return problems_; }
    void clear();

protected:
    Button showMessage(const Message& m) override;
    std::optional<QString> showInput(const QString& caption, const QString& prompt,
                                     const QString& defaultText) override;

private:
    struct TypedText {
        std::optional<QString> text;
    };
    using Answer = std::variant<Button, TypedText>;

    void problem(const QString& text);

    Reporter reporter_;
    std::deque<Answer> script_;
    std::vector<MessageRecord> messages_;
    std::vector<InputRecord> inputs_;
    QStringList problems_;
};

}  // namespace trevalto::ui
