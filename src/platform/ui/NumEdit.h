#pragma once

#include <QLineEdit>
#include <functional>

#include "platform/ui/DataControls.h"

namespace trevalto::ui {

// Single-line edit of a floating-point number.
//
// Typing: "," and "." both enter the decimal separator; only digits, the separator, "-",
// backspace and the clipboard keys are taken, anything else beeps. While the value is negative
// a key typed with the caret before the sign and nothing selected beeps (except "-"). With no
// decimals the separator beeps; a second separator only moves the caret behind the first;
// digits beyond `Decimals` places after the separator beep; "-" toggles a leading minus sign
// (with the whole text selected it replaces it).
//
// Showing: while focused the value in fixed notation with `Decimals` places (all text selected
// on entry); otherwise with thousands separators when `ShowSeparator` is on. An empty text
// stays empty (value 0).
//
// Leaving: with a range set (MaxValue > MinValue) and the value outside it, OnOutOfRange runs
// (or the edit beeps), the text is selected and the edit keeps the focus; otherwise the exit
// hook runs.
class TNumEdit : public QLineEdit, public EditHooks {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)
    Q_PROPERTY(bool ShowSeparator READ ShowSeparator WRITE setShowSeparator)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double Value() const;
    void setValue(double v);
    // Empties the text (value 0).
    void Clear();

    int Decimals() const { return decimals_; }
    void setDecimals(int n);
    bool ShowSeparator() const { return showSeparator_; }
    void setShowSeparator(bool on);
    double MinValue() const { return min_; }
    void setMinValue(double v) { min_ = v; }
    double MaxValue() const { return max_; }
    void setMaxValue(double v) { max_ = v; }
    bool hasRange() const { return max_ > min_; }

    // Runs when the edit is left with a value outside the range.
    std::function<void(TNumEdit& edit)> OnOutOfRange;

    // The text the value has while focused and while not.
    QString focusedText(double v) const;
    QString unfocusedText(double v) const;

signals:
    // A key was refused.
    void beeped();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void initStyleOption(QStyleOptionFrame* option) const override;

private:
    void beep();
    // Applies the typing rules to a typed character; false when it was refused.
    bool typeChar(QChar c);
    void reformat(bool focused);
    void refocus();

    int decimals_ = 2;
    bool showSeparator_ = true;
    double min_ = 0, max_ = 0;
};

}  // namespace trevalto::ui
