// The numeric edit: typing rules, value, display while focused and not, range, Clear.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>

#include "framework_harness.h"
#include "platform/ui/NumEdit.h"

using namespace trevalto;
using ui::TNumEdit;

namespace {

// One row of the typing table. The edit gets `decimals` places, the text `before` and the caret at
// `cursor`, and then receives each character of `keys` as a key press. Afterwards the text must
// equal `after`, and exactly `beeps` beeps must have been counted.
struct TypingCase {
    const char* name;
    int decimals;
    QString before;  // text before typing
    int cursor;      // caret position; -1: whole text selected
    QString keys;    // characters typed
    QString after;   // text afterwards
    int beeps;
};

// A numeric edit and a plain line edit share one shown form, so focus has somewhere to go when a
// test makes it leave the numeric edit.
class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::qtApp();
        form = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(form.get());
        edit = new TNumEdit(form.get());
        other = new QLineEdit(form.get());
        layout->addWidget(edit);
        layout->addWidget(other);
        // Every beeped signal adds one to the counter that the tests reset and compare.
        QObject::connect(edit, &TNumEdit::beeped, [this] { ++beeps; });
        // The form has to be shown and active before key presses and focus changes reach its
        // widgets.
        test::showActive(*form);
    }
    std::unique_ptr<QWidget> form;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int beeps = 0;
};

TEST_F(NumEditTest, TypingRules) {
    const TypingCase cases[] = {
        {"digits", 2, "", 0, "123", "123", 0},
        {"full stop enters the decimal comma", 2, "", 0, "1.5", "1,5", 0},
        {"comma enters the decimal comma", 2, "", 0, "1,5", "1,5", 0},
        {"a letter beeps", 2, "12", 2, "a", "12", 1},
        {"a blank beeps", 2, "12", 2, " ", "12", 1},
        {"no decimals: the separator beeps", 0, "1", 1, ",", "1", 1},
        {"second separator moves the caret behind the first", 2, "1,5", 3, ",2", "1,25", 0},
        {"digit beyond the decimals beeps", 2, "1,23", 4, "4", "1,23", 1},
        {"digit before the separator is taken", 2, "1,23", 0, "9", "91,23", 0},
        {"minus puts a sign in front", 2, "12", 2, "-", "-12", 0},
        {"minus again takes it away", 2, "-12", 3, "-", "12", 0},
        {"negative: a digit before the sign beeps", 2, "-12", 0, "5", "-12", 1},
        {"negative: minus before the sign still toggles", 2, "-12", 0, "-", "12", 0},
        {"whole text selected: minus replaces it", 2, "123", -1, "-", "-", 0},
        {"whole text selected: a digit replaces it", 2, "1,23", -1, "4", "4", 0},
        {"selection over the decimals lets digits in", 2, "1,23", -1, "7,89", "7,89", 0},
    };
    // One edit serves every case. Decimals, text and caret are set again for each case, so no case
    // inherits the text or the caret of the one before.
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.name);
        edit->setDecimals(c.decimals);
        edit->setText(c.before);
        // A negative cursor selects the whole text, so the first typed key replaces everything, as
        // the "whole text selected" rows expect.
        if (c.cursor < 0)
            edit->selectAll();
        else
            edit->setCursorPosition(c.cursor);
        // The counter is zeroed after setText, so only the typed keys can add beeps.
        beeps = 0;
        // Each character becomes one press of its key, with the character as the event text: "1.5"
        // is three presses, and the full stop is turned into the decimal comma.
        for (QChar ch : c.keys) test::pressKey(test::keyOf(ch), Qt::NoModifier, QString(ch), edit);
        EXPECT_EQ(edit->text(), c.after);
        EXPECT_EQ(beeps, c.beeps);
    }
}

