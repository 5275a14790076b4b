/*
 * Records every message and input box shown, and answers both kinds from one deque read at its
 * front, so a test must queue its answers in the order the code asks. Faults go through problem()
 * and are answered by dismissing. An answer of the wrong kind stays queued, while a button the
 * message does not offer is used up.
 */
#include "platform/ui/ScriptedDialogs.h"

#include <QStringList>

namespace trevalto::ui {

ScriptedDialogs& ScriptedDialogs::answer(Button button) {
    script_.emplace_back(button);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::type(const QString& text) {
    script_.emplace_back(TypedText{text});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelInput() {
    script_.emplace_back(TypedText{std::nullopt});
    return *this;
}

QStringList ScriptedDialogs::texts() const {
    QStringList result;
    // Only messages give texts here; input boxes are kept apart in inputs().
    for (const MessageRecord& r : messages_) result << r.message.text;
    return result;
}

// The reporter is kept, so one object can be reused with a fresh script.
void ScriptedDialogs::clear() {
    script_.clear();
    messages_.clear();
    inputs_.clear();
    problems_.clear();
}

void ScriptedDialogs::problem(const QString& text) {
    problems_ << text;
    if (reporter_) reporter_(text);
}

Button ScriptedDialogs::showMessage(const Message& m) {
    // The record is made before any check, so every message appears in messages(). A plain OK
    // message keeps OK as its recorded answer.
    MessageRecord& record = messages_.emplace_back(MessageRecord{m, Button::Ok});
    // A message that offers only OK never takes a script entry, so answers queued for later
    // questions stay in place.
    if (m.buttons == Buttons::Ok) return Button::Ok;

    const QString shown = QStringLiteral("%1 \"%2\" [%3] (%4)")
                              .arg(kindName(m.kind), m.text, m.caption, buttonsName(m.buttons));
    // The dismissing answer is stored first, so each failing path below records and returns the
    // same button.
    record.answer = dismissButton(m.buttons);
    if (script_.empty()) {
        problem(QStringLiteral("Question without a scripted answer: ") + shown);
        return record.answer;
    }
    // Taken by value, because pop_front below would destroy the element a reference pointed to.
    const Answer next = script_.front();
    const Button* button = std::get_if<Button>(&next);
    if (button == nullptr) {
        problem(QStringLiteral("Question answered by a scripted input text: ") + shown);
        return record.answer;
    }
    // Popped before the offers() check, so a button the message does not offer is consumed. The
    // wrong-kind case above returns before this and leaves its entry queued.
    script_.pop_front();
    if (!offers(m.buttons, *button)) {
        problem(QStringLiteral("Scripted answer %1 is not a button of %2")
                    .arg(buttonName(*button), shown));
        return record.answer;
    }
    record.answer = *button;
    return record.answer;
}

std::optional<QString> ScriptedDialogs::showInput(const QString& caption, const QString& prompt,
                                                  const QString& defaultText) {
    InputRecord& record =
        inputs_.emplace_back(InputRecord{caption, prompt, defaultText, std::nullopt});
    const QString shown = QStringLiteral("input box [%1] \"%2\"").arg(caption, prompt);
    if (script_.empty()) {
        problem(QStringLiteral("Input box without a scripted answer: ") + shown);
        return std::nullopt;
    }
    const Answer next = script_.front();
    const TypedText* typed = std::get_if<TypedText>(&next);
    // A button at the front is left queued and the input box counts as cancelled.
    if (typed == nullptr) {
        problem(QStringLiteral("Input box answered by scripted button %1: ")
                    .arg(buttonName(std::get<Button>(next))) +
                shown);
        return std::nullopt;
    }
    script_.pop_front();
    // A scripted cancellation stores and returns nullopt, the same as a cancelled real input box.
    record.answer = typed->text;
    return record.answer;
}

}  // namespace trevalto::ui