// Backspace at caret 3 deletes the character before it (123 becomes 12). Left moves the caret from
// 2 to 1. Ctrl+A is a control key other than a clipboard key, so it beeps once and leaves the text
// alone.
TEST_F(NumEditTest, ControlKeysOtherThanClipboardBeepButBackspaceAndCaretKeysWork) {
    edit->setText(QStringLiteral("123"));
    edit->setCursorPosition(3);
    test::pressKey(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"), edit);
    EXPECT_EQ(edit->text(), "12");
    test::pressKey(Qt::Key_Left, Qt::NoModifier, {}, edit);
    EXPECT_EQ(edit->cursorPosition(), 1);
    test::pressKey(Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), edit);  // Ctrl+A
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(edit->text(), "12");
}

// Full stops are grouping marks and the comma is the decimal point, so "1.234,56" reads 1234.56. A
// leading minus negates the value, and both an empty text and a lone "-" read 0.
TEST_F(NumEditTest, ValueReadsDigitsSeparatorAndLeadingSign) {
    struct {
        QString text;
        double value;
    } const cases[] = {
        {"", 0}, {"1.234,56", 1234.56}, {"-1.234,5", -1234.5}, {"0,05", 0.05}, {"-", 0}, {"12", 12},
    };
    for (const auto& c : cases) {
        edit->setText(c.text);
        EXPECT_DOUBLE_EQ(edit->Value(), c.value) << c.text.toStdString();
    }
}

TEST_F(NumEditTest, ShowsFixedWhileFocusedAndThousandsSeparatorsOtherwise) {
    test::focusTo(other);
    // The value is set while another widget has focus, so it appears grouped and with the default
    // two decimals: 1234.5 shows as "1.234,50".
    edit->setValue(1234.5);
    EXPECT_EQ(edit->text(), "1.234,50");
    // On entry the grouping marks are dropped and the whole text is selected, so the next key
    // replaces it.
    test::focusTo(edit);
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50") << "all text selected on entry";
    test::focusTo(other);
    EXPECT_EQ(edit->text(), "1.234,50");

    // The display follows setShowSeparator at once while the edit is unfocused.
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->text(), "1234,50");
    edit->setShowSeparator(true);
    // With no decimals, 1234.5 is rounded for display, so it shows "1.235".
    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), "1.235");
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    // Clear leaves an empty text that reads 0. Focusing it afterwards still shows nothing, not
    // "0".
    edit->Clear();
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(edit->Value(), 0);
    test::focusTo(edit);
    EXPECT_EQ(edit->text(), "") << "an empty edit stays empty";
    test::screenshot(*form, QStringLiteral("TNumEdit"));
}

// The range is 1 to 10. Leaving the edit with a value outside it runs OnOutOfRange instead of
// onExit, and the edit takes the focus back with its text selected.
TEST_F(NumEditTest, LeavingOutsideTheRangeRunsTheEventAndKeepsTheFocus) {
    int outOfRange = 0, exits = 0;
    edit->setMinValue(1);
    edit->setMaxValue(10);
    // The handler receives the edit itself, so one handler can serve several edits.
    edit->OnOutOfRange = [&](TNumEdit& e) {
        ++outOfRange;
        EXPECT_EQ(&e, edit);
    };
    edit->onExit = [&] { ++exits; };

    test::focusTo(edit);
    // 11 is above the maximum of 10.
    edit->setText(QStringLiteral("11"));
    test::focusTo(other);
    // Lets the focus change and the work it posts run before the counters are checked.
    QApplication::processEvents();
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), edit->text());

    // 10 equals the maximum, so it passes: onExit runs once and focus reaches the other widget.
    edit->setText(QStringLiteral("10"));
    test::focusTo(other);
    QApplication::processEvents();
    EXPECT_EQ(outOfRange, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(other->hasFocus());

    // Without the event the edit beeps.
    edit->OnOutOfRange = nullptr;
    // With no handler set, 0 is below the minimum of 1, so the edit beeps and keeps the focus.
    test::focusTo(edit);
    edit->setText(QStringLiteral("0"));
    beeps = 0;
    test::focusTo(other);
    QApplication::processEvents();
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(edit->hasFocus());
}

}  // namespace
